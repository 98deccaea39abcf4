// Words of running text, found as UAX #29 segments them: on the text
// layer's tables where they tell, else by a word segmenter.
#pragma once

#include <cstddef>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>


namespace uyum::text {

struct Word {
    std::size_t offset = 0;  // in bytes of the line
    std::size_t length = 0;  // in bytes
    std::uint64_t column = 1;  // 1-based, in code points of the line
};

// Where UAX #29 ends the segments of a line of valid UTF-8: the byte offset
// of each end, in order, the last being the line's size. ICU's break
// iterator in the native build, the browser's Intl.Segmenter in the page.
class WordSegmenter {
public:
    virtual ~WordSegmenter() = default;
    virtual void Ends(std::string_view utf8Line, std::vector<std::size_t>& ends) = 0;
};

// The build's own segmenter: the native text layer and the page each define it.
std::unique_ptr<WordSegmenter> MakeWordSegmenter();

// Opens its segmenter when a line first needs it, and keeps it, so one
// instance serves any number of lines. Not for use from two threads at once.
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

    // The same, when the tables alone tell the words of the line, which is
    // then valid UTF-8 too; false, part-way, when they do not, or the line is
    // not valid: a line known to be valid then goes to FindWithSegmenter.
    bool FindOnTables(std::string_view line, std::vector<Word>& words) const;

    // The same, with the check's bytes of each word, for a line of the
    // common kind: ASCII and letters below U+0300 that the code page holds,
    // each one lookup. Word i's bytes are checks[ends[i - 1], ends[i]). False,
    // part-way, for any other line: a line that holds anything else, or is
    // not valid UTF-8.
    bool FindSimple(std::string_view line, std::vector<Word>& words, std::string& checks,
                    std::vector<std::uint32_t>& ends) const;

    // The same through the segmenter alone, never the tables.
    void FindWithSegmenter(std::string_view utf8Line, std::vector<Word>& words);

private:

    // Where the tables say so, UAX #29 never breaks inside a run of letters
    // and never joins a letter to anything a word here keeps, so such lines
    // need no segmenter. Below U+0250, a copy of them, for speed.
    std::array<unsigned char, 0x250> latin_{};
    // Below U+0300: what FindSimple asks of a character, then the check's
    // byte; None where it gives up.
    static constexpr std::uint16_t StartsWord = 0x100, InWord = 0x200, Apostrophe = 0x400, None = 0xFFFF;
    std::array<std::uint16_t, 0x300> simple_{};
    std::unique_ptr<WordSegmenter> segmenter_;
    std::vector<std::size_t> ends_;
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
    std::vector<Place> places_;  // for Syllables
};

// Whether c is a capital of the Latin letters Turkish text is written in
// (A-Z, ÇĞİÖŞÜ, ÂÎÛ).
inline bool IsCapital(char32_t c) {
    return (c >= 'A' && c <= 'Z') || c == 0xC7 || c == 0x11E || c == 0x130 || c == 0xD6 || c == 0x15E ||
           c == 0xDC || c == 0xC2 || c == 0xCE || c == 0xDB;
}

// Whether the text between two words, UTF-8, ends a sentence: it holds . ! ?
// … or :. A word after one, or first on its line or in its piece, begins a
// sentence; one with a capital inside a sentence is likely a name.
bool EndsSentence(std::string_view between);

// Whether the text between the word of text that ends at previousEnd and the
// one at offset ends a sentence (EndsSentence), but for an initial's period:
// after a word of one capital letter, a . alone ends nothing (W.Z. Venema,
// J. R. R. Tolkien).
bool EndsSentenceBetween(std::string_view text, std::size_t previousEnd, std::size_t offset);

// Whether the word of text at offset, length bytes long, lies in an e-mail
// address or a web address (gorkem@kde.org, http://ornek.com): the run of
// characters around it, up to a space, a quote or a bracket and at most 256
// bytes each side, holds an @ between two letters or digits, or ://, or
// begins with www. The value given to an option (preset=ÖNA, [=SÇNKLR]), a
// word right after an =, is code as such an address is; so is a long
// option's (--notime), a word joined to another by _ (allow_utime), and a
// manual page's name before its section (utime(2)).
bool InAddress(std::string_view text, std::size_t offset, std::size_t length);

// Where a web address begins at text[at], after no ASCII letter or digit
// (http://, https://, ftp://, mailto: or www.): its end, the first space, <,
// >, ) or ] after it; at itself where none begins.
std::size_t WebAddressEnd(std::string_view text, std::size_t at);

// Puts a space for each byte of every web address of text (WebAddressEnd),
// or, not byteForByte, for each character, so that columns counted in
// characters stay: its words are code, not prose. Whether there was one.
bool MaskWebAddresses(std::string& text, bool byteForByte = true);

// Whether text may hold a web address: cheap, so that most lines need no copy.
inline bool MayHoldWebAddress(std::string_view text) {
    return text.find(':') != std::string_view::npos || text.find("www.") != std::string_view::npos;
}

// Whether the word of text at offset begins a sentence, the word before it
// ending at previousEnd (0: it is the first).
inline bool BeginsSentence(std::string_view text, std::size_t previousEnd, std::size_t offset) {
    return previousEnd == 0 || EndsSentenceBetween(text, previousEnd, offset);
}

}  // namespace uyum::text
