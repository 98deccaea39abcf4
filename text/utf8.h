// UTF-8 and UTF-16 a code point at a time, as Unicode's table of
// well-formed byte sequences has it; no library, so the page compiles it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace uyum::text {

// A surrogate, which stands for a code point only in a pair in UTF-16.
inline constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c < 0xE000; }

}  // namespace uyum::text

namespace uyum::text::utf8 {

inline constexpr bool IsTrail(unsigned char b) { return (b & 0xC0) == 0x80; }
inline constexpr bool IsLead(unsigned char b) { return b >= 0xC2 && b <= 0xF4; }

// How many bytes a sequence that begins with lead has.
inline constexpr std::size_t LengthOf(unsigned char lead) { return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// Whether the second byte of a sequence is allowed after lead: E0, ED, F0
// and F4 narrow it, against overlong forms, surrogates and code points past
// U+10FFFF.
inline constexpr bool SecondFits(unsigned char lead, unsigned char second) {
    if (!IsTrail(second)) return false;
    switch (lead) {
        case 0xE0: return second >= 0xA0;
        case 0xED: return second < 0xA0;
        case 0xF0: return second >= 0x90;
        case 0xF4: return second < 0x90;
        default: return true;
    }
}

// The code point at s[i], with i moved past it; -1, with i past the first
// byte, when the bytes there are not well-formed.
inline constexpr char32_t Invalid = static_cast<char32_t>(-1);
inline char32_t Next(const unsigned char* s, std::size_t& i, std::size_t n) {
    const unsigned char b = s[i++];
    if (b < 0x80) return b;
    if (!IsLead(b) || i >= n || !SecondFits(b, s[i])) return Invalid;
    const std::size_t length = LengthOf(b);
    char32_t c = b & (0xFF >> (length + 1));
    const std::size_t start = i;
    for (std::size_t k = 1; k < length; ++k, ++i) {
        if (i >= n || !IsTrail(s[i])) {
            i = start;
            return Invalid;
        }
        c = (c << 6) | (s[i] & 0x3F);
    }
    return c;
}

inline char32_t Next(std::string_view s, std::size_t& i) {
    return Next(reinterpret_cast<const unsigned char*>(s.data()), i, s.size());
}

// The code point that ends just before s[i] in valid UTF-8, with i moved to its start.
inline char32_t Previous(std::string_view s, std::size_t& i) {
    std::size_t start = i - 1;
    while (start > 0 && IsTrail(static_cast<unsigned char>(s[start])) && i - start < 4) --start;
    std::size_t at = start;
    const char32_t c = Next(s, at);
    if (at != i) {
        i -= 1;
        return Invalid;
    }
    i = start;
    return c;
}

// The UTF-8 of a code point; a surrogate, which UTF-8 cannot hold, as U+FFFD.
inline void Append(char32_t c, std::string& out) {
    if (IsSurrogate(c)) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace uyum::text::utf8

namespace uyum::text::utf16 {

// The code point at s[i], with i moved past it; a lone surrogate is itself.
inline char32_t Next(std::u16string_view s, std::size_t& i) {
    const char32_t unit = s[i++];
    if (unit >= 0xD800 && unit < 0xDC00 && i < s.size() && s[i] >= 0xDC00 && s[i] < 0xE000)
        return 0x10000 + ((unit - 0xD800) << 10) + (s[i++] - 0xDC00);
    return unit;
}

inline void Append(char32_t c, std::u16string& out) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    out.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
}

}  // namespace uyum::text::utf16
