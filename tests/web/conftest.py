"""Headless Chromium driven by Selenium, on the built page."""

import os
import pathlib
import shutil
import subprocess
import tempfile
import time

import pytest
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

WEB = pathlib.Path(os.environ.get("UYUM_WEB", "build/web")).resolve()
CHECK = os.environ.get("UYUM_CHECK", "build/cli/uyum-check")
FIXTURES = pathlib.Path(__file__).parent.parent / "fixtures"


def chromium(downloads=None, width=1280, height=900):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", f"--window-size={width},{height}"):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    if downloads:
        options.add_experimental_option("prefs", {"download.default_directory": str(downloads),
                                                  "download.prompt_for_download": False})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(60)
    if width < 500:
        # Headless windows are no narrower than 500 px: a phone is emulated.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
    return driver


@pytest.fixture(scope="session")
def downloads():
    folder = tempfile.mkdtemp(prefix="uyum-downloads-")
    yield pathlib.Path(folder)
    shutil.rmtree(folder, ignore_errors=True)


@pytest.fixture(scope="session")
def browser(downloads):
    driver = chromium(downloads)
    yield driver
    driver.quit()


def page_url(fragment=""):
    return (WEB / "index.html").as_uri() + fragment


class Page:
    """The page, as a user works it: type, choose, press."""

    def __init__(self, driver, fragment=""):
        self.driver = driver
        driver.get(page_url(fragment))
        self.wait = WebDriverWait(driver, 30)

    def el(self, id_):
        return self.driver.find_element(By.ID, id_)

    def text(self, id_):
        return self.el(id_).get_attribute("textContent")

    def check(self, word, rule="minor"):
        box = self.el("kelime")
        box.clear()
        if word:
            self.driver.execute_script("arguments[0].value = arguments[1];"
                                       "arguments[0].dispatchEvent(new Event('input'));", box, word)
        self.driver.find_element(By.CSS_SELECTOR, f"input[name=kural][value={rule}]").click()
        self.driver.execute_script("document.getElementById('sonuc').textContent = '';")
        self.el("incele").click()
        self.wait.until(lambda d: self.text("sonuc") or self.text("kelime-uyari").startswith("İnceleme yapılamadı"))
        return self.text("rapor")


def download_tsv(page, downloads):
    """What TSV indir downloads, once the file is there whole."""
    for old in downloads.glob("*.tsv"):
        old.unlink()
    page.el("tsv-indir").click()
    deadline = time.time() + 30
    while not list(downloads.glob("uyum*.tsv")) and time.time() < deadline:
        time.sleep(0.1)
    time.sleep(0.5)  # written whole
    return next(downloads.glob("uyum*.tsv")).read_text(encoding="utf-8")


def cli(*args, stdin=None):
    # Text for standard input comes from a file, as the page's whole text is
    # one document: uyum-check reads a file whole for its evidence, a pipe a
    # line at a time.
    if stdin is None:
        return subprocess.run([CHECK, *args], capture_output=True, text=True).stdout
    with tempfile.TemporaryFile("w+", encoding="utf-8") as f:
        f.write(stdin)
        f.seek(0)
        return subprocess.run([CHECK, *args], stdin=f, capture_output=True, text=True).stdout


def shown(report):
    """A report of uyum-check as the page's box shows it: without the blank
    line (a single space) that the window's reports begin with."""
    return report[2:] if report.startswith(" \n") else report
