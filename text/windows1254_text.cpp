#include "windows1254_text.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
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

namespace {
// Each Windows-1254 byte as UTF-16 and as UTF-8 (length first), taken from ICU once.
struct DecodeTables {
    std::array<char16_t, 256> utf16{};
    std::array<std::array<char, 4>, 256> utf8{};

    DecodeTables() {
        const ConverterHandle decoder(Open("windows-1254", false));
        for (unsigned b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            UErrorCode error = U_ZERO_ERROR;
            char16_t unit = u'\uFFFD';
            ucnv_reset(decoder.get());
            ucnv_toUChars(decoder.get(), &unit, 1, &byte, 1, &error);
            utf16[b] = unit;
            int32_t length = 0;
            error = U_ZERO_ERROR;
            u_strToUTF8(utf8[b].data() + 1, 3, &length, &unit, 1, &error);
            utf8[b][0] = static_cast<char>(length);
        }
    }
};

const DecodeTables& Tables() {
    static const DecodeTables tables;
    return tables;
}
}  // namespace

void AppendUtf8(std::string_view windows1254, std::string& out) {
    const DecodeTables& tables = Tables();
    for (char byte : windows1254) {
        const auto& utf8 = tables.utf8[static_cast<unsigned char>(byte)];
        out.append(utf8.data() + 1, static_cast<std::size_t>(utf8[0]));
    }
}

void Utf8Lines::Append(std::string_view line) {
    if (lines_) {
        AppendUtf8(line, lines_->emplace_back());
        return;
    }
    AppendUtf8(line, *joined_);
    joined_->push_back('\n');
}

std::u16string ToUtf16(std::string_view windows1254) {
    const DecodeTables& tables = Tables();
    std::u16string text;
    text.reserve(windows1254.size());
    for (char byte : windows1254) text.push_back(tables.utf16[static_cast<unsigned char>(byte)]);
    return text;
}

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
        lowTable_[c] = U_SUCCESS(error) && n == 1 ? byte : Unmappable;
    }
    for (char16_t c = 0; c < simpleTable_.size(); ++c)
        simpleTable_[c] = IsSimple(c) ? static_cast<std::int16_t>(static_cast<unsigned char>(lowTable_[c])) : -1;
}

TextConverter::~TextConverter() = default;

// Everything below U+0300 is one character on its own: combining marks, the
// only things that join a letter into a larger character or change it under
// NFC, start there. CR is the exception, as CR LF is one character, and so is
// a letter the code page lacks (ā), which may lose its mark.
bool TextConverter::IsSimple(char32_t c) const {
    return c < 0x300 && c != u'\r' && (lowTable_[c] != Unmappable || c == 0x1A);
}

namespace {
// True when bytes, at the very end of a text, are the valid start of a UTF-8
// sequence that the rest of the text would finish.
bool IsIncompleteUtf8(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > 3) return false;
    const auto lead = static_cast<uint8_t>(bytes[0]);
    if (!U8_IS_LEAD(lead)) return false;
    const std::size_t needed = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (bytes.size() >= needed) return false;
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        const auto trail = static_cast<uint8_t>(bytes[i]);
        if (i == 1) {
            // The second byte of a three- or four-byte sequence has a narrower range.
            if (needed == 3 && !U8_IS_VALID_LEAD3_AND_T1(lead, trail)) return false;
            if (needed == 4 && !U8_IS_VALID_LEAD4_AND_T1(lead, trail)) return false;
            if (needed == 2 && !U8_IS_TRAIL(trail)) return false;
        } else if (!U8_IS_TRAIL(trail)) {
            return false;
        }
    }
    return true;
}
}  // namespace

bool TextConverter::ToCheckBytes(std::string_view input, std::string& out, bool isPrefix) {
    if (inputIsUtf8_) return Utf8ToCheckBytes(input, out, isPrefix);
    out.clear();
    ucnv_resetToUnicode(input_.get());
    if (!Decode(input_.get(), input, !isPrefix, utf16_)) return false;
    FromUtf16(utf16_, out);
    return true;
}

bool TextConverter::Utf8ToCheckBytes(std::string_view input, std::string& out, bool isPrefix) {
    return ConvertUtf8(input, out, isPrefix) >= 0;
}

namespace {
// The one scan of UTF-8 input for validity: how many bytes are kept, all of
// them or all but a character cut at the end of a prefix; -1 - offset of the
// first byte that is not valid, when the input is not. Runs of ASCII go
// eight bytes at a time.
int32_t ValidateUtf8(std::string_view input, bool isPrefix) {
    const auto* s = reinterpret_cast<const uint8_t*>(input.data());
    const auto n = static_cast<int32_t>(input.size());
    int32_t i = 0;
    for (;;) {
        for (std::uint64_t eight; i + 8 <= n; i += 8) {
            std::memcpy(&eight, s + i, 8);
            if (eight & 0x8080808080808080u) break;
        }
        while (i < n && s[i] < 0x80) ++i;
        if (i >= n) return n;
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(s, i, n, c);
        if (c < 0) {
            if (isPrefix && IsIncompleteUtf8(input.substr(static_cast<std::size_t>(start)))) return start;
            return -1 - start;
        }
    }
}
}  // namespace

int32_t TextConverter::ConvertUtf8(std::string_view input, std::string& out, bool isPrefix) {
    out.clear();
    // The common case first: every character ASCII or a two-byte sequence
    // below U+0300, each simple, one lookup each. Anything else, an invalid
    // byte among it, goes the whole way below.
    {
        const auto* s = reinterpret_cast<const uint8_t*>(input.data());
        const std::size_t n = input.size();
        out.resize(std::min(n, MaxCharacters));
        char* const into = out.data();
        const std::size_t room = out.size();
        std::size_t kept = 0, i = 0;
        while (i < n) {
            unsigned c = s[i];
            if (c < 0x80) {
                ++i;
            } else if (c >= 0xC2 && c < 0xCC && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
                c = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
                i += 2;
            } else {
                break;
            }
            const std::int16_t byte = simpleTable_[c];
            if (byte < 0) break;
            if (kept < room) into[kept++] = static_cast<char>(byte);
        }
        if (i == n) {
            out.resize(kept);
            return static_cast<int32_t>(n);
        }
        out.clear();
    }
    // Characters from U+0300 on, a prefix cut inside a character, or bytes that
    // are not valid: checked, then converted the whole way, through UTF-16.
    const int32_t end = ValidateUtf8(input, isPrefix);
    if (end < 0) return -1;
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = 0;
    utf16_.resize(static_cast<std::size_t>(end));
    u_strFromUTF8(utf16_.data(), end, &length, input.data(), end, &error);
    if (U_FAILURE(error)) return -1;
    utf16_.resize(static_cast<std::size_t>(length));
    FromUtf16(utf16_, out);
    return end;
}


std::size_t FirstInvalidUtf8(std::string_view utf8) {
    const int32_t kept = ValidateUtf8(utf8, false);
    return kept < 0 ? static_cast<std::size_t>(-1 - kept) : std::string_view::npos;
}

bool TextConverter::DecodeLine(std::string_view input, bool isPrefix, std::string_view& display) {
    if (!inputIsUtf8_) {
        std::string check;
        return DecodeLine(input, isPrefix, check, display);
    }
    const int32_t kept = ValidateUtf8(input, isPrefix);
    if (kept < 0) return false;
    display = input.substr(0, static_cast<std::size_t>(kept));
    return true;
}

bool TextConverter::DecodeLine(std::string_view input, bool isPrefix, std::string& check, std::string_view& display) {
    if (inputIsUtf8_) {
        // A character cut at the end is no part of what is shown either.
        const int32_t kept = ConvertUtf8(input, check, isPrefix);
        if (kept < 0) return false;
        display = input.substr(0, static_cast<std::size_t>(kept));
        return true;
    }
    check.clear();
    ucnv_resetToUnicode(input_.get());
    if (!Decode(input_.get(), input, !isPrefix, utf16_)) return false;
    display_.resize(utf16_.size() * 3);
    int32_t length = 0;
    UErrorCode error = U_ZERO_ERROR;
    u_strToUTF8WithSub(display_.data(), static_cast<int32_t>(display_.size()), &length, utf16_.data(),
                       static_cast<int32_t>(utf16_.size()), 0xFFFD, nullptr, &error);
    display_.resize(U_SUCCESS(error) ? static_cast<std::size_t>(length) : 0);
    display = display_;
    FromUtf16(utf16_, check);
    return true;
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
        for (std::size_t i = 0; i < text.size() && out.size() < MaxCharacters; ++i) out.push_back(lowTable_[text[i]]);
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
    for (int32_t end = ubrk_next(clusters_.get()); end != UBRK_DONE && out.size() < MaxCharacters;
         start = end, end = ubrk_next(clusters_.get())) {
        out.push_back(EncodeCluster(normal.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))));
    }
    // Let go of the text, which may not outlive this call.
    ubrk_setText(clusters_.get(), nullptr, 0, &error);
}

bool TextConverter::EncodeSingle(std::u16string_view text, char& byte) {
    UChar32 c;
    std::size_t i = 0;
    U16_NEXT(text.data(), i, text.size(), c);
    if (i != text.size() || U_IS_SURROGATE(c)) return false;  // several code points, or a lone surrogate
    byte = c < static_cast<UChar32>(lowTable_.size()) ? lowTable_[static_cast<std::size_t>(c)] : EncodeOne(text);
    return byte != Unmappable || c == Unmappable;
}

char TextConverter::EncodeCluster(std::u16string_view cluster) {
    char byte;
    if (EncodeSingle(cluster, byte)) return byte;
    // A letter with marks the code page cannot show with it: drop marks from
    // the end, so that i + U+0307 (the lowercase of İ elsewhere) is i. What
    // the code page holds (â, ü) never gets here.
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&error);
    const UNormalizer2* nfc = unorm2_getNFCInstance(&error);
    char16_t decomposed[64], composed[64];
    int32_t length = unorm2_normalize(nfd, cluster.data(), static_cast<int32_t>(cluster.size()), decomposed,
                                      static_cast<int32_t>(std::size(decomposed)), &error);
    if (U_FAILURE(error)) return Unmappable;  // a cluster too long to be a letter with marks
    for (;;) {
        error = U_ZERO_ERROR;
        const int32_t n = unorm2_normalize(nfc, decomposed, length, composed, static_cast<int32_t>(std::size(composed)), &error);
        if (U_FAILURE(error)) return Unmappable;
        if (EncodeSingle({composed, static_cast<std::size_t>(n)}, byte)) return byte;
        // Drop the last code point, if it is a mark; otherwise the cluster is
        // more than a letter with marks (an emoji sequence, CR LF).
        int32_t last = length;
        UChar32 mark;
        U16_PREV(decomposed, 0, last, mark);
        if (last == 0 || !(U_GET_GC_MASK(mark) & U_GC_M_MASK)) return Unmappable;
        length = last;
    }
}

char TextConverter::EncodeOne(std::u16string_view character) {
    char bytes[4];
    UErrorCode error = U_ZERO_ERROR;
    ucnv_reset(output_.get());
    const int32_t n = ucnv_fromUChars(output_.get(), bytes, sizeof bytes, character.data(),
                                      static_cast<int32_t>(character.size()), &error);
    return U_SUCCESS(error) && n == 1 ? bytes[0] : Unmappable;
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
