"""The word section's ünsüz and hepsi rules: the report is the very lines of
uyum-check --rule unsuz / --rule all, and a link keeps the rule."""

import pytest
from selenium.webdriver.common.by import By

from conftest import Page, cli, shown


@pytest.mark.parametrize("word, rule", [
    ("kitapda", "unsuz"),  # ünsüz benzeşmesi: kitapta
    ("kitapı", "unsuz"),   # ünsüz yumuşaması: kitabı
    ("hakı", "all"),       # ünsüz türemesi: hakkı
    ("kitaplerda", "all"),
    ("evde", "unsuz"),
])
def test_report_is_the_command_lines(browser, word, rule):
    page = Page(browser)
    assert page.check(word, rule) + "\n" == shown(cli("--rule", rule, word))


@pytest.mark.parametrize("word, correction", [("kitapda", "kitapta"), ("kitapı", "kitabı"), ("hakı", "hakkı")])
def test_a_consonant_fault_is_aykiri_with_its_correction(browser, word, correction):
    page = Page(browser)
    page.check(word, "all")
    assert page.text("sonuc").startswith(f"{word}: AYKIRI")
    assert page.text("oneri") == f"Önerilen yazım: {correction}."


def test_the_link_keeps_the_rule(browser):
    page = Page(browser, "#rule=all&w=kitapda")
    page.wait.until(lambda d: page.text("sonuc"))
    assert browser.find_element(By.CSS_SELECTOR, "input[name=kural][value=all]").is_selected()
    assert page.text("rapor") + "\n" == shown(cli("--rule", "all", "kitapda"))


@pytest.mark.parametrize("rule", ["unsuz", "all"])
def test_information_is_the_command_lines(browser, rule):
    page = Page(browser)
    page.wait.until(lambda d: page.el("alistirma").is_displayed())
    browser.find_element(By.CSS_SELECTOR, f"input[name=kural][value={rule}]").click()
    page.el("bilgi").click()
    page.wait.until(lambda d: page.text("sonuc") == "Kuralın açıklaması gösterildi.")
    assert page.text("rapor") + "\n" == shown(cli("--info", "--rule", rule))
