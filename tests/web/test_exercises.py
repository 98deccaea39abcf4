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


def outcome(page):
    page.wait.until(lambda d: page.text("alistirma-sonuc"))
    verdict = page.driver.find_element(By.CSS_SELECTOR, "#alistirma-sonuc > p").text
    steps = [li.get_attribute("textContent") for li in page.driver.find_elements(By.CSS_SELECTOR, "#alistirma-sonuc ol li")]
    return verdict, page.text("alistirma-sonuc"), steps


def form_question(page, level=1):
    word, suffixes = drawn(page, 0, level).removesuffix(" = ?").split(" + ")
    row = cli("--tsv", "--suffix", suffixes, word).rstrip("\n").split("\t")
    return word, suffixes, row[2], row[3:]


@pytest.mark.parametrize("level", [1, 3])
def test_a_wrong_form_shows_the_right_one_and_its_steps(browser, level):
    page = Page(browser, "?tohum=7")
    word, suffixes, form, steps = form_question(page, level)
    assert suffixes.count("-") == (2 if level == 3 and suffixes != "-lAr" else 1)
    page.el("alistirma-cevap").send_keys(word + "lxr")
    page.el("alistirma-denetle").click()
    verdict, text, shown_steps = outcome(page)
    assert verdict == "YANLIŞ"
    assert f"Doğrusu: {form}" in text
    assert shown_steps == [s.strip() for s in steps]


def test_a_right_form_counts_and_the_score_stays(browser):
    page = Page(browser, "?tohum=11")
    page.wait.until(lambda d: page.el("alistirma").is_displayed())
    page.el("alistirma-sifirla").click()
    word, suffixes, form, _ = form_question(page)
    page.el("alistirma-cevap").send_keys(form.upper() if form.isascii() else form)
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
        # The suffixes drawn hold one vowel each: the breach is the last pair.
        buttons[-1].click()
        verdict, text, steps = outcome(page)
        assert verdict == "DOĞRU", text
        assert "Doğrusu:" in text and steps


def test_a_wrong_pair_is_wrong_and_says_the_rule(browser):
    page = Page(browser, "?tohum=5")
    for _ in range(20):
        wrong = drawn(page, 1, 2).split(":")[0]
        buttons = page.driver.find_elements(By.CSS_SELECTOR, "#alistirma-secenekler button")
        if len(buttons) > 1:
            break
    buttons[0].click()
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
