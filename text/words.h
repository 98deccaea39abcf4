// Words of running text, found by ICU's word segmentation (UAX #29).
#pragma once

#include <cstddef>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "icu_handles.h"

namespace uyum::text {

struct Word {
    std::size_t offset = 0;  // in bytes of the line
    std::size_t length = 0;  // in bytes
    std::uint64_t column = 1;  // 1-based, in code points of the line
};

// Holds its ICU iterator open, so one instance serves any number of lines.
// Not for use from two threads at once.
class WordFinder {
public:
    WordFinder();
    ~WordFinder();
    WordFinder(const WordFinder&) = delete;
    WordFinder& operator=(const WordFinder&) = delete;

    // The words of a line of valid UTF-8, in order, into words. A word is a
    // run of letters, with the marks and format characters inside it, that
    // an apostrophe (' or U+2019) between two letters does not end: Ankara'da
    // is one word. Hyphens, digits, spaces and punctuation end a word.
    void Find(std::string_view utf8Line, std::vector<Word>& words);

    // The same through ICU's iterator alone, never the shortcut: for tests.
    void FindWithIterator(std::string_view utf8Line, std::vector<Word>& words);

private:
    bool FindLatin(std::string_view line, std::vector<Word>& words) const;

    // Below U+0250 and a few punctuation marks, UAX #29 never breaks inside
    // a run of letters and never joins a letter to anything a word here
    // keeps, so such lines need no iterator. The classes come from ICU.
    std::array<unsigned char, 0x250> latin_{};
    BreakIteratorHandle words_;
    TextHandle text_;
};

// Where a character as the user sees it (a grapheme cluster) begins in UTF-8
// text: the check gives each such character one byte, so its n-th byte
// stands for the n-th of these.
struct Place {
    std::size_t byte = 0;       // offset in bytes
    std::size_t codePoint = 0;  // index in code points
};

// A syllable of UTF-8 text, as bytes of it; joined: a hyphen joins it to the
// one before, in the same word.
struct SyllableSpan {
    std::size_t from = 0, to = 0;
    bool joined = false;
};

class CharacterPlaces {
public:
    CharacterPlaces();
    ~CharacterPlaces();
    CharacterPlaces(const CharacterPlaces&) = delete;
    CharacterPlaces& operator=(const CharacterPlaces&) = delete;

    // The places of the first max characters of valid UTF-8 text.
    void Find(std::string_view utf8, std::size_t max, std::vector<Place>& places);

    // The syllables of valid UTF-8 text, as the core divides check, its
    // check's bytes; the last holds whatever the check does not read.
    void Syllables(std::string_view utf8, std::string_view check, std::vector<SyllableSpan>& spans);

private:
    BreakIteratorHandle characters_;
    TextHandle text_;
    std::vector<Place> places_;  // for Syllables
};

}  // namespace uyum::text
