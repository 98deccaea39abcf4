"""uyum-lt over raw HTTP, as a LanguageTool client speaks to it.

The expected offsets are counted by hand, in UTF-16 units of what the
client sent: "Bu evlar" puts evlar at 3, and so on.
"""

import http.client
import json
import os
import signal
import socket
import subprocess
import time
import urllib.parse

import pytest

SERVER = os.environ.get("UYUM_LT", "uyum-lt")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    def __init__(self, tmp_path, *arguments, words=None):
        config = tmp_path / "config"
        (config / "uyum").mkdir(parents=True, exist_ok=True)
        if words is not None:
            (config / "uyum" / "words").write_text(words, encoding="utf-8")
        self.port = free_port()
        environment = dict(os.environ, XDG_CONFIG_HOME=str(config))
        self.process = subprocess.Popen([SERVER, "--listen", f"127.0.0.1:{self.port}", *arguments], env=environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        for _ in range(200):
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return
            except OSError:
                if self.process.poll() is not None:
                    raise RuntimeError(self.process.stderr.read().decode())
                time.sleep(0.05)
        raise RuntimeError("uyum-lt does not listen")

    def connection(self):
        return http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)

    def request(self, method, path, body=None, headers=None):
        c = self.connection()
        c.request(method, path, body=body, headers=headers or {})
        r = c.getresponse()
        data = r.read()
        c.close()
        return r, data

    def check(self, **parameters):
        body = urllib.parse.urlencode(parameters)
        r, data = self.request("POST", "/v2/check", body,
                               {"Content-Type": "application/x-www-form-urlencoded; charset=UTF-8"})
        assert r.status == 200, data
        assert r.getheader("Content-Type") == "application/json; charset=utf-8"
        return json.loads(data)

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(timeout=30)
        self.process.stdout.close()
        self.process.stderr.close()


@pytest.fixture
def server(tmp_path):
    s = Server(tmp_path)
    yield s
    s.stop()


def spans(answer):
    return [(m["offset"], m["length"], m["rule"]["id"], [r["value"] for r in m["replacements"]][:1])
            for m in answer["matches"]]


def test_languages(server):
    r, data = server.request("GET", "/v2/languages")
    assert r.status == 200
    assert json.loads(data) == [{"name": "Turkish", "code": "tr", "longCode": "tr-TR"}]


def test_a_form_body_gives_languagetools_shape(server):
    answer = server.check(text="Bu evlar çok güzel.", language="tr-TR")
    assert answer["software"]["name"] == "uyum" and answer["software"]["apiVersion"] == 1
    assert answer["language"]["code"] == "tr-TR" and answer["language"]["name"] == "Turkish"
    assert answer["warnings"] == {"incompleteResults": False}
    [match] = answer["matches"]
    assert (match["offset"], match["length"]) == (3, 5)
    assert match["replacements"][0] == {"value": "evler"}
    assert match["shortMessage"] == "evlar → evler (büyük ünlü uyumu: e'den sonra a gelmez)"
    assert "\n" not in match["shortMessage"]
    assert "BÜYÜK ÜNLÜ UYUMUNA AYKIRIDIR" in match["message"]
    assert "KÜÇÜK" not in match["message"]  # the rule it keeps is not told
    assert match["rule"]["id"] == "UYUM_BUYUK"
    assert match["rule"]["issueType"] == "misspelling"
    assert match["rule"]["description"]
    assert match["rule"]["category"] == {"id": "UYUM", "name": "Ünlü uyumu"}
    assert match["type"] == {"typeName": "UnknownWord"}
    assert match["context"] == {"text": "Bu evlar çok güzel.", "offset": 3, "length": 5}
    assert match["sentence"] == "Bu evlar çok güzel."


@pytest.mark.parametrize("text, sentence", [
    ("Bu ağaç. Yeni evlar güzel! Son.", "Yeni evlar güzel!"),
    ("Bir… İki evlar… Üç", "İki evlar…"),
    ("Soru mu? evlar", "evlar"),
    ("Satır\n  evlar burada\nsonra", "evlar burada"),
])
def test_the_sentence_of_a_match(server, text, sentence):
    [match] = server.check(text=text, language="tr")["matches"]
    assert match["sentence"] == sentence


def test_the_sentence_begins_after_the_stop_before_it(server):
    answer = server.check(text="Ev güzel. Kitaplar masada, paketlar kapıda… Yeni evlar.", language="tr")
    assert [m["sentence"] for m in answer["matches"]] == [
        "Kitaplar masada, paketlar kapıda…", "Yeni evlar."]


@pytest.mark.parametrize("text, offset", [
    ("evlar", 0),
    ("Şu evlar", 3),          # Ş is one unit
    ("Şu 😀 evlar", 6),       # the emoji is two: Ş u space 😀😀 space
    ("ağaç\nGüzel evlar", 11),  # the line break counts
    ("ağaç\r\nGüzel evlar", 12),  # and CR LF are two
    ("\ufeffBu evlar", 4),  # a byte order mark is a unit as well
])
def test_offsets_count_utf16_units(server, text, offset):
    assert spans(server.check(text=text, language="tr")) == [(offset, 5, "UYUM_BUYUK", ["evler"])]


def test_annotated_data_counts_markup(server):
    data = {"annotation": [
        {"text": "Bu "}, {"markup": "<b>"}, {"text": "evlar"}, {"markup": "</b>"}, {"text": " güzel."},
        {"markup": "<p>", "interpretAs": "\n\n"}, {"text": "Yeni evlar."},
    ]}
    answer = server.check(data=json.dumps(data), language="tr-TR")
    # "Bu " 3 + "<b>" 3 = 6; + evlar 5 + "</b>" 4 + " güzel." 7 + "<p>" 3 + "Yeni " 5 = 30
    assert spans(answer) == [(6, 5, "UYUM_BUYUK", ["evler"]), (30, 5, "UYUM_BUYUK", ["evler"])]
    # The sentence ends at the markup read as a paragraph break.
    assert answer["matches"][1]["sentence"] == "Yeni evlar."


def test_markup_inside_a_word_is_counted_in_its_length(server):
    data = {"annotation": [{"text": "Şu ev"}, {"markup": "<i>"}, {"text": "lar"}, {"markup": "</i>"}]}
    assert spans(server.check(data=json.dumps(data), language="tr")) == [(3, 8, "UYUM_BUYUK", ["evler"])]


@pytest.mark.parametrize("body, offset", [
    # A l i _ & _ V e l i _ % 5 0 _ + _ : evlar at 17, as LibreOffice 7.4 sends it
    ("text=Ali & Veli %50 + evlar.&language=tr-TR", 17),
    ("text=%C3%A7 a=b evlar&language=tr-TR&username=&apiKey=", 11),
    ("text=Şu evlar&language=tr-TR", 3),
])
def test_text_sent_unencoded_is_read_whole(server, body, offset):
    r, data = server.request("POST", "/v2/check", body.encode(), {"Content-Type": "application/x-www-form-urlencoded"})
    assert r.status == 200
    assert spans(json.loads(data)) == [(offset, 5, "UYUM_BUYUK", ["evler"])]


def test_get_with_a_query_string(server):
    query = urllib.parse.urlencode({"text": "Bu evlar", "language": "TR"})
    r, data = server.request("GET", "/v2/check?" + query)
    assert r.status == 200
    assert spans(json.loads(data)) == [(3, 5, "UYUM_BUYUK", ["evler"])]


@pytest.mark.parametrize("language", ["tr", "TR-tr", "auto"])
def test_turkish_and_auto_are_checked(server, language):
    assert len(server.check(text="Bu evlar", language=language)["matches"]) == 1


def test_another_language_gets_200_no_matches_and_a_warning(server):
    answer = server.check(text="Bu evlar", language="en-US", username="x", apiKey="y", motherTongue="de")
    assert answer["matches"] == []
    assert "en-US" in answer["warnings"]["message"]


@pytest.mark.parametrize("parameters, rules", [
    ({}, ["UYUM_BUYUK", "UYUM_KUCUK"]),
    ({"disabledRules": "UYUM_BUYUK"}, ["UYUM_KUCUK"]),
    ({"disabledRules": "UYUM_KUCUK,OTHER"}, ["UYUM_BUYUK"]),
    ({"disabledCategories": "UYUM"}, []),
    ({"enabledOnly": "true", "enabledRules": "UYUM_KUCUK"}, ["UYUM_KUCUK"]),
    ({"enabledOnly": "true", "enabledCategories": "UYUM"}, ["UYUM_BUYUK", "UYUM_KUCUK"]),
    ({"enabledRules": "UYUM_KUCUK"}, ["UYUM_BUYUK", "UYUM_KUCUK"]),  # without enabledOnly, nothing goes off
    ({"level": "picky"}, ["UYUM_BUYUK", "UYUM_KUCUK"]),
])
def test_rules_switched_off_as_asked(server, parameters, rules):
    # evlar breaks the major rule alone, gözlerüm the minor one alone (gözlerim).
    answer = server.check(text="Bu evlar, gözlerüm.", language="tr", **parameters)
    assert [m["rule"]["id"] for m in answer["matches"]] == rules
    if "UYUM_KUCUK" in rules:
        assert answer["matches"][-1]["offset"] == 10 and answer["matches"][-1]["replacements"][0]["value"] == "gözlerim"


def bad(server, body, content_type="application/x-www-form-urlencoded", method="POST", path="/v2/check"):
    headers = {"Content-Type": content_type} if content_type else {}
    r, data = server.request(method, path, body, headers)
    text = data.decode()
    assert text.endswith("\n") and text.count("\n") == 1 and len(text) > 1  # one line
    return r.status, text


@pytest.mark.parametrize("body, content_type, status", [
    ("language=tr", "application/x-www-form-urlencoded", 400),                  # no text
    ("text=%FF%FE&language=tr", "application/x-www-form-urlencoded", 400),      # not UTF-8
    ("text=ev%C0%AFlar&language=tr", "application/x-www-form-urlencoded", 400),  # an overlong /
    ("data=%7B&language=tr", "application/x-www-form-urlencoded", 400),         # {
    ("data=%7B%22annotation%22%3A%5B%7B%22foo%22%3A1%7D%5D%7D&language=tr",      # {"annotation":[{"foo":1}]}
     "application/x-www-form-urlencoded", 400),
    ("data=%5B%5D&language=tr", "application/x-www-form-urlencoded", 400),      # []
    ("text=Bu+evlar&language=tr", "text/plain", 400),
    ('{"text": "Bu evlar"}', "application/json", 400),
    ('--b\r\nContent-Disposition: form-data; name="text"\r\n\r\nevlar\r\n--b--\r\n', "multipart/form-data; boundary=b",
     400),
    ("text=Bu+evlar&language=tr", None, 400),
    ("text=Bu+evlar&level=loud", "application/x-www-form-urlencoded", 400),
    ("text=Bu+evlar&enabledOnly=true", "application/x-www-form-urlencoded", 400),
])
def test_bad_requests_get_400_with_one_line(server, body, content_type, status):
    assert bad(server, body, content_type)[0] == status
    # and the server goes on
    assert len(server.check(text="Bu evlar", language="tr")["matches"]) == 1


@pytest.mark.parametrize("method, path, status", [
    ("GET", "/v2/nothing", 404),
    ("GET", "/", 404),
    ("POST", "/v1/check", 404),
    ("PUT", "/v2/check", 405),
    ("DELETE", "/v2/check", 405),
    ("POST", "/v2/languages", 405),
])
def test_unknown_paths_and_wrong_methods(server, method, path, status):
    r, data = server.request(method, path, "x", {"Content-Type": "application/x-www-form-urlencoded"})
    assert r.status == status
    assert data.decode().count("\n") == 1
    if status == 405:
        assert "POST" in r.getheader("Allow") or path == "/v2/languages"


def test_a_long_text(server):
    # "Bu ağaç. " is 9 units (ğ and ç are one each) and 11 bytes: 220,000 bytes before evlar.
    answer = server.check(text="Bu ağaç. " * 20000 + "evlar", language="tr")
    assert spans(answer) == [(180000, 5, "UYUM_BUYUK", ["evler"])]
    # 40 characters before it: the last four of one "Bu ağaç. " (aç. and a space), then four whole.
    assert answer["matches"][0]["context"]["text"] == "...aç. Bu ağaç. Bu ağaç. Bu ağaç. Bu ağaç. evlar"
    assert answer["matches"][0]["context"]["offset"] == 43


def test_a_bad_request_leaves_the_connection_open(server):
    c = server.connection()
    c.request("POST", "/v2/check", "text=evlar", {"Content-Type": "text/plain"})
    r = c.getresponse()
    assert r.status == 400 and r.read() == b"the body is application/x-www-form-urlencoded\n"
    c.request("POST", "/v2/check", "text=evlar", {"Content-Type": "application/x-www-form-urlencoded"})
    assert spans(json.loads(c.getresponse().read())) == [(0, 5, "UYUM_BUYUK", ["evler"])]
    c.close()


def test_limits_give_413(tmp_path):
    s = Server(tmp_path, "--max-text", "1000")
    try:
        assert len(s.check(text="Bu evlar " + "a" * 991, language="tr")["matches"]) == 1  # 1000 bytes
        assert bad(s, "language=tr&text=" + "a" * 1001)[0] == 413
        assert bad(s, "language=tr&text=" + "%C5%9F" * 501)[0] == 413  # ş: 1002 bytes
        data = urllib.parse.quote(json.dumps({"annotation": [{"text": "a" * 600}, {"markup": "<b>" * 200}]}))
        assert bad(s, "language=tr&data=" + data)[0] == 413  # text and markup: 1200 bytes
        # A body past three bytes a byte of text and a little more is not read at all.
        assert bad(s, "language=tr&text=" + "a" * 8000)[0] == 413
        assert len(s.check(text="Bu evlar", language="tr")["matches"]) == 1
    finally:
        s.stop()


def test_keep_alive_two_requests_on_one_connection(server):
    c = server.connection()
    headers = {"Content-Type": "application/x-www-form-urlencoded"}
    c.request("POST", "/v2/check", "language=tr&text=Bu+evlar", headers)
    r = c.getresponse()
    first = json.loads(r.read())
    sock = c.sock
    assert sock is not None and not r.will_close
    c.request("POST", "/v2/check", "language=tr&text=g%C3%B6zler%C3%BCm", headers)  # gözlerüm
    second = json.loads(c.getresponse().read())
    assert c.sock is sock
    c.close()
    assert spans(first) == [(3, 5, "UYUM_BUYUK", ["evler"])]
    assert spans(second) == [(0, 8, "UYUM_KUCUK", ["gözlerim"])]


def test_the_users_word_list_is_honoured(tmp_path):
    s = Server(tmp_path, words="# ours\nevlar\n")
    try:
        assert spans(s.check(text="Bu evlar, gözlerüm.", language="tr")) == [(10, 8, "UYUM_KUCUK", ["gözlerim"])]
    finally:
        s.stop()


def test_the_users_word_list_is_read_again_when_it_changes(tmp_path):
    s = Server(tmp_path)
    try:
        assert len(s.check(text="Bu evlar", language="tr")["matches"]) == 1
        (tmp_path / "config" / "uyum" / "words").write_text("evlar\n", encoding="utf-8")
        assert s.check(text="Bu evlar", language="tr")["matches"] == []
    finally:
        s.stop()


def test_more_word_lists(tmp_path):
    listed = tmp_path / "more-words"
    listed.write_text("gözlerüm\n", encoding="utf-8")
    s = Server(tmp_path, "--words", str(listed), words="evlar\n")
    try:
        assert s.check(text="Bu evlar, gözlerüm.", language="tr")["matches"] == []
    finally:
        s.stop()


def test_cors_only_for_the_origins_given(tmp_path):
    s = Server(tmp_path, "--allow-origin", "https://yazi.example")
    try:
        r, _ = s.request("OPTIONS", "/v2/check", None, {"Origin": "https://yazi.example",
                                                        "Access-Control-Request-Method": "POST"})
        assert r.status == 204
        assert r.getheader("Access-Control-Allow-Origin") == "https://yazi.example"
        assert "POST" in r.getheader("Access-Control-Allow-Methods")
        form = {"Content-Type": "application/x-www-form-urlencoded"}
        r, _ = s.request("POST", "/v2/check", "text=evlar", dict(form, Origin="https://yazi.example"))
        assert r.getheader("Access-Control-Allow-Origin") == "https://yazi.example"
        r, _ = s.request("POST", "/v2/check", "text=evlar", dict(form, Origin="https://other.example"))
        assert r.status == 200 and r.getheader("Access-Control-Allow-Origin") is None
    finally:
        s.stop()


def test_no_cors_headers_by_default(server):
    r, _ = server.request("OPTIONS", "/v2/check", None, {"Origin": "https://yazi.example"})
    assert r.getheader("Access-Control-Allow-Origin") is None


def test_a_stalled_client_is_let_go(server):
    with socket.create_connection(("127.0.0.1", server.port)) as s:
        s.sendall(b"POST /v2/check HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                  b"Content-Length: 100\r\n\r\ntext=")
        s.settimeout(60)
        received = b""
        while True:
            chunk = s.recv(4096)
            if not chunk:
                break
            received += chunk
    # The connection is closed; whatever was answered is no check.
    assert b'"matches"' not in received


def test_nothing_of_a_text_is_written(tmp_path):
    s = Server(tmp_path)
    s.check(text="Bu gizlievlar metni", language="tr")
    bad(s, "text=gizli%FF")
    s.process.send_signal(signal.SIGTERM)
    assert s.process.wait(timeout=30) == 0
    out, err = s.process.stdout.read(), s.process.stderr.read()
    s.stop()
    assert b"gizli" not in out + err


def test_sigterm_ends_it_with_status_0(tmp_path):
    s = Server(tmp_path)
    assert len(s.check(text="Bu evlar", language="tr")["matches"]) == 1
    s.process.send_signal(signal.SIGTERM)
    assert s.process.wait(timeout=30) == 0
    assert s.process.stdout.read() == b"" and s.process.stderr.read() == b""
    s.stop()


def test_sigterm_lets_the_request_in_flight_end(tmp_path):
    s = Server(tmp_path)
    body = b"language=tr&text=Bu+evlar"
    c = s.connection()
    c.putrequest("POST", "/v2/check")
    c.putheader("Content-Type", "application/x-www-form-urlencoded")
    c.putheader("Content-Length", str(len(body)))
    c.endheaders(body[:12])
    time.sleep(0.5)  # the server has taken the connection and reads the body
    s.process.send_signal(signal.SIGTERM)
    time.sleep(0.2)
    c.send(body[12:])
    r = c.getresponse()
    assert r.status == 200
    assert spans(json.loads(r.read())) == [(3, 5, "UYUM_BUYUK", ["evler"])]
    c.close()
    assert s.process.wait(timeout=30) == 0
    s.stop()


def test_sigint_too(tmp_path):
    s = Server(tmp_path)
    s.process.send_signal(signal.SIGINT)
    assert s.process.wait(timeout=30) == 0
    s.stop()


def test_compounds_that_tdk_writes_apart(tmp_path):
    # veriyolu: i-o at its joint, offset 3 after "Bu "; the two words first.
    text = "Bu veriyolu"
    s = Server(tmp_path)
    try:
        answer = s.check(text=text, language="tr")
        assert spans(answer) == [(3, 8, "UYUM_KUCUK", ["veri yolu"])]
        assert "TDK bu birleşiği ayrı yazar" in answer["matches"][0]["message"]
    finally:
        s.stop()
    s = Server(tmp_path, "--compounds", "joined")
    try:
        assert s.check(text=text, language="tr")["matches"] == []
        # A phrase of a bare word stays a fault: bir araya.
        assert spans(s.check(text="Bu biraraya", language="tr")) == [(3, 8, "UYUM_BUYUK", ["bir araya"])]
    finally:
        s.stop()
    out = subprocess.run([SERVER, "--compounds", "bitisik"], capture_output=True, text=True)
    assert out.returncode == 2 and "--compounds takes apart or joined" in out.stderr


def test_usage():
    out = subprocess.run([SERVER, "--help"], capture_output=True, text=True)
    assert out.returncode == 0 and "--listen" in out.stdout and "--max-text" in out.stdout
    out = subprocess.run([SERVER, "--version"], capture_output=True, text=True)
    assert out.returncode == 0 and out.stdout.startswith("uyum-lt ")
    for arguments in (["--listen", "nowhere"], ["--max-text", "lots"], ["--bogus"], ["--words", "/no/such/file"]):
        out = subprocess.run([SERVER, *arguments], capture_output=True, text=True)
        assert out.returncode == 2 and out.stderr.startswith("uyum-lt: ")


@pytest.mark.parametrize("parameters, rules", [
    # Off by default: the vowel rules alone.
    ({}, ["UYUM_BUYUK"]),
    ({"enabledRules": "UYUM_UNSUZ"}, ["UYUM_BUYUK", "UYUM_UNSUZ", "UYUM_UNSUZ"]),
    ({"enabledCategories": "UYUM_UNSUZ"}, ["UYUM_BUYUK", "UYUM_UNSUZ", "UYUM_UNSUZ"]),
    ({"enabledOnly": "true", "enabledRules": "UYUM_UNSUZ"}, ["UYUM_UNSUZ", "UYUM_UNSUZ"]),
    ({"enabledOnly": "true", "enabledCategories": "UYUM_UNSUZ"}, ["UYUM_UNSUZ", "UYUM_UNSUZ"]),
    ({"enabledRules": "UYUM_UNSUZ", "disabledRules": "UYUM_BUYUK"}, ["UYUM_UNSUZ", "UYUM_UNSUZ"]),
    ({"enabledRules": "UYUM_UNSUZ", "disabledCategories": "UYUM_UNSUZ"}, ["UYUM_BUYUK"]),
])
def test_the_consonant_rule_switched_on_as_asked(server, parameters, rules):
    # evlar breaks the major rule, kitapda and çocukun the consonant rules; topu keeps them.
    answer = server.check(text="Bu evlar kitapda topu çocukun.", language="tr", **parameters)
    assert [m["rule"]["id"] for m in answer["matches"]] == rules
    consonant = [m for m in answer["matches"] if m["rule"]["id"] == "UYUM_UNSUZ"]
    if consonant:
        assert [(m["offset"], m["length"], m["replacements"][0]["value"]) for m in consonant] == [
            (9, 7, "kitapta"), (22, 7, "çocuğun")]
        assert consonant[0]["rule"]["category"] == {"id": "UYUM_UNSUZ", "name": "Ünsüz uyumu"}
        assert consonant[0]["shortMessage"] == "kitapda → kitapta (ünsüz benzeşmesi: p ile d yan yana gelmez)"
        assert consonant[1]["message"].endswith("BU KELİME ÜNSÜZ YUMUŞAMASINA AYKIRIDIR.")


def test_the_request_is_evidence_for_its_names_and_faults(server):
    # Kume after Bay is a name, though one vowel makes küme of it; Otomaik
    # beside Otomatik in the same request is a slip for it.
    answer = server.check(text="Bay Kume geldi. Otomatik ve Otomaik.", language="tr")
    assert spans(answer) == [(28, 7, "UYUM_KUCUK", ["Otomatik"])]
    # Alone, Kume is a fault.
    assert [m["replacements"][0]["value"] for m in server.check(text="Dün Kume geldi.", language="tr")["matches"]] == ["Küme"]
