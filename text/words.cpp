#include "words.h"

#include <algorithm>

#include "syllables.h"

#include "unicode.h"
#include "utf8.h"
#include "windows1254_text.h"

namespace uyum::text {
namespace {

enum Class : unsigned char { Other, Letter, Joiner, Apostrophe, Slow };

// Letters; marks and format characters (soft hyphen, joiners), which belong
// to the letter before them; the apostrophes that may stand inside a word.
Class Classify(char32_t c) {
    switch (unicode::Of(c).kind()) {
        case unicode::Kind::Letter: return Letter;
        case unicode::Kind::Mark:
        case unicode::Kind::Format: return Joiner;
        default: return c == u'\'' || c == 0x2019 ? Apostrophe : Other;
    }
}

// Appends the words of s[from, to), whose first code point has the given
// column: runs of letters with the joiners inside them, which an apostrophe
// between two letters does not end. False, part-way, when classOf gives
// Slow for a code point.
template <typename ClassOf>
bool ScanWords(const unsigned char* s, std::size_t from, std::size_t to, std::uint64_t column, ClassOf classOf,
               std::vector<Word>& words) {
    constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::size_t wordStart = None, wordEnd = 0;
    std::uint64_t wordColumn = 0;
    bool apostrophe = false;  // the word ends in one, kept only if a letter follows
    const auto end = [&] {
        words.push_back({wordStart, wordEnd - wordStart, wordColumn});
        wordStart = None;
        apostrophe = false;
    };
    for (std::size_t i = from; i < to; ++column) {
        if (wordStart != None && !apostrophe) {
            // Within a word, its letters below U+0240 need none of the steps below.
            const std::size_t begun = i;
            std::uint64_t letters = 0;
            for (; i < to; ++letters) {
                const unsigned b = s[i];
                if (b < 0x80) {
                    if (classOf(static_cast<char32_t>(b)) != Letter) break;
                    ++i;
                } else if (b >= 0xC2 && b < 0xC9 && i + 1 < to && (s[i + 1] & 0xC0) == 0x80) {
                    if (classOf(static_cast<char32_t>(((b & 0x1F) << 6) | (s[i + 1] & 0x3F))) != Letter) break;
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
        } else if (wordStart == None) {
            // Between words, ASCII that neither starts one nor joins it.
            const std::size_t begun = i;
            while (i < to && s[i] < 0x80 && classOf(static_cast<char32_t>(s[i])) == Other) ++i;
            column += i - begun;
            if (i == to) break;
        }
        const std::size_t at = i;
        char32_t c = s[i];
        if (c < 0x80) ++i;
        else c = utf8::Next(s, i, to);
        const Class k = classOf(c);
        if (k == Slow) return false;
        if (wordStart != None) {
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
    if (wordStart != None) end();
    return true;
}

}  // namespace

WordFinder::WordFinder() {
    for (char32_t c = 0; c < latin_.size(); ++c)
        latin_[c] = unicode::Of(c).needsSegmenter() ? Slow : Classify(c);
    const LowBytes& low = Low();
    for (char32_t c = 0; c < simple_.size(); ++c) {
        const bool slow = unicode::Of(c).needsSegmenter();
        const Class k = Classify(c);
        const unsigned what = k == Letter ? StartsWord | InWord : k == Joiner ? InWord : k == Class::Apostrophe ? Apostrophe : 0;
        simple_[c] = slow || low.simple[c] < 0 ? None : static_cast<std::uint16_t>(what | low.simple[c]);
    }
    // CR is no simple character only for the LF after it, and a line has none.
    simple_[u'\r'] = '\r';
}

bool WordFinder::FindSimple(std::string_view line, std::vector<Word>& words, std::string& checks,
                            std::vector<std::uint32_t>& ends) const {
    words.clear();
    ends.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t n = line.size();
    // No more bytes than the line has: one a character, at most.
    checks.resize(n);
    char* const out = checks.data();
    std::size_t used = 0;
    // The entry of the character at s[i], with i moved past it; None when
    // it is not of the kind this reads. A column is a code point: the bytes
    // before it less the second bytes of two-byte characters among them.
    std::size_t seconds = 0;
    const auto next = [&](std::size_t& i) -> std::uint16_t {
        const unsigned c = s[i];
        if (c < 0x80) {
            ++i;
            return simple_[c];
        }
        if (c >= 0xC2 && c < 0xCC && i + 1 < n && utf8::IsTrail(s[i + 1])) {
            i += 2;
            ++seconds;
            return simple_[((c & 0x1F) << 6) | (s[i - 1] & 0x3F)];
        }
        return None;
    };
    // As ScanWords: runs of letters with the joiners inside them, which an
    // apostrophe between two letters does not end; and each word's bytes,
    // at most MaxCharacters of them, as the converter gives them. Bytes past
    // those are written and then given up, which costs less than a test a byte.
    for (std::size_t i = 0; i < n;) {
        const std::size_t start = i;
        const std::size_t before = seconds;
        const std::uint16_t entry = next(i);
        if (entry == None) return false;
        if (!(entry & StartsWord)) continue;
        const std::size_t first = used;
        out[used++] = static_cast<char>(entry);
        std::size_t end = i;
        while (i < n) {
            // What is looked at past the word's end is read again after it.
            const std::size_t counted = seconds;
            std::size_t j = i;
            const std::uint16_t e = next(j);
            if (e == None) return false;
            if (e & InWord) {
                out[used++] = static_cast<char>(e);
                i = end = j;
                continue;
            }
            std::size_t after = j;
            // An apostrophe is the word's only when a letter follows it.
            const std::uint16_t then = e & Apostrophe && j < n ? next(after) : 0;
            if (then == None) return false;
            if (!(then & StartsWord)) {
                seconds = counted;
                break;
            }
            out[used++] = static_cast<char>(e);
            out[used++] = static_cast<char>(then);
            i = end = after;
        }
        if (used - first > MaxCharacters) used = first + MaxCharacters;
        // Filled in place: a word built on the stack and copied in stalls
        // on the copy's load, a cost FindSimple pays at every word.
        Word& word = words.emplace_back();
        word.offset = start;
        word.length = end - start;
        word.column = start - before + 1;
        ends.push_back(static_cast<std::uint32_t>(used));
    }
    checks.resize(used);
    return true;
}

WordFinder::~WordFinder() = default;

bool WordFinder::FindOnTables(std::string_view line, std::vector<Word>& words) const {
    words.clear();
    const auto classOf = [this](char32_t c) -> Class {
        if (c < latin_.size()) return static_cast<Class>(latin_[c]);
        return c == utf8::Invalid || unicode::Of(c).needsSegmenter() ? Slow : Classify(c);
    };
    return ScanWords(reinterpret_cast<const unsigned char*>(line.data()), 0, line.size(), 1, classOf, words);
}

void WordFinder::Find(std::string_view line, std::vector<Word>& words) {
    if (!FindOnTables(line, words)) FindWithSegmenter(line, words);
}

void WordFinder::FindWithSegmenter(std::string_view line, std::vector<Word>& words) {
    words.clear();
    if (line.empty()) return;
    if (!segmenter_) segmenter_ = MakeWordSegmenter();
    segmenter_->Ends(line, ends_);
    const auto* s = reinterpret_cast<const unsigned char*>(line.data());
    std::uint64_t column = 1;  // of the code point at byte counted
    std::size_t counted = 0, start = 0;
    for (const std::size_t end : ends_) {
        for (; counted < start; ++counted)
            if (!utf8::IsTrail(s[counted])) ++column;
        // Segments are kept by the letters they hold, not by their rule
        // status, which ICU gives as "none" to some that hold letters. A
        // segment may also join letters with digits (a1) or a full stop
        // (e.g); those end a word here.
        ScanWords(s, start, std::min(end, line.size()), column, Classify, words);
        start = end;
    }
}


CharacterPlaces::CharacterPlaces() = default;
CharacterPlaces::~CharacterPlaces() = default;

void CharacterPlaces::Find(std::string_view utf8Text, std::size_t max, std::vector<Place>& places) {
    places.clear();
    unicode::GraphemeBreaks breaks;
    std::size_t codePoints = 0;
    for (std::size_t i = 0; i < utf8Text.size() && places.size() <= max; ++codePoints) {
        const std::size_t at = i;
        const char32_t c = utf8::Next(utf8Text, i);
        if (breaks.BreakBefore(unicode::Of(c))) places.push_back({at, codePoints});
    }
    if (places.size() > max) places.resize(max);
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

bool InAddress(std::string_view text, std::size_t offset, std::size_t length) {
    // What ends an address in running text: ASCII only, so bytes will do.
    const auto ends = [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || std::string_view("<>()[]{}\"',;|").find(c) != std::string_view::npos;
    };
    // Looked for near the word only, so that a line with no space in it is
    // not read again for each of its words.
    constexpr std::size_t Near = 256;
    if (offset > 0 && offset <= text.size() && (text[offset - 1] == '=' || text[offset - 1] == '_')) return true;
    if (offset >= 2 && offset <= text.size() && text[offset - 1] == '-' && text[offset - 2] == '-') return true;
    if (offset + length < text.size() && text[offset + length] == '_') return true;
    // A manual page's name with its section: utime(2), printf(3).
    if (offset + length + 2 < text.size() && text[offset + length] == '(' && text[offset + length + 1] >= '0' &&
        text[offset + length + 1] <= '9')
        return true;
    std::size_t from = offset, to = offset + length;
    while (from > 0 && offset - from < Near && !ends(text[from - 1])) --from;
    while (to < text.size() && to - offset - length < Near && !ends(text[to])) ++to;
    const std::string_view run = text.substr(from, to - from);
    const auto alnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80;
    };
    for (std::size_t at = run.find('@'); at != std::string_view::npos; at = run.find('@', at + 1))
        if (at > 0 && at + 1 < run.size() && alnum(run[at - 1]) && alnum(run[at + 1])) return true;
    return run.find("://") != std::string_view::npos || run.starts_with("www.");
}

std::size_t WebAddressEnd(std::string_view s, std::size_t at) {
    const auto alnum = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    if (at > 0 && alnum(s[at - 1])) return at;
    for (const std::string_view start : {"http://", "https://", "ftp://", "mailto:", "www."}) {
        if (s.compare(at, start.size(), start) != 0) continue;
        std::size_t end = at;
        while (end < s.size() && std::string_view(" \t\r\f\v<>)]").find(s[end]) == std::string_view::npos) ++end;
        return end;
    }
    return at;
}

bool MaskWebAddresses(std::string& s, bool byteForByte) {
    if (!MayHoldWebAddress(s)) return false;
    // Not byte for byte, s is written anew as it is read, write <= read.
    std::size_t write = 0, read = 0;
    const auto keep = [&](std::size_t to) {
        if (!byteForByte) std::copy(s.begin() + static_cast<std::ptrdiff_t>(read), s.begin() + static_cast<std::ptrdiff_t>(to),
                                    s.begin() + static_cast<std::ptrdiff_t>(write));
        write += to - read;
        read = to;
    };
    bool masked = false;
    for (std::size_t at = s.find_first_of("hfmw"); at != std::string::npos;) {
        const std::size_t end = WebAddressEnd(s, at);
        if (end == at) {
            at = s.find_first_of("hfmw", at + 1);
            continue;
        }
        keep(at);
        for (std::size_t i = at; i < end; ++i)
            if (byteForByte || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) s[write++] = ' ';
        read = end;
        masked = true;
        at = s.find_first_of("hfmw", end);
    }
    keep(s.size());
    s.resize(write);
    return masked;
}

bool EndsSentenceBetween(std::string_view text, std::size_t previousEnd, std::size_t offset) {
    const std::string_view between = text.substr(previousEnd, offset - previousEnd);
    if (!EndsSentence(between)) return false;
    // An initial: a . and spaces only, after one capital letter that stands
    // at the start, after a space or after another initial's . (W.Z.).
    if (between.empty() || between[0] != '.' || between.find_first_not_of(" \t", 1) != std::string_view::npos)
        return true;
    std::size_t start = previousEnd;
    if (start == 0 || !IsCapital(utf8::Previous(text, start))) return true;
    return !(start == 0 || text[start - 1] == ' ' || text[start - 1] == '.' || text[start - 1] == '\t');
}

bool EndsSentence(std::string_view between) {
    for (std::size_t i = 0; i < between.size(); ++i) {
        switch (between[i]) {
            case '.': case '!': case '?': case ':': return true;
            case '\xE2':  // … is E2 80 A6
                if (between.substr(i, 3) == "\xE2\x80\xA6") return true;
                break;
            default: break;
        }
    }
    return false;
}

}  // namespace uyum::text
