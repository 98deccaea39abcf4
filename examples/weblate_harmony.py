"""The vowel harmony check of uyum as a Weblate check (Weblate is not in
Debian; this class runs on Weblate's own check interface).

Put this file where Weblate imports it, and add it to settings.py:

    CHECK_LIST = [..., "weblate_harmony.HarmonyCheck"]

A Turkish translation fails when it holds a word that breaks the vowel
harmony rules as a fault (AYKIRI); the check names the word and its
correction.
"""

from weblate.checks.base import TargetCheck

import uyum
from uyum.pofilter import describe, faults


def _found(target, unit, source=None):
    flags = [str(flag) for flag in getattr(unit, "all_flags", ())]
    # A word the source holds too is a source word, not checked.
    if source is None:
        source = getattr(unit, "source", None)
    return faults(target, flags=flags, original=source)


class HarmonyCheck(TargetCheck):
    check_id = "uyum_harmony"
    name = "Ünlü uyumu"
    description = "Çeviride ünlü uyumuna aykırı bir kelime var."

    def check_single(self, source, target, unit):
        if not unit.translation.language.code.startswith("tr"):
            return False
        return bool(_found(target, unit, source))

    def get_description_text(self, target, unit):
        return describe(_found(target, unit))
