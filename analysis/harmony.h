// The vowel harmony checks: from a typed text to its report lines.
// Every text here is Windows-1254, one byte per character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "outcomes.h"
#include "texts.h"

namespace uyum {

// The list of lines a check writes to: the read-out pane in the window, a
// plain list elsewhere. The check only ever appends.
class ReportLines {
public:
    virtual void Append(std::string_view line) = 0;

protected:
    ~ReportLines() = default;
};

class LineList final : public ReportLines {
public:
    std::vector<std::string> lines;

    void Append(std::string_view line) override { lines.emplace_back(line); }
};

// ---- Word intake ----------------------------------------------------------

inline constexpr std::size_t MaxInputLength = 255;

// The whole word the check examines: up to 255 characters, no heap.
struct PreparedWord {
    std::array<char, MaxInputLength> chars;  // places past length are never read
    std::uint8_t length = 0;

    std::string_view View() const { return {chars.data(), length}; }
};

// Replaces, in place, each Turkish-specific letter (ç ğ ş ı İ ö ü and their
// capitals) by its base letter.
void FoldLetters(std::span<char> word);

// The first MaxInputLength characters of the typed text, folded.
PreparedWord PrepareWord(std::string_view typed);

// ---- Vowel pair rules -----------------------------------------------------

// The vowels of a word in order, case kept. Places are 1-based.
struct VowelList {
    std::array<char, MaxInputLength> letters;  // places past count are never read
    std::uint8_t count = 0;

    char At(std::uint8_t place) const { return letters[place - 1]; }
};

VowelList CollectVowels(std::string_view word);

// Rules 1 to 3 are the minor harmony's, 4 and 5 the major harmony's, so that
// one number names a rule wherever a breach is written down.
enum class Rule : std::uint8_t {
    None = 0,
    FlatThenRounded = 1,
    RoundedThenWideRounded = 2,
    RoundedThenNarrowFlat = 3,
    BackThenFront = 4,
    FrontThenBack = 5,
};

// The rule that the neighbouring vowels first, second (folded) break, if any.
Rule BrokenRule(char first, char second);

// Writes the rule line for the pair j, j + 1 into buffer and gives a view of it.
std::string_view FormatRuleLine(Rule rule, std::uint8_t j,
                                std::array<char, report::MaxRuleLineLength>& buffer);

enum class Harmony : std::uint8_t { Minor, Major };

struct Breach {
    Rule rule;
    std::uint8_t j;  // the pair of vowel places j, j + 1
};

// What one check of one text found: the verdict and every breach, in
// ascending j. Every way of writing a check out starts from this.
struct CheckResult {
    Harmony harmony = Harmony::Minor;
    Verdict verdict = Verdict::NoVowel;
    std::uint8_t vowelCount = 0;
    std::uint8_t breachCount = 0;
    std::array<Breach, MaxInputLength - 1> breaches;  // places past breachCount are never read

    std::span<const Breach> Breaches() const { return {breaches.data(), breachCount}; }
    bool Broken() const { return verdict == Verdict::Breaks; }
};

// The minor harmony check of a typed text: prepare, collect, test the pairs.
CheckResult CheckMinor(std::string_view typed);
void CheckMinor(std::string_view typed, CheckResult& result);  // into a result held by the caller

// The major harmony check. It classes the letters as typed, before folding
// erases front and back, over the same first MaxInputLength characters; its
// vowel places are the minor check's.
CheckResult CheckMajor(std::string_view typed);
void CheckMajor(std::string_view typed, CheckResult& result);

// Back vowels a ı o u A I O U; front vowels e i ö ü E İ Ö Ü.
bool IsBackVowel(char typed);
bool IsFrontVowel(char typed);

// The report of a check: one line per breach, then the closing lines.
void WriteReport(const CheckResult& result, ReportLines& lines);

// The whole minor check of one typed text, appended to lines (which the
// caller has emptied). Gives the verdict, for callers that keep count.
Verdict AnalyseWord(std::string_view typed, ReportLines& lines);

}  // namespace uyum
