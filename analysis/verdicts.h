// The outcome of the rules checked on one text: the verdict of each rule and
// of both, and the reports, with the reason after each explained breach.
#pragma once

#include <string>
#include <string_view>

#include "consonants.h"
#include "explain.h"
#include "harmony.h"

namespace uyum {

// The report of a check with the reason after each explained rule line, and
// the exception verdict when every breach is explained.
void WriteExplainedReport(const CheckResult& result, const Explained& explained, ReportLines& lines);

// One text as each rule found it; a rule not checked is null, and so are
// the explanations when none were asked for.
struct RuleResults {
    const CheckResult* minor = nullptr;
    const CheckResult* major = nullptr;
    const Explained* minorExplained = nullptr;
    const Explained* majorExplained = nullptr;
    const ConsonantResult* consonants = nullptr;  // the consonant rules at the joints
};

// The report's line of corrections ("   Önerilen yazım: evler, avlar."),
// when there are any.
bool SuggestionLine(const Corrections& corrections, std::string& line);

// The breach of the pair j, j + 1 of the vowels of check, rule 1 to 5, in
// the short form of a list of faults: " (büyük ünlü uyumu: e'den sonra a
// gelmez)", the vowels in lower case. False when check has no such pair.
bool ShortBreachLine(std::string_view check, int rule, int j, std::string& line);

// The breach of a consonant rule, 6 to 8, between the letters at places j
// and k of check, in the same short form: " (ünsüz benzeşmesi: p ile d yan
// yana gelmez)". False when check has no such letters.
bool ShortConsonantLine(std::string_view check, int rule, int j, int k, std::string& line);

// The corrections of the text: those of the first rule that has any, the
// consonant rules' first.
const Corrections& CorrectionsOf(const RuleResults& results);

Verdict VerdictOf(const CheckResult& result, const Explained* explained);
// Breaks when a rule checked has a breach that is not explained; an
// exception when every breach of every rule is.
Verdict Overall(const RuleResults& results);
// UYAR, AYKIRI, TEK, YOK or ISTISNA.
std::string_view VerdictName(Verdict outcome);

// The reports of one text: the minor report, or the major one, or both, the
// second after a blank line, unless the text has too few vowels for either,
// which its one line has said; then the consonant rules' after a blank line.
void WriteReports(const RuleResults& results, ReportLines& lines);

}  // namespace uyum
