#!/usr/bin/env python3
"""Turns the morphotactic machine (data/starlang/) and the tables of
data/grammar/ into a C++ source of tables, compiled into the programs.

    make-grammar.py DATA_DIR OUTPUT.cpp

Each transition keeps its target, its tag and its surface, written in the
usual archiphoneme notation as Windows-1254 bytes: A a/e, I ı/i/u/ü, D d/t,
C c/ç, and a letter in parentheses where it drops: -(y)A, -(I)m, -(n)In.
"""

import sys
import xml.etree.ElementTree as ET

import tables

data, output = sys.argv[1], sys.argv[2]


def rows(name):
    return tables.rows(f"{data}/{name}")


def words(name):
    with open(f"{data}/{name}", encoding="utf-8") as f:
        return [line.split("#")[0].strip() for line in f if line.split("#")[0].strip()]


overrides = {r["starlang"]: r["notation"] for r in rows("grammar/notations.tsv")}
# A letter that starts a suffix and drops: a vowel after a vowel (-(I)m,
# -(A)r), a consonant after a consonant (-(y)A, -(s)I, -(n)In). The n of
# nA, nDA, nI (after the possessive) is the pronominal n and always stands.
DROPPING_VOWEL_STARTS = {"Hm", "HmHz", "Hn", "HnHz", "Hl", "Hr", "Ht", "Hyor", "Hz", "HncH", "HmlA", "HnlA", "Ar"}


VOICE = ("+CAUS", "+PASS")
# What letters a form may follow (data/grammar/after.tsv): a bit for any vowel, then one a letter.
LETTERS = "bcçdfgğhjklmnprsştvyzaeıioöuü"
after_of = {}
for r in rows("grammar/after.tsv"):
    mask = 0
    for part in r["after"].split():
        if part == "vowel":
            mask |= 1
        else:
            for letter in part:
                mask |= 1 << (1 + LETTERS.index(letter))
    after_of[(r["tag"], r["notation"])] = mask

# What a suffix's last k does before a vowel (data/grammar/final-k.tsv): 1 softens to ğ, 2 drops.
FINAL_K = {"softens": 1, "drops": 2}
final_k = {r["notation"]: FINAL_K[r["change"]] for r in rows("grammar/final-k.tsv")}


def usual(surface, tag=""):
    """The machine's ASCII notation, written as the usual one."""
    if surface == "0":
        return ""
    if surface in overrides:
        return overrides[surface]
    # A voice suffix's vowel never drops: its form is chosen by the stem (after.tsv).
    if tag.endswith(VOICE) and surface in ("Ar", "Hr", "Ht", "Hl"):
        return surface.replace("H", "I")
    apostrophe = "'" if surface.startswith("'") else ""
    body = surface[len(apostrophe):]
    if body.endswith("'"):  # lArH' : the apostrophe the machine puts after a name's -lArI
        body = body[:-1]
    first = ""
    if body in DROPPING_VOWEL_STARTS:
        first, body = "(" + body[0].replace("H", "I") + ")", body[1:]
    elif body[:1] in ("y", "s") and len(body) > 1:
        first, body = "(" + body[0] + ")", body[1:]
    elif body == "nHn":
        first, body = "(n)", body[1:]
    return apostrophe + first + body.replace("H", "I").replace("S", "s")


machine = ET.parse(f"{data}/starlang/turkish_finite_state_machine.xml").getroot()
state_names = [s.get("name") for s in machine]
index_of = {n: i for i, n in enumerate(state_names)}
names = [r for r in rows("grammar/suffix-names.tsv")]
name_of = {r["tag"]: r["name"] for r in names}

strings = bytearray()
offsets = {}


def place(text):
    data_ = text.encode("cp1254")
    if data_ not in offsets:
        offsets[data_] = len(strings)
        strings.extend(data_)
    return offsets[data_] << 8 | len(data_)


extra = {}
for r in rows("grammar/extra-arcs.tsv"):
    extra.setdefault(r["from"], []).append((r["to"], r["tag"], r["surface"]))

# A state that extra-arcs.tsv starts from and the machine lacks is one of
# uyum's own, where a root may start (NameRoot: what a name takes bare).
own_states = []
for r in rows("grammar/extra-arcs.tsv"):
    if r["from"] not in index_of and r["from"] not in own_states:
        own_states.append(r["from"])
for name in own_states:
    index_of[name] = len(state_names)
    state_names.append(name)
    machine.append(ET.Element("state", {"name": name, "start": "yes", "end": "no"}))

states = []
arcs = []
arc_keys = set()
for s in machine:
    first = len(arcs)
    seen = set()
    transitions = [(to.get("name"), w.get("name") or to.get("transitionname") or "", (w.text or "").strip())
                   for to in s for w in to]
    for target_name, tag, surface in transitions + extra.get(s.get("name"), []):
        notation = usual(surface, tag)
        target = index_of[target_name]
        if (target, tag, notation) in seen:
            continue
        seen.add((target, tag, notation))
        arc_keys.add((tag, notation))
        last = tag.replace("^DB", "+").split("+")[-1]
        arcs.append((target, place(tag), place(notation), place(name_of.get(last, "")),
                     after_of.get((tag, notation), 0), final_k.get(notation, 0)))
    flags = (1 if s.get("start") == "yes" else 0) | (2 if s.get("end") == "yes" else 0)
    states.append((place(s.get("name")), first, len(arcs) - first, flags))

KINDS = ["noun", "adjective", "adverb", "verb", "name", "pronoun", "number", "question", "postposition", "copula"]
kind_rows = {r["kind"]: r["states"].split() for r in rows("grammar/root-states.tsv")}
# An abbreviation starts where a name does, but takes nothing bare (ABD'li, not ABDli).
abbreviation_names = kind_rows.pop("abbreviation", [])
problems = []
if list(kind_rows) != KINDS:
    problems.append(f"root-states.tsv must give the kinds {KINDS} in this order")
kind_states, kind_ranges = [], []
for kind in KINDS:
    begin = len(kind_states)
    for name in kind_rows.get(kind, []):
        if name not in index_of:
            problems.append(f"root-states.tsv: no state {name}")
        else:
            kind_states.append(index_of[name])
    kind_ranges.append((begin, len(kind_states) - begin))
abbreviation_states = []
for name in abbreviation_names:
    if name not in index_of:
        problems.append(f"root-states.tsv: no state {name}")
    else:
        abbreviation_states.append(index_of[name])
aorist = sorted(w.encode("cp1254") for w in words("grammar/aorist-ir.txt"))
bare = sorted(w.encode("cp1254") for w in words("grammar/bare-words.txt"))
particles = []
for r in rows("grammar/particles.tsv"):
    if r["kind"] not in KINDS:
        problems.append(f"particles.tsv: {r['word']}: no kind {r['kind']}")
    else:
        particles.append((r["word"].encode("cp1254"), KINDS.index(r["kind"])))
particles.sort()
said = sorted(w.encode("cp1254") for w in words("grammar/said-as-words.txt"))
code_parts = sorted(w.encode("cp1254") for w in words("grammar/code-parts.txt"))
titles = sorted((r["title"].encode("cp1254"), r["place"]) for r in rows("grammar/titles.tsv"))
problems += [f"titles.tsv: {t.decode('cp1254')}: place before or after" for t, p in titles if p not in ("before", "after")]
apart = [w.encode("cp1254") for w in words("grammar/apart.txt")]
for w in apart:
    if w.count(b" ") != 1:
        problems.append(f"apart.txt: not two words: {w.decode('cp1254')}")

if len(LETTERS) > 31:
    problems.append("after.tsv: too many letters for a mask")
if len(states) > 0xFFFF or len(arcs) > 0xFFFF or len(strings) >= 1 << 24:
    problems.append("the machine is past the tables' 16-bit indices")
for notation in final_k:
    if not notation.endswith("k") or not any(n == notation for _, n in arc_keys):
        problems.append(f"final-k.tsv: no suffix {notation} that ends in k")
if max(c for _, _, c, _ in states) > 0xFF:
    problems.append("a state has more than 255 transitions")
for key in after_of:
    if not any(tag_text == key for tag_text in arc_keys):
        problems.append(f"after.tsv: no arc {key[0]} {key[1]}")
if problems:
    sys.exit("make-grammar.py: " + "; ".join(problems))


# The tables of uyum-check --table, a cell a line, and the words of the exercises.
TABLES = ["noun", "verb"]
cells = []
for r in rows("grammar/tables.tsv"):
    if r["table"] not in TABLES:
        problems.append(f"tables.tsv: no table {r['table']}")
        continue
    cells.append((TABLES.index(r["table"]), place(r["row"]), place(r["column"]), place(r["suffixes"] or "")))
exercise_words = []
for r in rows("grammar/exercise-words.tsv"):
    if r["kind"] not in TABLES or r["level"] not in ("1", "2", "3"):
        problems.append(f"exercise-words.tsv: {r['word']}: kind noun or verb, level 1 to 3")
        continue
    exercise_words.append((place(r["word"]), TABLES.index(r["kind"]), int(r["level"])))
if problems:
    sys.exit("make-grammar.py: " + "; ".join(problems))

# What the edits of a correction cost (data/grammar/costs.tsv), in the order of EditCosts.
COSTS = ["mark", "ascii-mark", "space", "letter", "near-letter", "loan-vowel", "rare",
         "dropped", "added", "doubled", "swapped", "voice", "listed", "listed-dearer"]
# By letters, X-Y: Y meant, X typed; for each keyboard the typed word's
# letters tell of (plain, none of the Turkish; dotless, ı alone; marked), a
# vowel to its pair in the order of the vowels, then c, g, s for ç, ğ, ş.
COST_VOWELS = "aeıioöuü"
KEYBOARDS = ["plain-", "dotless-", ""]
costs = {r["name"]: int(r["cost"]) for r in rows("grammar/costs.tsv")}
missing = [c for c in COSTS if c not in costs] + [f"{v}-{p}" for v, p in zip(COST_VOWELS, "eaiıöoüu") if f"{v}-{p}" not in costs]
if missing:
    sys.exit("make-grammar.py: grammar/costs.tsv must give " + ", ".join(missing))
# A letter no word of that keyboard has typed keeps the marked one's cost.
pair_costs = [[costs.get(k + f"{v}-{p}", costs[f"{v}-{p}"]) for v, p in zip(COST_VOWELS, "eaiıöoüu")] for k in KEYBOARDS]
mark_costs = [[costs.get(k + f"{c}-{m}", costs["ascii-mark"]) for c, m in zip("cgs", "çğş")] for k in KEYBOARDS]


literal = tables.literal


with open(output, "w", encoding="ascii") as out:
    out.write("// Generated by data/make-grammar.py from data/starlang/ and data/grammar/; do not edit.\n")
    out.write('#include "grammar.h"\n\nnamespace uyum::grammar::detail {\n\n')
    out.write("const StateRecord States[] = {\n" + ",\n".join(
        f"{{{n}u, {f}, {c}, {fl}}}" for n, f, c, fl in states) + "};\n")
    out.write(f"const std::size_t StateCount = {len(states)};\n")
    out.write("const ArcRecord Arcs[] = {\n" + ",\n".join(
        f"{{{t}, {g}u, {n}u, {m}u, {a}u, {k}}}" for t, g, n, m, a, k in arcs) + "};\n")
    out.write(f"const std::size_t ArcCount = {len(arcs)};\n")
    out.write("const std::uint16_t KindStates[] = {" + ",".join(map(str, kind_states)) + "};\n")
    out.write("const std::uint16_t AbbreviationStates[] = {" + ",".join(map(str, abbreviation_states or [0])) + "};\n")
    out.write(f"const std::size_t AbbreviationStateCount = {len(abbreviation_states)};\n")
    out.write("const KindRange KindRanges[] = {" + ", ".join(f"{{{b}, {c}}}" for b, c in kind_ranges) + "};\n")
    out.write("const std::string_view AoristIr[] = {" + ", ".join(
        f"{{{literal(w)}, {len(w)}}}" for w in aorist) + "};\n")
    out.write(f"const std::size_t AoristIrCount = {len(aorist)};\n")
    out.write("const std::string_view BareWords[] = {" + ", ".join(
        f"{{{literal(w)}, {len(w)}}}" for w in bare) + "};\n")
    out.write(f"const std::size_t BareWordCount = {len(bare)};\n")
    out.write("const ParticleRecord Particles[] = {" + ", ".join(
        f"{{{{{literal(w)}, {len(w)}}}, {k}}}" for w, k in particles) + "};\n")
    out.write(f"const std::size_t ParticleCount = {len(particles)};\n")
    out.write("const std::string_view SaidAsWords[] = {" + ", ".join(
        f"{{{literal(w)}, {len(w)}}}" for w in said) + "};\n")
    out.write(f"const std::size_t SaidAsWordCount = {len(said)};\n")
    out.write("const std::string_view CodeParts[] = {" + ", ".join(
        f"{{{literal(w)}, {len(w)}}}" for w in code_parts) + "};\n")
    out.write(f"const std::size_t CodePartCount = {len(code_parts)};\n")
    out.write("const TitleRecord Titles[] = {" + ", ".join(
        f"{{{{{literal(t)}, {len(t)}}}, {'true' if p == 'before' else 'false'}}}" for t, p in titles) + "};\n")
    out.write(f"const std::size_t TitleCount = {len(titles)};\n")
    out.write("const std::string_view ApartCompounds[] = {" + ", ".join(
        f"{{{literal(w)}, {len(w)}}}" for w in apart) + "};\n")
    out.write(f"const std::size_t ApartCompoundCount = {len(apart)};\n")
    out.write("const TableCellRecord TableCells[] = {\n" + ",\n".join(
        f"{{{t}, {r}u, {c}u, {n}u}}" for t, r, c, n in cells) + "};\n")
    out.write(f"const std::size_t TableCellCount = {len(cells)};\n")
    out.write("const ExerciseWordRecord ExerciseWords[] = {\n" + ",\n".join(
        f"{{{w}u, {k}, {l}}}" for w, k, l in exercise_words) + "};\n")
    out.write(f"const std::size_t ExerciseWordCount = {len(exercise_words)};\n")
    letters = LETTERS.encode("cp1254")
    out.write("const EditCosts Costs = {" + ", ".join(str(costs[c]) for c in COSTS) +
              ", {{" + ", ".join("{" + ", ".join(map(str, p)) + "}" for p in pair_costs) + "}}, {{" +
              ", ".join("{" + ", ".join(map(str, m)) + "}" for m in mark_costs) + "}}};\n")
    out.write(f"const std::string_view AfterLetters = {{{literal(letters)}, {len(letters)}}};\n")
    chunks = [literal(strings[i:i + 4096]) for i in range(0, len(strings), 4096)] or ['""']
    out.write("const char Strings[] =\n" + "\n".join(chunks) + ";\n")
    out.write("\n}  // namespace uyum::grammar::detail\n")
