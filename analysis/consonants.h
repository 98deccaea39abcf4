// The consonant rules at the joints of a root and its suffixes: ünsüz
// benzeşmesi (kitapta), yumuşaması (kitabı) and türemesi (hakkı). They read
// the word's analysis, so only a suffix's first letter, or the root's last
// before a suffix, can break them. Windows-1254, as the rest of the core.
#pragma once

#include <array>
#include <functional>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "harmony.h"
#include "outcomes.h"
#include "suggest.h"

namespace uyum {

namespace morphology {
struct Analysis;
}

// The numbers of the consonant rules, after the vowel rules' 1 to 5.
inline constexpr std::uint8_t AssimilationRule = 6;  // ünsüz benzeşmesi
inline constexpr std::uint8_t SofteningRule = 7;     // ünsüz yumuşaması
inline constexpr std::uint8_t DoublingRule = 8;      // ünsüz türemesi

struct ConsonantBreach {
    std::uint8_t rule;    // 6, 7 or 8
    std::uint8_t place;   // the first of the two letters, 1-based in the text
    std::uint8_t secondPlace;  // the second: the next, or past a name's apostrophe
    char first, second;   // the two letters as typed, in lower case
};

// What the consonant check found in one text: Obeys or Breaks, each broken
// joint in order, and the text with every faulty word in the form that the
// grammar builds for its root and suffixes.
struct ConsonantResult {
    Verdict verdict = Verdict::Obeys;
    std::vector<ConsonantBreach> breaches;
    // The text with every faulty word corrected, when asked for: none when nothing breaks.
    Corrections corrections;

    std::span<const ConsonantBreach> Breaches() const { return breaches; }
    bool Broken() const { return verdict == Verdict::Breaks; }
};

// The consonant check of texts, remembering each word it judged: running
// text repeats its words, and the analysis is the slow part. The memory is
// dropped whole when it grows past its limit.
class ConsonantChecker {
public:
    // corrections: fill result.corrections too.
    void Check(std::string_view typed, ConsonantResult& result, bool corrections = false);

    static constexpr std::size_t MostRemembered = 1 << 16;

    // One word's finding; places 0-based in the word.
    struct WordFinding {
        std::vector<ConsonantBreach> breaches;
        std::string correction;
    };
    // The finding of one word as typed (no spaces), not remembered.
    static WordFinding CheckWord(std::string_view word);

private:
    // Looked up by the word's bytes, with no string made for it.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
    };
    std::unordered_map<std::string, WordFinding, Hash, std::equal_to<>> remembered_;
};

// The rule a reading breaks at its root's joint (lowered: the word), 0 for
// none: a root that marks softening or doubling, as the lexicon writes it,
// before a vowel (kitap + ı, hak + ı). Such a reading is a fault this check
// explains, not a word the grammar builds.
std::uint8_t RootJointFault(const morphology::Analysis& reading, std::string_view lowered);

// The report: one line per broken joint, the suggestion line when there
// is one, then a verdict line for each rule broken, or the one
// line of a text that keeps them.
void WriteConsonantReport(const ConsonantResult& result, ReportLines& lines);

// The line of one broken joint.
std::string FormatConsonantLine(const ConsonantBreach& breach);

}  // namespace uyum
