#!/usr/bin/env python3
"""Writes the type stubs from their template, with the verdicts and reasons
of the built module, so that the stubs list exactly what the library names.

    make_stub.py TEMPLATE PACKAGE_PARENT OUTPUT
"""
import sys

template, parent, output = sys.argv[1:4]
sys.path.insert(0, parent)
from uyum import _uyum  # noqa: E402

def literal(names):
    return ", ".join(f'"{n}"' for n in names)

text = open(template, encoding="utf-8").read()
text = text.replace("@VERDICTS@", literal(_uyum.VERDICTS)).replace("@REASONS@", literal(_uyum.REASONS))
with open(output, "w", encoding="utf-8") as out:
    out.write(text)
