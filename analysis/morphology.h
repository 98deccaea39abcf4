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

// Whether a suffix is a case, a possessive or a person ending; a stem has
// none (Sekme, Yazdır, Kitaplar), and only a stem is a label before an
// apostrophe (Kitaplar'a, not ham-a'ma).
bool Inflects(const Morpheme& morpheme);
bool IsStem(const Analysis& analysis);

// The reading a reader would choose, which a learner is shown: the likeliest
// by the counts of text, then by the order of reading kinds (ranking.h);
// false when the word has none.
bool BestAnalysis(std::string_view word, Analysis& best);

// The parts of a word as written: defter, -ler, -im, -de; and joined,
// defter + -ler + -im + -de.
std::vector<std::string> Parts(std::string_view word, const Analysis& analysis);
std::string PartsText(std::string_view word, const Analysis& analysis);

}  // namespace uyum::morphology
