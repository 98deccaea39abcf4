/*
 * Checks a Windows-1254 text for Turkish vowel harmony and turns the findings into report lines.
 * Tables built at compile time give each byte its vowel class, so a check is one pass that
 * remembers the previous vowel and notes a breach where a neighbouring pair breaks a rule. The
 * minor check works on folded vowels, the major one on the bytes as typed. Both fill a
 * CheckResult, which WriteReport writes out with the breaches before the verdict; AnalyseWord
 * chains the minor check and the report.
 */
#include "harmony.h"

#include <algorithm>
#include <charconv>

#include "vowels.h"

namespace uyum {
namespace {

using uyum::literals::operator""_w1254;

struct FoldingRow {
    char letter;
    char replacement;
};

// The three consonants all become k, since the checks ask only whether a folded letter is a vowel
// and which one. Both cases of a letter share one lower-case replacement.
constexpr std::array<FoldingRow, 12> LetterFoldingTable{{
    {"ç"_w1254[0], 'k'}, {"Ç"_w1254[0], 'k'},
    {"ğ"_w1254[0], 'k'}, {"Ğ"_w1254[0], 'k'},
    {"ş"_w1254[0], 'k'}, {"Ş"_w1254[0], 'k'},
    {"ı"_w1254[0], 'i'}, {"İ"_w1254[0], 'i'},
    {"ö"_w1254[0], 'o'}, {"Ö"_w1254[0], 'o'},
    {"ü"_w1254[0], 'u'}, {"Ü"_w1254[0], 'u'},
}};

constexpr std::array<unsigned char, 256> BuildFoldMap() {
    std::array<unsigned char, 256> map{};
    // Starts from the identity, so a byte without a row folds to itself and ASCII capitals keep
    // their case.
    for (unsigned b = 0; b < 256; ++b) map[b] = static_cast<unsigned char>(b);
    for (const FoldingRow& row : LetterFoldingTable)
        map[static_cast<unsigned char>(row.letter)] = static_cast<unsigned char>(row.replacement);
    return map;
}

// One lookup gives the same result as the twelve rows applied in turn,
// since no replacement is itself a letter of the table.
constexpr std::array<unsigned char, 256> FoldMap = BuildFoldMap();

enum ClassBit : unsigned char {
    Vowel = 1,
    Flat = 2,
    Rounded = 4,
    WideRounded = 8,
    NarrowFlat = 16,
};

constexpr std::array<unsigned char, 256> BuildClasses() {
    std::array<unsigned char, 256> classes{};
    const auto mark = [&](std::string_view set, ClassBit bit) {
        for (char c : set) classes[static_cast<unsigned char>(c)] |= bit;
    };
    mark(vowels::Folded, Vowel);
    mark(vowels::FoldedFlat, Flat);
    mark(vowels::FoldedRounded, Rounded);
    mark(vowels::FoldedWideRounded, WideRounded);
    mark(vowels::FoldedNarrowFlat, NarrowFlat);
    classes[0] = 0;  // NUL belongs to no set
    return classes;
}

constexpr std::array<unsigned char, 256> Classes = BuildClasses();

// The cast keeps the index within 0 to 255: where char is signed, a byte such as 0xF6 would
// otherwise give a negative one.
constexpr bool In(char c, ClassBit bit) { return (Classes[static_cast<unsigned char>(c)] & bit) != 0; }

enum MajorClass : unsigned char { NotVowel = 0, Back = 1, Front = 2 };

constexpr std::array<unsigned char, 256> BuildMajorClasses() {
    std::array<unsigned char, 256> classes{};
    for (char c : vowels::Back) classes[static_cast<unsigned char>(c)] = Back;
    for (char c : vowels::Front) classes[static_cast<unsigned char>(c)] = Front;
    return classes;
}

constexpr std::array<unsigned char, 256> MajorClasses = BuildMajorClasses();

// A letter is a vowel of the major check exactly when its fold is a vowel of
// the minor one, so both number the same letters.
constexpr bool SameVowelPlaces() {
    for (unsigned b = 0; b < 256; ++b)
        if ((MajorClasses[b] != NotVowel) != ((Classes[FoldMap[b]] & Vowel) != 0)) return false;
    return true;
}
static_assert(SameVowelPlaces());

// Expects folded letters. A later test overrides an earlier one, so a pair has at most one rule,
// and a byte in no set yields None.
constexpr Rule PairRule(char first, char second) {
    Rule broken = Rule::None;
    if (In(first, Flat) && In(second, Rounded)) broken = Rule::FlatThenRounded;
    if (In(first, Rounded) && In(second, WideRounded)) broken = Rule::RoundedThenWideRounded;
    if (In(first, Rounded) && In(second, NarrowFlat)) broken = Rule::RoundedThenNarrowFlat;
    return broken;
}

// The minor check in one pass over the typed letters: each byte's folded
// vowel (a, e, i, o, u, in either case, as 1 to 10), 0 for no vowel, and
// the rule that each pair of them breaks, both from the tables above.
constexpr std::string_view FoldedVowelOrder = vowels::Folded;
constexpr std::array<std::uint8_t, 256> BuildMinorVowels() {
    std::array<std::uint8_t, 256> index{};
    for (unsigned b = 1; b < 256; ++b) {
        const std::size_t at = FoldedVowelOrder.find(static_cast<char>(FoldMap[b]));
        if (at != std::string_view::npos) index[b] = static_cast<std::uint8_t>(at + 1);
    }
    return index;
}
constexpr std::array<std::uint8_t, 256> MinorVowels = BuildMinorVowels();

constexpr std::size_t FoldedVowelCount = FoldedVowelOrder.size() + 1;
// Row and column 0 stay Rule::None from the value initialisation. CheckMinor relies on that for
// the first vowel, which has no predecessor, and for letters that are no vowel.
constexpr std::array<std::array<Rule, FoldedVowelCount>, FoldedVowelCount> BuildPairRules() {
    std::array<std::array<Rule, FoldedVowelCount>, FoldedVowelCount> rules{};
    for (std::size_t a = 1; a < FoldedVowelCount; ++a)
        for (std::size_t b = 1; b < FoldedVowelCount; ++b)
            rules[a][b] = PairRule(FoldedVowelOrder[a - 1], FoldedVowelOrder[b - 1]);
    return rules;
}
constexpr auto PairRules = BuildPairRules();

Verdict VerdictOfCounts(std::uint8_t vowelCount, std::uint8_t violationCount) {
    if (vowelCount == 0) return Verdict::NoVowel;
    if (vowelCount == 1) return Verdict::OneVowel;
    return violationCount > 0 ? Verdict::Breaks : Verdict::Obeys;
}

void AppendClosingLines(Verdict verdict, ReportLines& lines) {
    switch (verdict) {
        case Verdict::NoVowel: lines.Append(report::NoVowelLine); return;
        case Verdict::OneVowel: lines.Append(report::OneVowelLine); return;
        case Verdict::Obeys:
        case Verdict::Breaks:
        case Verdict::Exception:  // a check alone never gives these
        case Verdict::Unknown:
            lines.Append(report::Separator);
            lines.Append(verdict == Verdict::Breaks ? report::ViolationVerdict : report::AgreementVerdict);
            return;
    }
}

}  // namespace

void FoldLetters(std::span<char> word) {
    for (char& c : word) c = static_cast<char>(FoldMap[static_cast<unsigned char>(c)]);
}

PreparedWord PrepareWord(std::string_view typed) {
    PreparedWord word;
    // The cut at 255 also keeps the length within its std::uint8_t.
    const std::string_view kept = typed.substr(0, std::min(typed.size(), MaxInputLength));
    std::copy(kept.begin(), kept.end(), word.chars.begin());
    word.length = static_cast<std::uint8_t>(kept.size());
    FoldLetters(std::span<char>(word.chars.data(), word.length));
    return word;
}

// Expects a folded word: an unfolded ö or ı is in none of the folded sets and would be passed
// over.
VowelList CollectVowels(std::string_view word) {
    VowelList vowels;
    for (char c : word.substr(0, MaxInputLength)) {
        if (In(c, Vowel)) vowels.letters[vowels.count++] = c;
    }
    return vowels;
}

Rule BrokenRule(char first, char second) { return PairRule(first, second); }

// The view points into buffer, so it holds only until the buffer is written again or destroyed.
// The copies in put do not test for the end, so MaxRuleLineLength must cover the longest opening,
// joiner and ending plus two numbers of up to three digits, as j = 254 gives 254 and 255.
std::string_view FormatRuleLine(Rule rule, std::uint8_t j,
                                std::array<char, report::MaxRuleLineLength>& buffer) {
    char* out = buffer.data();
    char* const end = buffer.data() + buffer.size();
    const auto put = [&](std::string_view piece) { out = std::copy(piece.begin(), piece.end(), out); };
    put(report::RuleOpening(static_cast<std::uint8_t>(rule)));
    out = std::to_chars(out, end, unsigned{j}).ptr;
    put(report::PositionJoiner);
    out = std::to_chars(out, end, unsigned{j} + 1).ptr;
    put(report::RuleLineEnding);
    return {buffer.data(), static_cast<std::size_t>(out - buffer.data())};
}


CheckResult CheckMinor(std::string_view typed) {
    CheckResult result;
    CheckMinor(typed, result);
    return result;
}

// The same as preparing the word, collecting its vowels and testing each
// pair with BrokenRule, in one pass: a corpus runs it for every word.
void CheckMinor(std::string_view typed, CheckResult& result) {
    result.harmony = Harmony::Minor;
    // Without a branch on the letters, which no predictor guesses: a pair
    // with a letter that is no vowel has no rule, and a breach is written
    // at every letter and kept only when it is one.
    std::uint8_t count = 0, previous = 0, breaches = 0;
    // The write at every letter stays inside the 254 places: before the letter at index i (from 1
    // up) at most i - 1 breaches are kept, so the last of 255 letters writes at 253 or lower.
    for (char c : typed.substr(0, MaxInputLength)) {
        const std::uint8_t vowel = MinorVowels[static_cast<unsigned char>(c)];
        const Rule rule = PairRules[previous][vowel];
        // Counted before the breach is written, so the pair's first place is count - 1: a breach
        // found at the third vowel gets j = 2. Before the first vowel that value wraps to 255, but
        // the rule is None then and the entry is not kept.
        count += vowel != 0;
        result.breaches[breaches] = {rule, static_cast<std::uint8_t>(count - 1)};
        breaches += rule != Rule::None;
        // A consonant leaves previous alone, so vowels are paired across the letters between them.
        previous = vowel ? vowel : previous;
    }
    result.breachCount = breaches;
    result.vowelCount = count;
    result.verdict = VerdictOfCounts(result.vowelCount, result.breachCount);
}

bool IsBackVowel(char typed) { return MajorClasses[static_cast<unsigned char>(typed)] == Back; }
bool IsFrontVowel(char typed) { return MajorClasses[static_cast<unsigned char>(typed)] == Front; }

CheckResult CheckMajor(std::string_view typed) {
    CheckResult result;
    CheckMajor(typed, result);
    return result;
}

// Each vowel is compared with the one just before it, not with the first, so back, front, front,
// back gives breaches at j = 1 and j = 3. For kitap, i then a gives two vowels and one
// FrontThenBack breach at j = 1.
void CheckMajor(std::string_view typed, CheckResult& result) {
    result.harmony = Harmony::Major;
    // Cleared here because the loop adds to the result's own counts, and the caller may pass in a
    // result used before.
    result.vowelCount = 0;
    result.breachCount = 0;
    unsigned char previous = NotVowel;
    for (char c : typed.substr(0, MaxInputLength)) {
        const unsigned char current = MajorClasses[static_cast<unsigned char>(c)];
        if (current == NotVowel) continue;
        ++result.vowelCount;
        if (previous != NotVowel && current != previous) {
            const Rule rule = previous == Back ? Rule::BackThenFront : Rule::FrontThenBack;
            result.breaches[result.breachCount++] = {rule, static_cast<std::uint8_t>(result.vowelCount - 1)};
        }
        previous = current;
    }
    result.verdict = VerdictOfCounts(result.vowelCount, result.breachCount);
}

void WriteReport(const CheckResult& result, ReportLines& lines) {
    std::array<char, report::MaxRuleLineLength> buffer;
    // One buffer serves all the breaches, so an Append that keeps the line must copy it, as
    // LineList does, before the next breach overwrites it.
    for (const Breach& breach : result.Breaches()) lines.Append(FormatRuleLine(breach.rule, breach.j, buffer));
    // Only a major check with at least two vowels has closing words of its own; the lines for no
    // vowel and one vowel are shared by both harmonies.
    if (result.harmony == Harmony::Minor || (result.verdict != Verdict::Obeys && result.verdict != Verdict::Breaks)) {
        AppendClosingLines(result.verdict, lines);
        return;
    }
    lines.Append(report::Separator);
    lines.Append(result.Broken() ? report::MajorViolationVerdict : report::MajorAgreementVerdict);
}

Verdict AnalyseWord(std::string_view typed, ReportLines& lines) {
    const CheckResult result = CheckMinor(typed);
    WriteReport(result, lines);
    return result.verdict;
}

}  // namespace uyum
