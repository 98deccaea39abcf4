"""What the scripts that turn data/ into C++ tables share: the reading of a
TSV file with a header row (# starts a comment line), and a C++ literal of
bytes."""

import csv


def rows(path):
    with open(path, encoding="utf-8", newline="") as f:
        lines = [line for line in f if not line.startswith("#")]
    return list(csv.DictReader(lines, delimiter="\t", quoting=csv.QUOTE_NONE))


def literal(data):
    return '"' + "".join(f"\\x{b:02X}" for b in data) + '"'
