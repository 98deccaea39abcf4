"""uyum-ls driven over its standard input and output, message by message."""
import json
import os
import subprocess

import pytest

from client import Server, frame

BINARY = os.environ["UYUM_LS"]
FIXTURES = os.path.join(os.path.dirname(__file__), "..", "fixtures")
URI = "file:///tmp/uyum-test/metin.txt"


@pytest.fixture
def home(tmp_path):
    (tmp_path / "work").mkdir()
    (tmp_path / "config").mkdir()
    return tmp_path


def start(home, **initialize):
    # The config folder is not there yet, as on a fresh account.
    env = dict(os.environ, XDG_CONFIG_HOME=str(home / "config" / "new"))
    server = Server(BINARY, env=env)
    server.seen = []
    server.initialize(root=str(home / "work"), **initialize)
    return server


def open_text(server, text, uri=URI, language="plaintext"):
    server.notify("textDocument/didOpen",
                  {"textDocument": {"uri": uri, "languageId": language, "version": 1, "text": text}})
    return server.diagnostics(uri)


def where(diagnostic):
    r = diagnostic["range"]
    return (r["start"]["line"], r["start"]["character"], r["end"]["character"])


EVLAR_REPORT = ("İnce ünlüden sonra, kalın ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.\n"
                "Önerilen yazım: evler, avlar.\n"
                "YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRIDIR.")


def test_a_word_after_turkish_letters_and_an_emoji_in_utf16_and_utf8(home):
    text = "Çiçeğe 😀 baktı, evlar gördü.\nkitap"
    server = start(home)
    [d] = open_text(server, text)["diagnostics"]
    # Ç i ç e ğ e, space, the emoji (two UTF-16 units), space, "baktı," space: evlar at 17.
    assert where(d) == (0, 17, 22)
    assert d["severity"] == 2
    assert d["code"] == "5:1-2"
    assert d["source"] == "uyum"
    # One line that names the word; the report rides along in data.
    assert d["message"] == "evlar → evler (büyük ünlü uyumu: e'den sonra a gelmez)"
    assert d["data"] == {"word": "evlar", "suggestions": ["evler", "avlar"], "report": EVLAR_REPORT}
    assert "relatedInformation" not in d
    server.close()

    server = start(home, encodings=["utf-8", "utf-16"])
    [d] = open_text(server, text)["diagnostics"]
    # In bytes: Çiçeğe is 9, the emoji 4, baktı, 7.
    assert where(d) == (0, 23, 28)
    server.close()


def test_incremental_changes_and_the_first_quick_fix(home):
    server = start(home)
    assert open_text(server, "Güzel günler\n")["diagnostics"] == []
    server.notify("textDocument/didChange", {
        "textDocument": {"uri": URI, "version": 2},
        "contentChanges": [{"range": {"start": {"line": 1, "character": 0}, "end": {"line": 1, "character": 0}},
                            "text": "Öğrenciler evlar"}]})
    published = server.diagnostics(URI)
    assert published["version"] == 2
    [d] = published["diagnostics"]
    assert where(d) == (1, 11, 16)
    # The client's own columns may be wrong: the server finds the word by its state.
    answer = server.answer(server.request("textDocument/codeAction", {
        "textDocument": {"uri": URI},
        "range": {"start": {"line": 1, "character": 13}, "end": {"line": 1, "character": 13}},
        "context": {"diagnostics": []}}))
    actions = answer["result"]
    assert [a["title"] for a in actions] == [
        "Düzelt: evler", "Düzelt: avlar", "Sözlüğe ekle", "Kullanıcı sözlüğüne ekle", "Bu belgede yoksay"]
    assert actions[0]["isPreferred"] is True and actions[1]["isPreferred"] is False
    [edit] = actions[0]["edit"]["changes"][URI]
    server.notify("textDocument/didChange", {
        "textDocument": {"uri": URI, "version": 3},
        "contentChanges": [{"range": edit["range"], "text": edit["newText"]}]})
    assert server.diagnostics(URI)["diagnostics"] == []
    # A whole new text.
    server.notify("textDocument/didChange", {"textDocument": {"uri": URI, "version": 4},
                                             "contentChanges": [{"text": "doktor konsolos kitabı\nevlar"}]})
    assert [where(d) for d in server.diagnostics(URI)["diagnostics"]] == [(1, 0, 5)]
    server.close()


def test_word_lists_and_ignoring(home):
    server = start(home)
    assert len(open_text(server, "evlar ve evlar")["diagnostics"]) == 2
    answer = server.answer(server.request("workspace/executeCommand",
                                          {"command": "uyum.addWord", "arguments": ["evlar", "workspace"]}))
    assert answer["result"] is None
    assert (home / "work" / ".uyum-words").read_text() == "evlar\n"
    assert server.diagnostics(URI)["diagnostics"] == []

    other = "file:///tmp/uyum-test/öteki.txt"
    assert len(open_text(server, "avler", uri=other)["diagnostics"]) == 1
    server.answer(server.request("workspace/executeCommand", {"command": "uyum.addWord", "arguments": ["avler", "user"]}))
    assert (home / "config" / "new" / "uyum" / "words").read_text() == "avler\n"
    assert server.diagnostics(other)["diagnostics"] == []

    # Only one word, and only into the two lists.
    for arguments in (["evlar\n../../x", "user"], ["a b", "user"], ["evlar", "/tmp/elsewhere"], ["evlar", "../x"]):
        answer = server.answer(server.request("workspace/executeCommand",
                                              {"command": "uyum.addWord", "arguments": arguments}))
        assert answer["error"]["code"] == -32602, arguments
    assert (home / "config" / "new" / "uyum" / "words").read_text() == "avler\n"
    assert sorted(os.listdir(home / "work")) == [".uyum-words"]

    third = "file:///tmp/uyum-test/üçüncü.txt"
    assert len(open_text(server, "gözlar gözlar", uri=third)["diagnostics"]) == 2
    server.answer(server.request("workspace/executeCommand",
                                 {"command": "uyum.ignoreWord", "arguments": [third, "gözlar"]}))
    assert server.diagnostics(third)["diagnostics"] == []
    server.close()

    # A new server reads both lists.
    server = start(home)
    assert open_text(server, "evlar avler")["diagnostics"] == []
    server.close()


def test_hover_tells_both_rules_the_reason_and_the_syllables(home):
    server = start(home, options={"rule": "minor"})
    open_text(server, "Bu saati doktor verdi.")
    answer = server.answer(server.request("textDocument/hover", {
        "textDocument": {"uri": URI}, "position": {"line": 0, "character": 11}}))
    assert answer["result"]["contents"] == {"kind": "plaintext", "value": (
        "doktor\n"
        "Yuvarlak ünlüden sonra, yuvarlak geniş ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.\n"
        "Bu aykırılık kelimenin kökünden gelir: doktor (Fransızca); kök, ünlü uyumuna kendisi uymaz ve ekler kökün son ünlüsüne uyar.\n"
        "YUKARIDAKİ AYKIRILIKLAR KURALIN BİLİNEN İSTİSNALARIDIR; BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRI SAYILMAZ.\n"
        "BU KELİME BÜYÜK ÜNLÜ UYUMUNA UYAR.\n"
        "Heceler: dok-tor\n"
        "Ünlüler: 1. o, 2. o")}
    assert answer["result"]["range"] == {"start": {"line": 0, "character": 9}, "end": {"line": 0, "character": 15}}
    # Between words: nothing.
    answer = server.answer(server.request("textDocument/hover", {
        "textDocument": {"uri": URI}, "position": {"line": 0, "character": 21}}))
    assert answer["result"] is None
    server.close()


def test_settings(home):
    server = start(home)
    assert open_text(server, "kubectl evlar")["diagnostics"][0]["code"] == "5:1-2"
    server.notify("workspace/didChangeConfiguration", {"settings": {"uyum": {"unknown": True}}})
    [unknown, fault] = server.diagnostics(URI)["diagnostics"]
    assert (where(unknown), unknown["severity"]) == ((0, 0, 7), 3)
    assert fault["severity"] == 2
    server.notify("workspace/didChangeConfiguration", {"settings": {"uyum": {"rule": "minor", "unknown": False}}})
    assert server.diagnostics(URI)["diagnostics"] == []
    lists = home / "more-words"
    lists.write_text("# ours\ngözlar\n")
    server.notify("workspace/didChangeConfiguration",
                  {"settings": {"uyum": {"rule": "both", "wordLists": [str(lists)], "maxSize": 20}}})
    assert len(server.diagnostics(URI)["diagnostics"]) == 1
    server.notify("textDocument/didChange", {"textDocument": {"uri": URI, "version": 2},
                                             "contentChanges": [{"text": "gözlar evlar ve daha uzun bir metin"}]})
    [limit] = server.diagnostics(URI)["diagnostics"]
    assert limit["severity"] == 3
    assert limit["message"] == "Bu belge denetlenmedi: boyutu, uyum.maxSize ayarının sınırından büyük."
    server.close()


def test_compounds_that_tdk_writes_apart(home):
    # veriyolu: i-o at its joint, after "Bu "; the two words are its fix.
    server = start(home)
    [fault] = open_text(server, "Bu veriyolu")["diagnostics"]
    assert where(fault) == (0, 3, 11)
    assert fault["message"].startswith("veriyolu → veri yolu ")
    server.notify("workspace/didChangeConfiguration", {"settings": {"uyum": {"compounds": "joined"}}})
    assert server.diagnostics(URI)["diagnostics"] == []
    server.notify("workspace/didChangeConfiguration", {"settings": {"uyum": {"compounds": "apart"}}})
    assert len(server.diagnostics(URI)["diagnostics"]) == 1
    server.close()


def test_markdown_and_po_documents(home):
    server = start(home)
    with open(os.path.join(FIXTURES, "notes.md"), encoding="utf-8") as f:
        markdown = f.read()
    found = open_text(server, markdown, uri="file:///tmp/uyum-test/notlar.md", language="markdown")
    assert [(where(d), d["data"]["word"]) for d in found["diagnostics"]] == [
        ((2, 18, 23), "evlar"), ((15, 4, 9), "evlar"), ((19, 12, 18), "gözlar")]
    # Only msgstr, its accelerator taken out; a word of the msgid again in
    # the msgstr was left untranslated, and is no fault.
    po = '# evlar\nmsgid "evlar popen"\nmsgstr "Kay~det gözlar popen"\n'
    found = open_text(server, po, uri="file:///tmp/uyum-test/tr.po", language="po")
    assert [(where(d), d["data"]["word"]) for d in found["diagnostics"]] == [((2, 16, 22), "gözlar")]
    server.close()


def exchange(data, env=None):
    """Everything the server answers to data, and its exit status."""
    process = subprocess.run([BINARY], input=data, capture_output=True, timeout=20, env=env)
    out, messages = process.stdout, []
    while out:
        head, _, out = out.partition(b"\r\n\r\n")
        length = int(head.split(b":")[1])
        messages.append(json.loads(out[:length]))
        out = out[length:]
    return messages, process.returncode


INITIALIZE = frame({"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"capabilities": {}}})
SHUTDOWN = frame({"jsonrpc": "2.0", "id": 99, "method": "shutdown"})
EXIT = frame({"jsonrpc": "2.0", "method": "exit"})


def test_malformed_input_gets_errors_and_the_server_goes_on():
    data = (INITIALIZE
            + b"Content-Length: 9\r\n\r\n{not json"
            + b"Content-Type: x\r\n\r\n"
            + frame({"jsonrpc": "2.0", "id": 2, "method": "textDocument/unknown", "params": {}})
            + frame({"jsonrpc": "2.0", "id": 3, "method": "textDocument/hover", "params": {"position": 1}})
            + frame({"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": {}})
            + frame([1, 2])
            + SHUTDOWN + EXIT)
    messages, status = exchange(data)
    assert status == 0
    assert messages[0]["id"] == 1 and "capabilities" in messages[0]["result"]
    assert [(m.get("id"), m["error"]["code"]) for m in messages[1:6]] == [
        (None, -32700), (None, -32700), (2, -32601), (3, -32602), (None, -32600)]
    assert messages[6] == {"jsonrpc": "2.0", "id": 99, "result": None}
    assert len(messages) == 7


def test_messages_of_every_wrong_shape_are_answered_and_the_server_goes_on():
    odd = [{"jsonrpc": "2.0", "method": 5}, {"jsonrpc": "2.0", "id": 7, "method": 5},
           {"method": "$/cancelRequest", "params": 3}, "text", None, 12,
           {"jsonrpc": "2.0", "id": {"a": 1}, "method": "initialize", "params": {}},
           {"jsonrpc": "2.0", "id": 8, "method": "initialize",
            "params": {"capabilities": {"general": {"positionEncodings": "utf-8"}}, "rootUri": 5, "workspaceFolders": [3]}},
           {"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": {"textDocument": {"uri": URI, "text": 5}}},
           {"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {
               "textDocument": {"uri": URI, "version": 2},
               "contentChanges": [{"range": {"start": {"line": -5, "character": 99}, "end": {"line": 99, "character": -3}},
                                   "text": "evlar"}]}},
           {"jsonrpc": "2.0", "id": 9, "method": "textDocument/hover",
            "params": {"textDocument": {"uri": URI}, "position": {"line": 1e9, "character": -1}}},
           {"jsonrpc": "2.0", "id": 10, "method": "workspace/executeCommand", "params": {"command": "uyum.addWord", "arguments": []}},
           {"jsonrpc": "2.0", "method": "workspace/didChangeConfiguration",
            "params": {"settings": {"uyum": {"rule": 3, "maxSize": -1, "wordLists": [1, "/nonexistent"]}}}}]
    messages, status = exchange(b"".join(frame(m) for m in odd) + SHUTDOWN + EXIT)
    assert status == 0
    # A notification before initialize is dropped without a word; the rest get errors.
    assert [(m.get("id"), m["error"]["code"]) for m in messages[:6]] == [(None, -32600), (7, -32600)] + [(None, -32600)] * 4
    assert messages[6]["id"] == 8 and "capabilities" in messages[6]["result"]
    # The document that never opened is no document: the hover finds nothing there.
    assert [(m.get("id"), m.get("result", m.get("error", {}).get("code"))) for m in messages[7:] if "id" in m] == [
        (9, None), (10, -32602), (99, None)]


def test_requests_before_initialize_and_after_shutdown():
    hover = frame({"jsonrpc": "2.0", "id": 5, "method": "textDocument/hover", "params": {}})
    messages, status = exchange(hover + INITIALIZE + SHUTDOWN + hover + EXIT)
    assert [(m["id"], m.get("error", {}).get("code")) for m in messages] == [
        (5, -32002), (1, None), (99, None), (5, -32600)]
    assert status == 0


def test_cancellation_exit_and_end_of_input():
    hover = frame({"jsonrpc": "2.0", "id": "h", "method": "textDocument/hover",
                   "params": {"textDocument": {"uri": URI}, "position": {"line": 0, "character": 0}}})
    cancel = frame({"jsonrpc": "2.0", "method": "$/cancelRequest", "params": {"id": "h"}})
    messages, status = exchange(INITIALIZE + hover + cancel + SHUTDOWN + EXIT)
    assert messages[1] == {"jsonrpc": "2.0", "id": "h", "error": {"code": -32800, "message": "cancelled"}}
    assert status == 0
    # exit without shutdown: 1, as the protocol asks; the end of input: 0.
    assert exchange(INITIALIZE + EXIT)[1] == 1
    assert exchange(INITIALIZE)[1] == 0
    assert exchange(b"")[1] == 0


def test_a_newer_version_replaces_older_work():
    def change(version, text):
        return frame({"jsonrpc": "2.0", "method": "textDocument/didChange",
                      "params": {"textDocument": {"uri": URI, "version": version}, "contentChanges": [{"text": text}]}})
    open_ = frame({"jsonrpc": "2.0", "method": "textDocument/didOpen",
                   "params": {"textDocument": {"uri": URI, "languageId": "plaintext", "version": 1, "text": "evlar"}}})
    messages, _ = exchange(INITIALIZE + open_ + change(2, "kolar") + change(3, "kitap evlar") + SHUTDOWN + EXIT)
    published = [m["params"] for m in messages if m.get("method") == "textDocument/publishDiagnostics"]
    # Read in one batch: only the last version is checked.
    assert [p["version"] for p in published] == [3]
    assert [d["data"]["word"] for d in published[0]["diagnostics"]] == ["evlar"]


def test_each_message_names_its_word_and_the_report_is_related(home):
    server = start(home, capabilities={"textDocument": {"publishDiagnostics": {"relatedInformation": True}}})
    found = open_text(server, "Evlar doktor paketlar.\nKapatilacak müzik")["diagnostics"]
    assert [d["message"] for d in found] == [
        "Evlar → Evler (büyük ünlü uyumu: e'den sonra a gelmez)",
        "paketlar → paketler (büyük ünlü uyumu: e'den sonra a gelmez)",
        "Kapatilacak → Kapatılacak (büyük ünlü uyumu: a'dan sonra i gelmez)",
    ]
    [related] = found[0]["relatedInformation"]
    assert related["location"] == {"uri": URI, "range": found[0]["range"]}
    assert related["message"] == EVLAR_REPORT.replace("evler, avlar", "Evler, Avlar")
    # The minor rule's line, with the rule set to it.
    server.notify("workspace/didChangeConfiguration", {"settings": {"uyum": {"rule": "minor"}}})
    server.notify("textDocument/didChange", {"textDocument": {"uri": URI, "version": 2},
                                             "contentChanges": [{"text": "okulı ve gözlükçılar"}]})
    published = server.diagnostics(URI)
    while published["version"] != 2:  # the text before, checked again for the new rule
        published = server.diagnostics(URI)
    assert [d["message"] for d in published["diagnostics"]] == [
        "okulı → okulu (küçük ünlü uyumu: u'dan sonra ı gelmez)",
        "gözlükçılar → gözlükçüler (küçük ünlü uyumu: ü'den sonra ı gelmez)",
    ]
    server.close()


def test_the_consonant_rules_with_all_and_unsuz(home):
    server = start(home, options={"rule": "all"})
    found = open_text(server, "Evlar kitapda topu çocukun Zeynep'i.")["diagnostics"]
    assert [d["message"] for d in found] == [
        "Evlar → Evler (büyük ünlü uyumu: e'den sonra a gelmez)",
        "kitapda → kitapta (ünsüz benzeşmesi: p ile d yan yana gelmez)",
        "çocukun → çocuğun (ünsüz yumuşaması: k ile u yan yana gelmez)",
    ]
    # The consonant rules alone: the vowel fault is no longer one.
    server.notify("workspace/didChangeConfiguration", {"settings": {"uyum": {"rule": "unsuz"}}})
    server.notify("textDocument/didChange", {"textDocument": {"uri": URI, "version": 2},
                                             "contentChanges": [{"text": "evlar hakı"}]})
    published = server.diagnostics(URI)
    while published["version"] != 2:
        published = server.diagnostics(URI)
    assert [d["message"] for d in published["diagnostics"]] == ["hakı → hakkı (ünsüz türemesi: k ile ı yan yana gelmez)"]
    server.close()
