"""uyum-lt under load on loopback: 16 keep-alive clients, 20,000 paragraphs of
about 1,000 characters of real Turkish prose; every answer is uyum-check's
rows for its paragraph, and the server's memory stays put."""
import os

import pytest

from ltserver import SOURCE, Server, expected, paragraphs, spread

LT = os.environ.get("UYUM_LT", os.path.join(SOURCE, "build", "lt", "uyum-lt"))
CHECK = os.environ.get("UYUM_CHECK", os.path.join(SOURCE, "build", "cli", "uyum-check"))
CLIENTS = 16
PARAGRAPHS = 20000
# Resident memory after FIRST requests against after LAST (LT_LAST to change it).
FIRST = 10000
LAST = int(os.environ.get("LT_LAST", "100000"))


def differences(answer, rows):
    """How an answer differs from uyum-check's rows for its paragraph; empty if not."""
    found = {}
    for m in answer["matches"]:
        key = (m["offset"], m["length"])
        if key in found:
            return ["two matches at %r" % (key,)]
        found[key] = m
    problems = []
    if set(found) != set(rows):
        problems.append("places %r, uyum-check %r" % (sorted(found), sorted(rows)))
    for key in set(found) & set(rows):
        word, minor, _, first = rows[key]
        m = found[key]
        rule = "UYUM_KUCUK" if minor else "UYUM_BUYUK"
        if m["rule"]["id"] != rule:
            problems.append("%s: rule %s, not %s" % (word, m["rule"]["id"], rule))
        given = m["replacements"][0]["value"] if m["replacements"] else ""
        if given != first:
            problems.append("%s: first replacement %r, not %r" % (word, given, first))
        if not m["message"] or not m["shortMessage"]:
            problems.append("%s: no message" % word)
    return problems


def send(server, texts, rows, count, start):
    """count requests from CLIENTS processes, the paragraphs in turn from start;
    the requests that failed, and the answers that were wrong."""
    def compare(connection, i):
        k = i % len(texts)
        problems = differences(connection.check(texts[k]), rows[k])
        return (k, problems) if problems else None

    wrong, failed, _, _, _ = spread(server, CLIENTS, list(range(start, start + count)), compare)
    return failed, wrong


@pytest.fixture(scope="module")
def prose():
    texts = paragraphs(PARAGRAPHS)
    return texts, expected(CHECK, texts)


def test_paragraphs_answered_as_uyum_check_finds_them_and_memory_stays(prose):
    texts, rows = prose
    assert sum(map(len, rows)) > 1000  # enough faults to compare
    server = Server(LT)
    try:
        failed, wrong = send(server, texts, rows, FIRST, 0)
        after_first = server.kib("VmRSS")
        rest = send(server, texts, rows, LAST - FIRST, FIRST)
        after_last = server.kib("VmRSS")
    finally:
        server.close()
    failed += rest[0]
    wrong += rest[1]
    assert failed == [], "%d requests failed, first %r" % (len(failed), failed[:3])
    assert wrong == [], "%d answers differ, first %r" % (len(wrong), wrong[:3])
    assert after_last <= after_first * 1.1, "VmRSS %d KiB after %d requests, %d KiB after %d" % (
        after_first, FIRST, after_last, LAST)
