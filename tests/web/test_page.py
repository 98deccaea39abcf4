"""The page in headless Chromium, against uyum-check and the golden fixtures."""

import json
import pathlib
import subprocess
import threading
import time
import functools
import http.server

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from conftest import CHECK, FIXTURES, WEB, Page, chromium, cli, download_tsv, page_url, shown

# Every rule named, whatever uyum-check's default is.
RULE_OPTION = {"minor": ["--rule", "minor"], "major": ["--rule", "major"], "both": ["--rule", "both"]}

# The header of the page's download, then the rows of uyum-check.
TSV_HEADER = "FILE\tLINE\tCOLUMN\tWORD\tMINOR\tMINOR_PAIRS\tMAJOR\tMAJOR_PAIRS\tEXPLAINED\tROOTS\tSUGGESTIONS\n"


# blank: whether uyum-check's report begins with the window's blank line (a
# word that obeys the first rule checked), which the box leaves out.
@pytest.mark.parametrize("word,rule,blank", [
    ("doktor", "minor", False), ("kitap", "minor", True), ("kitap", "major", False), ("televizyon", "both", False),
    ("müzik", "minor", False), ("Bir", "both", False), ("kâr", "minor", False), ("", "minor", False),
    ("ÖĞRETMEN", "major", True), ("mu\u0308zik", "both", False), ("a b c ö", "both", False),
    ("evler", "both", True),
])
def test_report_is_the_command_lines(browser, word, rule, blank):
    page = Page(browser)
    got = page.check(word, rule)
    expected = cli(*RULE_OPTION[rule], "--", word)
    assert expected.startswith(" \n") == blank
    assert got + "\n" == (expected[2:] if blank else expected)
    assert got.split("\n")[0].strip() != ""


@pytest.mark.parametrize("word,rule,correction", [
    ("gözlükçılar", "minor", "Önerilen yazım: gözlükçüler."),
    ("okulde", "both", "Önerilen yazım: okulda."),
    ("evlar", "major", "Önerilen yazım: evler, avlar."),
    ("saatlar", "both", "Önerilen yazım: saatler."),
    ("kitaplerimiz", "both", "Önerilen yazım: kitaplarımız."),
    ("doktor", "minor", ""),  # an exception: no correction
    ("kitap", "minor", ""),
])
def test_a_fault_shows_its_correction(browser, word, rule, correction):
    page = Page(browser)
    page.check(word, rule)
    assert page.text("oneri") == correction
    assert (page.el("oneri").get_attribute("hidden") is None) == bool(correction)


@pytest.mark.parametrize("rule,fixture", [("minor", "info-minor.txt"), ("major", "info-major.txt")])
def test_information_is_the_golden_text(browser, rule, fixture):
    page = Page(browser)
    browser.find_element(By.CSS_SELECTOR, f"input[name=kural][value={rule}]").click()
    page.el("bilgi").click()
    page.wait.until(lambda d: page.text("rapor"))
    golden = (FIXTURES / fixture).read_text(encoding="utf-8")
    assert golden.startswith(" \n  ")  # the box leaves out the blank first line
    assert page.text("rapor") + "\n" == golden[2:]


def test_information_of_both_is_the_command_lines(browser):
    page = Page(browser)
    browser.find_element(By.CSS_SELECTOR, "input[name=kural][value=both]").click()
    page.el("bilgi").click()
    page.wait.until(lambda d: page.text("rapor"))
    assert page.text("rapor") + "\n" == shown(cli("--info", "--rule", "both"))
    assert page.text("rapor").startswith("  Küçük ünlü uyumu kuralı iki yönlüdür:")


def test_syllables_and_broken_pairs(browser):
    page = Page(browser)
    page.check("doktor")
    syllables = browser.find_elements(By.CSS_SELECTOR, "#heceler .hece")
    assert [s.get_attribute("textContent") for s in syllables] == ["dok", "tor"]
    broken = browser.find_elements(By.CSS_SELECTOR, "#heceler .bozuk")
    assert [b.get_attribute("textContent") for b in broken] == ["o", "o"]
    broken[0].send_keys("")  # focus
    browser.execute_script("arguments[0].focus()", broken[0])
    page.wait.until(lambda d: page.text("hece-ipucu"))
    assert page.text("hece-ipucu") == "Yuvarlak ünlüden sonra, yuvarlak geniş ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz."
    # The circumflexed vowel is shown, and shown as not counted.
    page.check("kâğıt")
    assert [s.get_attribute("textContent") for s in browser.find_elements(By.CSS_SELECTOR, "#heceler .hece")] == ["kâ", "ğıt"]
    assert browser.find_element(By.CSS_SELECTOR, "#heceler .sapkali").get_attribute("textContent") == "â"
    # Why: the reason of the explanation, with the root and its origin.
    page.check("doktor")
    assert "doktor (Fransızca)" in page.text("neden-listesi")
    # A root whose suffixes take front vowels, given back ones: the fault says why.
    page.check("saatlar", "both")
    assert "saat (Arapça), ekleri ince ünlüyle alır: saatler." in page.text("neden-listesi")


def test_the_link_restores_word_and_rule(browser):
    page = Page(browser, "#rule=both&w=" + "televizyon")
    page.wait.until(lambda d: page.text("rapor"))
    assert page.el("kelime").get_attribute("value") == "televizyon"
    assert browser.find_element(By.CSS_SELECTOR, "input[name=kural][value=both]").is_selected()
    assert page.text("rapor") + "\n" == cli("--rule", "both", "televizyon")
    # A bare word is of the minor rule, as links made before both rules were the default.
    page = Page(browser, "#doktor")
    page.wait.until(lambda d: page.text("rapor"))
    assert page.el("kelime").get_attribute("value") == "doktor"
    assert browser.find_element(By.CSS_SELECTOR, "input[name=kural][value=minor]").is_selected()
    assert page.text("rapor") + "\n" == cli("--rule", "minor", "doktor")
    page.check("kitap", "major")
    assert browser.current_url.endswith("#rule=major&w=kitap")
    page.check("kitap", "both")
    assert browser.current_url.endswith("#rule=both&w=kitap")
    page.check("kitap", "minor")
    assert browser.current_url.endswith("#kitap")


def suffix_result(page):
    page.wait.until(lambda d: page.text("ek-sonuc"))
    items = page.driver.find_elements(By.CSS_SELECTOR, "#ek-sonuc li")
    form = page.driver.find_elements(By.CSS_SELECTOR, "#ek-sonuc .ek-bicim")
    return (form[0].get_attribute("textContent") if form else ""), [i.get_attribute("textContent") for i in items]


def test_add_suffixes_with_the_buttons_as_on_the_command_line(browser):
    page = Page(browser)
    page.el("ek-kelime").send_keys("defter")
    for suffix in ("-lAr", "-(I)m", "-DA"):
        browser.find_element(By.CSS_SELECTOR, f".ek-dugmeleri button[data-ek='{suffix}']").click()
    assert page.el("ek-ekler").get_attribute("value") == "-lAr-(I)m-DA"
    page.el("ek-ekle").click()
    form, steps = suffix_result(page)
    assert form == "defterlerimde"
    row = cli("--tsv", "--suffix", "-lAr-(I)m-DA", "defter").rstrip("\n").split("\t")
    assert [form, *steps] == row[2:]
    assert steps[0] == "defter: sözlükte bir isim."
    # The result is part of the shared link, which opens on it again.
    assert "#ek=defter&ekler=" in browser.current_url
    again = Page(browser, "#ek=kitap&ekler=-(y)I")
    form, steps = suffix_result(again)
    assert form == "kitabı"
    assert steps[1] == "ünsüz yumuşaması: ünlüyle başlayan ekten önce p, b olur: kitap > kitab-"
    # A refused order says what may follow; Temizle starts again.
    page = Page(browser, "#ek=masa&ekler=-(I)yor")
    page.wait.until(lambda d: page.text("ek-sonuc"))
    message = page.text("ek-sonuc")
    assert message.startswith("masa kelimesinden sonra -(I)yor gelemez. Onun yerine gelebilenler: ") and "-lAr," in message
    assert message == cli_error("--suffix", "-(I)yor", "masa").split("masa: ", 1)[1].rstrip("\n")
    browser.find_element(By.ID, "ek-temizle").click()
    assert page.el("ek-ekler").get_attribute("value") == ""


def cli_error(*args):
    return subprocess.run([CHECK, *args], capture_output=True, text=True).stderr


def test_a_word_shows_its_parts(browser):
    page = Page(browser)
    page.check("defterlerimde")
    assert page.text("parcalar") == "Parçalar: defter + -ler + -im + -de"
    # The root as the lexicon holds it, and its change by name.
    page.check("kitabı")
    assert page.text("parcalar") == "Parçalar: kitap + -ı (ünsüz yumuşaması)"
    page.check("xqzt")
    assert page.el("parcalar").get_attribute("hidden") is not None


def test_the_text_is_evidence_for_its_names_and_faults(downloads):
    # Karolina'da and Bay make names of Karolina and Kume; Otomaik beside
    # Otomatik is a slip; the capital of Formulü at a line's start is no name.
    driver = chromium(downloads)
    try:
        page = Page(driver)
        text = "Güney Karolina'da ve Karolina eyaletinde. Bay Kume geldi. Otomatik ve Otomaik.\nFormulü düzenle\n"
        driver.execute_script("document.getElementById('metin').value = arguments[0];", text)
        page.el("metni-incele").click()
        page.wait.until(lambda d: not page.el("tsv-indir").get_attribute("disabled"))
        marked = {b.get_attribute("textContent"): b.get_attribute("class")
                  for b in driver.find_elements(By.CSS_SELECTOR, "#metin-gorunum button")}
        assert marked["Karolina"] == "sozcuk istisna"
        assert marked["Kume"] == "sozcuk istisna"
        assert marked["Otomaik"] == "sozcuk aykiri"
        assert marked["Formulü"] == "sozcuk aykiri"
    finally:
        driver.quit()


def test_running_text_and_its_tsv(tmp_path, downloads):
    driver = chromium(downloads)
    try:
        page = Page(driver)
        text = (FIXTURES / "running-text.txt").read_text(encoding="utf-8")
        driver.execute_script("document.getElementById('metin').value = arguments[0];", text)
        page.el("metni-incele").click()
        page.wait.until(lambda d: not page.el("tsv-indir").get_attribute("disabled"))
        # Faults are marked at their places; the view holds the text as it was given.
        assert page.text("metin-gorunum") == text
        marked = {b.get_attribute("textContent"): b.get_attribute("class")
                  for b in driver.find_elements(By.CSS_SELECTOR, "#metin-gorunum button")}
        assert marked["okulde"] == "sozcuk aykiri"
        assert marked["zivuk"] == "sozcuk bilinmiyor"
        assert marked["Doktor"] == "sozcuk istisna"
        # Counts, as -c gives them, under the page's names.
        rows = [[c.get_attribute("textContent") for c in r.find_elements(By.CSS_SELECTOR, "th, td")]
                for r in driver.find_elements(By.CSS_SELECTOR, "#sayilar tbody tr")]
        counted = cli("-w", "-c", "--rule", "both", "--explain", str(FIXTURES / "running-text.txt"))
        assert [[COUNT_NAMES[name], n] for name, n in (line.split("\t") for line in counted.splitlines())] == rows
        # The download is the command line's rows, with - as FILE, after a header.
        got = download_tsv(page, downloads)
        assert got == TSV_HEADER + cli("-w", "--tsv", "--rule", "both", "--explain", "--suggest", stdin=text)
        # A word of it shows its report, by keyboard too.
        zivuk = next(b for b in driver.find_elements(By.CSS_SELECTOR, "#metin-gorunum button")
                     if b.get_attribute("textContent") == "zivuk")
        driver.execute_script("arguments[0].focus()", zivuk)
        page.wait.until(lambda d: page.text("secilen-rapor"))
        assert page.text("secilen-rapor") + "\n" == shown(cli("--rule", "both", "--suggest", "zivuk"))
        # A fault of it shows its correction there.
        okulde = next(b for b in driver.find_elements(By.CSS_SELECTOR, "#metin-gorunum button")
                      if b.get_attribute("textContent") == "okulde")
        driver.execute_script("arguments[0].focus()", okulde)
        page.wait.until(lambda d: "okulde" in page.text("secilen-baslik"))
        assert "   Önerilen yazım: okulda." in page.text("secilen-rapor").split("\n")
        assert page.text("secilen-rapor") + "\n" == shown(cli("--rule", "both", "--suggest", "okulde"))
    finally:
        driver.quit()


def requests_of(driver):
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return urls


def test_nothing_leaves_the_folder_and_no_console_errors():
    driver = chromium()
    try:
        page = Page(driver)
        page.check("doktor", "both")
        page.el("bilgi").click()
        folder = WEB.as_uri() + "/"
        for url in requests_of(driver):
            assert url.startswith(folder) or url.startswith("blob:") or url.startswith("data:"), url
        assert [e for e in driver.get_log("browser") if e["level"] == "SEVERE"] == []
    finally:
        driver.quit()


def test_served_over_http_too():
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=str(WEB))
    handler.log_message = lambda *args: None
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    driver = chromium()
    try:
        driver.get(f"http://127.0.0.1:{server.server_address[1]}/index.html#kitap")
        page = Page.__new__(Page)
        page.driver = driver
        from selenium.webdriver.support.ui import WebDriverWait
        page.wait = WebDriverWait(driver, 30)
        page.wait.until(lambda d: page.text("rapor"))
        assert page.text("rapor") + "\n" == shown(cli("--rule", "minor", "kitap"))
        origin = f"http://127.0.0.1:{server.server_address[1]}/"
        assert all(u.startswith(origin) or u.startswith(("blob:", "data:")) for u in requests_of(driver))
        assert [e for e in driver.get_log("browser") if e["level"] == "SEVERE"] == []
    finally:
        driver.quit()
        server.shutdown()


def axe_violations(driver):
    import os
    source = pathlib.Path(os.environ["UYUM_AXE"]).read_text(encoding="utf-8")
    driver.execute_script(source + "\n;return null;")
    result = json.loads(driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "axe.run(document).then(r => done(JSON.stringify(r.violations.map(v => [v.id, v.nodes.map(n => n.target)]))));"))
    return [tuple(v) for v in result]


@pytest.mark.parametrize("scheme", ["light", "dark"])
def test_accessible_when_empty_checked_and_informed(scheme):
    driver = chromium()
    try:
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
        page = Page(driver)
        assert axe_violations(driver) == []
        page.check("doktor", "both")
        assert axe_violations(driver) == []
        page.el("bilgi").click()
        page.wait.until(lambda d: page.text("sonuc") == "Kuralın açıklaması gösterildi.")
        assert axe_violations(driver) == []
    finally:
        driver.quit()


def test_keyboard_alone():
    driver = chromium()
    try:
        page = Page(driver)
        box = page.el("kelime")
        box.send_keys("doktor", Keys.ENTER)
        page.wait.until(lambda d: page.text("rapor"))
        assert page.text("rapor") + "\n" == cli("--rule", "both", "doktor")
        assert page.text("sonuc") == ("doktor: AYKIRI, ama İSTİSNA (kuralın bilinen bir istisnası, aykırı sayılmaz;"
                                      " neden: aykırı kök)")
        # Tab from the box reaches the rule (ikisi), then İncele and BİLGİ.
        box.send_keys(Keys.TAB)
        active = driver.switch_to.active_element
        assert active.get_attribute("name") == "kural" and active.get_attribute("value") == "both"
        active.send_keys(Keys.ARROW_LEFT)  # büyük
        active = driver.switch_to.active_element
        active.send_keys(Keys.TAB, Keys.TAB)  # past İncele to BİLGİ
        assert driver.switch_to.active_element.get_attribute("id") == "bilgi"
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        page.wait.until(lambda d: page.text("sonuc") == "Kuralın açıklaması gösterildi.")
        assert page.text("rapor") + "\n" == shown(cli("--info", "--rule", "major"))
    finally:
        driver.quit()


def test_narrow_screen_has_no_horizontal_scroll():
    driver = chromium(width=360, height=800)
    try:
        page = Page(driver)
        page.check("a" * 255, "both")
        page.check("doktor", "both")
        page.el("bilgi").click()
        page.wait.until(lambda d: page.text("sonuc") == "Kuralın açıklaması gösterildi.")
        width = driver.execute_script("return document.documentElement.clientWidth")
        assert width <= 360
        assert driver.execute_script("return document.documentElement.scrollWidth") <= width
    finally:
        driver.quit()


# ---- Bad input: nothing freezes or crashes, and the page says what it did -----

def test_a_long_word_is_cut_where_the_window_cuts(browser):
    page = Page(browser)
    got = page.check("a" * 9995 + "ooooo")
    assert page.el("kelime").get_attribute("value") == "a" * 255
    assert "255 karakterden uzundu" in page.text("kelime-uyari")
    assert got + "\n" == shown(cli("--rule", "minor", "a" * 255))


def test_markup_is_text(browser):
    evil = "<img src=x onerror=alert(1)>"
    page = Page(browser, "#" + evil.replace(" ", "%20"))
    page.wait.until(lambda d: page.text("rapor"))
    assert page.el("kelime").get_attribute("value") == evil
    assert browser.find_elements(By.TAG_NAME, "img") == []
    browser.execute_script("document.getElementById('metin').value = arguments[0];", evil + "\n" + evil)
    page.el("metni-incele").click()
    page.wait.until(lambda d: not page.el("tsv-indir").get_attribute("disabled"))
    assert page.text("metin-gorunum") == evil + "\n" + evil
    assert browser.find_elements(By.TAG_NAME, "img") == []
    assert page.text("rapor") + "\n" == shown(cli("--rule", "minor", "--", evil))


def test_controls_surrogates_and_decomposed_text(browser):
    page = Page(browser)
    # NUL cannot be an argument; any other control stands for it, as neither is a letter.
    assert page.check("do\u0000k\u0007tor\u001b") + "\n" == cli("--rule", "minor", "do\u0001k\u0007tor\u001b")
    # NFD is checked as NFC: ö and ü decomposed.
    assert page.check("go\u0308zlu\u0308k") + "\n" == shown(cli("--rule", "minor", "gözlük"))
    # A lone surrogate in the box is one character that is not a letter.
    browser.execute_script("const b = document.getElementById('kelime'); b.value = 'dok\\ud800tor';"
                           "document.getElementById('sonuc').textContent = '';")
    page.el("incele").click()
    page.wait.until(lambda d: page.text("sonuc").startswith("dok\ufffdtor: AYKIRI"))
    assert page.text("rapor") + "\n" == cli("--rule", "minor", "doktor")
    # In running text the line with it is skipped, and the page says which.
    browser.execute_script("document.getElementById('metin').value = 'kitap\\nzi\\udc00vuk\\ndoktor';")
    page.el("metni-incele").click()
    page.wait.until(lambda d: not page.el("tsv-indir").get_attribute("disabled"))
    assert "atlandı: 2" in page.text("metin-uyari")


def test_a_paste_of_five_megabytes_is_cut_and_says_where():
    driver = chromium()
    try:
        page = Page(driver)
        driver.execute_script("document.getElementById('metin').value = 'kitap doktor müzik\\n'.repeat(5 * 1024 * 1024 / 19);")
        page.el("metni-incele").click()
        # The page answers while it works.
        assert driver.execute_script("return 1 + 1") == 2
        page.wait.until(lambda d: not page.el("tsv-indir").get_attribute("disabled"))
        assert "yalnız ilk 1.048.576 karakteri, 55189. satırın ortasına kadar incelendi" in page.text("metin-uyari")
        assert page.text("ilerleme").startswith("Bitti: ")
    finally:
        driver.quit()


def test_without_its_core_the_page_says_so(tmp_path, browser):
    for name in ("index.html", "page.js", "style.css"):
        (tmp_path / name).write_bytes((WEB / name).read_bytes())
    browser.get((tmp_path / "index.html").as_uri())
    message = browser.find_element(By.ID, "kelime-uyari")
    assert message.get_attribute("textContent").startswith("Sayfanın denetim dosyası (core.js) yüklenemedi")
    assert message.is_displayed()


# ---- What a person reads: Turkish words, not the codes of rows and counts ---------

# The page's names of the codes of uyum-check -c, by hand.
COUNT_NAMES = {
    "UYAR": "UYAR", "AYKIRI": "AYKIRI", "ISTISNA": "İSTİSNA", "BILINMIYOR": "BİLİNMİYOR", "TEK": "TEK",
    "YOK": "YOK", "TOPLAM": "TOPLAM", "yor": "-yor eki", "ek": "uymayan ek", "bilesik": "bileşik kelime",
    "kok": "aykırı kök", "ozel": "özel ad", "yabanci": "yabancı kelime", "liste": "istisna listesi",
    "alinti": "alıntı kelime", "ayri": "ayrı yazılır",
}
CODES = ["ISTISNA", "BILINMIYOR", "bilesik", "kok", "ozel", "yabanci", "liste", "alinti", "ayri"]
EXCEPTION = "kuralın bilinen bir istisnası, aykırı sayılmaz"


def test_the_default_rule_flags_evlar(browser):
    page = Page(browser)
    assert browser.find_element(By.CSS_SELECTOR, "input[name=kural][value=both]").is_selected()
    page.el("kelime").send_keys("evlar")
    page.el("incele").click()
    page.wait.until(lambda d: page.text("sonuc"))
    assert page.text("sonuc") == "evlar: AYKIRI (ünlü uyumuna aykırı)"
    assert page.text("oneri") == "Önerilen yazım: evler, avlar."
    # The minor rule alone lets it pass; both rules are checked.
    assert cli("--rule", "minor", "evlar").startswith(" \n   BU KELİME KÜÇÜK ÜNLÜ UYUMUNA UYAR.")
    assert page.text("rapor") + "\n" == shown(cli("--rule", "both", "evlar"))
    assert "BÜYÜK ÜNLÜ UYUMUNA AYKIRIDIR" in page.text("rapor")
    assert browser.current_url.endswith("#rule=both&w=evlar")


@pytest.mark.parametrize("word,status", [
    ("doktor", f"doktor: AYKIRI, ama İSTİSNA ({EXCEPTION}; neden: aykırı kök)"),
    ("kubectl", "kubectl: AYKIRI, ama BİLİNMİYOR (tanınmayan kelime, uyumu yargılanamaz)"),
    ("başkent", f"başkent: AYKIRI, ama İSTİSNA ({EXCEPTION}; neden: bileşik kelime)"),
    ("geliyor", f"geliyor: AYKIRI, ama İSTİSNA ({EXCEPTION}; neden: -yor eki)"),
    ("akşamki", f"akşamki: AYKIRI, ama İSTİSNA ({EXCEPTION}; neden: uymayan ek)"),
    ("download", f"download: AYKIRI, ama İSTİSNA ({EXCEPTION}; neden: yabancı kelime)"),
    ("evler", "evler: UYAR (ünlü uyumuna uyar)"),
    # One breach of the two explained: its reason is named as its own.
    ("kitaplerimiz", "kitaplerimiz: AYKIRI (ünlü uyumuna aykırı; istisna sayılanların nedeni: aykırı kök)"),
    ("Bir", "Bir: TEK (tek ünlü, uyum aranmaz)"),
    ("", "Boş kelime: YOK (ünlü yok, uyum aranmaz)"),
])
def test_the_status_line_says_the_verdict_in_words(browser, word, status):
    page = Page(browser)
    page.check(word, "both")
    assert page.text("sonuc") == status


def visible_codes(driver):
    """The codes among what a person sees or a screen reader reads."""
    seen = driver.execute_script(
        "return [document.body.innerText, ...[...document.querySelectorAll('[aria-label],[title]')]"
        ".filter(e => e.checkVisibility()).map(e => (e.getAttribute('aria-label') || '') + ' ' + (e.title || ''))]"
        ".join('\\n');")
    import re
    return sorted({code for code in CODES if re.search(rf"(?<![\w-]){code}(?![\w-])", seen)})


def test_no_code_is_shown_after_words_and_a_text(downloads):
    driver = chromium(downloads)
    try:
        page = Page(driver)
        page.check("doktor", "both")
        assert "aykırı kök: Bu aykırılık kelimenin kökünden gelir: doktor (Fransızca)" in page.text("neden-listesi")
        assert visible_codes(driver) == []
        for word in ("kubectl", "başkent", "geliyor", "download"):
            page.check(word, "both")
            assert visible_codes(driver) == [], word
        text = "Dün Vattu geldi. Başkent kubectl doktor geliyor akşamki download evlar.\n"
        driver.execute_script("document.getElementById('metin').value = arguments[0];", text)
        page.el("metni-incele").click()
        page.wait.until(lambda d: not page.el("tsv-indir").get_attribute("disabled"))
        marks = {b.get_attribute("textContent"): b.get_attribute("aria-label")
                 for b in driver.find_elements(By.CSS_SELECTOR, "#metin-gorunum button")}
        assert marks["kubectl"] == "kubectl: BİLİNMİYOR"
        assert marks["doktor"] == "doktor: İSTİSNA"
        assert marks["evlar"] == "evlar: AYKIRI"
        kubectl = next(b for b in driver.find_elements(By.CSS_SELECTOR, "#metin-gorunum button")
                       if b.get_attribute("textContent") == "kubectl")
        kubectl.click()
        page.wait.until(lambda d: "kubectl" in page.text("secilen-baslik"))
        assert visible_codes(driver) == []
        rows = [[c.get_attribute("textContent") for c in r.find_elements(By.CSS_SELECTOR, "th, td")]
                for r in driver.find_elements(By.CSS_SELECTOR, "#sayilar tbody tr")]
        assert rows == [["UYAR", "1"], ["AYKIRI", "1"], ["İSTİSNA", "6"], ["BİLİNMİYOR", "1"], ["TEK", "1"],
                        ["YOK", "0"], ["TOPLAM", "10"], ["-yor eki", "2"], ["uymayan ek", "1"],
                        ["bileşik kelime", "1"], ["aykırı kök", "1"], ["özel ad", "1"], ["yabancı kelime", "1"],
                        ["istisna listesi", "0"], ["alıntı kelime", "0"], ["ayrı yazılır", "0"]]
        # The codes stay in the download.
        tsv = download_tsv(page, downloads)
        assert "\tBILINMIYOR\t" in tsv and "=bilesik" in tsv and "=kok" in tsv
    finally:
        driver.quit()


def test_the_legend_names_every_verdict_and_reason(browser):
    page = Page(browser)
    page.wait.until(lambda d: d.find_elements(By.CSS_SELECTOR, "#gosterge-sonuclar dt"))

    def pairs(list_id):
        terms = browser.find_elements(By.CSS_SELECTOR, f"#{list_id} dt")
        glosses = browser.find_elements(By.CSS_SELECTOR, f"#{list_id} dd")
        return [(t.get_attribute("textContent"), g.get_attribute("textContent")) for t, g in zip(terms, glosses)]

    assert pairs("gosterge-sonuclar") == [
        ("UYAR", "ünlü uyumuna uyar"), ("AYKIRI", "ünlü uyumuna aykırı"), ("İSTİSNA", EXCEPTION),
        ("BİLİNMİYOR", "tanınmayan kelime, uyumu yargılanamaz"), ("TEK", "tek ünlü, uyum aranmaz"),
        ("YOK", "ünlü yok, uyum aranmaz")]
    reasons = pairs("gosterge-nedenler")
    assert [name for name, _ in reasons] == ["-yor eki", "uymayan ek", "bileşik kelime", "aykırı kök", "özel ad",
                                             "yabancı kelime", "istisna listesi", "alıntı kelime", "ayrı yazılır"]
    assert dict(reasons)["bileşik kelime"] == "aykırılık, birleşik kelimenin iki parçası arasında"
    assert all(len(gloss) > 10 for _, gloss in reasons)
    assert page.el("gosterge").is_displayed()
    # The marks of running text, with their underlines.
    marks = [m.get_attribute("textContent") for m in browser.find_elements(By.CSS_SELECTOR, "ul.gosterge li")]
    assert marks == ["AYKIRI: ünlü uyumuna aykırı", f"İSTİSNA: {EXCEPTION}",
                     "BİLİNMİYOR: tanınmayan kelime, uyumu yargılanamaz"]


# ---- The learner's suffix box ----------------------------------------------------

def add(page, word, suffixes):
    page.el("ek-kelime").clear()
    page.el("ek-kelime").send_keys(word)
    page.el("ek-ekler").clear()
    page.el("ek-ekler").send_keys(suffixes)
    page.driver.execute_script("document.getElementById('ek-sonuc').textContent = '';")
    page.el("ek-ekle").click()
    page.wait.until(lambda d: page.text("ek-sonuc"))


def test_the_link_after_a_refusal_holds_the_refused_query(browser):
    page = Page(browser)
    add(page, "kitap", "-(y)I")
    assert browser.current_url.endswith("#ek=kitap&ekler=-%28y%29I")
    add(page, "masa", "-(I)yor")
    assert page.text("ek-sonuc").startswith("masa kelimesinden sonra -(I)yor gelemez.")
    assert browser.current_url.endswith("#ek=masa&ekler=-%28I%29yor")
    # Opened, the link shows the refusal again.
    again = Page(browser, "#ek=masa&ekler=-%28I%29yor")
    again.wait.until(lambda d: again.text("ek-sonuc"))
    assert again.text("ek-sonuc").startswith("masa kelimesinden sonra -(I)yor gelemez.")


def test_a_list_of_suffixes_breaks_between_them_not_inside():
    driver = chromium(width=360, height=800)
    try:
        page = Page(driver)
        add(page, "Irmak", "-(I)yor")
        notations = driver.find_elements(By.CSS_SELECTOR, "#ek-sonuc .gosterim")
        texts = [n.get_attribute("textContent") for n in notations]
        assert "-lAr," in texts and "-(I)m," in texts and len(texts) > 20
        # Each on one line, though the list takes several.
        lines = driver.execute_script("return [...document.querySelectorAll('#ek-sonuc .gosterim')]"
                                      ".map(e => e.getClientRects().length)")
        assert set(lines) == {1}
        assert driver.execute_script("return document.querySelector('#ek-sonuc p').getClientRects()[0].height") > 60
        hint = driver.execute_script("return [...document.querySelectorAll('#ek-gosterim .gosterim')]"
                                     ".map(e => [e.textContent, e.getClientRects().length])")
        assert hint == [["A: a/e,", 1], ["I: ı/i/u/ü,", 1], ["D: d/t,", 1], ["C: c/ç;", 1], ["-(y)I.", 1]]
        assert driver.execute_script("return document.documentElement.scrollWidth") <= 360
    finally:
        driver.quit()


def test_the_suffix_box_tells_capital_i_from_small_l(browser):
    # A font whose I has serifs and whose l has a tail, as the system has it.
    page = Page(browser, "#ek=kitap&ekler=-(y)I")
    page.wait.until(lambda d: page.text("ek-sonuc"))
    browser.execute_cdp_cmd("DOM.enable", {})
    browser.execute_cdp_cmd("CSS.enable", {})
    root = browser.execute_cdp_cmd("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
    for selector in ("#ek-kelime", "#ek-ekler", "#ek-gosterim", "#ek-sonuc .ek-bicim", "#ek-sonuc li",
                     ".ek-dugmeleri button"):
        node = browser.execute_cdp_cmd("DOM.querySelector", {"nodeId": root, "selector": selector})["nodeId"]
        if selector.startswith("#ek-kelime") or selector.startswith("#ek-ekler"):
            # An input's text is in its shadow tree: the font of the box is its own.
            family = browser.execute_script(f"return getComputedStyle(document.querySelector('{selector}')).fontFamily")
            assert family.startswith('ui-monospace, "DejaVu Sans Mono", "Liberation Mono"'), family
            continue
        fonts = browser.execute_cdp_cmd("CSS.getPlatformFontsForNode", {"nodeId": node})["fonts"]
        assert {f["familyName"] for f in fonts} <= {"DejaVu Sans Mono", "Liberation Mono"}, (selector, fonts)
    # The rest of the page keeps its own face.
    node = browser.execute_cdp_cmd("DOM.querySelector", {"nodeId": root, "selector": "#ek-baslik"})["nodeId"]
    fonts = browser.execute_cdp_cmd("CSS.getPlatformFontsForNode", {"nodeId": node})["fonts"]
    assert "DejaVu Sans Mono" not in {f["familyName"] for f in fonts}


def clipboard(driver):
    return driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "(window.realClipboard || navigator.clipboard).readText().then(done, (e) => done('ERROR ' + e));")


def test_copy_the_link():
    driver = chromium()
    try:
        driver.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        page = Page(driver)
        page.check("doktor", "both")
        button = page.el("kelime-bagla")
        assert button.is_displayed() and button.get_attribute("textContent") == "Bağlantıyı kopyala"
        button.click()
        page.wait.until(lambda d: page.text("kelime-kopya"))
        assert page.text("kelime-kopya") == "Bağlantı kopyalandı."
        assert clipboard(driver) == page_url("#rule=both&w=doktor")
        # The suffix box's link, of a refused query too.
        add(page, "masa", "-(I)yor")
        page.el("ek-bagla").click()
        page.wait.until(lambda d: page.text("ek-kopya"))
        assert clipboard(driver) == page_url("#ek=masa&ekler=-%28I%29yor")
        # Without the clipboard's interface, through a selection.
        driver.execute_script("window.realClipboard = navigator.clipboard;"
                              "Object.defineProperty(navigator, 'clipboard', { value: undefined });")
        page.check("kitap", "major")
        page.el("kelime-bagla").click()
        page.wait.until(lambda d: page.text("kelime-kopya"))
        assert page.text("kelime-kopya") == "Bağlantı kopyalandı."
        assert clipboard(driver) == page_url("#rule=major&w=kitap")
        assert driver.switch_to.active_element.get_attribute("id") == "kelime-bagla"
        # And where nothing copies, the page shows the link to copy by hand.
        driver.execute_script("document.execCommand = () => false;")
        page.el("kelime-bagla").click()
        page.wait.until(lambda d: page.text("kelime-kopya").startswith("Bağlantı kopyalanamadı"))
        assert page.text("kelime-kopya") == "Bağlantı kopyalanamadı; kendiniz kopyalayın: " + page_url("#rule=major&w=kitap")
    finally:
        driver.quit()


def test_a_long_word_with_hyphens_still_fits_a_phone():
    driver = chromium(width=360, height=800)
    try:
        page = Page(driver)
        word = "-".join(["kitap"] * 40)
        page.check(word, "both")
        add(page, word, "-(I)yor")
        assert driver.execute_script("return document.documentElement.scrollWidth") <= 360
    finally:
        driver.quit()


def test_compounds_that_tdk_writes_apart_as_chosen(browser):
    # veriyolu: i-o at the joint of veri + yolu, which TDK writes apart.
    page = Page(browser)
    page.check("veriyolu", "both")
    assert page.text("oneri") == "Önerilen yazım: veri yolu."
    assert page.text("sonuc") == "veriyolu: AYKIRI (ünlü uyumuna aykırı; aykırılığın nedeni: ayrı yazılır)"
    page.el("bitisik").click()
    page.check("veriyolu", "both")
    assert page.text("oneri") == ""
    assert page.text("sonuc") == ("veriyolu: AYKIRI, ama İSTİSNA (kuralın bilinen bir istisnası, aykırı sayılmaz; "
                                  "neden: bileşik kelime)")
