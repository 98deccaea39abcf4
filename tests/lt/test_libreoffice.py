"""LibreOffice's own LanguageTool client, headless, proofreading a Writer
document through uyum-lt."""
import os
import shutil

import pytest

from ltserver import SOURCE, Server

if shutil.which("soffice") is None:
    pytest.skip("soffice is not installed (packages libreoffice-writer-nogui, python3-uno)", allow_module_level=True)

from office import CHECKER, Office  # noqa: E402

LT = os.environ.get("UYUM_LT", os.path.join(SOURCE, "build", "lt", "uyum-lt"))


@pytest.fixture(scope="module")
def office():
    server = Server(LT)
    try:
        # The server first: LibreOffice asks it for its languages when the checker starts.
        office = Office(server.url)
        try:
            yield office
        finally:
            office.close()
    finally:
        server.close()


def test_turkish_is_offered_by_the_languagetool_checker(office):
    services = office.create("com.sun.star.linguistic2.LinguServiceManager")
    turkish = office.locale("tr-TR")
    assert CHECKER in services.getAvailableServices("com.sun.star.linguistic2.Proofreader", turkish)
    assert services.getConfiguredServices("com.sun.star.linguistic2.Proofreader", turkish) == (CHECKER,)


# Each paragraph, and its faults: UTF-16 start and length, the word there and
# its first correction, by hand. 😀 and 🌸 lie outside the BMP, two units each.
PARAGRAPHS = [
    # Ç o c u k _ 😀 _ : 5 + 1 + 2 + 1 = 9
    ("Çocuk 😀 evlar gördü.", [(9, 5, "evlar", "evler")]),
    ("Çocuklar kırda top oynadı, gün güzel, çiçekler açtı 🌸.", []),
    # Ağaçlar _ 😀 _ ve _ : 7 + 1 + 2 + 1 + 2 + 1 = 14; both rules broken, one place
    ("Ağaçlar 😀 ve gözlükçılar.", [(14, 11, "gözlükçılar", "gözlükçüler")]),
    # Bu _ ev _ büyük. _ : 2 + 1 + 2 + 1 + 6 + 1 = 13, the second sentence
    ("Bu ev büyük. Evlar 🌸🌸 güzel, kapılar açık.", [(13, 5, "Evlar", "Evler")]),
    ("Gözlükçılar", [(0, 11, "Gözlükçılar", "Gözlükçüler")]),
]


def units(text, start, length):
    return text.encode("utf-16-le")[2 * start:2 * (start + length)].decode("utf-16-le")


def test_errors_land_on_their_characters_with_uyums_corrections(office):
    document = office.writer([text for text, _ in PARAGRAPHS])
    try:
        found = office.proofread(document)
    finally:
        document.close(True)
    assert len(found) == len(PARAGRAPHS)
    for (text, expected), (language, errors) in zip(PARAGRAPHS, found):
        assert language == "tr-TR", text
        places = sorted({(start, length, units(text, start, length), suggestions[0] if suggestions else None)
                         for start, length, suggestions, _, _ in errors})
        assert places == expected, text
        for start, length, suggestions, short, message in errors:
            assert short and message, text


def test_text_sent_unencoded_is_read_whole(office):
    # LibreOffice 7.4 posts text=...&language=tr-TR with the text as it is, not
    # form-encoded: an & or a % of the paragraph must not cut or shift it.
    # A l i _ & _ V e l i _ % 5 0 _ + _ : evlar at 17
    document = office.writer(["Ali & Veli %50 + evlar.", "%C3%A7 a=b evlar"])
    try:
        found = office.proofread(document)
    finally:
        document.close(True)
    assert [sorted((s, n, c[0]) for s, n, c, _, _ in errors) for _, errors in found] == \
        [[(17, 5, "evler")], [(11, 5, "evler")]]


def test_a_paragraph_with_no_fault_gets_no_error(office):
    # kitap breaks the major rule, but as a root: explained, no fault.
    document = office.writer(["Kitaplar 😀 masada, çocuklar okulda."])
    try:
        assert office.proofread(document) == [("tr-TR", [])]
    finally:
        document.close(True)
