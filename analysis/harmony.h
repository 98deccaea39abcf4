// The minor vowel harmony check: from a typed text to its report lines.
// Every text here is Windows-1254, one byte per character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "windows1254_literal.h"

namespace uyum {

using namespace uyum::literals;

// The list of lines a check writes to: the read-out pane in the window, a
// plain list elsewhere. The check itself only appends.
class ReportLines {
public:
    virtual void Clear() = 0;
    virtual void Append(std::string_view line) = 0;
    // Index 0 puts the line first; the lines already there follow in order.
    virtual void Insert(std::size_t index, std::string_view line) = 0;

protected:
    ~ReportLines() = default;
};

class LineList final : public ReportLines {
public:
    std::vector<std::string> lines;

    void Clear() override { lines.clear(); }
    void Append(std::string_view line) override { lines.emplace_back(line); }
    void Insert(std::size_t index, std::string_view line) override {
        lines.emplace(lines.begin() + static_cast<std::ptrdiff_t>(index), line);
    }
};

// ---- Word intake ----------------------------------------------------------

inline constexpr std::size_t MaxInputLength = 255;

struct FoldingRow {
    char letter;
    char replacement;
};

inline constexpr std::array<FoldingRow, 12> LetterFoldingTable{{
    {"ç"_w1254[0], 'k'}, {"Ç"_w1254[0], 'k'},
    {"ğ"_w1254[0], 'k'}, {"Ğ"_w1254[0], 'k'},
    {"ş"_w1254[0], 'k'}, {"Ş"_w1254[0], 'k'},
    {"ı"_w1254[0], 'i'}, {"İ"_w1254[0], 'i'},
    {"ö"_w1254[0], 'o'}, {"Ö"_w1254[0], 'o'},
    {"ü"_w1254[0], 'u'}, {"Ü"_w1254[0], 'u'},
}};

// The whole word the check examines: up to 255 characters, no heap.
struct PreparedWord {
    std::array<char, MaxInputLength> chars;  // places past length are never read
    std::uint8_t length = 0;

    std::string_view View() const { return {chars.data(), length}; }
};

// Replaces, in place, every letter of LetterFoldingTable by its replacement.
void FoldLetters(std::span<char> word);

// The first MaxInputLength characters of the typed text, folded.
PreparedWord PrepareWord(std::string_view typed);

// ---- Vowel pair rules -----------------------------------------------------

inline constexpr std::string_view VowelLetters = "aeiouAEIOU";
inline constexpr std::string_view FlatVowels = "aeiIAE";
inline constexpr std::string_view RoundedVowels = "oOuU";
inline constexpr std::string_view WideRoundedVowels = "oO";
inline constexpr std::string_view NarrowFlatVowels = "iI";

namespace report {
inline constexpr std::array<std::string_view, 3> RuleOpenings{
    "   Düz ünlüden sonra, yuvarlak ünlü gelemez. "_w1254,
    "   Yuvarlak ünlüden sonra, yuvarlak geniş ünlü gelemez. "_w1254,
    "   Yuvarlak ünlüden sonra, düz dar ünlü gelemez. "_w1254,
};
inline constexpr std::string_view PositionJoiner = ". ve "_w1254;
inline constexpr std::string_view RuleLineEnding = ". ünlülere dikkat ediniz."_w1254;
inline constexpr std::string_view OneVowelLine =
    "   Tek heceli kelimelerde ünlü uyumu aranmaz. Bir uyumdan söz edilebilmesi için en az iki ünlü gerekir."_w1254;
inline constexpr std::string_view NoVowelLine = "    Yazdığınız kelimede ünlü harf bulunmamaktadır."_w1254;
inline constexpr std::string_view Separator = " "_w1254;
inline constexpr std::string_view ViolationVerdict =
    "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR."_w1254;
inline constexpr std::string_view AgreementVerdict = "   BU KELİME KÜÇÜK ÜNLÜ UYUMUNA UYAR."_w1254;

static_assert(RuleOpenings[0].size() == 45 && RuleOpenings[1].size() == 56 && RuleOpenings[2].size() == 49);
static_assert(PositionJoiner.size() == 5 && RuleLineEnding.size() == 25);
static_assert(OneVowelLine.size() == 103 && NoVowelLine.size() == 50 && Separator.size() == 1);
static_assert(ViolationVerdict.size() == 72 && AgreementVerdict.size() == 37);

// The major harmony's rules 4 and 5 and its verdicts.
inline constexpr std::array<std::string_view, 2> MajorRuleOpenings{
    "   Kalın ünlüden sonra, ince ünlü gelemez. "_w1254,
    "   İnce ünlüden sonra, kalın ünlü gelemez. "_w1254,
};
inline constexpr std::string_view MajorViolationVerdict =
    "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRIDIR."_w1254;
inline constexpr std::string_view MajorAgreementVerdict = "   BU KELİME BÜYÜK ÜNLÜ UYUMUNA UYAR."_w1254;

static_assert(MajorRuleOpenings[0].size() == 43 && MajorRuleOpenings[1].size() == 43);
static_assert(MajorViolationVerdict.size() == 72 && MajorAgreementVerdict.size() == 37);

// The opening of any rule's line, 1 to 5.
constexpr std::string_view RuleOpening(std::uint8_t rule) {
    return rule <= RuleOpenings.size() ? RuleOpenings[rule - 1] : MajorRuleOpenings[rule - 1 - RuleOpenings.size()];
}

// Longest opening, two three-digit positions, joiner and ending.
inline constexpr std::size_t MaxRuleLineLength = 56 + 3 + 5 + 3 + 25;
}  // namespace report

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

// The rule that the neighbouring vowels first, second break, if any.
Rule BrokenRule(char first, char second);

// Calls onBreach(rule, j) for every pair of places j, j + 1 that breaks a
// rule, in ascending j, and gives the number of breaches.
template <typename OnBreach>
std::uint8_t ForEachBreach(const VowelList& vowels, OnBreach&& onBreach) {
    std::uint8_t found = 0;
    for (unsigned j = 1; j < vowels.count; ++j) {
        const Rule rule = BrokenRule(vowels.At(static_cast<std::uint8_t>(j)),
                                     vowels.At(static_cast<std::uint8_t>(j + 1)));
        if (rule != Rule::None) {
            ++found;
            onBreach(rule, static_cast<std::uint8_t>(j));
        }
    }
    return found;
}

// Writes the rule line for the pair j, j + 1 into buffer and gives a view of it.
std::string_view FormatRuleLine(Rule rule, std::uint8_t j,
                                std::array<char, report::MaxRuleLineLength>& buffer);

// Appends one rule line per breach and gives the number of breaches.
std::uint8_t CheckVowelPairs(const VowelList& vowels, ReportLines& lines);

enum class Verdict { NoVowel, OneVowel, Obeys, Breaks };

Verdict VerdictOf(std::uint8_t vowelCount, std::uint8_t violationCount);

// The explanatory line, or the separator and the verdict.
void AppendClosingLines(Verdict verdict, ReportLines& lines);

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
