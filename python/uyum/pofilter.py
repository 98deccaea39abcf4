"""pofilter with one more test, harmony: a unit fails when its translation
holds a word that breaks the vowel harmony rules as a fault (AYKIRI), and
the failure names the word and its correction.

    python3 -m uyum.pofilter -t harmony tr.po failures.po

It takes pofilter's own arguments (translate-toolkit); with no -t, harmony
runs with pofilter's other tests. --words FILE (repeatable) takes the words
of a word list as known, in the format uyum-ls and uyum-lt read the user's
~/.config/uyum/words in. Accelerator marks (--kde, --gnome, ...
give them) and the placeholders of the unit's format flags are no part of a
word.
"""

import os
import sys

from translate.filters import checks, pofilter
from translate.filters.decorators import functional

from . import add_words, check_text, read_word_list

#: The rules the test applies.
RULE = "both"


def _flags(unit):
    """The format flags of a unit (c-format, qt-format, ...)."""
    flags = []
    for comment in getattr(unit, "typecomments", None) or []:
        flags.extend(flag.strip() for flag in comment.lstrip("#").lstrip(",").split(",") if flag.strip())
    return flags


def faults(text, accelerators=None, flags=()):
    """The AYKIRI words of a translated message, each as (word, corrections)."""
    return [(w.text, list(w.result.suggestions))
            for w in check_text(text, RULE, suggest=True, format="message", accelerators=accelerators,
                                flags=list(flags))
            if w.result.verdict == "AYKIRI"]


def describe(found):
    """The failure's one note, in the form of pofilter's spellcheck ("Check the
    spelling of: X, Y"): each word once, in its order, with its best correction."""
    words = {}
    for word, corrections in found:
        words.setdefault(word, corrections)
    return "ünlü uyumuna aykırı: " + ", ".join(word + (" → " + corrections[0] if corrections else "")
                                              for word, corrections in words.items())


class HarmonyChecks:
    """The harmony test, for any of pofilter's checker classes."""

    def run_filters(self, unit, categorised=False):
        self._uyum_flags = _flags(unit)
        return super().run_filters(unit, categorised)

    @functional
    def harmony(self, str1, str2):
        """Checks the translation against the vowel harmony rules (uyum)."""
        marks = "".join(self.config.accelmarkers) or None
        found = faults(str2, marks, getattr(self, "_uyum_flags", ()))
        if found:
            raise checks.FilterFailure(describe(found))
        return True


def with_harmony(checker_class):
    """The checker class with the harmony test added."""
    return type("Harmony" + checker_class.__name__, (HarmonyChecks, checker_class), {})


def main(argv=None):
    parser = pofilter.cmdlineparser()
    parser.add_option("", "--words", dest="uyum_words", action="append", default=[], metavar="FILE",
                      help="take the words of FILE as known (harmony): one a line, # begins a comment; may be repeated")
    parse_args = parser.parse_args

    def parse_with_harmony(*args, **kwargs):
        options, rest = parse_args(*args, **kwargs)
        for path in options.uyum_words:
            if not os.access(path, os.R_OK) or os.path.isdir(path):
                parser.error("--words: cannot read " + path)
            add_words(read_word_list(path))
        options.filterclass = with_harmony(options.filterclass or checks.StandardChecker)
        return options, rest

    parser.parse_args = parse_with_harmony
    if argv is not None:
        sys.argv[1:] = argv
    parser.run()


if __name__ == "__main__":
    main()
