// Input in any encoding ICU knows, turned into UTF-8 piece by piece as it
// is read, so that lines can be split and words found in UTF-8 alone.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "icu_handles.h"

namespace uyum::text {

// Stands in the UTF-8 output for each sequence that is not valid in the
// input encoding: no UTF-8 text holds this byte, so the line that holds it
// is reported as not valid where lines are checked.
inline constexpr char InvalidMark = '\xFF';

class StreamDecoder {
public:
    // Throws std::invalid_argument when ICU does not know the encoding.
    explicit StreamDecoder(std::string_view encoding);
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;

    // Appends the UTF-8 of the next piece of input to utf8. A character may
    // be split between pieces; with last, one left incomplete is invalid.
    void Decode(std::string_view piece, bool last, std::string& utf8);

    // UTF-8 itself, which needs no decoding.
    bool IsUtf8() const { return utf8_; }
    // Whether ASCII text is the same bytes in this encoding, so that a NUL
    // byte means binary data rather than a character (it does in UTF-16).
    bool KeepsAscii() const { return keepsAscii_; }

private:
    ConverterHandle converter_;
    std::u16string units_;
    char16_t pendingLead_ = 0;  // a lead surrogate whose trail is in the next piece
    bool utf8_ = false;
    bool keepsAscii_ = false;
};

}  // namespace uyum::text
