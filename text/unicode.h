// The Unicode that the text layer needs, on tables made from ICU's data at
// build time: properties, NFC, extended grapheme clusters and Windows-1254.
// No library, so the page compiles it as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "unicode_properties.h"

namespace uyum::text::unicode {

inline Properties Of(char32_t c) {
    if (c > 0x10FFFF) c = 0xFFFF;  // a noncharacter, as good as any for what is no code point
    const int shift = tables::BlockShift;
    const std::size_t block = tables::blocks[c >> shift];
    return Properties{tables::kinds[tables::points[(block << shift) | (c & ((1u << shift) - 1))]]};
}

inline bool IsLetter(char32_t c) { return Of(c).kind() == Kind::Letter; }
inline bool IsMark(char32_t c) { return Of(c).kind() == Kind::Mark; }

// Whether text is in NFC already, as its quick check tells: false may also
// mean "maybe", which normalising settles.
bool IsNfc(std::u32string_view text);
void ToNfc(std::u32string_view text, std::u32string& out);
void ToNfd(std::u32string_view text, std::u32string& out);

// Finds the boundaries of extended grapheme clusters, fed one code point at
// a time.
class GraphemeBreaks {
public:
    // Whether a cluster begins at the code point with these properties.
    bool BreakBefore(Properties next);

private:
    bool started_ = false;
    Grapheme previous_ = Grapheme::Other;
    bool pictographic_ = false;  // an Extended_Pictographic, then only Extend, lies before
    bool pictographicJoined_ = false;  // the same, then a ZWJ just before
    bool oddIndicators_ = false;  // an odd number of regional indicators just before
    // A linking consonant lies before, then marks; with a virama among them.
    enum class Conjunct : std::uint8_t { None, Consonant, Linked } conjunct_ = Conjunct::None;
};

// The end of the cluster that begins at text[from].
std::size_t ClusterEnd(std::u32string_view text, std::size_t from);

// Windows-1254, as ICU maps it.
char16_t DecodeWindows1254(unsigned char byte);
// The byte of a code point, or -1 when the code page has none.
int EncodeWindows1254(char32_t c);

}  // namespace uyum::text::unicode
