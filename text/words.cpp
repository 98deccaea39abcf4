#include "words.h"

#include <stdexcept>
#include <string>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

namespace uyum::text {
namespace {

bool IsLetter(UChar32 c) { return (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0; }

// Marks and format characters (soft hyphen, joiners) belong to the letter before them.
bool JoinsLetter(UChar32 c) { return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_CF_MASK)) != 0; }

bool IsApostrophe(UChar32 c) { return c == u'\'' || c == 0x2019; }

}  // namespace

void WordFinder::CloseBreakIterator::operator()(UBreakIterator* b) const { ubrk_close(b); }
void WordFinder::CloseText::operator()(UText* t) const { utext_close(t); }

WordFinder::WordFinder() {
    UErrorCode error = U_ZERO_ERROR;
    // The root locale: Turkish has no word rules of its own.
    words_.reset(ubrk_open(UBRK_WORD, "", nullptr, 0, &error));
    if (U_FAILURE(error)) throw std::runtime_error(std::string("ICU word break iterator: ") + u_errorName(error));
    for (UChar32 c = 0; c < static_cast<UChar32>(latin_.size()); ++c)
        latin_[static_cast<std::size_t>(c)] = IsLetter(c)      ? kLetter
                                              : JoinsLetter(c) ? kJoiner
                                              : IsApostrophe(c) ? kApostrophe
                                                                : kOther;
}

WordFinder::~WordFinder() = default;

WordFinder::Class WordFinder::ClassOf(UChar32 c) const {
    if (c < static_cast<UChar32>(latin_.size())) return latin_[static_cast<std::size_t>(c)];
    if (c == 0x2019) return kApostrophe;
    // Dashes, quotation marks, the ellipsis: word boundaries on both sides.
    if (c == 0x2013 || c == 0x2014 || c == 0x201C || c == 0x201D || c == 0x2026) return kOther;
    return kSlow;
}

bool WordFinder::FindLatin(std::string_view line, std::vector<Word>& words) const {
    const auto* s = reinterpret_cast<const uint8_t*>(line.data());
    const auto n = static_cast<int32_t>(line.size());
    std::uint64_t column = 0;
    int32_t wordStart = -1, wordEnd = 0;
    std::uint64_t wordColumn = 0;
    bool apostrophe = false;  // the word ends in one, kept only if a letter follows
    for (int32_t i = 0; i < n;) {
        const int32_t at = i;
        UChar32 c = s[i];
        if (c < 0x80) ++i;
        else U8_NEXT(s, i, n, c);
        ++column;
        const Class k = ClassOf(c);
        if (k == kSlow) return false;
        if (wordStart < 0) {
            if (k == kLetter) wordStart = at, wordEnd = i, wordColumn = column;
            continue;
        }
        if (k == kLetter || (k == kJoiner && !apostrophe)) {
            wordEnd = i;
            apostrophe = false;
            continue;
        }
        if (k == kApostrophe && !apostrophe) {
            apostrophe = true;
            continue;
        }
        words.push_back({static_cast<std::size_t>(wordStart), static_cast<std::size_t>(wordEnd - wordStart), wordColumn});
        wordStart = -1;
        apostrophe = false;
        if (k == kLetter) wordStart = at, wordEnd = i, wordColumn = column;
    }
    if (wordStart >= 0)
        words.push_back({static_cast<std::size_t>(wordStart), static_cast<std::size_t>(wordEnd - wordStart), wordColumn});
    return true;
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
    const auto columnAt = [&](int32_t offset) {
        for (; counted < offset; ++counted)
            if (!U8_IS_TRAIL(s[counted])) ++column;
        return column;
    };

    int32_t start = ubrk_first(words_.get());
    for (int32_t end = ubrk_next(words_.get()); end != UBRK_DONE; start = end, end = ubrk_next(words_.get())) {
        // Segments are kept by the letters they hold, not by their rule
        // status, which ICU gives as "none" to some that hold letters. A
        // segment may also join letters with digits (a1) or a full stop
        // (e.g); those end a word here.
        int32_t wordStart = -1, wordEnd = 0;
        for (int32_t i = start; i < end;) {
            const int32_t at = i;
            UChar32 c;
            U8_NEXT(s, i, end, c);
            if (wordStart < 0) {
                if (IsLetter(c)) wordStart = at, wordEnd = i;
                continue;
            }
            if (JoinsLetter(c)) {
                wordEnd = i;
                continue;
            }
            if (IsApostrophe(c) && i < end) {
                int32_t next = i;
                UChar32 after;
                U8_NEXT(s, next, end, after);
                if (IsLetter(after)) {
                    wordEnd = next;
                    i = next;
                    continue;
                }
            }
            words.push_back({static_cast<std::size_t>(wordStart), static_cast<std::size_t>(wordEnd - wordStart), columnAt(wordStart)});
            wordStart = -1;
        }
        if (wordStart >= 0)
            words.push_back({static_cast<std::size_t>(wordStart), static_cast<std::size_t>(wordEnd - wordStart), columnAt(wordStart)});
    }
    // Let go of the line, which may not outlive this call.
    ubrk_setText(words_.get(), nullptr, 0, &error);
}

}  // namespace uyum::text
