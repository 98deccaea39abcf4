"""A minimal LSP client over uyum-ls's standard input and output, for tests."""
import json
import os
import subprocess


def frame(message):
    body = json.dumps(message, ensure_ascii=False).encode()
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


class Server:
    def __init__(self, binary, env=None, cwd=None):
        self.process = subprocess.Popen([binary], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, env=env, cwd=cwd)
        self.next_id = 0

    def send_raw(self, data):
        self.process.stdin.write(data)
        self.process.stdin.flush()

    def send(self, message):
        self.send_raw(frame(message))

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def request(self, method, params):
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": self.next_id, "method": method, "params": params})
        return self.next_id

    def read(self):
        headers = {}
        while True:
            line = self.process.stdout.readline()
            if not line:
                return None
            line = line.strip()
            if not line:
                break
            name, _, value = line.decode().partition(":")
            headers[name.lower()] = value.strip()
        return json.loads(self.process.stdout.read(int(headers["content-length"])))

    def answer(self, request_id):
        """The response to request_id; notifications before it are kept."""
        while True:
            message = self.read()
            assert message is not None, "the server ended"
            if message.get("id") == request_id and "method" not in message:
                return message
            self.seen.append(message)

    def diagnostics(self, uri):
        """The next diagnostics published for uri."""
        for i, message in enumerate(self.seen):
            if message.get("method") == "textDocument/publishDiagnostics" and message["params"]["uri"] == uri:
                del self.seen[i]
                return message["params"]
        while True:
            message = self.read()
            assert message is not None, "the server ended"
            if message.get("method") == "textDocument/publishDiagnostics" and message["params"]["uri"] == uri:
                return message["params"]
            self.seen.append(message)

    seen = []

    def initialize(self, root=None, options=None, encodings=None, capabilities=None):
        params = {"processId": os.getpid(), "capabilities": dict(capabilities or {}), "rootUri": root and "file://" + root}
        if encodings:
            params["capabilities"]["general"] = {"positionEncodings": encodings}
        if options is not None:
            params["initializationOptions"] = options
        result = self.answer(self.request("initialize", params))["result"]
        self.notify("initialized", {})
        return result

    def close(self):
        self.process.stdin.close()
        return self.process.wait(timeout=10)
