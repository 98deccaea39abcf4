// The vowel sets of every check and of the lexicon, defined once. Windows-1254.
#pragma once

#include <string_view>

#include "windows1254_literal.h"

namespace uyum::vowels {

using uyum::literals::operator""_w1254;

// As typed, for the major check: back and front, both cases.
inline constexpr std::string_view Back = "aıouAIOU"_w1254;
inline constexpr std::string_view Front = "eiöüEİÖÜ"_w1254;

// Of folded letters (ı and İ to i, ö to o, ü to u), for the minor check.
inline constexpr std::string_view Folded = "aeiouAEIOU";
inline constexpr std::string_view FoldedFlat = "aeiIAE";
inline constexpr std::string_view FoldedRounded = "oOuU";
inline constexpr std::string_view FoldedWideRounded = "oO";
inline constexpr std::string_view FoldedNarrowFlat = "iI";

// In Turkish lower case, as the lexicon writes its words: the circumflexed
// vowels, which no check counts, stand beside their bases.
inline constexpr std::string_view Circumflexed = "âîû"_w1254;
inline constexpr std::string_view CircumflexedCapitals = "ÂÎÛ"_w1254;
inline constexpr std::string_view Lower = "aeıioöuüâîû"_w1254;
inline constexpr std::string_view LowerBack = "aıouâû"_w1254;
inline constexpr std::string_view LowerRounded = "oöuüû"_w1254;
inline constexpr std::string_view LowerNarrow = "ıiuüîû"_w1254;

}  // namespace uyum::vowels
