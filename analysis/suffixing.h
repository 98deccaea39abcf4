// A word with suffixes: the form that the grammar gives, and the steps that
// chose it, for learners. The grammar of the analysis, run the other way.
// Every text is Windows-1254.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace uyum::suffixing {

enum class Status {
    Built,
    NoWord,         // the word is empty, or no word
    BadNotation,    // the suffixes are not -X-Y..., or one of them is empty
    UnknownSuffix,  // one suffix is no suffix of the grammar
    Refused,        // the grammar lets no such order follow this word
};

// The steps that give a form its letters, as a learner's exercise names
// them. Root and Literal are no rule: a letter of the root, or of a
// suffix, that no rule changes.
enum class Step : std::uint8_t {
    None,
    Exception,     // the lexicon's: saat-ler, kalb-i, rol-ü
    Softening,     // ünsüz yumuşaması: kitab-ı, geleceğ-i
    Doubling,      // ünsüz türemesi: hakk-ı
    Drop,          // ünlü düşmesi: ağz-ım
    Narrowing,     // ünlü daralması: başlı-yor, diyecek
    Buffer,        // kaynaştırma harfi: masa-y-ı
    Assimilation,  // ünsüz benzeşmesi: kitap-ta
    Harmony,       // ünlü uyumu: ev-ler
    Root,
    Literal,
};
inline constexpr std::size_t StepCount = 11;
// The Turkish name of a step: ünlü uyumu, ünsüz benzeşmesi, ...
std::string_view StepName(Step step);

struct Result {
    Status status = Status::NoWord;
    std::string form;
    std::vector<std::string> steps;  // one sentence each, without indentation
    std::string message;             // what is wrong, when nothing was built
    // The root as it stands in the form (kitab), and each suffix as written
    // (-ı): form is their concatenation, with a space before a particle
    // written apart (geliyor mu-yum).
    std::string stem;
    std::vector<std::string> pieces;
    // The step that chose each letter of form, a Step each; the first
    // reason of each step that applied, as a clause of its sentence.
    std::string origins;
    std::vector<std::string> reasons;  // by Step; empty unless asked for
};

// The word with suffixes given in the usual notation, each with its leading
// dash: -lAr-(I)m-DA, or in any of their forms: -ler-im-de. A question
// particle is written apart, after a space, with what follows it:
// -(I)yor mI-(y)Im (geliyor muyum), -DI-m mI (geldim mi). undone builds
// the form as a learner who skipped that step would write it; reasons are
// given only when asked, as a run of words has no use for them.
Result AddSuffixes(std::string_view word, std::string_view suffixes, Step undone = Step::None, bool reasons = false);

// The same on one entry of the lexicon (a lexicon::RootIndex: the root of a
// reading), not on the first that its letters name; no particle.
Result AddSuffixesTo(std::uint32_t root, std::string_view suffixes);

// The form of a reading: the suffixes of the grammar's arcs given (those
// with letters, in order) on one entry of the lexicon.
Result BuildArcs(std::uint32_t root, std::span<const std::uint16_t> arcs);

// The notation of suffixes and its letters, as a message tells it.
inline constexpr std::size_t MaxSuffixes = 12;

}  // namespace uyum::suffixing
