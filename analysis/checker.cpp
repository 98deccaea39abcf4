/*
 * Runs the chosen rules over one text and gathers pointers to the results. The checks fill members
 * that later calls reuse, and the explanations come last because they read the breaches already
 * found.
 */
#include "checker.h"

#include "texts.h"

namespace uyum {

const RuleResults& HarmonyChecker::Check(std::string_view text, const CheckChoice& choice) {
    // Clears the pointers of the call before, so that a rule not chosen now does not show its old
    // result.
    results_ = {};
    const bool minor = choice.minor || (!choice.major && !choice.consonants);  // a check runs at least one rule
    if (minor) {
        CheckMinor(text, minor_);
        results_.minor = &minor_;
    }
    if (choice.major) {
        CheckMajor(text, major_);
        // The judge knows the roots whose suffixes take front vowels; the letters alone do not.
        if (choice.explain || choice.suggest) explainer_.AddFrontSuffixBreaches(text, major_);
        results_.major = &major_;
    }
    if (choice.consonants) {
        // Corrections for this rule are made by its own checker, not by the explainer below.
        consonantChecker_.Check(text, consonants_, choice.suggest);
        results_.consonants = &consonants_;
    }
    if (choice.explain || choice.suggest) {
        explainer_.JoinCompounds(choice.joinedCompounds);
        // The local flag, not choice.minor, so that the rule run by default is explained too.
        if (minor) {
            explainer_.Explain(text, minor_, minorExplained_, choice.context);
            results_.minorExplained = &minorExplained_;
        }
        if (choice.major) {
            // By now major_ also holds the front-suffix breaches added above.
            explainer_.Explain(text, major_, majorExplained_, choice.context);
            results_.majorExplained = &majorExplained_;
        }
        // Corrections only for a fault, and only when asked for.
        if (!choice.suggest || Overall(results_) != Verdict::Breaks)
            minorExplained_.corrections.count = majorExplained_.corrections.count = 0;
    }
    return results_;
}

void WriteInformation(bool minor, bool major, ReportLines& lines, bool consonants) {
    if (minor)
        for (std::string_view line : RuleInformationText) lines.Append(line);
    if (minor && major) lines.Append({});
    if (major)
        for (std::string_view line : MajorRuleInformationText) lines.Append(line);
    // Consonants alone get no empty line before them.
    if (consonants && (minor || major)) lines.Append({});
    if (consonants)
        for (std::string_view line : ConsonantRuleInformationText) lines.Append(line);
}

}  // namespace uyum
