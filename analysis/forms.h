// The Turkish reading of a word: a root of the lexicon and the suffixes
// after it. Every text is Windows-1254 in Turkish lower case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lexicon.h"

namespace uyum {

inline constexpr lexicon::RootIndex NoRoot = 0xFFFFFFFF;

// The last vowel of lower-cased text, circumflexed ones too, or 0.
char LastVowel(std::string_view lowered);

// The vowel a root's suffixes follow: its last, or the one a surface dropped
// (vakt of vakit takes vakti).
char HarmonyVowel(lexicon::Root root, std::string_view stem);

// A root that a word can be built on: not a name, an abbreviation nor a prefix.
bool IsWordRoot(lexicon::Root root);

// Whether rest reads as the suffixes of root, which stem names.
bool SuffixesOfRoot(lexicon::Root root, std::string_view stem, std::string_view rest);

// Of the roots that a key names, the one that rest reads as the suffixes of:
// no name nor abbreviation; uyum's own words, which give their parts, first.
lexicon::RootIndex RootBefore(std::span<const lexicon::RootIndex> roots, std::string_view stem, std::string_view rest);

struct RootReading {
    lexicon::RootIndex root = NoRoot;
    std::size_t length = 0;  // of the root's surface in the word
    bool Found() const { return root != NoRoot; }
};

// The longest entry that the word begins with, what follows it reading as
// its suffixes; none when the word has no such reading.
RootReading ReadRoot(std::string_view lowered);

// The length of the light verb that text begins with, or 0: it makes a
// compound verb with the noun before it (göz at-, yardım ed-iyor, kayıt ol-).
std::size_t LightVerbAt(std::string_view lowered);

// Whether two consonants, lower case, are a pair: d/t or c/ç, the other
// voice; with marks, g/ğ and s/ş too, a letter and its Turkish mark.
bool ConsonantPair(char a, char b, bool marks);

// Whether the o at place p, lower-cased word w, is that of -yor: ı, i, u or ü, then y, o, r.
bool IsYor(std::string_view w, std::size_t p);

// A known form: the word reads as a root and its suffixes.
inline bool IsKnownForm(std::string_view lowered) { return ReadRoot(lowered).Found(); }

}  // namespace uyum
