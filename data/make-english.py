#!/usr/bin/env python3
"""Turns Debian's English dictionary (hunspell-en-us) into the forms it
accepts, packed into a C++ source at build time, so that every front end,
the page among them, knows the same English words without libhunspell.

    make-english.py DICTIONARY OUTPUT.cpp    (DICTIONARY: its path without .aff/.dic)

The affix file of en_US is plain: prefixes and suffixes of one step, which
combine where both allow it; its compounds are only of numbers. Only the
forms the check asks about are kept: of ASCII letters and the apostrophe,
two or more, as Hunspell accepts them. They are stored sorted, in blocks of 32 that each begin with
a whole form and go on by the length of the prefix shared with the form
before and the rest (front coding).
"""

import ctypes
import ctypes.util
import re
import sys

BLOCK = 32
path, output = sys.argv[1], sys.argv[2]


def read_affixes(aff):
    rules = {}  # flag -> (kind, cross, [(strip, add, condition)])
    with open(aff, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) < 4 or fields[0] not in ("PFX", "SFX"):
                continue
            kind, flag = fields[0], fields[1]
            if flag not in rules:
                rules[flag] = (kind, fields[2] == "Y", [])
                continue
            strip, add, condition = fields[2], fields[3], fields[4] if len(fields) > 4 else "."
            strip = "" if strip == "0" else strip
            add = "" if add == "0" else add.split("/")[0]
            pattern = ("^" + condition) if kind == "PFX" else (condition + "$")
            rules[flag][2].append((strip, add, re.compile(pattern)))
    return rules


def apply(word, rule):
    kind, _, entries = rule
    for strip, add, condition in entries:
        if not condition.search(word):
            continue
        if kind == "SFX":
            if word.endswith(strip) and len(word) > len(strip):
                yield word[: len(word) - len(strip)] + add
        elif word.startswith(strip) and len(word) > len(strip):
            yield add + word[len(strip):]


def forms(rules, dic):
    with open(dic, encoding="utf-8") as f:
        next(f)  # the count
        for line in f:
            entry = line.rstrip("\n").split("/")
            word, flags = entry[0], entry[1] if len(entry) > 1 else ""
            yield word
            suffixed = []
            for flag in flags:
                rule = rules.get(flag)
                if rule and rule[0] == "SFX":
                    for form in apply(word, rule):
                        yield form
                        if rule[1]:
                            suffixed.append(form)
            for flag in flags:
                rule = rules.get(flag)
                if rule and rule[0] == "PFX":
                    yield from apply(word, rule)
                    if rule[1]:
                        for form in suffixed:
                            yield from apply(form, rule)


def accepted(path, candidates):
    """The candidates that Hunspell itself accepts, asked through libhunspell."""
    lib = ctypes.CDLL(ctypes.util.find_library("hunspell-1.7") or "libhunspell-1.7.so.0")
    lib.Hunspell_create.restype = ctypes.c_void_p
    lib.Hunspell_create.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    lib.Hunspell_spell.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    lib.Hunspell_destroy.argtypes = [ctypes.c_void_p]
    handle = lib.Hunspell_create((path + ".aff").encode(), (path + ".dic").encode())
    try:
        return {c for c in candidates if lib.Hunspell_spell(handle, c.encode("ascii"))}
    finally:
        lib.Hunspell_destroy(handle)


def capitalised(word):
    return word[:1].upper() + word[1:]


def plain(word):
    """Whether the word is in small letters, capitalised or in capitals."""
    lower = word.lower()
    return word in (lower, capitalised(lower), word.upper())


rules = read_affixes(path + ".aff")
kept_forms = {w for w in forms(rules, path + ".dic") if len(w) >= 2 and re.fullmatch(r"[A-Za-z']+", w)}
# The check asks a word as written, in small letters, capitalised and in
# capitals; Hunspell takes some of those for a form and not others (CDs:
# CDS no, ABCs: ABCS yes), so it is asked each of them.
candidates = set()
for form in kept_forms:
    lower = form.lower()
    candidates.update((form, lower, capitalised(lower), form.upper()))
known = accepted(path, candidates)
# A word is known when any of its three plain cases is, so the small letters
# stand for those; a form of mixed case (McDonald) is kept as it is.
kept = sorted({w.lower() if plain(w) else w for w in known})

packed = bytearray()
starts = []
previous = ""
for i, word in enumerate(kept):
    if i % BLOCK == 0:
        starts.append(len(packed))
        packed += word.encode("ascii") + b"\0"
    else:
        shared = 0
        while shared < min(len(word), len(previous), 255) and word[shared] == previous[shared]:
            shared += 1
        packed += bytes([shared]) + word[shared:].encode("ascii") + b"\0"
    previous = word

with open(output, "w", encoding="ascii") as out:
    out.write("// Made by data/make-english.py from %s; not to be edited.\n" % path)
    out.write('#include "english.h"\n\nnamespace uyum::english {\n\n')
    out.write("// %d forms, in blocks of %d.\n" % (len(kept), BLOCK))
    out.write("extern const std::uint32_t blockStarts[] = {\n")
    for i in range(0, len(starts), 12):
        out.write("    " + ", ".join(str(s) for s in starts[i : i + 12]) + ",\n")
    out.write("};\nextern const std::size_t blockCount = %d;\n" % len(starts))
    # One string literal per line, so that no compiler meets a literal too long.
    out.write("extern const char packed[] =\n")
    for i in range(0, len(packed), 96):
        chunk = packed[i : i + 96]
        out.write('    "' + "".join("\\%03o" % b if b < 32 or b in (34, 92, 63) else chr(b) for b in chunk) + '"\n')
    out.write(";\nextern const std::size_t packedSize = %d;\n\n}  // namespace uyum::english\n" % len(packed))
