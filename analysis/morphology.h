// The reading of a Turkish word: a root of the lexicon and the suffixes that
// the grammar lets follow it, each with its place in the word.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "grammar.h"
#include "suffixing.h"

namespace uyum::morphology {

inline constexpr std::size_t MaxMorphemes = 24;

struct Morpheme {
    std::uint16_t arc;  // a grammar::Arc
    std::uint8_t begin, end;  // its letters in the word
};

struct Analysis {
    lexicon::RootIndex root = 0;  // a lexicon::Root
    std::uint8_t rootEnd = 0;  // the root stands on the letters before it
    std::uint8_t count = 0;
    std::array<Morpheme, MaxMorphemes> morphemes{};

    std::span<const Morpheme> Morphemes() const { return {morphemes.data(), count}; }
};

// The readings of a word (any case; ’ reads as '), into found; gives how
// many, at most found.size(). No two give the same parts.
std::size_t Analyse(std::string_view word, std::span<Analysis> found);

// The reading of a word on a root whose suffixes take front vowels, given
// the back ones its last vowel would give them (saat-lar, rol-u, kalb-ı):
// no reading, but the fault a reader sees; the longest such root, where no
// reading as written has a root as long (halı, sol-da), but a name's or the
// same word's listed again without its mark (hal, kalp), nor a shorter root
// that is not rarer (ora-lı; but hayal-ı, not haya-lı).
bool BackSuffixedFront(std::string_view word, Analysis& reading);
// Whether a reading of the word as written stands against such a fault on
// root, whose surface ends at rootEnd, as BackSuffixedFront weighs them.
bool ReadAgainstFront(std::string_view word, lexicon::RootIndex root, std::size_t rootEnd);

// Whether a suffix is a case, a possessive or a person ending; a stem has
// none (Sekme, Yazdır, Kitaplar), and only a stem is a label before an
// apostrophe (Kitaplar'a, not ham-a'ma).
bool Inflects(const Morpheme& morpheme);
bool IsStem(const Analysis& analysis);

// The reading a reader would choose, which a learner is shown: the likeliest
// by the counts of text, then by the order of reading kinds (ranking.h);
// false when the word has none.
bool BestAnalysis(std::string_view word, Analysis& best);

// The change a reading's root shows before its suffixes, as the builder's
// steps name it: Softening (kitab-ı, gid-iyor), Drop (ağz-ım), Doubling
// (hakk-ı), Narrowing (başl-ıyor, di-yecek), Exception (ban-a, on-u,
// suy-u); Step::None where the word writes the root as the lexicon does.
suffixing::Step RootChange(std::string_view word, const Analysis& analysis);

// The parts of a word: the root as the lexicon writes it, in the word's
// case, and each suffix as written: defter, -ler, -im, -de; kitap, -ı;
// o, -nu (a letter the root takes before its suffix goes with the suffix).
// Joined, defter + -ler + -im + -de; PartsLine adds the change of the
// root by its name: kitap + -ı (ünsüz yumuşaması).
std::vector<std::string> Parts(std::string_view word, const Analysis& analysis);
std::string PartsText(std::string_view word, const Analysis& analysis);
std::string PartsLine(std::string_view word, const Analysis& analysis);

}  // namespace uyum::morphology
