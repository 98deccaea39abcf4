"""Check Turkish words against the vowel harmony rules.

    >>> import uyum
    >>> r = uyum.check("doktor")
    >>> r.verdict
    'AYKIRI'
    >>> r.breaches
    [Breach(rule=2, j=1, k=2, first=1, second=4, reason=None)]

check() checks one text, check_text() every word of running text,
check_many() many texts without holding the GIL, info() gives the
explanation of a rule and syllables() a text in syllables. add_suffixes()
builds a word with suffixes and tells why each takes its form; parts()
gives a word's root and suffixes; table() a word's table of forms; grade()
grades a learner's answer; exercise_words() the words of the exercises; add_words() takes more listed words, such
as those of read_word_list(user_word_list()). rule is 'minor'
(küçük ünlü uyumu, the default), 'major' (büyük ünlü uyumu) or 'both'. VERDICTS and REASONS name every
verdict and every reason, in order. check_text() checks against both rules
by default, as most faults of running text (evlar) break the major one.
"""

from typing import List, NamedTuple

from ._uyum import REASONS, VERDICTS, Breach, Result, Results, Word, __version__, add_words, check, check_many, check_text, info, parts, read_word_list, root_change, syllables, user_word_list
from ._uyum import _add_suffixes, _exercise_words, _grade, _table

__all__ = ["Breach", "Result", "Results", "Word", "Suffixed", "Cell", "Graded", "ExerciseWord", "add_suffixes", "table",
           "grade", "exercise_words", "add_words", "check", "check_many", "check_text",
           "info", "parts", "read_word_list", "root_change", "syllables", "user_word_list", "VERDICTS", "REASONS", "__version__"]


class Suffixed(NamedTuple):
    """A word with suffixes: its form, and the steps that chose it, a sentence each."""
    form: str
    steps: List[str]


def add_suffixes(word: str, suffixes: str) -> Suffixed:
    """The word with suffixes, as `uyum-check --suffix` builds it.

    suffixes are joined, each with its dash, in the usual notation (A a/e,
    I ı/i/u/ü, D d/t, C c/ç, a letter that drops in parentheses) or in any
    of their forms: add_suffixes("kitap", "-(y)I").form == "kitabı", and
    its steps name each rule (ünsüz yumuşaması, ...). Raises ValueError,
    with the reason, for an unknown suffix or an order the grammar refuses.
    """
    form, steps = _add_suffixes(word, suffixes)
    return Suffixed(form, steps)


class Cell(NamedTuple):
    """A cell of a word's table of forms: its row and column, its suffixes, its form and its steps."""
    row: str
    column: str
    notation: str
    form: str
    steps: List[str]


def table(word: str) -> List[Cell]:
    """A word's table of forms, as `uyum-check --table` prints it, a Cell each.

    A noun's cases (yalın, -(y)I, -(y)A, -DA, -DAn, -(n)In, -(y)lA), singular
    and plural, with each possessive; a verb's (its stem, "gel", or its
    infinitive, "gelmek") tenses and moods by person, positive, negative
    and question ("geliyor muyum"). A stem that is a noun too ("yaz") gives
    the noun's table. Raises ValueError for no word.
    """
    _, _, cells = _table(word)
    return [Cell(*cell) for cell in cells]


class Graded(NamedTuple):
    """A learner's answer graded: whether it is right, the right form, the
    first step it breaks ("" when right) and a sentence that shows it."""
    right: bool
    form: str
    step: str
    explanation: str


def grade(word: str, suffixes: str, answer: str) -> Graded:
    """A learner's answer for word with suffixes, as `uyum-check --suffix
    SUFFIXES --answer ANSWER WORD` grades it: grade("kitap", "-DA",
    "kitapda").step == "ünsüz benzeşmesi". Raises ValueError, with the
    reason, when the suffixes give no form.
    """
    return Graded(*_grade(word, suffixes, answer))


class ExerciseWord(NamedTuple):
    """A word of the exercises: "noun" or "verb", and its level, 1 common .. 3 harder."""
    word: str
    kind: str
    level: int


def exercise_words() -> List[ExerciseWord]:
    """The words the exercises draw from, by level."""
    return [ExerciseWord(*w) for w in _exercise_words()]


# What a pickled Result or Results is made again by: the check that made it.
# Functions of Python's own, which pickle by name, unlike those of the module.
def _checked(text, rule, explain, suggest=False, compounds="apart"):
    return check(text, rule, explain, suggest, compounds=compounds)


def _checked_many(texts, rule, explain, suggest=False, compounds="apart"):
    return check_many(texts, rule, explain, suggest, compounds=compounds)
