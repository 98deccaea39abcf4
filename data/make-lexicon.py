#!/usr/bin/env python3
"""Turns the vendored lexicon (data/nuve/), uyum's own words
(data/uyum-words.tsv) and the entries of Starlang's dictionary that nuve
lacks (data/starlang/) into a C++ source of sorted tables, compiled into
the programs so that nothing is parsed at start-up.

    make-lexicon.py DATA_DIR VOWEL_TABLE OUTPUT.cpp

VOWEL_TABLE is what uyum-vowel-table writes from the check's own rules.

Every text is written as Windows-1254 bytes, as the check's. Each root is
found by its keys: the root, its surfaces (kitab), and the same without a
circumflex (kar for kâr), all in Turkish lower case.
"""

import sys

import tables

data, vowel_table, output = sys.argv[1], sys.argv[2], sys.argv[3]

POS = {"ISIM": 1, "SIFAT": 2, "ZARF": 3, "FIIL": 4}  # else 0: no part of a compound
NAME, ABBREVIATION, PREFIX = 5, 6, 7
INVERSE, TIME, SPLIT, FOREIGN, TURKISH = 1, 2, 4, 8, 16


def origin_flags(origin):
    """Turkish, or wholly foreign: a foreign entry is never split into a compound."""
    if origin == "Türkçe":
        return TURKISH
    if origin and "Tr" not in origin and origin != "argo":
        return FOREIGN
    return 0


def lower(text):
    return text.replace("I", "ı").replace("İ", "i").lower()


def plain(text):
    return text.replace("â", "a").replace("î", "i").replace("û", "u")


def w1254(text):
    return text.encode("cp1254")


def rows(name):
    return tables.rows(f"{data}/{name}")


# Words of time and place that -ki follows (yarınki, öteki), beside those
# the lexicon marks itself (ZAMAN_ rules).
with open(f"{data}/time-words.txt", encoding="utf-8") as f:
    time_words = {line.split("#")[0].strip() for line in f} - {""}

origins = [""]
roots = []  # (display bytes, pos, origin index, flags, split bytes, parts bytes)
keys = {}  # key bytes -> list of root indices


def origin_index(origin):
    if origin not in origins:
        origins.append(origin)
    return origins.index(origin)


# The sound changes a root's entry marks, for the grammar (analysis/lexicon.h,
# Change): the kind of softening in the low three bits, then one bit each.
SOFTENING = {"YUMUSAMA_kğ": 1, "YUMUSAMA_kg": 2, "YUMUSAMA_td": 3, "YUMUSAMA_çc": 4, "YUMUSAMA_pb": 5, "YUMUSAMA_gğ": 6}
CHANGES = {"DUSME_SON_UNLU": 8, "CIFTLESME_SON_UNSUZ": 16, "OZEL_o": 32, "OZEL_bana": 64, "OZEL_benim": 128,
           "OZEL_su": 256, "OZEL_de": 512, "OZEL_ye": 512, "ZAMAN_kü": 1024, "INCELME_SAPKA_A": 2048}
PRONOUN, NUMBER, LISTED_ONLY = 4096, 8192, 32768
# nuve's SORU: the particle mi and its endings (miyim, mıydı); with PRONOUN and
# NUMBER, a pair of bits that names the kind of root.
QUESTION = PRONOUN | NUMBER


def changes_of(root, surfaces, rules, pos):
    bits = PRONOUN if pos.startswith("ZAMIR") else NUMBER if pos == "SAYI" else QUESTION if pos == "SORU" else 0
    for rule in rules:
        bits |= SOFTENING.get(rule, 0) | CHANGES.get(rule, 0)
    # Where the rule and the surface disagree (his: DUSME_SON_UNLU, hiss),
    # the surface is right: a doubled or dropped letter is read from it.
    root, surface = lower(root), lower(surfaces[0]) if surfaces else ""
    if surface and surface == root + root[-1]:
        bits = (bits & ~8) | 16
    elif surface and len(surface) == len(root) - 1 and not (bits & 16):
        bits |= 8
    return bits


def add(display, forms, pos, origin, flags, split=b"", parts=b"", changes=0):
    flags |= origin_flags(origin)
    if lower(display) in time_words:
        flags |= TIME
    try:
        encoded = [w1254(lower(f)) for f in forms if f]
        root = (w1254(display), pos, origin_index(origin), flags, split, parts, changes)
    except UnicodeEncodeError:
        return  # a letter Windows-1254 lacks: no typed word could match it
    index = len(roots)
    roots.append(root)
    for key in encoded:
        keys.setdefault(key, [])
        if index not in keys[key]:
            keys[key].append(index)


# Of each vowel, the vowel table gives the narrow vowel after it in harmony (a
# possessive's), and those that break a rule after it.
NARROWED, BREAKING = {}, {}
with open(vowel_table, encoding="cp1254") as f:
    for line in f:
        vowel, narrowed, breaking = line.rstrip("\n").split("\t")
        NARROWED[vowel], BREAKING[vowel] = narrowed, breaking
VOWELS = "".join(NARROWED)


def changed_stem(root, changes):
    """The stem before a vowel, as grammar::ChangedStem makes it (kitab, ism, zann)."""
    soft = {1: ("k", "ğ"), 2: ("k", "g"), 3: ("t", "d"), 4: ("ç", "c"), 5: ("p", "b"), 6: ("g", "ğ")}.get(changes & 7)
    stem = root[:-1] + soft[1] if soft and root.endswith(soft[0]) else root
    if changes & 8:
        at = max(k for k in range(len(stem)) if stem[k] in VOWELS + "âîû")
        if at >= 1:
            stem = stem[:at] + stem[at + 1:]
    if changes & 16:
        stem += stem[-1]
    return stem


nominal = {}  # a noun's or adjective's key -> (root, origin), the first entry: for the compounds below
known = set()  # nuve's roots, but its names: Starlang's common noun of a name (internet) comes in
nuve_entries = []  # (root index, row)
for r in rows("nuve/roots.tsv"):
    if r["pos"] != "OZEL":
        known.add(lower(r["root"]))
    if r["pos"] in ("ISIM", "SIFAT"):
        for form in [r["root"]] + r["surfaces"].split():
            nominal.setdefault(lower(form), (r["root"], r["origin"]))
    rules = r["rules"].split()
    flags = (INVERSE if any(x.startswith("OZEL_INCELME") for x in rules) else 0)
    flags |= TIME if any(x.startswith("ZAMAN_") for x in rules) else 0
    pos = NAME if r["pos"] == "OZEL" else POS.get(r["pos"], 0)
    forms = [r["root"]] + r["surfaces"].split()
    forms += [plain(f) for f in forms if plain(f) != f]
    before = len(roots)
    add(r["root"], forms, pos, r["origin"], flags, changes=changes_of(r["root"], r["surfaces"].split(), rules, r["pos"]))
    if len(roots) > before:
        nuve_entries.append((before, r))


# The sound changes Starlang's dictionary marks on a noun or adjective of
# nuve's that marks none itself: a last consonant that softens (blok/bloğu,
# güç/gücü), a vowel that drops (metin/metni). The changed stem is a key, as
# nuve's surfaces are. Kept apart from the import of Starlang's own entries.
def starlang_changes():
    marks = {}
    with open(f"{data}/starlang/turkish_dictionary.txt", encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 2:
                marks.setdefault(lower(fields[0]), set()).update(fields[1:])
    softened = {"k": ("ğ", 1), "ç": ("c", 4), "p": ("b", 5), "t": ("d", 3), "g": ("ğ", 6)}
    vowels = "aeıioöuüâîû"
    for index, r in nuve_entries:
        rules = r["rules"].split()
        if r["pos"] not in ("ISIM", "SIFAT") or r["surfaces"] or any(
                x.startswith(("YUMUSAMA", "DUSME", "CIFTLESME")) for x in rules):
            continue
        word, given = lower(r["root"]), marks.get(lower(r["root"]), set())
        stem, bits = word, 0
        if "IS_SD" in given and word[-1:] in softened and len(word) > 2:
            letter, bits = ("g", 2) if word.endswith("nk") else softened[word[-1]]
            stem = word[:-1] + letter
        # Both where both are marked: kayıt/kaydı.
        if "IS_UD" in given and len(word) > 2 and word[-2] in vowels and word[-1] not in vowels \
                and word[-3] not in vowels:
            stem, bits = stem[:-2] + stem[-1], bits | 8
        if bits == 0:
            continue
        try:
            key = w1254(stem)
        except UnicodeEncodeError:
            continue
        d, p, o, fl, sp, pa, ch = roots[index]
        roots[index] = (d, p, o, fl, sp, pa, ch | bits)
        keys.setdefault(key, [])
        if index not in keys[key]:
            keys[key].append(index)


starlang_changes()
for r in rows("nuve/names.tsv"):
    add(r["name"], [r["name"], plain(r["name"])], NAME, "", 0)
# The Turkish names of languages, regions and cities that ICU gives (Kopenhag).
with open(f"{data}/icu/names.txt", encoding="utf-8") as f:
    for name in (line.strip() for line in f if not line.startswith("#")):
        if name:
            add(name, [name, plain(name)], NAME, "", 0)
for r in rows("nuve/abbreviations.tsv"):
    add(r["abbreviation"], [r["abbreviation"]], ABBREVIATION, "", 0)
for r in rows("uyum-roots.tsv"):
    pos = PREFIX if r["pos"] == "ONEK" else POS.get(r["pos"], 1)
    add(r["root"], [r["root"]], pos, r["origin"], 0)
for r in rows("uyum-words.tsv"):
    # The last part's sound changes are the word's: arabellek/arabelleği as bellek/belleği.
    last = w1254(lower(r["roots"].split("+")[-1].split("/")[0]))
    changes = next((roots[i][6] & (7 | 8 | 16) for i in keys.get(last, ()) if roots[i][1] == POS.get(r["pos"], 1)), 0)
    word = lower(r["word"])
    stem = changed_stem(word, changes) if changes else word
    add(r["word"], [r["word"]] + ([stem] if stem != word else []), POS.get(r["pos"], 1), "", SPLIT,
        w1254(lower(r["split"])), w1254(r["roots"]), changes=changes)

# The compounds of Starlang's dictionary that nuve lacks, with their parts,
# where the joint breaks a rule: two nouns or adjectives of nuve's (kısa|yol),
# the second with a possessive (masa|üstü, söz|dizimi). A phrase of two words
# run together takes a space (mesajrengi), a compound the dictionary holds
# does not; and --explain names its parts.


def breaks(first, second):
    a = [c for c in first if c in VOWELS][-1:]
    b = [c for c in second if c in VOWELS][:1]
    if not a or not b:
        return False
    return b[0] in BREAKING[a[0]]


def compound_split(word):
    bodies = [(word, "")]
    for ending in (1, 2):
        body, end = word[:-ending], word[-ending:]
        last = [c for c in body if c in VOWELS][-1:]
        if not last:
            continue
        narrow = NARROWED[last[0]]
        if ending == 1 and end == narrow and body[-1] not in VOWELS + "lcç":
            bodies.append((body, end))
        if ending == 2 and end == "s" + narrow and body[-1] in VOWELS:
            bodies.append((body, end))
    for body, end in bodies:
        for at in range(2, len(body) - 1):
            first, second = body[:at], body[at:]
            if first in nominal and second in nominal and len(second) >= (3 if not end else 2) and breaks(first, second):
                return at, nominal[first], nominal[second]
    return None


with open(f"{data}/starlang/turkish_dictionary.txt", encoding="utf-8") as f:
    dictionary = [(line.split()[0], set(line.split()[1:])) for line in f if len(line.split()) >= 2]
for word, marks in dictionary:
    if not {"CL_ISIM", "IS_ADJ"} & marks:
        continue
    word = lower(word)
    try:
        if word in known or w1254(word) in keys:
            continue
    except UnicodeEncodeError:
        continue
    found = compound_split(word)
    if found:
        at, (first, first_origin), (second, second_origin) = found
        add(word, [word], POS["SIFAT" if "CL_ISIM" not in marks else "ISIM"], "", SPLIT,
            w1254(word[:at] + "|" + word[at:]), w1254(f"{first}/{first_origin}+{second}/{second_origin}"))

# Every other entry of the dictionary that nuve lacks, with the facts its
# marks give: CL_ISIM a noun, IS_ADJ (IS_PUREADJ) an adjective, IS_ADVERB an
# adverb, CL_FIIL a verb, IS_OA a proper name, IS_KIS an abbreviation, IS_SAYI
# a number; IS_SD (F_SD of a verb) the last consonant softens, IS_KG as renk,
# IS_UD the last vowel drops (isim/ismi), IS_ST the last consonant doubles
# (zan/zannı), IS_UU front suffixes after a back vowel (federal/federali),
# IS_SU a y before a vowel (su/suyu), IS_KI -ki after it, IS_KU -kü (dün/dünkü).
# A name or abbreviation is taken only where no common word has its letters:
# the dictionary marks many common words as names too (usta, genç, sevgili).
# IS_DUP (mırıl mırıl), conjunctions and interjections read only bare.
def upper(text):
    return text.replace("i", "İ").replace("ı", "I").upper()


def softening(word):
    if word.endswith("nk") or word.endswith("ng"):
        return 2 if word.endswith("k") else 0
    return {"k": 1, "t": 3, "ç": 4, "p": 5, "g": 6}.get(word[-1], 0)


# A word the grammar already reads from one of nuve's roots and its suffixes
# (berber|lik, program|la|ma, yer|in|e, ol|du) is left to the grammar: as a
# root of its own, or a name, it would be shown unsplit. The suffixes are
# nuve's, each with what it follows and what it makes: 1 a noun, adjective,
# adverb or pronoun, 2 a verb, 3 a number. A noun or verb of the dictionary
# is left out only where derivational suffixes, participles or the aorist make
# it (DERIVING); an adverb, adjective, postposition or name where any suffixes
# do (yerine, tarafından, Eden, Alma), as the grammar reads inflected forms
# only after these. -(I)msI, -CIk, -CAsInA, and -sAl before another suffix,
# make words of which the grammar reads few (mavimsi, küçücük, yapısalcı).
DERIVING = {
    "IY_ISIM_CU", "IY_ISIM_lUK", "IY_SIFAT_lU", "IY_SIFAT_sUz", "IY_ZARF_CA", "IY_SIFAT_sAl", "IY_FIIL_lA", "IY_FIIL_lAş",
    "FY_EDILGEN_(U)n", "FY_EDILGEN_Ul_(U)n", "FY_ETTIRGEN_DUr_(U)t", "FY_DONUSLU_n", "FY_OLUMSUZLUK_mA",
    "FY_TANIMLAMA_(y)UcU", "FC_YF_YETERLILIK_(y)Abil", "FC_ZAMAN_GENIS_(U)r",
    "FIILIMSI_ISIM_mA", "FIILIMSI_ISIM_mAk", "FIILIMSI_ISIM_(y)Uş", "FIILIMSI_SIFAT_(y)An", "FIILIMSI_SIFAT_mAz",
    "FIILIMSI_SIFAT_mUş", "FIILIMSI_SIFAT_DUK", "FIILIMSI_SIFAT_(y)AcAK", "SAYI_SIRA_(U)ncU", "SAYI_ULESTIRME_(ş)Ar",
}
FEW_READ = {"IY_SIFAT_(U)msU", "IY_ISIM_KUCULTME_CUK", "IY_ZARF_CAsInA", "FIILIMSI_ZARF_CAsInA"}


def follows_and_makes(suffix):
    if suffix in FEW_READ:
        return None
    if suffix.startswith("IY_FIIL_"):
        return 1, 2
    if suffix.startswith(("FY_", "FC_YF_")):
        return 2, 2
    if suffix.startswith(("FC_", "FIILIMSI_")):
        return 2, 1
    if suffix.startswith("SAYI_"):
        return 3, 1
    if suffix.startswith(("IC_", "IY_", "EKFIIL_")):
        return 1, 1
    return None


deriving = {}  # of DERIVING's suffixes: surface -> set of (follows, makes)
# The endings after them, in their order: a noun's plural, possessive, case
# and -ki, then the copula's; a verb's tense or mood and person. Each of a slot's surfaces.
NOUN_SLOTS = (("IC_COGUL_",), ("IC_SAHIPLIK_",), ("IC_HAL_",), ("IC_AITLIK_",), ("EKFIIL_",))
VERB_SLOTS = (("FC_ZAMAN_", "FC_KIP_"), ("EKFIIL_SAHIS_",))
slot_surfaces = {slot: set() for slot in NOUN_SLOTS + VERB_SLOTS}
for r in rows("nuve/suffixes.tsv"):
    classes_of = follows_and_makes(r["id"])
    surfaces = [x for x in r["surfaces"].split() if x.isalpha()]
    if classes_of and r["id"] in DERIVING:
        for surface in surfaces:
            deriving.setdefault(surface, set()).add(classes_of)
    for slot in slot_surfaces:
        if r["id"].startswith(slot):
            slot_surfaces[slot].update(surfaces)


def ending(rest, cls, last):
    """Whether rest is endings in their slots after a word of class cls whose last vowel is last."""
    def fill(rest, slots, last):
        if not rest:
            return True
        for k, slot in enumerate(slots):
            for surface in slot_surfaces[slot]:
                vowels = [c for c in surface if c in VOWELS]
                if rest.startswith(surface) and not (vowels and vowels[0] in BREAKING[last]):
                    if fill(rest[len(surface):], slots[k + 1:], vowels[-1] if vowels else last):
                        return True
        return False
    return fill(rest, NOUN_SLOTS if cls != 2 else VERB_SLOTS, last)


FRONT = {"a": "e", "ı": "i", "o": "ö", "u": "ü"}
nuve_stems = {}  # a key of nuve's roots -> set of (class, last vowel)
for r in rows("nuve/roots.tsv"):
    cls = 3 if r["pos"] == "SAYI" else 2 if r["pos"] == "FIIL" else 1 if r["pos"] in ("ISIM", "SIFAT", "ZARF", "EDAT") or r["pos"].startswith("ZAMIR") else 0
    if not cls:
        continue
    vowels = [c for c in plain(lower(r["root"])) if c in VOWELS]
    if not vowels:
        continue
    last = vowels[-1]
    if any(x.startswith("OZEL_INCELME") for x in r["rules"].split()):
        last = FRONT.get(last, last)
    for form in [r["root"]] + r["surfaces"].split():
        nuve_stems.setdefault(lower(form), set()).add((cls, last))


def derived(word, endings=False, cls=0, last=None):
    """Whether word is a root of nuve's and derivational suffixes, then with
    endings, those of its inflection (cls, last: of what comes before)."""
    if cls == 0:
        if word.endswith(("casına", "cesine", "çasına", "çesine")):
            return False  # -CAsInA, which the grammar reads after few words
        return any(derived(word[at:], endings, c, v) for at in range(2, len(word)) for c, v in nuve_stems.get(word[:at], ()))
    if endings and ending(word, cls, last):
        return True
    for end in range(1, len(word) + 1):
        surface = word[:end]
        vowels = [c for c in surface if c in VOWELS]
        if vowels and vowels[0] in BREAKING[last]:
            continue
        if surface in ("sal", "sel") and end < len(word):
            continue
        for follows, makes in deriving.get(surface, ()):
            if (follows == cls or (follows, cls) == (1, 3)) and (
                    end == len(word) or derived(word[end:], endings, makes, vowels[-1] if vowels else last)):
                return True
    return False


# A verb of a noun or adjective and a light verb (fark|et, boş|ver) is read
# as a compound verb, of nuve's roots: not taken as a root of its own.
LIGHT_VERBS = ("et", "ol", "eyle", "ver")


def compound_verb(word):
    return any(word.endswith(v) and len(word) - len(v) >= 3 and
               any(c == 1 for c, _ in nuve_stems.get(word[:-len(v)], ())) for v in LIGHT_VERBS)


# A known name with -lI, -lIk or -CA, in any vowel, is the grammar's to read
# or to refuse (İstanbullu; İstanbullı is a misspelling), not a name of its own.
NAME_SUFFIXES = [a + b for a in ("l", "c", "ç") for b in "aeıiuü"] + ["l" + v + "k" for v in "ıiuü"]


def name_derived(word):
    for suffix in NAME_SUFFIXES:
        stem = word[:-len(suffix)]
        if word.endswith(suffix) and len(stem) >= 3:
            try:
                indices = keys.get(w1254(stem), ())
            except UnicodeEncodeError:
                continue
            if any(roots[i][1] == NAME for i in indices):
                return True
    return False


WORD_CLASSES = {"CL_ISIM": "ISIM", "IS_ADJ": "SIFAT", "IS_PUREADJ": "SIFAT", "IS_ADVERB": "ZARF", "CL_FIIL": "FIIL"}
OTHER = {"CL_NONE", "IS_INTERJ", "IS_CONJ", "IS_POSTP", "IS_DET", "IS_DUP"}
LETTERS = set("abcçdefgğhıijklmnoöprsştuüvyzâîûqwx") | set("áàäéèëíìïóòúùñ")
earlier_keys = set(keys)  # nuve's and uyum's, and the compounds: for the common roots below
common_keys = {key for key, indices in keys.items() if any(roots[i][1] not in (NAME, ABBREVIATION) for i in indices)}
for entry, marks in dictionary:
    word = lower(entry)
    if word in known or not set(word) <= LETTERS or {"IS_HEADER", "EK", "IS_QUES"} & marks:
        continue
    try:
        key = w1254(word)
    except UnicodeEncodeError:
        continue  # a letter Windows-1254 lacks: no typed word could match it
    if key in keys and any(roots[i][4] for i in keys[key]):
        continue  # a compound above
    if "IS_SAYI" in marks and set(word) <= set("ıivx"):
        continue  # a Roman numeral
    classes = sorted({WORD_CLASSES[m] for m in marks if m in WORD_CLASSES}, key=["ISIM", "SIFAT", "ZARF", "FIIL"].index)
    if "IS_SAYI" in marks:
        classes = ["SAYI"]
    if "FIIL" in classes and compound_verb(word):
        classes.remove("FIIL")
    forms = [word] + ([plain(word)] if plain(word) != word else [])
    if plain(word) in known:
        # nuve's, written without the circumflex (ahlak for ahlâk); only a
        # circumflex that marks front suffixes comes in, as written (infilâk-i).
        if "IS_UU" not in marks:
            continue
        forms = [word]
    elif w1254(plain(word)) in keys:
        key = w1254(plain(word))  # the word another entry has without its circumflex
    # A root of one or two letters, or of no vowel (dy, kg, gps), is a symbol
    # or unit: as a root it would read many a misspelling.
    short = len(word) < 3 or not any(c in VOWELS + "âîû" for c in word)
    if name_derived(word):
        continue  # a name's -lI, -lIk or -CA: the grammar's (Ankaralı, Almanca)
    if classes and not short and key not in common_keys and not derived(plain(word), not {"CL_ISIM", "CL_FIIL"} & marks):
        flags = (INVERSE if "IS_UU" in marks and "IS_UUU" not in marks else 0) | (TIME if {"IS_KI", "IS_KU"} & marks else 0)
        for pos in classes:
            changes = LISTED_ONLY | (NUMBER if pos == "SAYI" else 0)
            if "IS_KU" in marks:
                changes |= 1024
            if "IS_SU" in marks:
                changes |= 256
            if pos == "FIIL":
                changes |= 3 if "F_SD" in marks and word.endswith("t") else 0
            else:
                changes |= softening(word) if "IS_SD" in marks else 0
                changes |= 8 if "IS_UD" in marks else 0
                changes |= 16 if "IS_ST" in marks and "IS_STT" not in marks else 0
            stem = changed_stem(word, changes)
            add(word, forms + ([stem] if stem != word else []), 0 if pos == "SAYI" else POS[pos], "", flags, changes=changes)
    elif classes:
        continue  # a common word, read from nuve's roots or skipped above
    elif "IS_KIS" in marks and key not in keys:
        add(upper(word), forms, ABBREVIATION, "", 0, changes=LISTED_ONLY)
    elif "IS_OA" in marks and key not in keys and not derived(plain(word), True):
        name = upper(word[0]) + word[1:]
        add(name, [name, plain(name)], NAME, "", 0, changes=LISTED_ONLY)
    elif OTHER & marks and not short and key not in keys and not derived(plain(word), True):
        add(word, forms, 0, "", 0, changes=LISTED_ONLY)

# Each surface of a suffix, with what it follows: 1 a noun (or adjective,
# adverb), 2 a verb stem: the suffixes of verbs are those whose id begins
# FC_ (inflection), FIILIMSI_ (verbal nouns) or FY_ (verb to verb).
# 4: a form whose first vowel follows no harmony (-ki, -ken, -yor).
INVARIABLE = {"IC_AITLIK_ki": ["ki"], "EKFIIL_ZAMAN_(y)ken": ["ken", "yken"], "FC_ZAMAN_SIMDIKI_(U)yor": ["yor"]}
suffix_classes = {}
for r in rows("nuve/suffixes.tsv"):
    verbal = r["id"].startswith(("FC_", "FIILIMSI_", "FY_"))
    for s in r["surfaces"].split():
        if s.isalpha():
            bits = (2 if verbal else 1) | (4 if s in INVARIABLE.get(r["id"], []) else 0)
            suffix_classes[w1254(s)] = suffix_classes.get(w1254(s), 0) | bits
suffixes = sorted(suffix_classes)

# How common a root is in written Turkish, for ranking corrections: the
# right forms of Starlang's list of misspellings are words people meant to
# write, so a root that begins several of them is one people write. Each
# form counts for the longest key it begins with (sıkıntılar: sıkıntı).
COMMON, COMMON_FORMS = 16384, 3
begun = {}
with open(f"{data}/starlang/turkish_misspellings.txt", encoding="utf-8") as f:
    for line in f:
        fields = line.split()
        if len(fields) != 2:
            continue
        try:
            form = w1254(lower(fields[1]))
        except UnicodeEncodeError:
            continue
        # The longest key, and the longest of the keys before the rest of
        # Starlang's dictionary, so that those roots' marks stay as they were.
        longest = set()
        for among in (keys, earlier_keys):
            for end in range(len(form), 1, -1):
                if form[:end] in among:
                    longest.add(form[:end])
                    break
        for key in longest:
            begun[key] = begun.get(key, 0) + 1
for key, count in begun.items():
    if count >= COMMON_FORMS:
        for index in keys[key]:
            d, p, o, fl, sp, pa, ch = roots[index]
            roots[index] = (d, p, o, fl, sp, pa, ch | COMMON)


literal = tables.literal


strings = bytearray()
offsets = {}  # each text -> where it is in strings


def pack(texts):
    """Writes each text once, the longest first; one that begins or ends a
    text written before it points into that one (kitap in kitaplık, ğe in
    öğe): the page carries every byte."""
    within = {}
    for text in sorted(set(texts), key=lambda t: (-len(t), t)):
        if text in within:
            offsets[text] = within[text]
            continue
        at = len(strings)
        strings.extend(text)
        offsets[text] = at
        for end in range(1, len(text) + 1):
            within.setdefault(text[:end], at)
            within.setdefault(text[-end:], at + len(text) - end)


pack([r[0] for r in roots] + [t for r in roots if r[3] & SPLIT for t in (r[4], r[5])] + list(keys) + suffixes)


def place(text):
    return offsets[text]


given = []  # the split and parts of uyum's own words
root_rows = []
for index, (d, p, o, fl, s, pa, ch) in enumerate(roots):
    if fl & SPLIT:
        given.append(f"{{{index}u, {place(s)}, {len(s)}, {place(pa)}, {len(pa)}}}")
    root_rows.append(f"{{{place(d) << 8 | len(d)}u, {ch}, {o}, {p | fl << 3}}}")
# The roots of each key, written once: a key whose roots are a run of
# another's (kitab's of kitap's) points into that one's.
links = []
runs = {}
for key in sorted(keys, key=lambda k: (-len(keys[k]), k)):
    run = tuple(keys[key])
    if run not in runs:
        for a in range(len(run)):
            for b in range(a + 1, len(run) + 1):
                runs.setdefault(run[a:b], len(links) + a)
        links.extend(run)
key_rows = [f"{{{place(key) << 8 | len(key)}u, {runs[tuple(keys[key])] << 8 | len(keys[key])}u}}" for key in sorted(keys)]
suffix_rows = [f"{{{place(s)}, {len(s)}, {suffix_classes[s]}}}" for s in suffixes]

# Every packing limit of analysis/lexicon.h, checked before anything is
# written: a text or a key's roots are offset << 8 | count, a root index is 32
# bits with all ones for none, a part of speech 3 bits and the flags 5, an
# origin is 8 bits, and the suffix reader (ReadsAsSuffixes in
# analysis/lexicon.cpp) takes surfaces of at most 8 bytes.
MOST_SUFFIX = 8
problems = []
def limit(what, value, most):
    if value > most:
        problems.append(f"{what}: {value}, past {most}")
limit("roots", len(roots), 0xFFFFFFFE)
limit("parts of speech", max(r[1] for r in roots), 7)
limit("flags", max(r[3] for r in roots), 0x1F)
limit("origins", len(origins), 0xFF)
limit("bytes of text", len(strings), (1 << 24) - 1)
limit("links", len(links), (1 << 24) - 1)
limit("longest text", max(len(t) for t in offsets), 0xFF)
limit("most roots of one key", max(len(v) for v in keys.values()), 0xFF)
limit("longest suffix", max(len(x) for x in suffixes), MOST_SUFFIX)
if problems:
    sys.exit("make-lexicon.py: the tables cannot hold the data: " + "; ".join(problems))

with open(output, "w", encoding="ascii") as out:
    out.write("// Generated by data/make-lexicon.py from data/nuve/, data/uyum-words.tsv and data/starlang/; do not edit.\n")
    out.write('#include "lexicon.h"\n\nnamespace uyum::lexicon {\n\n')
    out.write(f"const RootRecord Roots[] = {{\n" + ",\n".join(root_rows) + "};\n")
    out.write(f"const std::size_t RootCount = {len(roots)};\n")
    out.write(f"const GivenRecord Given[] = {{\n" + ",\n".join(given) + "};\n")
    out.write(f"const std::size_t GivenCount = {len(given)};\n")
    out.write(f"const KeyRecord Keys[] = {{\n" + ",\n".join(key_rows) + "};\n")
    out.write(f"const std::size_t KeyCount = {len(key_rows)};\n")
    out.write(f"const RootIndex Links[] = {{" + ",".join(map(str, links)) + "};\n")
    out.write(f"const SuffixRecord Suffixes[] = {{\n" + ",\n".join(suffix_rows) + "};\n")
    out.write(f"const std::size_t SuffixCount = {len(suffix_rows)};\n")
    out.write("const std::string_view Origins[] = {" + ", ".join(
        f"{{{literal(w1254(o))}, {len(w1254(o))}}}" for o in origins) + "};\n")
    chunks = [literal(strings[i:i + 4096]) for i in range(0, len(strings), 4096)]
    out.write(f"const char Strings[] =\n" + "\n".join(chunks) + ";\n")
    out.write("\n}  // namespace uyum::lexicon\n")
assert len(strings) < 1 << 24 and max(len(k) for k in keys) < 256
