"""Check Turkish words against the vowel harmony rules.

    >>> import uyum
    >>> r = uyum.check("doktor")
    >>> r.verdict
    'AYKIRI'
    >>> r.breaches
    [Breach(rule=2, j=1, k=2, first=1, second=4, reason=None)]

check() checks one text, check_text() every word of running text,
check_many() many texts without holding the GIL, info() gives the
explanation of a rule and syllables() a text in syllables. rule is 'minor'
(küçük ünlü uyumu, the default), 'major' (büyük ünlü uyumu) or 'both'. VERDICTS and REASONS name every
verdict and every reason, in order.
"""

from ._uyum import REASONS, VERDICTS, Breach, Result, Results, Word, __version__, check, check_many, check_text, info, syllables

__all__ = ["Breach", "Result", "Results", "Word", "check", "check_many", "check_text", "info", "syllables", "VERDICTS", "REASONS", "__version__"]


# What a pickled Result or Results is made again by: the check that made it.
# Functions of Python's own, which pickle by name, unlike those of the module.
def _checked(text, rule, explain, suggest=False):
    return check(text, rule, explain, suggest)


def _checked_many(texts, rule, explain, suggest=False):
    return check_many(texts, rule, explain, suggest)
