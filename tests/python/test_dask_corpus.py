"""The corpus example on a 2-worker LocalCluster counts as uyum-check -w -c does."""

import os
import pathlib
import subprocess
import sys

import pytest

EXAMPLE = pathlib.Path(__file__).parents[2] / "examples" / "dask_corpus.py"
UYUM_CHECK = os.environ.get("UYUM_CHECK")


@pytest.fixture
def corpus(tmp_path):
    first = tmp_path / "first.txt"
    first.write_text("Doktor, bugün kitapları okudu.\nTelevizyon geliyor; müzik dinliyor, zivuk okulde.\n", encoding="utf-8")
    second = tmp_path / "second.txt"
    second.write_text("Doktor doktor müzik.\n\nKitap, kalem ve defter.\n" * 200, encoding="utf-8")
    return [str(first), str(second)]


def run(*args):
    done = subprocess.run([sys.executable, str(EXAMPLE), *args], capture_output=True, text=True, timeout=300)
    assert done.returncode == 0, done.stderr
    return done.stdout


@pytest.mark.skipif(not UYUM_CHECK, reason="needs UYUM_CHECK, the uyum-check to compare with")
@pytest.mark.parametrize("options", [[], ["--rule", "both", "--explain"]])
def test_counts_agree_with_uyum_check(corpus, options):
    expected = subprocess.run([UYUM_CHECK, "-w", "-c", *options, *corpus], capture_output=True, text=True).stdout
    assert run("--workers", "2", *options, *corpus) == expected


def test_top_words(corpus):
    # Doktor and müzik once in each of the 200 lines and once in the first
    # file, doktor in the 200 lines only; ties go in the order of the words.
    out = run("--workers", "2", "--top", "3", "--rule", "minor", *corpus)
    assert out.split("\n\n")[1] == "Doktor\t201\nmüzik\t201\ndoktor\t200\n"
