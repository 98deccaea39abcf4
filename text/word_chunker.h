// Running text that arrives in pieces, cut into chunks between words, so
// that a line of any length is checked without ever being held whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "words.h"

namespace uyum::text {

class WordChunker {
public:
    // Gets each chunk of UTF-8, which ends between two words (or, for a word
    // longer than a chunk, holds its start), and the column of its first code
    // point; false stops the line: nothing more of it is handed on.
    using OnChunk = std::function<bool(std::string_view chunk, std::uint64_t column)>;

    static constexpr std::size_t DefaultSize = 64 * 1024;

    explicit WordChunker(OnChunk onChunk, std::size_t size = DefaultSize);

    void BeginLine();
    // The next piece of the line, in order; a piece may end inside a character.
    void Feed(std::string_view piece);
    // The rest of the line, whatever it holds.
    void EndLine();

private:
    void Drain(bool lineEnds);
    void Hand(std::size_t length);
    void Drop(std::size_t length);

    OnChunk onChunk_;
    std::size_t size_;
    WordFinder finder_;
    std::vector<Word> words_;
    std::string pending_;      // arrived, not yet handed on
    std::uint64_t column_ = 0;  // code points before pending_
    // A word is being skipped past its first bytes; the line was stopped.
    bool skippingWord_ = false, stopped_ = false;
};

// Whether a chunk of s may end before place p: no word and no character
// spans the cut.
bool CutsBetweenWords(std::string_view s, std::size_t p);

// The longest prefix of UTF-8 text that ends between two whole characters.
std::size_t WholeCharacters(std::string_view s);

}  // namespace uyum::text
