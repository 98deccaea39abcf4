// A word in syllables, as Turkish spelling divides it: each syllable holds
// one vowel, and of the consonants between two vowels the last begins the
// next syllable (a-ra-ba, ar-ka, Türk-çe). Consonants before the first vowel
// stay with it (tren, prog-ram), those after the last with that. Every
// letter that is not a vowel, and an apostrophe, counts as a consonant; the
// circumflexed vowels, which the checks skip, are vowels here. A space or a
// mark of punctuation ends a word (EndsWord): the next syllable begins after
// it, as a new word. Windows-1254.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "harmony.h"

namespace uyum {

struct SyllableStarts {
    std::array<std::uint8_t, MaxInputLength> at;  // places past count are never read
    // Whether syllable i goes on the word of syllable i - 1, so that a hyphen
    // joins them, rather than beginning a word of its own.
    std::array<bool, MaxInputLength> joined;
    std::uint8_t count = 0;
};

// Where each syllable of the first MaxInputLength characters begins; the
// first begins at 0. A text with no vowel is one syllable; an empty one has none.
SyllableStarts Syllabify(std::string_view typed);

}  // namespace uyum
