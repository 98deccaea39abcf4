"""The exercises, as a learner answers them: the word and the answer are the
core's, drawn seedably (?tohum=N), the score kept in the browser."""

import pytest
from selenium.webdriver.common.by import By

from conftest import Page, chromium, cli

BACK = set("aıou")
FRONT = set("eiöü")


def drawn(page, kind, level=1):
    """The question of an exercise of a kind, once the core has drawn it."""
    page.wait.until(lambda d: page.el("alistirma").is_displayed())
    page.driver.execute_script(
        "document.getElementById('alistirma-soru').textContent = '';"
        "document.querySelector(`input[name=alistirma-duzey][value='${arguments[0]}']`).checked = true;"
        "document.querySelector(`input[name=alistirma-turu][value='${arguments[1]}']`).checked = true;",
        str(level), str(kind))
    page.el("alistirma-yeni").click()
    page.wait.until(lambda d: page.text("alistirma-soru"))
    return page.text("alistirma-soru")


def first_breach(word):
    """The first vowel of the first pair that uyum-check finds broken, by
    either rule (its --tsv columns: 4:1-2 is the pair of vowels 1 and 2)."""
    row = cli("--rule", "both", "--tsv", word).rstrip("\n").split("\t")
    pairs = [p for column in (row[2], row[4]) for p in column.split(",") if p]
    return min(int(p.split(":")[1].split("-")[0]) for p in pairs)


def outcome(page):
    page.wait.until(lambda d: page.text("alistirma-sonuc"))
    verdict = page.driver.find_element(By.CSS_SELECTOR, "#alistirma-sonuc > p").text
    steps = [li.get_attribute("textContent") for li in page.driver.find_elements(By.CSS_SELECTOR, "#alistirma-sonuc ol li")]
    return verdict, page.text("alistirma-sonuc"), steps


def form_question(page, level=1):
    word, suffixes = drawn(page, 0, level).removesuffix(" = ?").split(" + ")
    row = cli("--tsv", "--suffix", suffixes, word).rstrip("\n").split("\t")
    return word, suffixes, row[2], row[3:]


@pytest.mark.parametrize("seed, level", [(7, 1), (8, 2), (7, 3)])
def test_a_wrong_form_shows_the_step_it_breaks(browser, seed, level):
    page = Page(browser, f"?tohum={seed}")
    word, suffixes, form, steps = form_question(page, level)
    answer = word + "lxr"
    page.el("alistirma-cevap").send_keys(answer)
    page.el("alistirma-denetle").click()
    verdict, text, shown_steps = outcome(page)
    assert verdict == "YANLIŞ"
    assert f"Doğrusu: {form}" in text
    graded = cli("--suffix", suffixes, "--answer", answer, word).splitlines()
    assert graded[0] == f"YANLIŞ: {form}"
    assert f"Bozulan adım: {graded[1].strip()}" in text
    assert graded[2].strip() in text
    assert shown_steps == [s.strip() for s in steps]


def test_a_vowel_harmony_slip_is_named_as_such(browser):
    """kitap + -DA written kitapda breaks the assimilation of D, as worked
    out by hand: the page says so through the core's grade."""
    page = Page(browser, "?tohum=1")
    page.wait.until(lambda d: page.el("alistirma").is_displayed())
    browser.execute_script("arguments[0].click()", page.el("alistirma-yeni"))
    page.wait.until(lambda d: page.text("alistirma-soru"))
    browser.execute_script(
        "window.uyumAlistirma({kind: 0, word: 'kitap', root: 'kitap', suffix: '-DA'})")
    page.el("alistirma-cevap").send_keys("kitapda")
    page.el("alistirma-denetle").click()
    verdict, text, _ = outcome(page)
    assert verdict == "YANLIŞ"
    assert "Doğrusu: kitapta" in text
    assert "Bozulan adım: ünsüz benzeşmesi" in text


def test_a_right_form_counts_and_the_score_stays(browser):
    page = Page(browser, "?tohum=11")
    page.wait.until(lambda d: page.el("alistirma").is_displayed())
    page.el("alistirma-sifirla").click()
    word, suffixes, form, _ = form_question(page)
    page.el("alistirma-cevap").send_keys(form)
    page.el("alistirma-denetle").click()
    verdict, _, _ = outcome(page)
    assert verdict == "DOĞRU"
    assert page.text("alistirma-puan") == "Puan: 1 doğru, 0 yanlış."
    again = Page(browser, "?tohum=11")
    again.wait.until(lambda d: again.text("alistirma-soru"))
    assert again.text("alistirma-puan") == "Puan: 1 doğru, 0 yanlış."
    again.el("alistirma-sifirla").click()
    assert again.text("alistirma-puan") == "Puan: 0 doğru, 0 yanlış."


def test_the_same_seed_draws_the_same_questions(browser):
    questions = []
    for _ in range(2):
        page = Page(browser, "?tohum=42")
        questions.append([drawn(page, kind) for kind in (0, 1, 2, 0)])
    assert questions[0] == questions[1]
    browser.execute_script("uyumTohum(42)")


def test_the_broken_pair_is_the_one_at_the_suffix(browser):
    """A wrong word is a root with a suffix of the other harmony: the pair
    that breaks is the root's last vowel and the suffix's."""
    page = Page(browser, "?tohum=3")
    for level in (1, 2, 3):
        wrong = drawn(page, 1, level).split(":")[0]
        buttons = page.driver.find_elements(By.CSS_SELECTOR, "#alistirma-secenekler button")
        vowels = [c for c in wrong if c in BACK | FRONT]
        assert len(buttons) == len(vowels) - 1
        first = first_breach(wrong)
        buttons[first - 1].click()
        verdict, text, steps = outcome(page)
        assert verdict == "DOĞRU", text
        assert "Doğrusu:" in text and steps
        # It begins at the root's last vowel, or one before it where that one drops (burun: burnün).
        root = text.split("Doğrusu: ")[1].split(" + ")[0]
        assert 1 <= first <= len([c for c in root if c in BACK | FRONT]), (wrong, root)


def test_a_wrong_pair_is_wrong_and_says_the_rule(browser):
    page = Page(browser, "?tohum=5")
    for _ in range(20):
        wrong = drawn(page, 1, 2).split(":")[0]
        buttons = page.driver.find_elements(By.CSS_SELECTOR, "#alistirma-secenekler button")
        if len(buttons) > 1:
            break
    first = first_breach(wrong)
    buttons[0 if first > 1 else 1].click()
    verdict, text, steps = outcome(page)
    assert verdict == "YANLIŞ"
    rule_line = page.driver.find_elements(By.CSS_SELECTOR, "#alistirma-sonuc > p")[1].text
    assert rule_line in cli("--rule", "both", wrong)
    root = text.split("Doğrusu: ")[1].split(" + ")[0]
    assert wrong.startswith(root) and steps[0].startswith(f"{root}: ")


def test_an_exception_root_is_told_from_a_regular_one(browser):
    page = Page(browser, "?tohum=9")
    seen = set()
    for _ in range(12):
        root = drawn(page, 2).split(":")[0]
        form = cli("--suffix", "-(y)I", root).splitlines()[0]
        # saat-i: a back last vowel of the root with a front suffix vowel.
        exception = form[-1] in FRONT
        seen.add(exception)
        buttons = page.driver.find_elements(By.CSS_SELECTOR, "#alistirma-secenekler button")
        buttons[1 if exception else 0].click()
        verdict, text, steps = outcome(page)
        assert verdict == "DOĞRU", (root, text)
        assert f"{root} + -(y)I = {form}" in text
    assert seen == {True, False}


def test_the_exercises_fit_a_phone():
    driver = chromium(width=360, height=800)
    try:
        page = Page(driver, "?tohum=1")
        form_question(page, 3)
        page.el("alistirma-cevap").send_keys("x")
        page.el("alistirma-denetle").click()
        outcome(page)
        drawn(page, 1, 3)
        drawn(page, 2, 3)
        width = driver.execute_script("return document.documentElement.clientWidth")
        assert width <= 360
        assert driver.execute_script("return document.documentElement.scrollWidth") <= width
    finally:
        driver.quit()


# ---- Tables --------------------------------------------------------------------

def table_of(page, word):
    page.wait.until(lambda d: page.el("cekim").is_displayed())
    page.el("cekim-kelime").clear()
    page.el("cekim-kelime").send_keys(word)
    page.driver.execute_script("document.getElementById('cekim-tablolar').replaceChildren()")
    page.el("cekim-goster").click()
    page.wait.until(lambda d: d.find_elements(By.CSS_SELECTOR, "#cekim-tablolar td details") or page.text("cekim-uyari"))


@pytest.mark.parametrize("word, row, column, form", [
    ("ev", "bulunma -DA", "tekil, benim -(I)m", "evimde"),
    ("kitap", "belirtme -(y)I", "tekil", "kitabı"),
    ("kitap", "yalın", "çoğul -lAr", "kitaplar"),
    ("gel", "şimdiki zaman -(I)yor, olumlu", "ben", "geliyorum"),
    ("gel", "şimdiki zaman -(I)yor, soru", "ben", "geliyor muyum"),
    ("gel", "görülen geçmiş -DI, olumsuz", "biz", "gelmedik"),
])
def test_a_table_cell_is_the_core_s_and_opens_its_steps(browser, word, row, column, form):
    page = Page(browser)
    table_of(page, word)
    columns = [th.get_attribute("textContent") for th in browser.find_elements(By.CSS_SELECTOR, "#cekim-tablolar thead th")]
    rows = browser.find_elements(By.CSS_SELECTOR, "#cekim-tablolar tbody tr")
    names = [r.find_element(By.CSS_SELECTOR, "th").get_attribute("textContent") for r in rows]
    cell = rows[names.index(row)].find_elements(By.CSS_SELECTOR, "td")[columns.index(column)]
    details = cell.find_element(By.CSS_SELECTOR, "details")
    assert cell.find_element(By.CSS_SELECTOR, "summary").text == form
    assert details.get_attribute("open") is None
    steps = cell.find_elements(By.CSS_SELECTOR, "li")
    shown = "return arguments[0].checkVisibility()"
    assert not browser.execute_script(shown, steps[0])
    browser.execute_script("arguments[0].scrollIntoView({block: 'center', inline: 'center'})", details)
    cell.find_element(By.CSS_SELECTOR, "summary").click()
    assert details.get_attribute("open") == "true"
    assert browser.execute_script(shown, steps[0])
    notation = cell.find_element(By.CSS_SELECTOR, ".gosterim-hucre").text
    expected = cli("--tsv", "--suffix", notation, word).rstrip("\n").split("\t")
    assert expected[2] == form
    assert [s.get_attribute("textContent") for s in steps] == [s.strip() for s in expected[3:]]


def test_a_word_without_a_table_says_why(browser):
    page = Page(browser)
    table_of(page, "")
    assert page.text("cekim-uyari") == "Tablosu yapılacak bir kelime yazılmadı."


def test_a_table_scrolls_in_its_box_on_a_phone():
    driver = chromium(width=360, height=800)
    try:
        page = Page(driver)
        for word in ("kitap", "gel"):
            table_of(page, word)
            box = driver.find_element(By.CSS_SELECTOR, ".cekim-kutu")
            assert driver.execute_script("return arguments[0].scrollWidth > arguments[0].clientWidth", box)
            width = driver.execute_script("return document.documentElement.clientWidth")
            assert width <= 360
            assert driver.execute_script("return document.documentElement.scrollWidth") <= width
    finally:
        driver.quit()
