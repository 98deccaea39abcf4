"""pofilter with one more test, harmony: a unit fails when its translation
holds a word that breaks the vowel harmony rules as a fault (AYKIRI), and
the failure names the word and its correction.

    python3 -m uyum.pofilter -t harmony tr.po failures.po

It takes pofilter's own arguments (translate-toolkit); with no -t, harmony
runs with pofilter's other tests. --words FILE (repeatable) takes the words
of a word list as known, in the format uyum-ls and uyum-lt read the user's
~/.config/uyum/words in. Accelerator marks (--kde, --gnome, ...
give them) and the placeholders of the unit's format flags are no part of a
word, and a word that the source holds too is a source word, not checked.
With --autocorrect, as pofilter's other tests do, a failing unit is written
with its corrections in place of the failure: each faulty word's first one.
"""

import os
import sys

from translate.filters import autocorrect, checks, pofilter
from translate.filters.decorators import functional
from translate.misc.multistring import multistring

from . import add_words, check_text, read_word_list

#: The rules the test applies.
RULE = "both"


def _flags(unit):
    """The format flags of a unit (c-format, qt-format, ...)."""
    flags = []
    for comment in getattr(unit, "typecomments", None) or []:
        flags.extend(flag.strip() for flag in comment.lstrip("#").lstrip(",").split(",") if flag.strip())
    return flags


def _faulty(text, accelerators, flags, original):
    return [w for w in check_text(text, RULE, suggest=True, format="message", accelerators=accelerators,
                                  flags=list(flags), original=original)
            if w.result.verdict == "AYKIRI"]


def faults(text, accelerators=None, flags=(), original=None):
    """The AYKIRI words of a translated message, each as (word, corrections);
    original is the source it translates, whose words are not checked."""
    return [(w.text, list(w.result.suggestions)) for w in _faulty(text, accelerators, flags, original)]


def corrected(text, accelerators=None, flags=(), original=None):
    """The message with each AYKIRI word's first correction in its place, its
    accelerator marks kept before the same letters."""
    starts = [0]
    for at, c in enumerate(text):
        if c == "\n":
            starts.append(at + 1)
    edits = []
    for w in _faulty(text, accelerators, flags, original):
        if not w.result.suggestions:
            continue
        fix = w.result.suggestions[0]
        # The places of the word's letters in the text: what lies between
        # them is its marks (columns count code points, as str does).
        places, at = [], starts[w.line - 1] + w.column - 1
        for letter in w.text:
            while at < len(text) and text[at] != letter:
                at += 1
            places.append(at)
            at += 1
        if not places or places[-1] >= len(text):
            continue
        first, last = places[0], places[-1] + 1
        marks = {k: text[places[k - 1] + 1:places[k]] for k in range(1, len(places)) if places[k] > places[k - 1] + 1}
        span = "".join(marks.get(k, "") + letter for k, letter in enumerate(fix))
        edits.append((first, last, span))
    for first, last, span in reversed(edits):
        text = text[:first] + span + text[last:]
    return text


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

    # No other method: pofilter takes every one but UnitChecker's for a test.
    @functional
    def harmony(self, str1, str2):
        """Checks the translation against the vowel harmony rules (uyum)."""
        found = faults(str2, _marks(self), getattr(self, "_uyum_flags", ()), str1)
        if found:
            raise checks.FilterFailure(describe(found))
        return True


def _marks(checker):
    """The accelerator marks the checker was given (--kde, ...), or None."""
    return "".join(checker.config.accelmarkers) or None


def _harmonised(checker, unit, target):
    """A form of the unit's target with the harmony test's corrections."""
    return corrected(target, _marks(checker), _flags(unit), "\n".join(_strings(unit.source)))


def _strings(text):
    """The forms of a unit's source or target: one, or each plural form."""
    return [str(form) for form in getattr(text, "strings", None) or [text]]


class _CorrectingFilter(pofilter.pocheckfilter):
    """pofilter's filter, whose --autocorrect writes the harmony test's
    corrections too, after translate-toolkit's own."""

    def filterunit(self, unit):
        if not self.options.autocorrect:
            return super().filterunit(unit)
        self.options.autocorrect = False
        try:
            failures = super().filterunit(unit)
        finally:
            self.options.autocorrect = True
        if not failures:
            return failures
        harmony = next((c for c in self.checker.checkers if isinstance(c, HarmonyChecks)), None)
        if "harmony" not in failures:
            harmony = None
        sources, targets = _strings(unit.source), _strings(unit.target)
        fixed = []
        for k, target in enumerate(targets):
            source = sources[min(k, len(sources) - 1)]
            form = autocorrect.correct(source, target) or target
            fixed.append(_harmonised(harmony, unit, form) if harmony else form)
        # As pofilter does: a failure that nothing corrects is left out.
        if fixed == targets:
            return []
        unit.target = multistring(fixed) if unit.hasplural() else fixed[0]
        return autocorrect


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
    process = parser.recursiveprocess

    def process_correcting(options):
        options.checkfilter.__class__ = _CorrectingFilter
        return process(options)

    parser.recursiveprocess = process_correcting
    if argv is not None:
        sys.argv[1:] = argv
    parser.run()


if __name__ == "__main__":
    main()
