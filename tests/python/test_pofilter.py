"""uyum.pofilter under pofilter, and the same check as a Weblate check class."""
import os
import subprocess
import sys
import types

import pytest

import uyum
import uyum.pofilter

FIXTURES = os.path.join(os.path.dirname(__file__), "..", "fixtures")
EXAMPLES = os.path.join(os.path.dirname(__file__), "..", "..", "examples")


def test_check_text_reads_po_and_messages():
    with open(os.path.join(FIXTURES, "translations-accelerators.po"), encoding="utf-8") as f:
        po = f.read()
    words = uyum.check_text(po, format="po")
    assert [(w.line, w.column, w.text) for w in words][:3] == [(2, 10, "Dosya"), (5, 9, "Kaydet"), (8, 9, "Düzen")]
    message = uyum.check_text("%s'de Kay&det evlar", "both", suggest=True, format="message", flags=["c-format"])
    assert [(w.column, w.text, w.result.verdict) for w in message] == [(7, "Kaydet", "ISTISNA"), (15, "evlar", "AYKIRI")]
    assert message[1].result.suggestions == ["evler", "avlar"]
    # Given marks: only those, before any letter.
    assert [w.text for w in uyum.check_text("_Dü_zen", format="message", accelerators="")] == ["Dü", "zen"]
    with pytest.raises(ValueError):
        uyum.check_text("x", format="odt")


def test_check_text_reads_the_whole_text_for_its_names_and_faults():
    words = uyum.check_text("Güney Karolina'da seçim bitti. Karolina eyaletinde.\nFormulü düzenle\n", "both", suggest=True)
    verdicts = {w.text: (w.result.verdict, w.result.suggestions[:1]) for w in words}
    assert verdicts["Karolina"] == ("ISTISNA", [])
    assert verdicts["Formulü"] == ("AYKIRI", ["Formülü"])


def test_a_word_of_the_source_is_not_checked():
    # alnum breaks the minor rule (a-u) and is a fault where it stands alone;
    # the source holds it: a source word, left as it is.
    alone = uyum.check_text("[:alnum:] ile", "both", explain=True, format="message")
    assert [(w.text, w.result.verdict) for w in alone] == [("alnum", "AYKIRI"), ("ile", "UYAR")]
    given = uyum.check_text("[:alnum:] ile", "both", explain=True, format="message", original="Matches [:alnum:]")
    assert [(w.text, w.result.verdict) for w in given] == [("alnum", "ISTISNA"), ("ile", "UYAR")]
    assert [b.reason for b in given[0].result.breaches] == ["yabanci"]
    assert uyum.pofilter.faults("[:alnum:] evlar", original="[:alnum:] houses") == [("evlar", ["evler", "avlar"])]


@pytest.mark.parametrize("message, marks, original, expected", [
    ("Güzel evlar", None, None, "Güzel evler"),
    ("Güzel ev&lar", "&", None, "Güzel ev&ler"),             # the mark stays before its letter
    ("Bir\nçok evlar ve okulde", None, None, "Bir\nçok evler ve okulda"),  # each fault, on its line
    ("kitabınıokudum ~evlar", "~", None, "kitabını okudum ~evler"),  # a space put in
    ("evlar", None, "Show evlar", "evlar"),                   # a source word: no fault
    ("Güzel evler", None, None, "Güzel evler"),
])
def test_corrected_puts_the_first_correction_in_place(message, marks, original, expected):
    assert uyum.pofilter.corrected(message, marks, original=original) == expected


def test_pofilter_autocorrect_writes_the_corrections(tmp_path):
    out = tmp_path / "fixed.po"
    subprocess.run([sys.executable, "-m", "uyum.pofilter", "--kde", "-t", "harmony", "--autocorrect",
                    os.path.join(FIXTURES, "translations-faults.po"), str(out)], check=True, capture_output=True)
    from translate.storage import factory
    units = {unit.source: unit for unit in factory.getobject(str(out)).units if not unit.isheader()}
    # The failing units, corrected, with no note; the plural keeps both forms.
    assert sorted(units) == ["%s houses", "One window"]
    assert units["%s houses"].target == "%s'nin evler"
    assert list(units["One window"].target.strings) == ["Bir pencere", "Birçok pencereler"]
    assert "(pofilter)" not in out.read_text(encoding="utf-8")


def test_pofilter_fails_the_units_with_a_fault(tmp_path):
    out = tmp_path / "failures.po"
    env = dict(os.environ)
    subprocess.run([sys.executable, "-m", "uyum.pofilter", "--kde", "-t", "harmony",
                    os.path.join(FIXTURES, "translations-faults.po"), str(out)], check=True, env=env,
                   capture_output=True)
    failures = [line for line in out.read_text(encoding="utf-8").splitlines() if line.startswith("# (pofilter)")]
    assert failures == [
        "# (pofilter) harmony: ünlü uyumuna aykırı: evlar → evler",
        "# (pofilter) harmony: ünlü uyumuna aykırı: pencerelar → pencereler",
    ]
    # The fixture of every mark: its faults are known exceptions, and nothing fails.
    clean = tmp_path / "clean.po"
    subprocess.run([sys.executable, "-m", "uyum.pofilter", "-t", "harmony", os.path.join(FIXTURES, "translations.po"),
                    str(clean)], check=True, env=env, capture_output=True)
    assert "(pofilter)" not in (clean.read_text(encoding="utf-8") if clean.exists() else "")
    listed = subprocess.run([sys.executable, "-m", "uyum.pofilter", "-l"], capture_output=True, text=True, env=env)
    assert "harmony\tChecks the translation against the vowel harmony rules (uyum)." in listed.stdout


def test_one_note_a_unit_names_each_word_once(tmp_path):
    po = tmp_path / "tr.po"
    po.write_text('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n'
                  'msgid "Packages to download, packages"\nmsgstr "İndirilecak paketlar, paketlar"\n\n'
                  'msgid "zivuk houses"\nmsgstr "zivuk evlar"\n', encoding="utf-8")
    out = tmp_path / "failures.po"
    subprocess.run([sys.executable, "-m", "uyum.pofilter", "-t", "harmony", str(po), str(out)], check=True,
                   capture_output=True)
    failures = [line for line in out.read_text(encoding="utf-8").splitlines() if line.startswith("# (pofilter)")]
    assert failures == [
        "# (pofilter) harmony: ünlü uyumuna aykırı: İndirilecak → İndirilecek, paketlar → paketler",
        "# (pofilter) harmony: ünlü uyumuna aykırı: evlar → evler",
    ]
    # A word with no correction is named alone.
    assert uyum.pofilter.describe([("evlar", ["evler", "avlar"]), ("xyzla", []), ("evlar", ["evler"])]) == \
        "ünlü uyumuna aykırı: evlar → evler, xyzla"


def test_the_weblate_check_with_a_stub_unit(monkeypatch):
    base = types.ModuleType("weblate.checks.base")

    class TargetCheck:
        def check_target(self, sources, targets, unit):
            return any(self.check_single(s, t, unit) for s, t in zip(sources, targets))

    base.TargetCheck = TargetCheck
    for name in ("weblate", "weblate.checks"):
        monkeypatch.setitem(sys.modules, name, types.ModuleType(name))
    monkeypatch.setitem(sys.modules, "weblate.checks.base", base)
    monkeypatch.syspath_prepend(EXAMPLES)
    import weblate_harmony

    def unit(language, flags=()):
        return types.SimpleNamespace(translation=types.SimpleNamespace(language=types.SimpleNamespace(code=language)),
                                     all_flags=set(flags))

    check = weblate_harmony.HarmonyCheck()
    assert check.check_target(["Houses"], ["Güzel evlar"], unit("tr")) is True
    assert check.check_target(["Houses"], ["Güzel evler"], unit("tr")) is False
    assert check.check_target(["%s"], ["%s'nin evi"], unit("tr", ["c-format"])) is False
    # Not Turkish: not checked.
    assert check.check_target(["Houses"], ["evlar"], unit("de")) is False
    assert check.get_description_text("Güzel evlar", unit("tr")) == "ünlü uyumuna aykırı: evlar → evler"


def test_pofilter_takes_a_word_list(tmp_path):
    words = tmp_path / "words"
    words.write_text("# ours\nevlar  \n", encoding="utf-8")
    out = tmp_path / "failures.po"
    subprocess.run([sys.executable, "-m", "uyum.pofilter", "--kde", "-t", "harmony", "--words", str(words),
                    os.path.join(FIXTURES, "translations-faults.po"), str(out)], check=True, capture_output=True)
    failures = [line for line in out.read_text(encoding="utf-8").splitlines() if line.startswith("# (pofilter)")]
    assert failures == ["# (pofilter) harmony: ünlü uyumuna aykırı: pencerelar → pencereler"]
    missing = subprocess.run([sys.executable, "-m", "uyum.pofilter", "--words", str(tmp_path / "none"),
                              os.path.join(FIXTURES, "translations-faults.po"), str(out)], capture_output=True, text=True)
    assert missing.returncode == 2 and "--words: cannot read" in missing.stderr


def test_listed_words_count_on_every_thread(tmp_path):
    import threading
    words = tmp_path / "words"
    words.write_text("\ufeffzavukçul # made up\n\n", encoding="utf-8")
    assert uyum.read_word_list(str(words)) == ["zavukçul"]
    assert uyum.read_word_list(str(tmp_path / "none")) == []
    before = uyum.check("zavukçul", "both", explain=True).verdict
    uyum.add_words(uyum.read_word_list(str(words)))
    seen = []
    thread = threading.Thread(target=lambda: seen.append(uyum.check("zavukçul", "both", explain=True).verdict))
    thread.start()
    thread.join()
    assert before != "ISTISNA"
    assert seen == ["ISTISNA"] and uyum.check("zavukçul", "both", explain=True).verdict == "ISTISNA"


def test_the_users_word_list_lies_where_the_servers_read_it(monkeypatch):
    monkeypatch.setenv("XDG_CONFIG_HOME", "/tmp/config")
    assert uyum.user_word_list() == "/tmp/config/uyum/words"
    monkeypatch.delenv("XDG_CONFIG_HOME")
    monkeypatch.setenv("HOME", "/home/ayse")
    assert uyum.user_word_list() == "/home/ayse/.config/uyum/words"
