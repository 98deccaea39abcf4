#!/usr/bin/env python3
"""Turns the vendored lexicon (data/nuve/) and uyum's own words
(data/uyum-words.tsv) into a C++ source of sorted tables, compiled into
the programs so that nothing is parsed at start-up.

    make-lexicon.py DATA_DIR VOWEL_TABLE OUTPUT.cpp

VOWEL_TABLE is what uyum-vowel-table writes from the check's own rules.

Every text is written as Windows-1254 bytes, as the check's. Each root is
found by its keys: the root, its surfaces (kitab), and the same without a
circumflex (kar for kâr), all in Turkish lower case.
"""

import csv
import sys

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
    with open(f"{data}/{name}", encoding="utf-8", newline="") as f:
        lines = [line for line in f if not line.startswith("#")]
    return list(csv.DictReader(lines, delimiter="\t", quoting=csv.QUOTE_NONE))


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
PRONOUN, NUMBER = 4096, 8192
QUESTION = 32768  # nuve's SORU: the particle mi and its endings (miyim, mıydı)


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


nominal = {}  # a noun's or adjective's key -> (root, origin), the first entry: for the compounds below
known = set()  # nuve's roots
nuve_entries = []  # (root index, row)
for r in rows("nuve/roots.tsv"):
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
    add(r["word"], [r["word"]], POS.get(r["pos"], 1), "", SPLIT, w1254(lower(r["split"])), w1254(r["roots"]))

# The compounds of Starlang's dictionary that nuve lacks, with their parts,
# where the joint breaks a rule: two nouns or adjectives of nuve's (kısa|yol),
# the second with a possessive (masa|üstü, söz|dizimi). A phrase of two words
# run together takes a space (mesajrengi), a compound the dictionary holds
# does not; and --explain names its parts. Of each vowel, the vowel table
# gives the narrow vowel after it in harmony (a possessive's), and those that
# break a rule after it.
NARROWED, BREAKING = {}, {}
with open(vowel_table, encoding="cp1254") as f:
    for line in f:
        vowel, narrowed, breaking = line.rstrip("\n").split("\t")
        NARROWED[vowel], BREAKING[vowel] = narrowed, breaking
VOWELS = "".join(NARROWED)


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
    for line in f:
        fields = line.split()
        if len(fields) < 2 or not {"CL_ISIM", "IS_ADJ"} & set(fields[1:]):
            continue
        word = lower(fields[0])
        try:
            if word in known or w1254(word) in keys:
                continue
        except UnicodeEncodeError:
            continue
        found = compound_split(word)
        if found:
            at, (first, first_origin), (second, second_origin) = found
            add(word, [word], POS["SIFAT" if "CL_ISIM" not in fields else "ISIM"], "", SPLIT,
                w1254(word[:at] + "|" + word[at:]), w1254(f"{first}/{first_origin}+{second}/{second_origin}"))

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
        for end in range(len(form), 1, -1):
            if form[:end] in keys:
                begun[form[:end]] = begun.get(form[:end], 0) + 1
                break
for key, count in begun.items():
    if count >= COMMON_FORMS:
        for index in keys[key]:
            d, p, o, fl, sp, pa, ch = roots[index]
            roots[index] = (d, p, o, fl, sp, pa, ch | COMMON)


def literal(data):
    return '"' + "".join(f"\\x{b:02X}" for b in data) + '"'


strings = bytearray()
offsets = {}


def place(text):
    if text not in offsets:
        offsets[text] = len(strings)
        strings.extend(text)
    return offsets[text]


given = []  # the split and parts of uyum's own words
root_rows = []
for index, (d, p, o, fl, s, pa, ch) in enumerate(roots):
    if fl & SPLIT:
        given.append(f"{{{index}u, {place(s)}, {len(s)}, {place(pa)}, {len(pa)}}}")
    root_rows.append(f"{{{place(d) << 8 | len(d)}u, {ch}, {o}, {p | fl << 3}}}")
key_rows = []
links = []
for key in sorted(keys):
    key_rows.append(f"{{{place(key) << 8 | len(key)}u, {len(links) << 8 | len(keys[key])}u}}")
    links.extend(keys[key])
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
    out.write("// Generated by data/make-lexicon.py from data/nuve/ and data/uyum-words.tsv; do not edit.\n")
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
