#!/usr/bin/python3
"""Counts, in Debian's Turkish gettext catalogues, how often each whole form,
each root and each kind of reading occurs, and writes data/counts/.

    data/make-counts.py BUILD_DIR [DATA_DIR]

Run by hand (it needs msgunfmt, of the package gettext, and the tool
uyum-readings of the build: cmake --build BUILD_DIR --target uyum-readings),
not by the build, which compiles the counts it wrote (make-ranking.py).

The text: the translated messages (msgstr) of every catalogue in
/usr/share/locale/tr/LC_MESSAGES/. manpages-tr is kept out: the coverage
benchmarks measure on it.

A word with several readings shares its count among them, in proportion to
how likely the ranking finds each, by the counts themselves and the table of
reading kinds, found again and again from the table's shares alone
(expectation-maximisation, a few rounds). Counting only the words
with one reading would count only the kinds that are never ambiguous: the
third person's -(s)I after a vowel, never its -I after a consonant, which
is where the question of the second person arises.
"""

import collections
import glob
import math
import os
import re
import subprocess
import sys

build = sys.argv[1]
data = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.abspath(__file__))
catalogues = sorted(glob.glob("/usr/share/locale/tr/LC_MESSAGES/*.mo"))
ROUNDS = 5
# Rows counted fewer times are left out, to keep the vendored tables small.
MIN_FORM, MIN_ROOT, MIN_KIND = 3, 2, 2


def messages(path):
    po = subprocess.run(["msgunfmt", path], capture_output=True, text=True, errors="replace").stdout
    text, on = [], False
    for line in po.splitlines():
        if line.startswith("msgstr"):
            on = True
            line = line.split(" ", 1)[1] if " " in line else ""
        elif line.startswith("msgid") or line.startswith("#") or not line.strip():
            on = False
            text.append("\n")
            continue
        if on and line.startswith('"'):
            text.append(line[1:-1].replace("\\n", "\n").replace("\\t", " ").replace('\\"', '"'))
    return "".join(text)


LETTERS = "A-Za-zÇĞİÖŞÜçğıöşüÂÎÛâîû"
WORD = re.compile(f"[{LETTERS}]+(?:['’][{LETTERS}]+)?")
ACCELERATOR = re.compile(f"[_&](?=[{LETTERS}])")
FORMAT = re.compile(r"%[-+ #0-9.*]*[a-zA-Z]|\$\{?\w+\}?|<[^>]*>")


def lower(word):
    return word.replace("I", "ı").replace("İ", "i").lower()


forms = collections.Counter()
# How often each form was written with a capital: only then may it be a name.
capitals = collections.Counter()
for path in catalogues:
    text = FORMAT.sub(" ", ACCELERATOR.sub("", messages(path)))
    for match in WORD.finditer(text):
        start, end = match.span()
        # Words run into digits or into other scripts are not words.
        if (start and text[start - 1].isalnum()) or (end < len(text) and text[end].isalnum()):
            continue
        form = lower(match.group())
        forms[form] += 1
        capitals[form] += match.group()[0] != form[0]

tool = os.path.join(build, "uyum-readings")
out = subprocess.run([tool], input="\n".join(forms) + "\n", capture_output=True, text=True, check=True).stdout
readings = collections.defaultdict(list)
for line in out.splitlines():
    fields = line.split("\t")
    if len(fields) == 6 and fields[1:4] not in [r[:3] for r in readings[fields[0]]]:
        readings[fields[0]].append(fields[1:4] + [float(fields[5])])

# A word never written with a capital is no name, where it reads otherwise
# too (dili, in Türkçe dili, is not Dili); one written with one shares the
# count of its capitals with the names (each reading takes a share, below).
NAMES = ("Name",)
lower_forms = {}
for form, rs in list(readings.items()):
    common = [r for r in rs if r[1] not in NAMES]
    if common and len(common) < len(rs):
        readings[form] = rs
        lower_forms[form] = common

# Expectation-maximisation of P(root) P(tags | the root's kind), the model the ranking reads,
# less what the table of reading kinds takes, as the ranking weighs it: else a reading the table
# puts last (ayı as ay + -ı against the noun ayı) would take shares it never gets when ranked.
roots = collections.Counter()
kinds = collections.Counter()
for rnd in range(ROUNDS + 1):
    new_roots, new_kinds = collections.Counter(), collections.Counter()
    totals = collections.Counter()
    for (kind, tags), c in kinds.items():
        totals[kind] += c
    for form, every in readings.items():
        # (readings, how many times): the capitalised ones may be names, the rest not.
        parts = [(every, forms[form])]
        if form in lower_forms:
            parts = [(every, capitals[form]), (lower_forms[form], forms[form] - capitals[form])]
        for rs, times in parts:
            if rnd == 0:
                weights = [math.exp(-penalty) for _, _, _, penalty in rs]
            else:
                weights = [math.exp(math.log(roots[(r, k)] + 0.5) + math.log((kinds[(k, t)] + 0.5) / (totals[k] + 1.0)) - penalty)
                           for r, k, t, penalty in rs]
            whole = sum(weights)
            for (r, k, t, _), w in zip(rs, weights):
                share = times * w / whole
                new_roots[(r, k)] += share
                new_kinds[(k, t)] += share
    roots, kinds = new_roots, new_kinds

read = sum(forms[f] for f in readings)
header = (f"# Made by data/make-counts.py from the msgstr text of Debian's {len(catalogues)} Turkish gettext\n"
          f"# catalogues (/usr/share/locale/tr/LC_MESSAGES/*.mo): {sum(forms.values())} words, {len(forms)}\n"
          f"# distinct, {read} of them read. Shares of ambiguous words are rounded; rows below\n")
os.makedirs(f"{data}/counts", exist_ok=True)
with open(f"{data}/counts/forms.tsv", "w", encoding="utf-8") as f:
    f.write(header + f"# {MIN_FORM} left out. Forms in Turkish lower case.\nform\tcount\n")
    for form, c in sorted(forms.items(), key=lambda x: (-x[1], x[0])):
        if c >= MIN_FORM:
            f.write(f"{form}\t{c}\n")
with open(f"{data}/counts/roots.tsv", "w", encoding="utf-8") as f:
    f.write(header + f"# {MIN_ROOT} left out. A root as the lexicon writes it, and its kind.\nroot\tkind\tcount\n")
    for (r, k), c in sorted(roots.items(), key=lambda x: (-round(x[1]), x[0])):
        if round(c) >= MIN_ROOT:
            f.write(f"{r}\t{k}\t{round(c)}\n")
with open(f"{data}/counts/kinds.tsv", "w", encoding="utf-8") as f:
    f.write(header + f"# {MIN_KIND} left out. A reading's kind: its root's kind and the grammar's\n"
            "# tags of its suffixes (uyum-readings).\nkind\ttags\tcount\n")
    for (k, t), c in sorted(kinds.items(), key=lambda x: (-round(x[1]), x[0])):
        if round(c) >= MIN_KIND:
            f.write(f"{k}\t{t}\t{round(c)}\n")
# The person of a possessive, over every reading kind: how often "its" stands against "your".
persons = collections.Counter()
for (k, t), c in kinds.items():
    for tag in re.split(r"[+^]", t):
        if re.fullmatch(r"P[123](SG|PL)", tag):
            persons[(k, tag)] += c
with open(f"{data}/counts/persons.tsv", "w", encoding="utf-8") as f:
    f.write(header + "# 1 left out. The possessives of the readings of kinds.tsv, by the root's kind.\nkind\tperson\tcount\n")
    for (k, tag), c in sorted(persons.items(), key=lambda x: (x[0][0], -round(x[1]), x[0][1])):
        if round(c) >= 1:
            f.write(f"{k}\t{tag}\t{round(c)}\n")
print(f"make-counts: {len(forms)} forms, {len(readings)} read; {len(roots)} roots, {len(kinds)} kinds", file=sys.stderr)
