/*
 * Turns the outcome of the vowel and consonant checks on one text into report lines, short fault
 * lines and a single verdict. The minor and major checks each pair a result with an optional set
 * of explanations; VerdictOf weighs the two together, and both the full report and Overall rest on
 * it, so the printed verdict and the summary agree. WriteReports chooses which reports appear and
 * in what order, appending to the caller's ReportLines. The functions keep no state between calls.
 */
#include "verdicts.h"

#include <array>
#include <string>

#include "letters.h"
#include "texts.h"

namespace uyum {

void WriteExplainedReport(const CheckResult& result, const Explained& explained, ReportLines& lines) {
    if (!result.Broken()) {
        WriteReport(result, lines);
        return;
    }
    std::array<char, report::MaxRuleLineLength> buffer;
    std::string line;
    for (std::size_t i = 0; i < result.breachCount; ++i) {
        lines.Append(FormatRuleLine(result.breaches[i].rule, result.breaches[i].j, buffer));
        // Explanations run parallel to breaches: entry i accounts for breach i, so both must keep
        // the same order.
        const Explanation& e = explained.of[i];
        if (e.reason == Reason::None && !e.unknown && !e.frontSuffixes) continue;
        // The correction of a text of one word is that word's, which the line may name.
        const std::string_view best = explained.corrections.Best();
        // Joined corrections with a space in them cover several words, so an empty view is passed
        // rather than a phrase that would not fit this one word.
        report::ExplanationLine(e, line, best.find(' ') == std::string_view::npos ? best : std::string_view());
        lines.Append(line);
    }
    const Verdict verdict = VerdictOf(result, &explained);
    // A correction is offered for a real fault alone; an excused or unrecognised word gets none.
    // The call overwrites line, which is free again after the loop.
    if (verdict == Verdict::Breaks && SuggestionLine(explained.corrections, line)) lines.Append(line);
    lines.Append(report::Separator);
    const bool minor = result.harmony == Harmony::Minor;
    if (verdict == Verdict::Exception) lines.Append(minor ? report::ExceptionVerdict : report::MajorExceptionVerdict);
    else if (verdict == Verdict::Unknown) lines.Append(minor ? report::UnknownVerdict : report::MajorUnknownVerdict);
    else lines.Append(minor ? report::ViolationVerdict : report::MajorViolationVerdict);
}

bool SuggestionLine(const Corrections& corrections, std::string& line) {
    if (corrections.count == 0) return false;
    line = report::SuggestionLineStart;
    line += corrections.Joined(", ");
    line += report::SuggestionLineEnd;
    return true;
}

// Here j counts vowels from 1, not characters: in "evlar" with j = 1, e is place 1 and a is place
// 2, so rule 5 gives "e'den sonra a gelmez".
bool ShortBreachLine(std::string_view check, int rule, int j, std::string& line) {
    if (rule < 1 || rule > 5 || j < 1) return false;
    char vowels[2];
    int place = 0;
    for (const char c : check) {
        if (!IsBackVowel(c) && !IsFrontVowel(c)) continue;
        ++place;
        if (place == j || place == j + 1) vowels[place - j] = static_cast<char>(TurkishLowerTable[static_cast<unsigned char>(c)]);
        if (place == j + 1) break;
    }
    // With fewer than j + 1 vowels, the array is not fully set, so this return must come before it
    // is read.
    if (place != j + 1) return false;
    // Rule 5 between two back vowels: back suffixes after a root whose suffixes take front ones.
    if (rule == 5 && IsBackVowel(vowels[0]) && IsBackVowel(vowels[1])) {
        line = brief::FrontSuffixes;
        return true;
    }
    line = rule <= 3 ? brief::MinorName : brief::MajorName;
    line += vowels[0];
    line += IsBackVowel(vowels[0]) ? brief::AfterBack : brief::AfterFront;
    line += vowels[1];
    line += brief::End;
    return true;
}

bool ShortConsonantLine(std::string_view check, int rule, int j, int k, std::string& line) {
    if (rule < 6 || rule > 8 || j < 1 || k <= j || static_cast<std::size_t>(k) > check.size()) return false;
    // Places count from 1. The cast to unsigned char keeps Windows-1254 letters above 127 from
    // becoming negative indexes where char is signed.
    const auto lower = [&](int place) { return static_cast<char>(TurkishLowerTable[static_cast<unsigned char>(check[place - 1])]); };
    line = brief::ConsonantNames[rule - 6];
    line += lower(j);
    line += brief::ConsonantJoiner;
    line += lower(k);
    line += brief::ConsonantEnd;
    return true;
}

const Corrections& CorrectionsOf(const RuleResults& r) {
    // Static, because the function returns a reference that must outlive the call.
    static const Corrections none;
    if (r.consonants && r.consonants->corrections.count > 0) return r.consonants->corrections;
    for (const Explained* explained : {r.minorExplained, r.majorExplained})
        if (explained && explained->corrections.count > 0) return explained->corrections;
    return none;
}

Verdict VerdictOf(const CheckResult& result, const Explained* explained) {
    if (!result.Broken() || !explained) return result.verdict;
    // All is asked first, so a fully explained text is an exception even if OnlyUnknown would also
    // hold.
    if (explained->All(result)) return Verdict::Exception;
    if (explained->OnlyUnknown(result)) return Verdict::Unknown;
    return Verdict::Breaks;
}

Verdict Overall(const RuleResults& r) {
    const bool vowels = r.minor || r.major;
    if (!vowels) return r.consonants ? r.consonants->verdict : Verdict::NoVowel;
    const Verdict first = r.minor ? VerdictOf(*r.minor, r.minorExplained) : VerdictOf(*r.major, r.majorExplained);
    // With one harmony checked, second repeats first, so the comparisons below need no null tests.
    const Verdict second = r.minor && r.major ? VerdictOf(*r.major, r.majorExplained) : first;
    if (r.consonants && r.consonants->Broken()) return Verdict::Breaks;
    // The worse of the two: Breaks, then Unknown, then Exception.
    if (first == Verdict::Breaks || second == Verdict::Breaks) return Verdict::Breaks;
    if (first == Verdict::Unknown || second == Verdict::Unknown) return Verdict::Unknown;
    if (first == Verdict::Exception || second == Verdict::Exception) return Verdict::Exception;
    return first;
}

// The enumerators' values index VerdictNames, so the two orders must change together.
std::string_view VerdictName(Verdict outcome) { return VerdictNames[static_cast<std::size_t>(outcome)]; }

namespace {
void WriteOne(const CheckResult& result, const Explained* explained, ReportLines& lines) {
    if (explained) WriteExplainedReport(result, *explained, lines);
    else WriteReport(result, lines);
}
}  // namespace

void WriteReports(const RuleResults& r, ReportLines& lines) {
    if (r.minor) WriteOne(*r.minor, r.minorExplained, lines);
    else if (r.major) WriteOne(*r.major, r.majorExplained, lines);
    if (r.minor && r.major && r.major->vowelCount >= 2) {
        lines.Append(report::Separator);
        WriteOne(*r.major, r.majorExplained, lines);
    }
    if (r.consonants) {
        if (r.minor || r.major) lines.Append(report::Separator);
        WriteConsonantReport(*r.consonants, lines);
    }
}

}  // namespace uyum
