// Words of running text, found by ICU's word segmentation (UAX #29).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct UBreakIterator;
struct UText;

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

private:
    struct CloseBreakIterator { void operator()(UBreakIterator* b) const; };
    struct CloseText { void operator()(UText* t) const; };
    std::unique_ptr<UBreakIterator, CloseBreakIterator> words_;
    std::unique_ptr<UText, CloseText> text_;
};

}  // namespace uyum::text
