"""The page against uyum-check on real text: several thousand lines of
Debian's Turkish message catalogues (bench/turkish-text), among them lines
of other scripts, emoji and flags, combining marks, text in NFD, tabs and
very long lines. The page's TSV must be the command line's (-w --tsv --rule
both --explain --suggest), row for row, after its header."""

import pathlib
import subprocess
import unicodedata

from conftest import Page, chromium, cli, download_tsv

SOURCE = pathlib.Path(__file__).resolve().parent.parent.parent

# Lines of ours, of what real text holds beside Turkish.
OTHERS = [
    "Ελληνικά: αλφάβητο, Ωμέγα'nın ve Αθήνα'da οδός",
    "Русский текст: Москва'da, Кириллица ile yazılmış ЁЖИК",
    "Tebrikler 🎉👍🏽 başardınız 👨‍👩‍👧 aile ❤️ sevgi",
    "🇹🇷 Türkiye ve 🇩🇪 Almanya, 🏳️‍🌈 bayrağı",
    "e\u0301cole, Z\u0335a\u0336l\u0337g\u0338o, i\u0307stanbul, s\u0327u\u0308ku\u0308t",
    "שלום dünya مرحبا kitaplar ـــ क्षत्रिय हिन्दी",
    "Ａｎｋａｒａ tam genişlik, ﬁnal bağ harfi, Ⅻ. yüzyıl, ｋａｌｅｍ",
    "sekme\tile\tayrılmış\tsözcükler\t\tçift",
    "Ankara’da, Türkiye'nin, ‘tırnak’ “çift tırnak” — uzun – kısa … üç nokta",
    "\u00adyumuşak\u00adtire, sıfır\u200bgenişlik, birleş\u200ctirici",
    "한국어 텍스트 ve Türkçe, ᄀ ᅡ ᆨ",
    "日本語のテキストとカタカナ ve Türkçe, ภาษาไทยไม่มีช่องว่าง kelimeler",
]


def real_lines():
    text = subprocess.run([str(SOURCE / "bench" / "turkish-text")], capture_output=True, text=True, check=True).stdout
    return text.splitlines()[:4000]


def test_the_page_gives_the_command_lines_rows(downloads):
    lines = real_lines()
    assert len(lines) >= 3000, "too few catalogue lines: is gettext installed?"
    mixed = []
    for i, line in enumerate(lines):
        mixed.append(unicodedata.normalize("NFD", line) if i % 10 == 3 else line)
        if i % 97 == 0:
            mixed.append(OTHERS[(i // 97) % len(OTHERS)])
    # Long lines: a thousand lines of the catalogues as one, twice.
    mixed.append(" ".join(lines[:1000]))
    mixed.append("\t".join(lines[1000:2000]))
    text = "\n".join(mixed) + "\n"

    driver = chromium(downloads)
    try:
        page = Page(driver)
        driver.execute_script("document.getElementById('metin').value = arguments[0];", text)
        page.el("metni-incele").click()
        page.wait.until(lambda d: not page.el("tsv-indir").get_attribute("disabled"))
        got = download_tsv(page, downloads).splitlines()
    finally:
        driver.quit()
    # The download's header, then the rows.
    assert got[0] == "FILE\tLINE\tCOLUMN\tWORD\tMINOR\tMINOR_PAIRS\tMAJOR\tMAJOR_PAIRS\tEXPLAINED\tROOTS\tSUGGESTIONS"
    got = got[1:]
    expected = cli("-w", "--tsv", "--rule", "both", "--explain", "--suggest", stdin=text).splitlines()
    assert len(expected) > 30000
    differ = [(e, g) for e, g in zip(expected, got) if e != g]
    assert not differ[:5], f"{len(differ)} rows differ"
    assert len(got) == len(expected)
