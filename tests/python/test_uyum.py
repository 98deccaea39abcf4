"""The Python module, with every expected value worked out by hand."""

import os
import re
import pathlib
import pickle
import subprocess
import threading

import pytest

import uyum

RULE2 = "   Yuvarlak ünlüden sonra, yuvarlak geniş ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz."
MINOR_BREAKS = "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR."


@pytest.mark.parametrize(
    "text, rule, explain, verdict, minor, major, breaches",
    [
        ("doktor", "minor", False, "AYKIRI", "AYKIRI", None, [(2, 1, 2, 1, 4, None)]),
        ("kitap", "minor", False, "UYAR", "UYAR", None, []),
        ("kitap", "major", False, "AYKIRI", None, "AYKIRI", [(5, 1, 2, 1, 3, None)]),
        ("müzik", "minor", False, "AYKIRI", "AYKIRI", None, [(3, 1, 2, 1, 3, None)]),
        ("televizyon", "both", False, "AYKIRI", "AYKIRI", "AYKIRI", [(1, 3, 4, 5, 8, None), (5, 3, 4, 5, 8, None)]),
        ("televizyon", "both", True, "ISTISNA", "ISTISNA", "ISTISNA",
         [(1, 3, 4, 5, 8, "kok"), (5, 3, 4, 5, 8, "kok")]),
        ("geliyor", "minor", True, "ISTISNA", "ISTISNA", None, [(1, 2, 3, 3, 5, "yor")]),
        ("tavuk", "both", True, "ISTISNA", "ISTISNA", "UYAR", [(1, 1, 2, 1, 3, "kok")]),
        ("zivuk", "both", True, "BILINMIYOR", "BILINMIYOR", "BILINMIYOR",
         [(1, 1, 2, 1, 3, None), (5, 1, 2, 1, 3, None)]),
        ("okulde", "both", True, "AYKIRI", "UYAR", "AYKIRI", [(4, 2, 3, 2, 5, None)]),
        ("Bir", "both", False, "TEK", "TEK", "TEK", []),
        ("kâr", "minor", False, "YOK", "YOK", None, []),
        ("", "minor", False, "YOK", "YOK", None, []),
    ],
)
def test_verdicts_and_breaches(text, rule, explain, verdict, minor, major, breaches):
    r = uyum.check(text, rule=rule, explain=explain)
    assert (r.verdict, r.minor, r.major) == (verdict, minor, major)
    assert [(b.rule, b.j, b.k, b.first, b.second, b.reason) for b in r.breaches] == breaches


def test_positions_index_the_str():
    # Decomposed ü: the vowel's place is that of its base letter.
    for text in ["müzik", "mu\u0308zik", "😀 doktor"]:
        (b,) = uyum.check(text).breaches
        assert text[b.first] in "üuo" and text[b.second] in "io"
    assert uyum.check("😀 doktor").breaches[0].first == 3


def test_report_and_repr():
    r = uyum.check("doktor")
    assert r.report == [RULE2, " ", MINOR_BREAKS]
    assert repr(r.breaches[0]) == "Breach(rule=2, j=1, k=2, first=1, second=4, reason=None)"
    assert r.breaches[0] == uyum.check("DOKTOR").breaches[0]
    assert uyum.check("kitap", rule="both").report == [
        " ",
        "   BU KELİME KÜÇÜK ÜNLÜ UYUMUNA UYAR.",
        " ",
        "   İnce ünlüden sonra, kalın ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.",
        " ",
        "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRIDIR.",
    ]


def test_running_text():
    words = uyum.check_text("Doktor, bugün\r\n\nkitap müzik", rule="both")
    assert [(w.line, w.column, w.text, w.result.verdict) for w in words] == [
        (1, 1, "Doktor", "AYKIRI"),
        (1, 9, "bugün", "AYKIRI"),  # u then ü: the major rule
        (3, 1, "kitap", "AYKIRI"),  # i then a: the major rule
        (3, 7, "müzik", "AYKIRI"),
    ]


def test_check_many_and_threads():
    words = ["doktor", "kitap", "müzik"] * 1000
    assert [r.verdict for r in uyum.check_many(words, rule="major")] == ["UYAR", "AYKIRI", "UYAR"] * 1000
    assert uyum.check_many(iter(["kitap"])) == [uyum.check("kitap")]
    results = []
    threads = [threading.Thread(target=lambda: results.append(uyum.check_many(words))) for _ in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all([r.verdict for r in rs] == ["AYKIRI", "UYAR", "AYKIRI"] * 1000 for rs in results)


def test_errors():
    with pytest.raises(TypeError):
        uyum.check(b"doktor")
    with pytest.raises(TypeError):
        uyum.check_many(["kitap", 3])
    with pytest.raises(ValueError):
        uyum.check("kitap", rule="büyük")
    with pytest.raises(ValueError):
        uyum.check("a\ud800o")
    with pytest.raises(ValueError):
        uyum.check_text("kitap\n\udfff")


def test_check_many_on_many_cores_keeps_the_order():
    # Enough texts for every core's thread to take several blocks; each
    # result is the one check() gives its own text.
    kinds = ["doktor", "kitap", "evlar", "Bir", "zivuk", "okulde", "televizyon", "gelecek", ""]
    words = [kinds[(i * 7 + i // 13) % len(kinds)] + ("" if i % 5 else "ler") for i in range(40000)]
    many = uyum.check_many(words, rule="both", explain=True)
    assert len(many) == len(words)
    one = {w: uyum.check(w, rule="both", explain=True) for w in set(words)}
    assert all(r == one[w] for r, w in zip(many, words))
    assert [r.verdict for r in many[:4]] == [one[w].verdict for w in words[:4]]


def test_check_many_gives_a_sequence_that_pickles():
    import pickle

    words = ["kitap", "zivuk", "televizyon", "Bir"]
    results = uyum.check_many(words, rule="both", explain=True)
    assert len(results) == 4
    assert [r.verdict for r in results] == ["ISTISNA", "BILINMIYOR", "ISTISNA", "TEK"]
    assert results[-1].verdict == "TEK" and results[1] == uyum.check("zivuk", rule="both", explain=True)
    assert [r.verdict for r in results[1:3]] == ["BILINMIYOR", "ISTISNA"]
    assert results[::2] == [results[0], results[2]]
    with pytest.raises(IndexError):
        results[4]
    back = pickle.loads(pickle.dumps(results))
    assert back == results and len(back) == 4
    assert pickle.loads(pickle.dumps(results[2])).breaches[0].reason == "kok"
    assert results[1].report == uyum.check("zivuk", rule="both", explain=True).report


def test_suggestions_of_a_fault():
    import pickle

    assert uyum.check("evlar", rule="both", suggest=True).suggestions == ["evler", "avlar"]
    assert uyum.check("kitabınıokudum", suggest=True).suggestions == ["kitabını okudum"]
    # suggest explains too; without it, or for no fault, there are none.
    assert uyum.check("geliyor", suggest=True).verdict == "ISTISNA"
    assert uyum.check("evlar", rule="both", explain=True).suggestions == []
    assert uyum.check("zivuk", rule="both", suggest=True).suggestions == []
    many = uyum.check_many(["okulde", "kitap", "denizda"], rule="major", suggest=True)
    assert [r.suggestions for r in many] == [["okulda"], [], ["denizde"]]
    assert pickle.loads(pickle.dumps(many))[2].suggestions == ["denizde"]
    words = uyum.check_text("Evlar ve okulde.", rule="both", suggest=True)
    assert [(w.text, w.result.suggestions) for w in words] == [("Evlar", ["Evler", "Avlar"]), ("ve", []), ("okulde", ["okulda"])]
    r = uyum.check("okulde", rule="major", suggest=True)
    assert r.report[-3] == "   Önerilen yazım: okulda."


@pytest.mark.parametrize(
    "text, compounds, verdict, reasons, suggestions",
    [
        # u-ı, rounded then narrow flat, at the joint of yurt + dışı; a-o of hava + yolu.
        ("yurtdışı", "apart", "AYKIRI", ["ayri"], ["yurt dışı"]),
        ("yurtdışı", "joined", "ISTISNA", ["bilesik"], []),
        ("havayolu", "apart", "AYKIRI", ["ayri"], ["hava yolu"]),
        ("havayolu", "joined", "ISTISNA", ["bilesik"], []),
        # bir stands bare before araya, i-a front then back: a phrase, apart in both.
        ("biraraya", "joined", "AYKIRI", ["ayri"], ["bir araya"]),
    ],
)
def test_compounds_that_tdk_writes_apart(text, compounds, verdict, reasons, suggestions):
    r = uyum.check(text, rule="both", suggest=True, compounds=compounds)
    assert r.verdict == verdict
    assert [b.reason for b in r.breaches] == reasons
    assert r.suggestions == suggestions
    assert "ayri" in uyum.REASONS


def test_compounds_reach_every_check():
    words = uyum.check_text("Bu veriyolu", suggest=True, compounds="joined")
    assert [w.result.verdict for w in words] == ["TEK", "ISTISNA"]
    many = uyum.check_many(["veriyolu"], rule="both", suggest=True, compounds="joined")
    assert many[0].verdict == "ISTISNA"
    # A pickled result checks again as it was checked.
    assert pickle.loads(pickle.dumps(many))[0].verdict == "ISTISNA"
    assert pickle.loads(pickle.dumps(uyum.check("veriyolu", explain=True, compounds="joined"))).verdict == "ISTISNA"
    assert "ayrı yazar" in "\n".join(uyum.check("veriyolu", explain=True).report)
    with pytest.raises(ValueError, match="compounds must be 'apart' or 'joined'"):
        uyum.check("veriyolu", explain=True, compounds="bitisik")


def test_syllables():
    assert uyum.syllables("doktor") == ["dok", "tor"]
    assert uyum.syllables("kraliçe") == ["kra", "li", "çe"]
    assert uyum.syllables("") == []


def test_information_and_version(fixtures):
    assert uyum.info() == (fixtures / "info-minor.txt").read_text(encoding="utf-8").splitlines()
    assert uyum.info("major") == (fixtures / "info-major.txt").read_text(encoding="utf-8").splitlines()
    assert uyum.info("both") == uyum.info("minor") + [""] + uyum.info("major")
    # The module is of the same release as the command line built with it.
    version = subprocess.run([os.environ["UYUM_CHECK"], "--version"], capture_output=True, text=True, check=True)
    assert version.stdout == f"uyum-check {uyum.__version__}\n"


# Written out here, as uyum-check prints them.
VERDICTS = ("YOK", "TEK", "UYAR", "AYKIRI", "ISTISNA", "BILINMIYOR")
REASONS = ("yor", "ek", "bilesik", "kok", "ozel", "yabanci", "liste", "alinti", "ayri")


def test_every_list_of_names_is_whole():
    assert uyum.VERDICTS == VERDICTS
    assert uyum.REASONS == REASONS
    stub = (pathlib.Path(uyum.__file__).parent / "__init__.pyi").read_text(encoding="utf-8")
    docs = {name: getattr(uyum, name).__doc__ for name in uyum.__all__ if getattr(getattr(uyum, name), "__doc__", None)}
    docs["Result.verdict"] = uyum.Result.verdict.__doc__
    docs["stub"] = stub
    # Whatever lists some of the names lists all of them.
    for names in (VERDICTS, REASONS):
        for where, doc in docs.items():
            missing = [n for n in names if f"'{n}'" not in doc and f'"{n}"' not in doc]
            assert len(missing) in (0, len(names)) or len(names) - len(missing) < 2, f"{where} lacks {missing}"
    assert all(f'"{n}"' in stub for n in VERDICTS + REASONS)
    assert all(f"'{n}'" in uyum.Breach.__doc__ for n in REASONS)
    assert all(f"'{n}'" in uyum.Result.__doc__ for n in VERDICTS)


def test_add_suffixes_gives_the_form_and_its_steps():
    built = uyum.add_suffixes("kitap", "-(y)I")
    assert built.form == "kitabı"
    assert built.steps == [
        "kitap: sözlükte bir isim.",
        "ünsüz yumuşaması: ünlüyle başlayan ekten önce p, b olur: kitap > kitab-",
        "-(y)I (belirtme hâli eki) > -ı: önündeki ses ünsüz olduğundan (y) düşer; son ünlü a kalın ve düz olduğundan I, ı olur.",
    ]
    assert uyum.add_suffixes("defter", "-ler-im-de").form == "defterlerimde"
    with pytest.raises(ValueError, match="-xyz: bilinen bir ek değil"):
        uyum.add_suffixes("ev", "-xyz")
    with pytest.raises(ValueError, match=re.escape("masa kelimesinden sonra -(I)yor gelemez")):
        uyum.add_suffixes("masa", "-(I)yor")
    assert "add_suffixes" in uyum.__all__ and "ValueError" in uyum.add_suffixes.__doc__


@pytest.mark.parametrize("word, suffixes, answer, form, step", [
    ("kitap", "-DA", "kitapda", "kitapta", "ünsüz benzeşmesi"),
    ("kitap", "-(y)I", "kitapı", "kitabı", "ünsüz yumuşaması"),
    ("hak", "-(y)I", "hakı", "hakkı", "ünsüz türemesi"),
    ("ağız", "-(I)m", "ağızım", "ağzım", "ünlü düşmesi"),
    ("başla", "-(I)yor", "başlayor", "başlıyor", "ünlü daralması"),
    ("masa", "-(y)I", "masaı", "masayı", "kaynaştırma harfi"),
    ("ev", "-lAr", "evlar", "evler", "ünlü uyumu"),
    ("saat", "-lAr", "saatlar", "saatler", "sözlükteki istisna"),
    ("ev", "-lAr", "evler", "evler", ""),
])
def test_grade_names_the_step_an_answer_breaks(word, suffixes, answer, form, step):
    graded = uyum.grade(word, suffixes, answer)
    assert (graded.right, graded.form, graded.step) == (step == "", form, step)
    assert graded.explanation.startswith(f"{word} + {suffixes}")


def test_grade_explains_and_refuses():
    assert uyum.grade("kitap", "-DA", "kitapda").explanation == \
        "kitap + -DA: önündeki p sert ünsüz olduğundan D, t olur: kitapta (ünsüz benzeşmesi)"
    with pytest.raises(ValueError, match="-xyz: bilinen bir ek değil"):
        uyum.grade("ev", "-xyz", "evxyz")
    assert {"grade", "table", "exercise_words"} <= set(uyum.__all__)


def test_table_of_a_noun_and_of_a_verb():
    cells = {(c.row, c.column): c for c in uyum.table("kitap")}
    assert cells[("bulunma -DA", "tekil")].form == "kitapta"
    assert cells[("bulunma -DA", "tekil")].notation == "-DA"
    assert cells[("belirtme -(y)I", "tekil, benim -(I)m")].form == "kitabımı"
    assert cells[("yalın", "tekil")].form == "kitap"
    verb = {(c.row, c.column): c.form for c in uyum.table("gelmek")}
    assert verb[("geniş zaman -(A)r, olumsuz", "o")] == "gelmez"
    assert verb[("şimdiki zaman -(I)yor, soru", "ben")] == "geliyor muyum"
    assert uyum.table("gel")[0].steps[0] == "gel-: sözlükte bir fiil."
    with pytest.raises(ValueError):
        uyum.table("")


def test_exercise_words_by_level():
    words = uyum.exercise_words()
    assert ("saat", "noun", 3) in words and ("gel", "verb", 1) in words
    assert {w.level for w in words} == {1, 2, 3}


def test_parts_of_a_word_and_of_a_result():
    assert uyum.parts("defterlerimde") == ["defter", "-ler", "-im", "-de"]
    assert uyum.parts("xqzt") == []
    assert uyum.parts("kitabı") == ["kitap", "-ı"]
    assert uyum.root_change("kitabı") == "ünsüz yumuşaması"
    assert uyum.root_change("ağzım") == "ünlü düşmesi"
    assert uyum.root_change("defterlerimde") == ""
    assert uyum.check("evdekiler").parts == ["ev", "-de", "-ki", "-ler"]


@pytest.mark.parametrize(
    "text, rule, suggest, message",
    [
        ("evlar", "both", True, "evlar → evler (büyük ünlü uyumu: e'den sonra a gelmez)"),
        ("evlar", "both", False, "evlar (büyük ünlü uyumu: e'den sonra a gelmez)"),
        ("Kapatilacak", "both", True, "Kapatilacak → Kapatılacak (büyük ünlü uyumu: a'dan sonra i gelmez)"),
        ("doktor", "minor", False, "doktor (küçük ünlü uyumu: o'dan sonra o gelmez)"),
        ("MÜZİK", "minor", False, "MÜZİK (küçük ünlü uyumu: ü'den sonra i gelmez)"),
        ("evler", "both", True, "evler"),
    ],
)
def test_short_message_names_the_word(text, rule, suggest, message):
    assert uyum.check(text, rule=rule, suggest=suggest).short_message == message
    assert uyum.check_many([text], rule=rule, suggest=suggest)[0].short_message == message


def test_short_message_of_a_word_of_running_text():
    words = uyum.check_text("Evlar ve okulde.", rule="both", suggest=True)
    assert [w.result.short_message for w in words] == [
        "Evlar → Evler (büyük ünlü uyumu: e'den sonra a gelmez)",
        "ve",
        "okulde → okulda (büyük ünlü uyumu: u'dan sonra e gelmez)",
    ]


def test_running_text_is_checked_against_both_rules_by_default():
    words = uyum.check_text("Evlar ve paketlar indirilecak.")
    assert [(w.column, w.text, w.result.verdict, w.result.major) for w in words] == [
        (1, "Evlar", "AYKIRI", "AYKIRI"),
        (7, "ve", "TEK", "TEK"),
        (10, "paketlar", "AYKIRI", "AYKIRI"),
        (19, "indirilecak", "AYKIRI", "AYKIRI"),
    ]
    po = 'msgid "Houses"\nmsgstr "Evlar"\n'
    assert [(w.line, w.text, w.result.verdict) for w in uyum.check_text(po, format="po")] == [(2, "Evlar", "AYKIRI")]
    markdown = "# Paketlar\n\n`evlar` kodu\n"
    assert [(w.text, w.result.verdict) for w in uyum.check_text(markdown, format="markdown")] == [
        ("Paketlar", "AYKIRI"), ("kodu", "UYAR")]
    assert [w.result.verdict for w in uyum.check_text("Evlar paketlar", rule="minor")] == ["UYAR", "UYAR"]
    # One word keeps the minor rule alone.
    r = uyum.check("evlar")
    assert (r.verdict, r.major) == ("UYAR", None)


@pytest.mark.parametrize(
    "text, rule, verdict, minor, major, consonants, breaches, suggestions",
    [
        # The consonant rules alone: rule 6 to 8, j and k the places of the
        # two letters, first and second their indices in the str.
        ("kitapda", "unsuz", "AYKIRI", None, None, "AYKIRI", [(6, 5, 6, 4, 5)], ["kitapta"]),
        ("gözlükcü", "unsuz", "AYKIRI", None, None, "AYKIRI", [(6, 6, 7, 5, 6)], ["gözlükçü"]),
        ("çocukun", "unsuz", "AYKIRI", None, None, "AYKIRI", [(7, 5, 6, 4, 5)], ["çocuğun"]),
        ("hakı", "unsuz", "AYKIRI", None, None, "AYKIRI", [(8, 3, 4, 2, 3)], ["hakkı"]),
        ("kitabı", "unsuz", "UYAR", None, None, "UYAR", [], []),
        ("Zeynep'i", "unsuz", "UYAR", None, None, "UYAR", [], []),
        # All: both vowel rules, then the consonant rules.
        ("yorgunlukdan", "all", "AYKIRI", "UYAR", "UYAR", "AYKIRI", [(6, 9, 10, 8, 9)], ["yorgunluktan"]),
        ("gözlükçü", "all", "UYAR", "UYAR", "UYAR", "UYAR", [], []),
        ("evlar", "all", "AYKIRI", "UYAR", "AYKIRI", "UYAR", [(5, 1, 2, 0, 3)], ["evler", "avlar"]),
        # Both stays without them (suggest explains: kitap breaks the major rule itself).
        ("kitapı", "both", "ISTISNA", "UYAR", "ISTISNA", None, [(5, 1, 2, 1, 3)], []),
    ],
)
def test_consonant_rules(text, rule, verdict, minor, major, consonants, breaches, suggestions):
    r = uyum.check(text, rule=rule, suggest=True)
    assert (r.verdict, r.minor, r.major, r.consonants) == (verdict, minor, major, consonants)
    assert [(b.rule, b.j, b.k, b.first, b.second) for b in r.breaches] == breaches
    assert r.suggestions == suggestions
    assert pickle.loads(pickle.dumps(r)).consonants == consonants


def test_consonant_report_and_rule_names():
    assert uyum.check("hakı", rule="unsuz").report == [
        "   Bu kökün son ünsüzü, ünlüyle başlayan bir ekten önce ikizleşir (ünsüz türemesi): k ile ı yan yana "
        "gelemez. 3. ve 4. harflere dikkat ediniz.",
        " ",
        "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME ÜNSÜZ TÜREMESİNE AYKIRIDIR.",
    ]
    assert [r.consonants for r in uyum.check_many(["kitapda", "kitapta"], rule="all")] == ["AYKIRI", "UYAR"]
    with pytest.raises(ValueError, match="'unsuz' or 'all'"):
        uyum.check("kitap", rule="consonants")
