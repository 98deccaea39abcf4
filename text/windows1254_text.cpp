#include "windows1254_text.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <unicode/ubrk.h>
#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace uyum::text {
namespace {

UConverter* Open(const std::string& name, bool stopOnInvalid) {
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &error);
    if (U_FAILURE(error) || converter == nullptr)
        throw std::invalid_argument("unknown encoding: " + name);
    if (stopOnInvalid) {
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
        ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    }
    return converter;
}

// Everything below U+0300 is one character on its own: combining marks, the
// only things that join a letter into a larger character or change it under
// NFC, start there. CR is the exception, as CR LF is one character.
bool IsSimple(char32_t c) { return c < 0x300 && c != u'\r'; }

// Converts from the converter's encoding into text, growing text as needed.
bool Decode(UConverter* converter, std::string_view input, bool flush, std::u16string& text) {
    text.resize(input.size() + 16);
    const char* source = input.data();
    const char* const sourceEnd = input.data() + input.size();
    std::size_t written = 0;
    for (;;) {
        UErrorCode error = U_ZERO_ERROR;
        char16_t* target = text.data() + written;
        ucnv_toUnicode(converter, &target, text.data() + text.size(), &source, sourceEnd, nullptr, flush, &error);
        written = static_cast<std::size_t>(target - text.data());
        if (error == U_BUFFER_OVERFLOW_ERROR) {
            text.resize(text.size() * 2);
            continue;
        }
        text.resize(written);
        return U_SUCCESS(error);
    }
}

}  // namespace

void TextConverter::CloseConverter::operator()(UConverter* c) const { ucnv_close(c); }
void TextConverter::CloseBreakIterator::operator()(UBreakIterator* b) const { ubrk_close(b); }

TextConverter::TextConverter(std::string_view inputEncoding) {
    const std::string name(inputEncoding);
    input_.reset(Open(name, true));
    validator_.reset(Open(name, true));
    output_.reset(Open("windows-1254", true));
    UErrorCode error = U_ZERO_ERROR;
    clusters_.reset(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &error));
    if (U_FAILURE(error)) throw std::runtime_error(std::string("ICU break iterator: ") + u_errorName(error));
    inputIsUtf8_ = ucnv_getType(input_.get()) == UCNV_UTF8;

    // Tables taken from ICU once, so the common case costs one lookup per character.
    for (char16_t c = 0; c < lowTable_.size(); ++c) {
        char byte;
        ucnv_reset(output_.get());
        error = U_ZERO_ERROR;
        const int32_t n = ucnv_fromUChars(output_.get(), &byte, 1, &c, 1, &error);
        lowTable_[c] = U_SUCCESS(error) && n == 1 ? byte : kUnmappable;
    }
    const Converter decoder(Open("windows-1254", false));
    for (unsigned b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        error = U_ZERO_ERROR;
        char16_t unit = u'\uFFFD';
        ucnv_reset(decoder.get());
        ucnv_toUChars(decoder.get(), &unit, 1, &byte, 1, &error);
        decode16_[b] = unit;
        int32_t length = 0;
        error = U_ZERO_ERROR;
        u_strToUTF8(decode8_[b].data() + 1, 3, &length, &unit, 1, &error);
        decode8_[b][0] = static_cast<char>(length);
    }
}

TextConverter::~TextConverter() = default;

bool TextConverter::ToCheckBytes(std::string_view input, std::string& out, bool isPrefix) {
    out.clear();
    if (inputIsUtf8_) {
        const auto* s = reinterpret_cast<const uint8_t*>(input.data());
        const auto n = static_cast<int32_t>(input.size());
        bool simple = true;
        int32_t end = n;
        out.resize(std::min(input.size(), kMaxCharacters));
        std::size_t kept = 0;
        for (int32_t i = 0; i < n;) {
            if (s[i] < 0x80 && s[i] != '\r') {  // ASCII is itself in Windows-1254
                if (simple && kept < out.size()) out[kept++] = static_cast<char>(s[i]);
                ++i;
                continue;
            }
            const int32_t start = i;
            UChar32 c;
            U8_NEXT(s, i, n, c);
            if (c < 0) {
                if (isPrefix && i == n) {
                    end = start;  // cut inside the last character
                    break;
                }
                out.clear();
                return false;
            }
            if (!IsSimple(static_cast<char32_t>(c))) simple = false;
            if (simple && kept < out.size()) out[kept++] = lowTable_[static_cast<std::size_t>(c)];
        }
        out.resize(kept);
        if (simple) return true;
        out.clear();
        UErrorCode error = U_ZERO_ERROR;
        int32_t length = 0;
        utf16_.resize(static_cast<std::size_t>(end));
        u_strFromUTF8(utf16_.data(), end, &length, input.data(), end, &error);
        if (U_FAILURE(error)) return false;
        utf16_.resize(static_cast<std::size_t>(length));
    } else {
        ucnv_resetToUnicode(input_.get());
        if (!Decode(input_.get(), input, !isPrefix, utf16_)) return false;
    }
    FromUtf16(utf16_, out);
    return true;
}

void TextConverter::AppendInputAsUtf8(std::string_view input, std::string& out, bool isPrefix) {
    if (inputIsUtf8_ && !isPrefix) {
        out.append(input);
        return;
    }
    ucnv_resetToUnicode(input_.get());
    if (!Decode(input_.get(), input, !isPrefix, utf16_)) return;
    const std::size_t at = out.size();
    out.resize(at + utf16_.size() * 3);
    int32_t length = 0;
    UErrorCode error = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data() + at, static_cast<int32_t>(out.size() - at), &length, utf16_.data(),
                       static_cast<int32_t>(utf16_.size()), 0xFFFD, nullptr, &error);
    out.resize(at + (U_SUCCESS(error) ? static_cast<std::size_t>(length) : 0));
}

bool TextConverter::InputIsAsciiCompatible() const {
    if (inputIsUtf8_) return true;
    if (ucnv_getMinCharSize(input_.get()) != 1) return false;
    // Some single-byte code pages (EBCDIC) move the ASCII letters elsewhere.
    UErrorCode error = U_ZERO_ERROR;
    char16_t text[2];
    const char bytes[] = "\na";
    ucnv_resetToUnicode(input_.get());
    const int32_t n = ucnv_toUChars(input_.get(), text, 2, bytes, 2, &error);
    return U_SUCCESS(error) && n == 2 && text[0] == u'\n' && text[1] == u'a';
}

void TextConverter::ToCheckBytes(std::u16string_view input, std::string& out) {
    out.clear();
    FromUtf16(input, out);
}

void TextConverter::FromUtf16(std::u16string_view text, std::string& out) {
    bool simple = true;
    for (char16_t unit : text) {
        if (!IsSimple(unit)) {
            simple = false;
            break;
        }
    }
    if (simple) {
        for (std::size_t i = 0; i < text.size() && out.size() < kMaxCharacters; ++i) out.push_back(lowTable_[text[i]]);
        return;
    }

    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&error);
    const auto length = static_cast<int32_t>(text.size());
    std::u16string_view normal = text;
    if (unorm2_quickCheck(nfc, text.data(), length, &error) != UNORM_YES) {
        normalised_.resize(text.size() + 16);
        for (;;) {
            error = U_ZERO_ERROR;
            const int32_t n = unorm2_normalize(nfc, text.data(), length, normalised_.data(),
                                               static_cast<int32_t>(normalised_.size()), &error);
            if (error == U_BUFFER_OVERFLOW_ERROR) {
                normalised_.resize(static_cast<std::size_t>(n));
                continue;
            }
            normalised_.resize(U_SUCCESS(error) ? static_cast<std::size_t>(n) : 0);
            break;
        }
        normal = normalised_;
    }

    error = U_ZERO_ERROR;
    ubrk_setText(clusters_.get(), normal.data(), static_cast<int32_t>(normal.size()), &error);
    int32_t start = ubrk_first(clusters_.get());
    for (int32_t end = ubrk_next(clusters_.get()); end != UBRK_DONE && out.size() < kMaxCharacters;
         start = end, end = ubrk_next(clusters_.get())) {
        out.push_back(EncodeCluster(normal.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))));
    }
    // Let go of the text, which may not outlive this call.
    ubrk_setText(clusters_.get(), nullptr, 0, &error);
}

char TextConverter::EncodeCluster(std::u16string_view cluster) {
    UChar32 c;
    std::size_t i = 0;
    U16_NEXT(cluster.data(), i, cluster.size(), c);
    if (i != cluster.size() || U_IS_SURROGATE(c)) return kUnmappable;  // several code points, or a lone surrogate
    if (c < static_cast<UChar32>(lowTable_.size())) return lowTable_[static_cast<std::size_t>(c)];
    char bytes[4];
    UErrorCode error = U_ZERO_ERROR;
    ucnv_reset(output_.get());
    const int32_t n = ucnv_fromUChars(output_.get(), bytes, sizeof bytes, cluster.data(),
                                      static_cast<int32_t>(cluster.size()), &error);
    return U_SUCCESS(error) && n == 1 ? bytes[0] : kUnmappable;
}

void TextConverter::AppendUtf8(std::string_view windows1254, std::string& out) const {
    for (char byte : windows1254) {
        const auto& utf8 = decode8_[static_cast<unsigned char>(byte)];
        out.append(utf8.data() + 1, static_cast<std::size_t>(utf8[0]));
    }
}

std::u16string TextConverter::ToUtf16(std::string_view windows1254) const {
    std::u16string text;
    text.reserve(windows1254.size());
    for (char byte : windows1254) text.push_back(decode16_[static_cast<unsigned char>(byte)]);
    return text;
}

void TextConverter::BeginValidation() { ucnv_resetToUnicode(validator_.get()); }

bool TextConverter::FeedValidation(std::string_view piece, bool last) {
    char16_t scratch[1024];
    const char* source = piece.data();
    const char* const sourceEnd = piece.data() + piece.size();
    for (;;) {
        UErrorCode error = U_ZERO_ERROR;
        char16_t* target = scratch;
        ucnv_toUnicode(validator_.get(), &target, scratch + std::size(scratch), &source, sourceEnd, nullptr, last, &error);
        if (error == U_BUFFER_OVERFLOW_ERROR) continue;
        return U_SUCCESS(error);
    }
}

}  // namespace uyum::text
