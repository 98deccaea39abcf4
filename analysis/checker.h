// The one check that every front end runs: the chosen rules on one text,
// explained when asked, with the results of both rules for the printers and
// the reports. Windows-1254, as the rest of the core.
#pragma once

#include <string_view>

#include "consonants.h"
#include "explain.h"
#include "verdicts.h"
#include "harmony.h"

namespace uyum {

struct CheckChoice {
    bool minor = true;
    bool major = false;
    bool explain = false;
    bool suggest = false;  // the corrections of each fault; explains too
    // Where word mode found the text, a word (explain.h).
    WordContext context;
    // The consonant rules at suffix joints (consonants.h); last, so that
    // the choices given in order before it keep their meaning.
    bool consonants = false;
    // A compound that TDK writes apart, run together, is a compound (bilesik)
    // as a glossary joins it, not a fault (ayri).
    bool joinedCompounds = false;
};

class HarmonyChecker {
public:
    // With the built-in exceptions; english may be null: then no word counts as English.
    explicit HarmonyChecker(Dictionary* english = nullptr) : explainer_(BuiltInExceptions(), english) {}

    // A word whose breaches count as a listed exception, in any case.
    void AddException(std::string_view word) { explainer_.Add(word); }

    // The check of text, the check's bytes. What it gives holds until the next call.
    const RuleResults& Check(std::string_view text, const CheckChoice& choice);

private:
    Explainer explainer_;
    ConsonantChecker consonantChecker_;
    ConsonantResult consonants_;
    CheckResult minor_, major_;
    Explained minorExplained_, majorExplained_;
    RuleResults results_;
};

// The information text of the minor rule, the major one, or both with an
// empty line between them; then the consonant rules', when asked.
void WriteInformation(bool minor, bool major, ReportLines& lines, bool consonants = false);

}  // namespace uyum
