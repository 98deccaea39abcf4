// The text layer's own Unicode, on its tables, against ICU's: NFC, the
// clusters a user sees as one character, and the code page.
#include <gtest/gtest.h>

#include <unicode/ubrk.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <string>
#include <vector>

#include "unicode.h"
#include "windows1254_literal.h"

namespace {

namespace unicode = uyum::text::unicode;

std::u16string Utf16(const std::u32string& s) {
    std::u16string out;
    for (char32_t c : s) {
        if (c < 0x10000) out.push_back(static_cast<char16_t>(c));
        else out += {static_cast<char16_t>(0xD7C0 + (c >> 10)), static_cast<char16_t>(0xDC00 | (c & 0x3FF))};
    }
    return out;
}

std::u32string IcuNfc(const std::u32string& s) {
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&error);
    const std::u16string in = Utf16(s);
    char16_t out[256];
    const int32_t n = unorm2_normalize(nfc, in.data(), static_cast<int32_t>(in.size()), out, 256, &error);
    EXPECT_TRUE(U_SUCCESS(error));
    std::u32string points;
    for (int32_t i = 0; i < n; ++i) {
        if (out[i] >= 0xD800 && out[i] < 0xDC00 && i + 1 < n) {
            points.push_back(0x10000 + ((char32_t{out[i]} - 0xD800) << 10) + (out[i + 1] - 0xDC00));
            ++i;
        } else {
            points.push_back(out[i]);
        }
    }
    return points;
}

std::string Hex(const std::u32string& s) {
    std::string out;
    char buffer[12];
    for (char32_t c : s) {
        std::snprintf(buffer, sizeof buffer, "%04X ", static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

// Random strings of length 1 to max over pool, the same each run.
template <typename Body>
void EachRandom(const std::u32string& pool, int count, int max, Body body) {
    std::uint32_t seed = 2718281;
    for (int round = 0; round < count; ++round) {
        seed = seed * 1103515245 + 12345;
        const int length = 1 + static_cast<int>((seed >> 16) % static_cast<unsigned>(max));
        std::u32string s;
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245 + 12345;
            s.push_back(pool[(seed >> 16) % pool.size()]);
        }
        body(s);
    }
}

TEST(Nfc, EveryCodePointAloneAsIcu) {
    std::u32string ours;
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        const std::u32string one(1, c);
        unicode::ToNfc(one, ours);
        ASSERT_EQ(Hex(ours), Hex(IcuNfc(one)));
        // The quick check may say "maybe", never "yes" wrongly.
        if (unicode::IsNfc(one)) {
            ASSERT_EQ(ours, one) << Hex(one);
        }
    }
}

TEST(Nfc, LettersWithMarksInAnyOrderAsIcu) {
    // Letters that compose, marks of many combining classes, a composition
    // exclusion, singletons, Hangul jamo and syllables, a starter that
    // composes with a starter (ᄀ + ᅡ).
    const std::u32string pool = U"aAeEiIıİoOuUgGsScCnNyYώωΑα\u0415\u0435\u0417\u0301\u0300\u0302\u0303\u0306\u0307"
                                U"\u0308\u030A\u030C\u0323\u0327\u0328\u031B\u0345\u0344\u0915\u093C\u094D\u0958\u212B"
                                U"\u2126\u1100\u1161\u11A8\uAC00\uAC01\u0F71\u0F72\u0F80\u05B7\u05B8\u05D0\u0653\u0627"
                                U"\u1E0A\u1E0C\u00C5\u01FA\u0DD9\u0DCF\u0DCA\u3099\u304B";
    std::u32string ours;
    EachRandom(pool, 30000, 8, [&](const std::u32string& s) {
        unicode::ToNfc(s, ours);
        ASSERT_EQ(Hex(ours), Hex(IcuNfc(s))) << "of " << Hex(s);
        if (unicode::IsNfc(s)) {
            ASSERT_EQ(ours, s) << Hex(s);
        }
    });
}

std::vector<std::size_t> IcuClusters(UBreakIterator* clusters, const std::u32string& s) {
    const std::u16string text = Utf16(s);
    UErrorCode error = U_ZERO_ERROR;
    ubrk_setText(clusters, text.data(), static_cast<int32_t>(text.size()), &error);
    std::vector<std::size_t> starts;
    // In code points, as ours count.
    std::size_t unit = 0, point = 0;
    for (int32_t at = ubrk_first(clusters); at != UBRK_DONE && at < static_cast<int32_t>(text.size());
         at = ubrk_next(clusters)) {
        for (; unit < static_cast<std::size_t>(at); ++point) unit += s[point] >= 0x10000 ? 2 : 1;
        starts.push_back(point);
    }
    ubrk_setText(clusters, nullptr, 0, &error);
    return starts;
}

TEST(Graphemes, ClustersAsIcu) {
    // Every class of the rules: CR LF, controls, marks, ZWJ and emoji,
    // regional indicators, prepend and spacing marks, Hangul jamo and
    // syllables, a virama between consonants of several scripts.
    std::u32string pool = U"\r\n\x01\u00ADa\u0301\u200D\u200C\U0001F1F9\U0001F1F7\u0600\U000110BD\u0903\u1100"
                                U"\u1161\u11A8\uAC00\uAC01\U0001F600\u2764\U0001F3FD\uFE0F\u0915\u094D\u0937\u0E01\u0E33"
                                U"\u0020\u00E7\u0995\u09CD\u09B7\u0A95\u0ACD\u0D15\u0D4D\u0D7A";
    pool.push_back(0xD800);  // a lone surrogate, as a text box may hold
    UErrorCode error = U_ZERO_ERROR;
    UBreakIterator* clusters = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &error);
    ASSERT_TRUE(U_SUCCESS(error));
    EachRandom(pool, 30000, 7, [&](const std::u32string& s) {
        std::vector<std::size_t> ours;
        for (std::size_t i = 0; i < s.size(); i = unicode::ClusterEnd(s, i)) ours.push_back(i);
        ASSERT_EQ(ours, IcuClusters(clusters, s)) << Hex(s);
    });
    ubrk_close(clusters);
}

TEST(Windows1254, EveryByteAsTheCoreReadsIt) {
    // The core's literals know the bytes from A0 on and ASCII; the two agree there.
    for (unsigned b = 0; b < 256; ++b) {
        if (b >= 0x80 && b < 0xA0) continue;
        EXPECT_EQ(char32_t{unicode::DecodeWindows1254(static_cast<unsigned char>(b))},
                  uyum::windows1254::DecodeByte(static_cast<unsigned char>(b))) << b;
        EXPECT_EQ(unicode::EncodeWindows1254(unicode::DecodeWindows1254(static_cast<unsigned char>(b))), static_cast<int>(b));
    }
    // Written out from the code page's chart.
    EXPECT_EQ(unicode::EncodeWindows1254(U'€'), 0x80);
    EXPECT_EQ(unicode::EncodeWindows1254(U'’'), 0x92);
    EXPECT_EQ(unicode::EncodeWindows1254(U'Ğ'), 0xD0);
    EXPECT_EQ(unicode::EncodeWindows1254(U'ı'), 0xFD);
    EXPECT_EQ(unicode::EncodeWindows1254(U'ā'), -1);
    EXPECT_EQ(unicode::EncodeWindows1254(U'Ð'), -1);  // its place holds Ğ
}

TEST(Properties, WhatTheWordFinderAsks) {
    EXPECT_TRUE(unicode::IsLetter(U'ğ'));
    EXPECT_TRUE(unicode::IsLetter(U'λ'));
    EXPECT_FALSE(unicode::IsLetter(U'3'));
    EXPECT_TRUE(unicode::IsMark(U'\u0307'));
    EXPECT_EQ(unicode::Of(U'\u00AD').kind(), unicode::Kind::Format);
    // Written without spaces: only a segmenter knows their words.
    EXPECT_TRUE(unicode::Of(U'漢').needsSegmenter());
    EXPECT_TRUE(unicode::Of(U'ก').needsSegmenter());
    EXPECT_FALSE(unicode::Of(U'ж').needsSegmenter());
    EXPECT_FALSE(unicode::Of(U'ş').needsSegmenter());
    EXPECT_TRUE(unicode::Of(U'\u0301').clings());
    EXPECT_EQ(unicode::Of(0x110000).kind(), unicode::Kind::Other);
}

}  // namespace
