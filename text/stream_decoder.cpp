#include "stream_decoder.h"

#include <stdexcept>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace uyum::text {
namespace {

// A lone trail surrogate, which no valid decoding gives, marks the place of
// an invalid or unmappable sequence in the UTF-16 that ICU writes.
constexpr char16_t Marked = 0xDFFF;

void MarkInvalid(const void*, UConverterToUnicodeArgs* args, const char*, int32_t, UConverterCallbackReason reason,
                 UErrorCode* error) {
    if (reason > UCNV_IRREGULAR) return;  // reset, close, clone: nothing to write
    *error = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &Marked, 1, 0, error);
}

// Whether ASCII letters, digits and LF are themselves in this encoding.
bool AsciiIsItself(UConverter* converter) {
    if (ucnv_getMinCharSize(converter) != 1) return false;
    UErrorCode error = U_ZERO_ERROR;
    char16_t text[3];
    const char bytes[] = "\na0";
    ucnv_resetToUnicode(converter);
    const int32_t n = ucnv_toUChars(converter, text, 3, bytes, 3, &error);
    ucnv_resetToUnicode(converter);
    return U_SUCCESS(error) && n == 3 && text[0] == u'\n' && text[1] == u'a' && text[2] == u'0';
}

}  // namespace

StreamDecoder::StreamDecoder(std::string_view encoding) {
    UErrorCode error = U_ZERO_ERROR;
    const std::string name(encoding);
    converter_.reset(ucnv_open(name.c_str(), &error));
    if (U_FAILURE(error) || !converter_) throw std::invalid_argument("unknown encoding: " + name);
    ucnv_setToUCallBack(converter_.get(), MarkInvalid, nullptr, nullptr, nullptr, &error);
    utf8_ = ucnv_getType(converter_.get()) == UCNV_UTF8;
    keepsAscii_ = utf8_ || AsciiIsItself(converter_.get());
}

StreamDecoder::~StreamDecoder() = default;

void StreamDecoder::Decode(std::string_view piece, bool last, std::string& utf8) {
    const char* source = piece.data();
    const char* const sourceEnd = source + piece.size();
    units_.resize(piece.size() + 8);
    for (;;) {
        UErrorCode error = U_ZERO_ERROR;
        char16_t* target = units_.data();
        ucnv_toUnicode(converter_.get(), &target, units_.data() + units_.size(), &source, sourceEnd, nullptr, last,
                       &error);
        const std::size_t count = static_cast<std::size_t>(target - units_.data());
        // Written in place, at most 3 bytes a unit (a pair gives 4 for 2),
        // and one more for a lead surrogate left from the piece before.
        const std::size_t at = utf8.size();
        utf8.resize(at + 3 * count + 1);
        char* out = utf8.data() + at;
        for (std::size_t i = 0; i < count; ++i) {
            char16_t unit = units_[i];
            if (unit < 0x80 && !pendingLead_) {
                *out++ = static_cast<char>(unit);
                continue;
            }
            UChar32 c = unit;
            if (pendingLead_) {
                const char16_t lead = pendingLead_;
                pendingLead_ = 0;
                if (U16_IS_TRAIL(unit) && unit != Marked) {
                    c = U16_GET_SUPPLEMENTARY(lead, unit);
                } else {
                    *out++ = InvalidMark;  // a lead surrogate alone
                }
            }
            if (c == unit && U16_IS_SURROGATE(unit)) {
                if (U16_IS_LEAD(unit)) {
                    pendingLead_ = unit;
                    continue;
                }
                *out++ = InvalidMark;  // a trail alone, or the mark itself
                continue;
            }
            std::size_t length = 0;
            U8_APPEND_UNSAFE(out, length, c);
            out += length;
        }
        utf8.resize(static_cast<std::size_t>(out - utf8.data()));
        if (error == U_BUFFER_OVERFLOW_ERROR) continue;
        if (U_FAILURE(error)) utf8.push_back(InvalidMark);
        break;
    }
    if (last && pendingLead_) {
        utf8.push_back(InvalidMark);
        pendingLead_ = 0;
    }
    if (last) ucnv_resetToUnicode(converter_.get());
}

}  // namespace uyum::text
