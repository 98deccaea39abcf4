// What the text layer knows of each code point, and the tables that hold it,
// which make_unicode_tables writes from ICU's data at build time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace uyum::text::unicode {

enum class Kind : std::uint8_t { Other, Letter, Mark, Format };
// Grapheme_Cluster_Break, as far as the rules of extended grapheme clusters use it.
enum class Grapheme : std::uint8_t {
    Other, CR, LF, Control, Extend, ZWJ, RegionalIndicator, Prepend, SpacingMark, L, V, T, LV, LVT
};
enum class Quick : std::uint8_t { Yes, No, Maybe };  // NFC_Quick_Check

// One code point's properties in 32 bits.
struct Properties {
    std::uint32_t bits;
    constexpr Kind kind() const { return static_cast<Kind>(bits & 3); }
    // The word finder must ask a word segmenter about a line that holds it.
    constexpr bool needsSegmenter() const { return bits & 4; }
    // Word_Break Extend, Format or ZWJ: clings to the character before.
    constexpr bool clings() const { return bits & 8; }
    constexpr Grapheme grapheme() const { return static_cast<Grapheme>((bits >> 4) & 15); }
    constexpr bool pictographic() const { return bits & 256; }  // Extended_Pictographic
    constexpr std::uint8_t combiningClass() const { return static_cast<std::uint8_t>(bits >> 9); }
    constexpr Quick quick() const { return static_cast<Quick>((bits >> 17) & 3); }
    // An Indic consonant that a virama joins to the one before, in one
    // cluster (क्ष), and such a virama.
    constexpr bool linkingConsonant() const { return bits & (1u << 19); }
    constexpr bool virama() const { return bits & (1u << 20); }
};

constexpr std::uint32_t Pack(Kind kind, bool needsSegmenter, bool clings, Grapheme grapheme, bool pictographic,
                             std::uint8_t combiningClass, Quick quick, bool linkingConsonant, bool virama) {
    return (linkingConsonant ? 1u << 19 : 0u) | (virama ? 1u << 20 : 0u) | static_cast<std::uint32_t>(kind) | (needsSegmenter ? 4u : 0u) | (clings ? 8u : 0u) |
           (static_cast<std::uint32_t>(grapheme) << 4) | (pictographic ? 256u : 0u) |
           (static_cast<std::uint32_t>(combiningClass) << 9) | (static_cast<std::uint32_t>(quick) << 17);
}

namespace tables {
struct Decomposition { char32_t c; std::uint16_t at; std::uint8_t length; };
struct Composition { char32_t first, second, composite; };
struct Encoding { char32_t c; unsigned char byte; };

extern const int BlockShift;
extern const std::uint32_t kinds[];
extern const std::uint16_t blocks[];
extern const std::uint8_t points[];
extern const char32_t decompositionPool[];
extern const Decomposition decompositions[];  // by code point
extern const std::size_t decompositionCount;
extern const Composition compositions[];  // by first, then second
extern const std::size_t compositionCount;
extern const char16_t windows1254[];  // each byte's code point
extern const Encoding windows1254Encodings[];  // by code point, from U+0080
extern const std::size_t windows1254EncodingCount;
}  // namespace tables

}  // namespace uyum::text::unicode
