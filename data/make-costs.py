#!/usr/bin/python3
"""Learns what each edit of a correction costs from Starlang's misspellings
(data/starlang/turkish_misspellings.txt, each line WRONG RIGHT) and writes
data/grammar/costs.tsv.

    make-costs.py [DATA_DIR [OUTPUT]]

OUTPUT is DATA_DIR/grammar/costs.tsv unless given. The pairs are split by
their line: every 5th line (the 5th, 10th, ...) is held out for
bench/misspellings to measure on, and never read here; the other four in
five are learnt on. Each pair, lower-cased, is aligned by the edit distance
with a backtrace (a letter changed, dropped, added, or two swapped), and its
edits are counted by kind and by letters. A cost is -log of the edit's
smoothed probability given the letter meant, times SCALE, rounded; a letter
read as its pair or its marked form costs -log of how much likelier it is
typed for that than for itself, since an i is more often typed ı than i.
"""

import collections
import math
import os
import sys

data = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
out = sys.argv[2] if len(sys.argv) > 2 else f"{data}/grammar/costs.tsv"
HELD_OUT = 5  # every 5th line
SCALE = 1.0  # units per nat: one unit, a factor of e
SMOOTHING = 0.5  # added to each count, and to each other outcome's

VOWELS = "aeıioöuü"
BACK = set("aıou")
PAIR = dict(zip("aeıioöuü", "eaiıöoüu"))
MARKS = {"c": "ç", "g": "ğ", "s": "ş"}
VOICE = {("d", "t"), ("t", "d")}  # c for ç is its mark
LETTERS = "abcçdefgğhıijklmnoöprsştuüvyz"


def lower(text):
    return text.replace("I", "ı").replace("İ", "i").lower()


def near(a, b):
    """Whether an alignment should rather pair a with b: a letter and its mark or pair, two vowels."""
    return PAIR.get(a) == b or MARKS.get(a) == b or MARKS.get(b) == a or (a in VOWELS and b in VOWELS)


def align(typed, meant):
    """The edits that make meant typed: ("sub", t, m, j), ("del", m, j), ("ins", t, j), ("swap", j), j the place in meant."""
    T, M = len(typed), len(meant)

    def change(a, b):
        return 0 if a == b else 0.6 if near(a, b) else 1

    d = [[0.0] * (M + 1) for _ in range(T + 1)]
    for i in range(T + 1):
        d[i][0] = i
    for j in range(M + 1):
        d[0][j] = j
    for i in range(1, T + 1):
        for j in range(1, M + 1):
            best = min(d[i - 1][j - 1] + change(typed[i - 1], meant[j - 1]), d[i - 1][j] + 1, d[i][j - 1] + 1)
            if i > 1 and j > 1 and typed[i - 1] == meant[j - 2] and typed[i - 2] == meant[j - 1] != typed[i - 1]:
                best = min(best, d[i - 2][j - 2] + 1)
            d[i][j] = best
    edits, i, j = [], T, M
    while i > 0 or j > 0:
        if i > 0 and j > 0 and math.isclose(d[i][j], d[i - 1][j - 1] + change(typed[i - 1], meant[j - 1])):
            if typed[i - 1] != meant[j - 1]:
                edits.append(("sub", typed[i - 1], meant[j - 1], j - 1))
            i, j = i - 1, j - 1
        elif (i > 1 and j > 1 and typed[i - 1] == meant[j - 2] and typed[i - 2] == meant[j - 1] != typed[i - 1]
              and math.isclose(d[i][j], d[i - 2][j - 2] + 1)):
            edits.append(("swap", j - 2))
            i, j = i - 2, j - 2
        elif i > 0 and math.isclose(d[i][j], d[i - 1][j] + 1):
            edits.append(("ins", typed[i - 1], j))
            i -= 1
        else:
            edits.append(("del", meant[j - 1], j - 1))
            j -= 1
    return edits[::-1]


def follows(meant, j):
    """Whether meant's vowel at j has the backness of the vowel before it: as a suffix's vowel would."""
    before = [c for c in meant[:j] if c in VOWELS]
    return bool(before) and (before[-1] in BACK) == (meant[j] in BACK)


pairs = []
with open(f"{data}/starlang/turkish_misspellings.txt", encoding="utf-8") as f:
    for number, line in enumerate(f, 1):
        if number % HELD_OUT == 0:
            continue
        wrong, _, right = line.rstrip("\n").partition(" ")
        if wrong and right:
            pairs.append((lower(wrong), lower(right)))

# By letters: a letter meant, typed as another; and by the keyboard the
# typed word's letters tell of: "plain", no Turkish letter; "dotless", ı
# alone of them (a capital I lowered, as often as one meant); "marked", any
# of ç ğ ö ş ü.
sub = collections.Counter()  # (keyboard, typed, meant)
meant_letters = collections.Counter()  # (keyboard, letter)
kinds = collections.Counter()
KEYBOARDS = ("plain", "dotless", "marked")


def keyboard(typed):
    return "marked" if set(typed) & set("çğöşü") else "dotless" if "ı" in typed else "plain"


for typed, meant in pairs:
    board = keyboard(typed)
    for c in meant:
        meant_letters[(board, c)] += 1
    meant_letters[(board, "place")] += len(meant) + 1
    for edit in align(typed, meant):
        if edit[0] == "sub":
            t, m, j = edit[1:]
            sub[(board, t, m)] += 1
            if m in VOWELS and PAIR[m] == t:
                kinds["vowel made to follow" if follows(meant, j) else "vowel to its pair, not following"] += 1
            if t in VOWELS and m in VOWELS and PAIR[m] != t:
                kinds["near-vowel"] += 1
            elif (t, m) in VOICE:
                kinds["voice"] += 1
            elif not near(t, m):
                kinds["changed"] += 1
        elif edit[0] == "del":
            m, j = edit[1:]
            kinds["space" if m == " " else "apostrophe" if m == "'" else "dropped"] += 1
        elif edit[0] == "ins":
            t, j = edit[1:]
            neighbours = meant[j - 1:j] + meant[j:j + 1]
            kinds["doubled" if t in neighbours else "added"] += 1
        else:
            kinds["swapped"] += 1


def cost(count, total, outcomes=1):
    """-log of count / total, smoothed, for one of outcomes alike (one letter of several), in units."""
    p = (count + SMOOTHING) / (total + SMOOTHING * 2) / outcomes
    return max(0, round(-math.log(p) * SCALE))


def letters_meant(boards, letters):
    return sum(meant_letters[(board, c)] for board in boards for c in letters)


def pair_cost(board, t, m):
    """A letter typed t read as m: -log of how much likelier t is typed for m than for t itself."""
    typed_for_m = (sub[(board, t, m)] + SMOOTHING) / (meant_letters[(board, m)] + 2 * SMOOTHING)
    changed = sum(n for (b, typed, meant), n in sub.items() if b == board and meant == t)
    kept = (meant_letters[(board, t)] - changed + SMOOTHING) / (meant_letters[(board, t)] + 2 * SMOOTHING)
    return max(0, round(-math.log(typed_for_m / kept) * SCALE))


vowels_meant = letters_meant(KEYBOARDS, VOWELS)
places = letters_meant(KEYBOARDS, ["place"])
letters_all = places - len(pairs)
rows = []


def row(name, value, what):
    rows.append((name, value, what))


harmony_pair = sum(sub[(board, t, m)] for board in ("dotless", "marked") for t, m in (("a", "e"), ("e", "a")))
row("mark", cost(harmony_pair, letters_meant(("dotless", "marked"), "ae")),
    "one mark: a suffix's A typed as its pair (a for e, e for a), in a word with Turkish letters; "
    "what a space before a suffix's form adds")
UNMARKED = ("plain", "dotless")
unmarked = sum(sub[(board, t, m)] for board in UNMARKED for t, m in (("o", "ö"), ("u", "ü"), ("c", "ç"), ("g", "ğ"), ("s", "ş")))
row("ascii-mark", cost(unmarked, letters_meant(UNMARKED, "öüçğş")),
    "a Turkish letter typed without its mark (ö ü ç ğ ş as o u c g s), in a word without ç ğ ö ş ü; "
    "the search of marks goes on while nothing found costs this or less")
row("space", 6, "not learnt (Starlang's pairs have no space): a space, two words run together")
row("letter", cost(kinds["changed"], letters_all, len(LETTERS) - 1),
    "a letter changed to another that is neither its pair nor its mark, of the letters meant")
row("near-letter", cost(kinds["near-vowel"] + kinds["voice"], vowels_meant + letters_meant(KEYBOARDS, "dt"), 2),
    "a vowel for another than its pair, or a d or t in the other voice")
row("loan-vowel", 6, "not learnt: a loanword's vowel to its pair, as dear as a space, after a suffix's vowel")
row("rare", 4, "not learnt (no channel's): added for a reading on a rare root, a fault is seldom a rare word")
row("dropped", cost(kinds["dropped"], letters_all), "a letter meant and not typed")
row("added", cost(kinds["added"], places, len(LETTERS)), "a letter typed that was not meant, not beside its like")
row("doubled", cost(kinds["doubled"], places), "a letter typed twice")
row("swapped", cost(kinds["swapped"], places), "two letters side by side swapped")
row("voice", cost(kinds["voice"], letters_meant(KEYBOARDS, "dt")),
    "a suffix's D or C in the other voice (d for t, t for d)")
WHERE = {"plain": "in a word without Turkish letters", "dotless": "in a word whose only Turkish letter is ı",
         "marked": "in a word with ç ğ ö ş ü"}
for board in KEYBOARDS:
    prefix = "" if board == "marked" else board + "-"
    for t in VOWELS:
        if board != "marked" and t in "öü" or board == "plain" and t == "ı":
            continue  # no such letter typed there
        row(f"{prefix}{t}-{PAIR[t]}", pair_cost(board, t, PAIR[t]), f"{PAIR[t]} typed {t}, {WHERE[board]}")
    if board != "marked":
        for t, m in MARKS.items():
            row(f"{prefix}{t}-{m}", pair_cost(board, t, m), f"{m} typed {t}, {WHERE[board]}")
# Corrections are listed while within a factor of the first's probability.
row("listed", 6, "not learnt: a correction is listed while its cost is at most this much above the first's "
    "(a factor of e^6)")
row("listed-dearer", 3, "not learnt: and one the dearer searches found, this much (e^3)")

units = "nats (a unit is a factor of e)" if SCALE == 1 else f"units of 1/{SCALE:g} nat"
with open(out, "w", encoding="utf-8") as f:
    f.write(f"""# Made by data/make-costs.py from Starlang's misspellings
# (data/starlang/turkish_misspellings.txt), all lines but every {HELD_OUT}th,
# which bench/misspellings measures on; do not edit but the script. What
# each edit of a correction costs, -log of its probability given the letter
# meant (for X-Y, over that of X typed for X), in {units};
# and what a reading on a rare root adds to it: corrections are ranked by
# the sum, cheapest first. Learnt on {len(pairs)} pairs; the rows not learnt
# say so. One a line, TAB-separated.
#   name   the cost's name; X-Y: Y meant, X typed
#   cost   in units
#   what   what it is the cost of
name\tcost\twhat
""")
    for name, value, what in rows:
        f.write(f"{name}\t{value}\t{what}\n")
# A vowel made to follow the one before it (a suffix's) is as likely as any
# other of its letters: by letters says it all, so it has no row of its own.
print(f"make-costs.py: {len(pairs)} pairs learnt on; by kind: " +
      ", ".join(f"{k} {n}" for k, n in kinds.most_common()), file=sys.stderr)
