// Turkish texts are written in UTF-8 in the source and turned into
// Windows-1254 bytes at compile time: "Küçük"_w1254 is a std::string_view of
// five bytes. A character the code page cannot hold stops the build.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace uyum::windows1254 {

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
    }
};

// Windows-1254 equals Latin-1 from A0 to FF, except for the six places
// that hold the Turkish letters Ğ İ Ş ğ ı ş.
consteval unsigned char EncodeCodePoint(char32_t cp) {
    switch (cp) {
        case U'Ğ': return 0xD0;
        case U'İ': return 0xDD;
        case U'Ş': return 0xDE;
        case U'ğ': return 0xF0;
        case U'ı': return 0xFD;
        case U'ş': return 0xFE;
        case 0xD0: case 0xDD: case 0xDE: case 0xF0: case 0xFD: case 0xFE:
            throw "character not in Windows-1254";
        default: break;
    }
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    throw "character not in Windows-1254";
}

// The code point of a byte, for the bytes the core's texts and literals
// use; 0x80 to 0x9F, which none of them holds, give U+FFFD.
constexpr char32_t DecodeByte(unsigned char b) {
    switch (b) {
        case 0xD0: return U'Ğ';
        case 0xDD: return U'İ';
        case 0xDE: return U'Ş';
        case 0xF0: return U'ğ';
        case 0xFD: return U'ı';
        case 0xFE: return U'ş';
        default: break;
    }
    return b >= 0x80 && b < 0xA0 ? 0xFFFD : b;
}

template <std::size_t N>
struct Encoded {
    std::array<char, N> bytes{};
    std::size_t size = 0;
};

template <std::size_t N>
consteval Encoded<N> Encode(const Utf8Literal<N>& text) {
    Encoded<N> out;
    for (std::size_t i = 0; i + 1 < N;) {
        const auto b = static_cast<unsigned char>(text.bytes[i]);
        char32_t cp;
        if (b < 0x80) {
            cp = b;
            i += 1;
        } else if ((b & 0xE0) == 0xC0 && i + 2 < N) {
            cp = (char32_t(b & 0x1F) << 6) | (static_cast<unsigned char>(text.bytes[i + 1]) & 0x3F);
            i += 2;
        } else {
            throw "only one- and two-byte UTF-8 characters are expected";
        }
        out.bytes[out.size++] = static_cast<char>(EncodeCodePoint(cp));
    }
    return out;
}

template <Utf8Literal Text>
inline constexpr Encoded<sizeof(Text.bytes)> EncodedText = Encode(Text);

}  // namespace uyum::windows1254

namespace uyum::literals {
template <windows1254::Utf8Literal Text>
consteval std::string_view operator""_w1254() {
    return {windows1254::EncodedText<Text>.bytes.data(), windows1254::EncodedText<Text>.size};
}
}  // namespace uyum::literals
