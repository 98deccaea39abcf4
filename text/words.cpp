#include "words.h"

#include "syllables.h"

#include <stdexcept>
#include <string>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

namespace uyum::text {
namespace {

enum Class : unsigned char { Other, Letter, Joiner, Apostrophe, Slow };

// Letters; marks and format characters (soft hyphen, joiners), which belong
// to the letter before them; the apostrophes that may stand inside a word.
Class Classify(UChar32 c) {
    const auto mask = U_GET_GC_MASK(c);
    if (mask & U_GC_L_MASK) return Letter;
    if (mask & (U_GC_M_MASK | U_GC_CF_MASK)) return Joiner;
    if (c == u'\'' || c == 0x2019) return Apostrophe;
    return Other;
}

// Appends the words of s[from, to), whose first code point has the given
// column: runs of letters with the joiners inside them, which an apostrophe
// between two letters does not end. False, part-way, when classOf gives
// Slow for a code point.
template <typename ClassOf>
bool ScanWords(const uint8_t* s, int32_t from, int32_t to, std::uint64_t column, ClassOf classOf,
               std::vector<Word>& words) {
    int32_t wordStart = -1, wordEnd = 0;
    std::uint64_t wordColumn = 0;
    bool apostrophe = false;  // the word ends in one, kept only if a letter follows
    const auto end = [&] {
        words.push_back({static_cast<std::size_t>(wordStart), static_cast<std::size_t>(wordEnd - wordStart), wordColumn});
        wordStart = -1;
        apostrophe = false;
    };
    for (int32_t i = from; i < to; ++column) {
        if (wordStart >= 0 && !apostrophe) {
            // Within a word, its letters below U+0240 need none of the steps below.
            const int32_t begun = i;
            std::uint64_t letters = 0;
            for (; i < to; ++letters) {
                const unsigned b = s[i];
                if (b < 0x80) {
                    if (classOf(static_cast<UChar32>(b)) != Letter) break;
                    ++i;
                } else if (b >= 0xC2 && b < 0xC9 && i + 1 < to && (s[i + 1] & 0xC0) == 0x80) {
                    if (classOf(static_cast<UChar32>(((b & 0x1F) << 6) | (s[i + 1] & 0x3F))) != Letter) break;
                    i += 2;
                } else {
                    break;
                }
            }
            if (i > begun) {
                column += letters;
                wordEnd = i;
                if (i == to) break;
            }
        } else if (wordStart < 0) {
            // Between words, ASCII that neither starts one nor joins it.
            const int32_t begun = i;
            while (i < to && s[i] < 0x80 && classOf(static_cast<UChar32>(s[i])) == Other) ++i;
            column += static_cast<std::uint64_t>(i - begun);
            if (i == to) break;
        }
        const int32_t at = i;
        UChar32 c = s[i];
        if (c < 0x80) ++i;
        else U8_NEXT(s, i, to, c);
        const Class k = classOf(c);
        if (k == Slow) return false;
        if (wordStart >= 0) {
            if (k == Letter || (k == Joiner && !apostrophe)) {
                wordEnd = i;
                apostrophe = false;
                continue;
            }
            if (k == Apostrophe && !apostrophe) {
                apostrophe = true;
                continue;
            }
            end();
        }
        if (k == Letter) wordStart = at, wordEnd = i, wordColumn = column;
    }
    if (wordStart >= 0) end();
    return true;
}

}  // namespace

WordFinder::WordFinder() {
    UErrorCode error = U_ZERO_ERROR;
    // The root locale: Turkish has no word rules of its own.
    words_.reset(ubrk_open(UBRK_WORD, "", nullptr, 0, &error));
    if (U_FAILURE(error)) throw std::runtime_error(std::string("ICU word break iterator: ") + u_errorName(error));
    for (UChar32 c = 0; c < static_cast<UChar32>(latin_.size()); ++c) latin_[static_cast<std::size_t>(c)] = Classify(c);
}

WordFinder::~WordFinder() = default;

bool WordFinder::FindLatin(std::string_view line, std::vector<Word>& words) const {
    const auto classOf = [this](UChar32 c) -> Class {
        if (c < static_cast<UChar32>(latin_.size())) return static_cast<Class>(latin_[static_cast<std::size_t>(c)]);
        if (c == 0x2019) return Apostrophe;
        // Dashes, quotation marks, the ellipsis: word boundaries on both sides.
        if (c == 0x2013 || c == 0x2014 || c == 0x201C || c == 0x201D || c == 0x2026) return Other;
        return Slow;
    };
    return ScanWords(reinterpret_cast<const uint8_t*>(line.data()), 0, static_cast<int32_t>(line.size()), 1, classOf,
                     words);
}

void WordFinder::Find(std::string_view line, std::vector<Word>& words) {
    words.clear();
    if (FindLatin(line, words)) return;
    FindWithIterator(line, words);
}

void WordFinder::FindWithIterator(std::string_view line, std::vector<Word>& words) {
    words.clear();
    if (line.empty()) return;
    UErrorCode error = U_ZERO_ERROR;
    text_.reset(utext_openUTF8(text_.release(), line.data(), static_cast<int64_t>(line.size()), &error));
    ubrk_setUText(words_.get(), text_.get(), &error);
    if (U_FAILURE(error)) throw std::runtime_error(std::string("ICU word break iterator: ") + u_errorName(error));

    const auto* s = reinterpret_cast<const uint8_t*>(line.data());
    std::uint64_t column = 1;  // of the code point at byte counted
    int32_t counted = 0;
    int32_t start = ubrk_first(words_.get());
    for (int32_t end = ubrk_next(words_.get()); end != UBRK_DONE; start = end, end = ubrk_next(words_.get())) {
        for (; counted < start; ++counted)
            if (!U8_IS_TRAIL(s[counted])) ++column;
        // Segments are kept by the letters they hold, not by their rule
        // status, which ICU gives as "none" to some that hold letters. A
        // segment may also join letters with digits (a1) or a full stop
        // (e.g); those end a word here.
        ScanWords(s, start, end, column, Classify, words);
    }
    // Let go of the line, which may not outlive this call.
    ubrk_setText(words_.get(), nullptr, 0, &error);
}


CharacterPlaces::CharacterPlaces() {
    UErrorCode error = U_ZERO_ERROR;
    characters_.reset(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &error));
    if (U_FAILURE(error)) throw std::runtime_error(std::string("ICU break iterator: ") + u_errorName(error));
}

CharacterPlaces::~CharacterPlaces() = default;

void CharacterPlaces::Find(std::string_view utf8, std::size_t max, std::vector<Place>& places) {
    places.clear();
    // Below U+0300, and but for CR, every code point is a character of its own.
    bool simple = true;
    for (std::size_t i = 0, n = 0; i < utf8.size() && simple && places.size() < max; ++n) {
        const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
        auto at = static_cast<int32_t>(i);
        UChar32 c;
        U8_NEXT(s, at, static_cast<int32_t>(utf8.size()), c);
        if (c >= 0x300 || c == '\r' || c < 0) simple = false;
        else places.push_back({i, n});
        i = static_cast<std::size_t>(at);
    }
    if (simple) return;
    places.clear();
    UErrorCode error = U_ZERO_ERROR;
    text_.reset(utext_openUTF8(text_.release(), utf8.data(), static_cast<int64_t>(utf8.size()), &error));
    ubrk_setUText(characters_.get(), text_.get(), &error);
    if (U_FAILURE(error)) return;
    std::size_t codePoints = 0, counted = 0;
    for (int32_t at = ubrk_first(characters_.get()); at != UBRK_DONE && places.size() < max;
         at = ubrk_next(characters_.get())) {
        const auto byte = static_cast<std::size_t>(at);
        if (byte >= utf8.size()) break;
        for (; counted < byte; ++counted) codePoints += (static_cast<unsigned char>(utf8[counted]) & 0xC0) != 0x80;
        places.push_back({byte, codePoints});
    }
}

void CharacterPlaces::Syllables(std::string_view utf8, std::string_view check, std::vector<SyllableSpan>& spans) {
    spans.clear();
    const SyllableStarts starts = Syllabify(check);
    Find(utf8, check.size(), places_);
    const auto byteOf = [&](std::uint8_t character) {
        return character < places_.size() ? places_[character].byte : utf8.size();
    };
    for (std::uint8_t i = 0; i < starts.count; ++i)
        spans.push_back({byteOf(starts.at[i]), i + 1 < starts.count ? byteOf(starts.at[i + 1]) : utf8.size(),
                         starts.joined[i]});
}

}  // namespace uyum::text
