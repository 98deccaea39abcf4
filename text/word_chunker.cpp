#include "word_chunker.h"

#include <cstring>

#include "unicode.h"
#include "utf8.h"
#include "windows1254_text.h"

namespace uyum::text {

namespace {

// Every byte but a continuation byte (10xxxxxx) begins a code point;
// eight bytes at a time.
std::size_t CodePoints(std::string_view utf8) {
    std::size_t n = utf8.size(), i = 0;
    for (std::uint64_t eight; i + 8 <= utf8.size(); i += 8) {
        std::memcpy(&eight, utf8.data() + i, 8);
        // A 1 in the low bit of each continuation byte; the product sums them into the top byte.
        const std::uint64_t continuation = (eight & ~(eight << 1) & 0x8080808080808080u) >> 7;
        n -= static_cast<std::size_t>((continuation * 0x0101010101010101u) >> 56);
    }
    for (; i < utf8.size(); ++i) n -= (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;
    return n;
}

bool IsAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

}  // namespace

// The character before is an ASCII separator (a word ends there, unless it
// is an apostrophe), and the one at p begins a character of its own, no
// mark or joiner that would cling to it.
bool CutsBetweenWords(std::string_view s, std::size_t p) {
    const auto before = static_cast<unsigned char>(s[p - 1]);
    if (before >= 0x80 || IsAsciiLetter(before) || before == '\'') return false;
    if (static_cast<unsigned char>(s[p]) < 0x80) return true;
    std::size_t i = p;
    const char32_t c = utf8::Next(s, i);
    if (c == utf8::Invalid) return false;
    const unicode::Properties properties = unicode::Of(c);
    const unicode::Grapheme cluster = properties.grapheme();
    return !properties.clings() && cluster != unicode::Grapheme::Extend && cluster != unicode::Grapheme::ZWJ &&
           cluster != unicode::Grapheme::SpacingMark;
}

std::size_t WholeCharacters(std::string_view s) {
    std::size_t end = s.size();
    for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
        const auto b = static_cast<unsigned char>(s[s.size() - back]);
        if ((b & 0xC0) == 0x80) continue;
        const std::size_t needed = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        if (needed > back) end = s.size() - back;
        break;
    }
    return end;
}

WordChunker::WordChunker(OnChunk onChunk, std::size_t size) : onChunk_(std::move(onChunk)), size_(size ? size : 1) {}

void WordChunker::BeginLine() {
    pending_.clear();
    column_ = 0;
    skippingWord_ = stopped_ = false;
}

void WordChunker::Feed(std::string_view piece) {
    if (stopped_) return;
    pending_.append(piece);
    if (pending_.size() >= size_) Drain(false);
}

void WordChunker::EndLine() { Drain(true); }

void WordChunker::Drop(std::size_t length) {
    column_ += CodePoints(std::string_view(pending_).substr(0, length));
    pending_.erase(0, length);
}

void WordChunker::Hand(std::size_t length) {
    if (!onChunk_(std::string_view(pending_).substr(0, length), column_)) {
        stopped_ = true;
        return;
    }
    Drop(length);
}

void WordChunker::Drain(bool lineEnds) {
    while (!pending_.empty() && !stopped_) {
        if (skippingWord_) {
            // The rest of a word too long for a chunk, which was checked by its start.
            std::size_t p = 1;
            while (p < pending_.size() && !CutsBetweenWords(pending_, p)) ++p;
            if (p == pending_.size() && !lineEnds) {
                Drop(WholeCharacters(pending_));
                return;
            }
            Drop(p);
            skippingWord_ = false;
            continue;
        }
        if (lineEnds) {
            // The rest of the line: no column to count past it.
            if (onChunk_(pending_, column_)) pending_.clear();
            else stopped_ = true;
            return;
        }
        if (pending_.size() < size_) return;
        std::size_t p = pending_.size() - 1;
        while (p > 0 && !CutsBetweenWords(pending_, p)) --p;
        if (p > 0) {
            Hand(p);
            continue;
        }
        // No cut between words in a whole chunk: the words that surely end
        // in it are handed on; a word that reaches its end goes by what the
        // chunk holds of it when it began the chunk, and the rest of it is
        // skipped.
        const std::size_t whole = WholeCharacters(pending_);
        const std::string_view head = std::string_view(pending_).substr(0, whole);
        if (FirstInvalidUtf8(head) != std::string_view::npos) {
            Hand(whole);  // for the receiver to report
            return;
        }
        finder_.Find(head, words_);
        if (words_.empty()) {
            Drop(whole);
            continue;
        }
        const Word last = words_.back();
        if (last.offset + last.length < whole) {
            Hand(last.offset + last.length);
        } else if (last.offset > 0) {
            Hand(last.offset);
        } else {
            Hand(whole);
            skippingWord_ = true;
        }
    }
}

}  // namespace uyum::text
