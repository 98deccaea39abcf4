// The letters of the check's bytes (Windows-1254): their Turkish lower case,
// and what belongs to a word, for the parts of the core that take a text
// word by word.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "windows1254_literal.h"

namespace uyum {

namespace detail {
using literals::operator""_w1254;

constexpr std::array<unsigned char, 256> BuildLower() {
    std::array<unsigned char, 256> lower{};
    for (unsigned b = 0; b < 256; ++b) lower[b] = static_cast<unsigned char>(b);
    for (unsigned b = 'A'; b <= 'Z'; ++b) lower[b] = static_cast<unsigned char>(b + 32);
    const std::string_view upper = "IİÇĞÖŞÜÂÎÛ"_w1254, small = "ıiçğöşüâîû"_w1254;
    for (std::size_t i = 0; i < upper.size(); ++i)
        lower[static_cast<unsigned char>(upper[i])] = static_cast<unsigned char>(small[i]);
    return lower;
}

}  // namespace detail

// Each byte in Turkish lower case: I to ı, İ to i, and the other capitals.
inline constexpr std::array<unsigned char, 256> TurkishLowerTable = detail::BuildLower();

// Whether a character ends a word: a space, a sign or a mark of punctuation.
// Letters do not (ASCII, Turkish, and the code page's others: é, ñ, œ), nor
// apostrophes (' and ’), the soft hyphen, the digits and underscores that
// make a word code-like (x86_64), nor a character the code page lacks.
constexpr bool EndsWord(char typed) {
    const auto b = static_cast<unsigned char>(typed);
    if (b < 0x80) {
        const bool letter = (b | 0x20) >= 'a' && (b | 0x20) <= 'z';
        return !(letter || (b >= '0' && b <= '9') || b == '_' || b == '\'' || b == 0x1A);
    }
    switch (b) {
        case 0x83: case 0x8A: case 0x8C: case 0x9A: case 0x9C: case 0x9F:  // ƒ Š Œ š œ Ÿ
        case 0xAA: case 0xB5: case 0xBA:                                   // ª µ º
        case 0x92:                                                         // ’
        case 0xAD:                                                         // soft hyphen
            return false;
        default: break;
    }
    return b < 0xC0 || b == 0xD7 || b == 0xF7;  // signs, × and ÷
}

}  // namespace uyum
