"""uyum-lt for tests and benchmarks: the server on a free loopback port, its
memory and CPU time, paragraphs of real Turkish prose, and uyum-check's rows
for them."""
import http.client
import json
import multiprocessing
import os
import socket
import subprocess
import tempfile
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """uyum-lt on 127.0.0.1, started at once, answering when built; the
    user's word list left out (an empty configuration), as uyum-check leaves it."""

    def __init__(self, binary, *args, ready=20):
        self.port = free_port()
        self.log = tempfile.TemporaryFile()
        self.config = tempfile.TemporaryDirectory(prefix="uyum-lt-config-")
        self.process = subprocess.Popen([binary, "--listen", "127.0.0.1:%d" % self.port, *args],
                                        stdout=self.log, stderr=self.log,
                                        env=dict(os.environ, XDG_CONFIG_HOME=self.config.name))
        self.pid = self.process.pid
        deadline = time.monotonic() + ready
        while True:
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                    break
            except OSError:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("uyum-lt did not start: " + self.output())
                time.sleep(0.05)
        self.url = "http://127.0.0.1:%d/v2" % self.port

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def kib(self, field):
        """A field of /proc/PID/status in KiB: VmRSS, VmHWM."""
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        raise KeyError(field)

    def cpu(self):
        """User and system time of the server so far, in seconds."""
        with open("/proc/%d/stat" % self.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        self.config.cleanup()


class Client:
    """One keep-alive connection, as a LanguageTool client holds it."""

    def __init__(self, port):
        self.connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)

    @staticmethod
    def form(text, language="tr-TR"):
        return urllib.parse.urlencode({"text": text, "language": language}).encode()

    def post(self, text, language="tr-TR"):
        """The answer's body, unread; text may be a form already (bytes)."""
        body = text if isinstance(text, bytes) else self.form(text, language)
        self.connection.request("POST", "/v2/check", body,
                                {"Content-Type": "application/x-www-form-urlencoded"})
        response = self.connection.getresponse()
        data = response.read()
        if response.status != 200:
            raise RuntimeError("HTTP %d: %s" % (response.status, data[:200]))
        return data

    def check(self, text, language="tr-TR"):
        return json.loads(self.post(text, language))

    def close(self):
        self.connection.close()


def _client(port, numbers, work, go, results):
    connection = Client(port)
    connection.connection.connect()
    values, errors = [], []
    go.wait()
    for i in numbers:
        try:
            value = work(connection, i)
        except Exception as e:  # noqa: BLE001 - every failure counts, whatever it is
            errors.append((i, repr(e)))
            connection.close()
            connection = Client(port)
            continue
        if value is not None:
            values.append(value)
    connection.close()
    results.put((values, errors))


def spread(server, clients, numbers, work):
    """work(client, i) for each i of numbers, from clients processes at once,
    each with its own keep-alive connection (threads would wait on each other
    for the interpreter): the values it returned other than None, the failures
    as (i, error), the wall time, and the CPU time (user + system) of the server
    and of the clients."""
    context = multiprocessing.get_context("fork")
    go, results = context.Event(), context.Queue()
    workers = [context.Process(target=_client, args=(server.port, numbers[k::clients], work, go, results))
               for k in range(clients)]
    for w in workers:
        w.start()
    time.sleep(0.2)  # every client connected
    cpu, clock, begin = server.cpu(), os.times(), time.perf_counter()
    go.set()
    values, errors = [], []
    for _ in workers:
        some, failed = results.get()
        values += some
        errors += failed
    wall = time.perf_counter() - begin
    cpu = server.cpu() - cpu
    for w in workers:
        w.join()
    after = os.times()
    own = after.children_user + after.children_system - clock.children_user - clock.children_system
    return values, errors, wall, cpu, own


def prose():
    """Debian's Turkish messages, one a line (bench/turkish-text)."""
    out = subprocess.run([os.path.join(SOURCE, "bench", "turkish-text")], capture_output=True, text=True, check=True)
    return [" ".join(line.split()) for line in out.stdout.splitlines() if line.strip()]


def paragraphs(count, size=1000):
    """count paragraphs of about size characters of the prose, words joined by
    spaces; each pass over it starts a few words further on and cuts at
    another length, so that few repeat."""
    words = " ".join(prose()).split(" ")
    result, turn = [], 0
    while len(result) < count:
        start = turn * 131 % len(words)
        target = size - 50 + turn * 53 % 100
        current, length = [], 0
        for word in words[start:] + words[:start]:
            current.append(word)
            length += len(word) + 1
            if length >= target:
                result.append(" ".join(current))
                current, length = [], 0
                if len(result) == count:
                    break
        turn += 1
    return result


def utf16_offsets(text):
    """For each code point index of text, its offset in UTF-16 units."""
    offsets, at = [], 0
    for ch in text:
        offsets.append(at)
        at += 2 if ord(ch) > 0xFFFF else 1
    offsets.append(at)
    return offsets


def expected(check, texts):
    """uyum-check's AYKIRI words of each text, as LanguageTool's client sees
    them: per text, {(offset, length): (word, minor AYKIRI, major AYKIRI, first suggestion)},
    offsets and lengths in UTF-16 units."""
    # Through a pipe, each line is its own document for uyum-check, as each
    # request is for the server.
    for t in texts:
        assert "\n" not in t
    out = subprocess.run([check, "-w", "--tsv", "--explain", "--suggest", "--rule", "both"],
                         input="".join(t + "\n" for t in texts).encode("utf-8"), capture_output=True, check=False)
    assert out.returncode in (0, 1), out.stderr.decode()
    rows = [dict() for _ in texts]
    tables = {}
    for line in out.stdout.decode().splitlines():
        _, number, column, word, minor, _, major, _, _, _, suggestions = line.split("\t")
        if "AYKIRI" not in (minor, major):
            continue
        index = int(number) - 1
        if index not in tables:
            tables[index] = utf16_offsets(texts[index])
        start = int(column) - 1
        offsets = tables[index]
        length = len(word.replace("\\\\", "\\"))
        key = (offsets[start], offsets[start + length] - offsets[start])
        rows[index][key] = (word, minor == "AYKIRI", major == "AYKIRI", suggestions.split(",")[0])
    return rows
