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

from conftest import CHECK, FIXTURES, WEB, Page, chromium, cli, download_tsv, page_url

RULE_OPTION = {"minor": [], "major": ["--rule", "major"], "both": ["--rule", "both"]}


@pytest.mark.parametrize("word,rule", [
    ("doktor", "minor"), ("kitap", "minor"), ("kitap", "major"), ("televizyon", "both"), ("müzik", "minor"),
    ("Bir", "both"), ("kâr", "minor"), ("", "minor"), ("ÖĞRETMEN", "major"), ("mu\u0308zik", "both"),
    ("a b c ö", "both"),
])
def test_report_is_the_command_lines(browser, word, rule):
    page = Page(browser)
    got = page.check(word, rule)
    assert got + "\n" == cli(*RULE_OPTION[rule], "--", word)


@pytest.mark.parametrize("word,rule,correction", [
    ("gözlükçılar", "minor", "Önerilen yazım: gözlükçüler."),
    ("okulde", "both", "Önerilen yazım: okulda."),
    ("evlar", "major", "Önerilen yazım: evler, avlar."),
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
    assert page.text("rapor") + "\n" == (FIXTURES / fixture).read_text(encoding="utf-8")


def test_information_of_both_is_the_command_lines(browser):
    page = Page(browser)
    browser.find_element(By.CSS_SELECTOR, "input[name=kural][value=both]").click()
    page.el("bilgi").click()
    page.wait.until(lambda d: page.text("rapor"))
    assert page.text("rapor") + "\n" == cli("--info", "--rule", "both")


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


def test_the_link_restores_word_and_rule(browser):
    page = Page(browser, "#rule=both&w=" + "televizyon")
    page.wait.until(lambda d: page.text("rapor"))
    assert page.el("kelime").get_attribute("value") == "televizyon"
    assert browser.find_element(By.CSS_SELECTOR, "input[name=kural][value=both]").is_selected()
    assert page.text("rapor") + "\n" == cli("--rule", "both", "televizyon")
    page = Page(browser, "#doktor")
    page.wait.until(lambda d: page.text("rapor"))
    assert page.el("kelime").get_attribute("value") == "doktor"
    page.check("kitap", "major")
    assert browser.current_url.endswith("#rule=major&w=kitap")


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
    page.check("xqzt")
    assert page.el("parcalar").get_attribute("hidden") is not None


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
        # Counts, as -c gives them.
        rows = [r.get_attribute("textContent") for r in driver.find_elements(By.CSS_SELECTOR, "#sayilar tbody tr")]
        counted = cli("-w", "-c", "--rule", "both", "--explain", str(FIXTURES / "running-text.txt"))
        assert "\n".join(r.replace("\n", "") for r in rows) == "\n".join(
            line.replace("\t", "") for line in counted.splitlines())
        # The download is the command line's rows, with - as FILE.
        got = download_tsv(page, downloads)
        assert got == cli("-w", "--tsv", "--rule", "both", "--explain", "--suggest", stdin=text)
        # A word of it shows its report, by keyboard too.
        zivuk = next(b for b in driver.find_elements(By.CSS_SELECTOR, "#metin-gorunum button")
                     if b.get_attribute("textContent") == "zivuk")
        driver.execute_script("arguments[0].focus()", zivuk)
        page.wait.until(lambda d: page.text("secilen-rapor"))
        assert page.text("secilen-rapor") + "\n" == cli("--rule", "both", "--suggest", "zivuk")
        # A fault of it shows its correction there.
        okulde = next(b for b in driver.find_elements(By.CSS_SELECTOR, "#metin-gorunum button")
                      if b.get_attribute("textContent") == "okulde")
        driver.execute_script("arguments[0].focus()", okulde)
        page.wait.until(lambda d: "okulde" in page.text("secilen-baslik"))
        assert "   Önerilen yazım: okulda." in page.text("secilen-rapor").split("\n")
        assert page.text("secilen-rapor") + "\n" == cli("--rule", "both", "--suggest", "okulde")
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
        assert page.text("rapor") + "\n" == cli("kitap")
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
        assert page.text("rapor") + "\n" == cli("doktor")
        assert page.text("sonuc") == "doktor: AYKIRI (istisnalarla: ISTISNA)"
        # Tab from the box reaches the rule, then İncele and BİLGİ.
        box.send_keys(Keys.TAB)
        active = driver.switch_to.active_element
        assert active.get_attribute("name") == "kural"
        active.send_keys(Keys.ARROW_RIGHT)  # büyük
        active = driver.switch_to.active_element
        active.send_keys(Keys.TAB, Keys.TAB)  # past İncele to BİLGİ
        assert driver.switch_to.active_element.get_attribute("id") == "bilgi"
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        page.wait.until(lambda d: page.text("rapor").startswith(" "))
        assert page.text("rapor") + "\n" == cli("--info", "--rule", "major")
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
    assert got + "\n" == cli("a" * 255)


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
    assert page.text("rapor") + "\n" == cli("--", evil)


def test_controls_surrogates_and_decomposed_text(browser):
    page = Page(browser)
    # NUL cannot be an argument; any other control stands for it, as neither is a letter.
    assert page.check("do\u0000k\u0007tor\u001b") + "\n" == cli("do\u0001k\u0007tor\u001b")
    # NFD is checked as NFC: ö and ü decomposed.
    assert page.check("go\u0308zlu\u0308k") + "\n" == cli("gözlük")
    # A lone surrogate in the box is one character that is not a letter.
    browser.execute_script("const b = document.getElementById('kelime'); b.value = 'dok\\ud800tor';"
                           "document.getElementById('sonuc').textContent = '';")
    page.el("incele").click()
    page.wait.until(lambda d: page.text("sonuc").startswith("dok\ufffdtor: AYKIRI"))
    assert page.text("rapor") + "\n" == cli("doktor")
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
