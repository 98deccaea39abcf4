// The one way between Unicode text and the check's Windows-1254 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "harmony.h"

namespace uyum::text {

// What a character that Windows-1254 cannot hold becomes: ASCII SUB, which is
// neither a vowel nor a letter that the check folds.
inline constexpr char Unmappable = '\x1A';

// The most characters the check reads; conversion stops there.
inline constexpr std::size_t MaxCharacters = MaxInputLength;

// The offset of the first byte of utf8 that is not valid UTF-8, or npos.
std::size_t FirstInvalidUtf8(std::string_view utf8);

// Below U+0300, where each code point is a character of its own, its byte:
// low, the code page's or Unmappable; simple, the same where the character
// needs no more than a lookup, else -1. Everything below U+0300 is one
// character on its own: combining marks, the only things that join a letter
// into a larger character or change it under NFC, start there. CR is the
// exception, as CR LF is one character, and so is a letter the code page
// lacks (ā), which may lose its mark.
struct LowBytes {
    std::array<char, 0x300> low{};
    std::array<std::int16_t, 0x300> simple{};
};
const LowBytes& Low();

// Windows-1254 bytes as text, for writing out: one table lookup a byte.
void AppendUtf8(std::string_view windows1254, std::string& out);
std::u16string ToUtf16(std::string_view windows1254);

// The report lines of the core as UTF-8: each a string of its own, or each
// ended by LF in one string.
class Utf8Lines final : public ReportLines {
public:
    explicit Utf8Lines(std::vector<std::string>& lines) : lines_(&lines) {}
    explicit Utf8Lines(std::string& joined) : joined_(&joined) {}
    void Append(std::string_view line) override;

private:
    std::vector<std::string>* lines_ = nullptr;
    std::string* joined_ = nullptr;
};

// Text of another encoding than UTF-8 as UTF-16, for TextConverter.
class InputDecoder {
public:
    virtual ~InputDecoder() = default;
    // The input, to out; flush: it ends here. False when it is not valid.
    virtual bool Decode(std::string_view input, bool flush, std::u16string& out) = 0;
    virtual void BeginValidation() = 0;
    virtual bool FeedValidation(std::string_view piece, bool last) = 0;
};

// One instance serves any number of texts. Not for use from two threads at once.
class TextConverter {
public:
    // For UTF-8 input.
    TextConverter();
    // inputEncoding is any name ICU knows ("UTF-8", "windows-1254", ...).
    // Throws std::invalid_argument when the name is unknown.
    explicit TextConverter(std::string_view inputEncoding);
    ~TextConverter();
    TextConverter(const TextConverter&) = delete;
    TextConverter& operator=(const TextConverter&) = delete;

    // Text in the input encoding to the check's bytes: NFC first, then one
    // byte per character as the user sees it (a grapheme cluster), at most
    // MaxCharacters of them. False, with out empty, when the input is not
    // valid in its encoding. With isPrefix, the input is the start of a longer
    // text and may end inside a character, which is then left out.
    bool ToCheckBytes(std::string_view input, std::string& out, bool isPrefix = false);

    // The same for UTF-8 text, whatever the input encoding.
    bool Utf8ToCheckBytes(std::string_view utf8, std::string& out, bool isPrefix = false);

    // The same, as a view of the converter's own buffer, which the next
    // call reuses: for words checked one at a time.
    bool Utf8ToCheckView(std::string_view utf8, std::string_view& check);

    // One line of input, decoded once: its check bytes, and its text as UTF-8
    // for display (a view of input itself when that is UTF-8, else of a buffer
    // that the next call reuses). False when the line is not valid.
    bool DecodeLine(std::string_view input, bool isPrefix, std::string& check, std::string_view& display);

    // The same with the check's bytes as a view of the converter's own
    // buffer, which the next call reuses.
    bool DecodeLine(std::string_view input, bool isPrefix, std::string_view& check, std::string_view& display);

    // Only the display form, for text that is checked in parts.
    bool DecodeLine(std::string_view input, bool isPrefix, std::string_view& display);

    // The same for UTF-16 text, as a text box holds it. A lone surrogate is
    // one unmappable character.
    void ToCheckBytes(std::u16string_view input, std::string& out);

    // The NFC text of UTF-16 input, as the check reads it, and where in it
    // each of the characters the check gives a byte begins.
    void Characters(std::u16string_view input, std::u16string& nfc, std::vector<std::size_t>& starts);

    // Checks input in pieces, for text too long to hold at once. Begin,
    // then Feed the pieces in order with last true on the final one.
    void BeginValidation();
    bool FeedValidation(std::string_view piece, bool last);

private:
    void FromUtf16(std::u16string_view text, std::string& out);
    void FromCodePoints(std::u32string_view text, std::string& out);
    // text in NFC: itself when it is already, else normal_.
    std::u32string_view Nfc(std::u32string_view text);
    // The UTF-8 conversion: how many bytes of input it kept (all, or all but
    // a character cut at the end of a prefix), or -1 when input is invalid.
    int32_t ConvertUtf8(std::string_view input, std::string_view& check, bool isPrefix);
    char EncodeCluster(std::u32string_view cluster);
    // True, with byte, when text is one code point that the code page holds.
    bool EncodeSingle(std::u32string_view text, char& byte) const;

    std::unique_ptr<InputDecoder> decoder_;  // none for UTF-8
    const LowBytes& low_;
    std::u16string utf16_;
    std::u32string points_, normal_, decomposed_, composed_;
    std::string display_;
    std::array<char, MaxCharacters> simple_{};  // what the common case gives
    std::string converted_;  // what the whole way gives
    std::string carry_;  // the start of a character cut between pieces, in validation
    bool failed_ = false;
};

}  // namespace uyum::text
