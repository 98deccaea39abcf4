#include <gtest/gtest.h>

#include <string>

#include "harmony.h"
#include "windows1254_text.h"

using uyum::text::TextConverter;
using namespace uyum::literals;

namespace {

std::string Check(TextConverter& converter, std::string_view utf8) {
    std::string out;
    EXPECT_TRUE(converter.ToCheckBytes(utf8, out)) << utf8;
    return out;
}

}  // namespace

struct Case {
    const char* name;
    std::string_view utf8;
    std::string_view bytes;
};

class ToCheckBytes : public testing::TestWithParam<Case> {};

TEST_P(ToCheckBytes, Utf8AndUtf16Agree) {
    TextConverter converter;
    EXPECT_EQ(Check(converter, GetParam().utf8), GetParam().bytes);

    // The same text as a text box holds it.
    std::u16string utf16;
    for (std::size_t i = 0; i < GetParam().utf8.size();) {
        char32_t c = static_cast<unsigned char>(GetParam().utf8[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) c &= 0x3F >> extra;
        for (++i; extra-- > 0; ++i) c = (c << 6) | (static_cast<unsigned char>(GetParam().utf8[i]) & 0x3F);
        if (c >= 0x10000) {
            utf16.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
            utf16.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
        } else {
            utf16.push_back(static_cast<char16_t>(c));
        }
    }
    std::string out;
    converter.ToCheckBytes(utf16, out);
    EXPECT_EQ(out, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Texts, ToCheckBytes, testing::Values(
    Case{"Empty", "", ""},
    Case{"Ascii", "kitap", "kitap"},
    Case{"Turkish", "Küçük Ünlü Uyumu", "Küçük Ünlü Uyumu"_w1254},
    Case{"DecomposedU", "mu\xCC\x88zik", "müzik"_w1254},
    Case{"DecomposedDottedI", "I\xCC\x87stanbul", "İstanbul"_w1254},
    Case{"Cyrillic", "\xD0\xB6" "a", "\x1A" "a"},
    Case{"EmojiIsOneCharacter", "a\xF0\x9F\x98\x80o", "a\x1Ao"},
    Case{"UncomposableClusterIsOne", "ak\xCC\x81o", "a\x1Ao"},
    Case{"EuroSignMaps", "\xE2\x82\xAC", "\x80"},
    Case{"CrLfIsOneCharacter", "a\r\no", "a\x1Ao"},
    Case{"Nul", std::string_view("a\0o", 3), std::string_view("a\0o", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToCheckBytes, CutCountsCharactersAsSeen) {
    TextConverter converter;
    std::string decomposed;
    for (int i = 0; i < 300; ++i) decomposed += "u\xCC\x88";
    EXPECT_EQ(Check(converter, decomposed), std::string(255, "ü"_w1254[0]));
    EXPECT_EQ(Check(converter, std::string(300, 'a')), std::string(255, 'a'));
}

TEST(ToCheckBytes, InvalidUtf8IsRefusedWherever) {
    TextConverter converter;
    std::string out = "stale";
    for (std::string_view bad : {"\xFF", "ab\xC3", "\xED\xA0\x80", "\xC0\xAF"}) {
        EXPECT_FALSE(converter.ToCheckBytes(bad, out)) << bad;
        EXPECT_TRUE(out.empty());
    }
    // Past the 255 that are kept, a bad byte still makes the text invalid.
    EXPECT_FALSE(converter.ToCheckBytes(std::string(400, 'a') + "\xFF", out));
}

TEST(ToCheckBytes, PrefixMayEndInsideACharacter) {
    TextConverter converter;
    std::string out;
    EXPECT_TRUE(converter.ToCheckBytes("abü\xC3", out, true));
    EXPECT_EQ(out, "abü"_w1254);
    EXPECT_TRUE(converter.ToCheckBytes("o\xCC\x88\xE2\x82", out, true));
    EXPECT_EQ(out, "ö"_w1254);
}

TEST(ToCheckBytes, OtherInputEncoding) {
    TextConverter converter("windows-1254");
    std::string out;
    EXPECT_TRUE(converter.ToCheckBytes("güreş"_w1254, out));
    EXPECT_EQ(out, "güreş"_w1254);
    EXPECT_THROW(TextConverter("no-such-encoding"), std::invalid_argument);
}

TEST(FromCheckBytes, ReportTextsRoundTrip) {
    TextConverter converter;
    for (std::string_view line : {uyum::report::ViolationVerdict, uyum::report::NoVowelLine,
                                  uyum::report::RuleOpenings[1]}) {
        std::string utf8;
        converter.AppendUtf8(line, utf8);
        EXPECT_EQ(Check(converter, utf8), line);
    }
    std::string utf8;
    converter.AppendUtf8("ĞİŞğış"_w1254, utf8);
    EXPECT_EQ(utf8, "ĞİŞğış");
    EXPECT_EQ(converter.ToUtf16("Ğü"_w1254), u"Ğü");
}

TEST(Validation, PiecesSplitInsideACharacter) {
    TextConverter converter;
    converter.BeginValidation();
    EXPECT_TRUE(converter.FeedValidation("ab\xC3", false));
    EXPECT_TRUE(converter.FeedValidation("\xBC" "c", true));
    converter.BeginValidation();
    EXPECT_TRUE(converter.FeedValidation("ab\xC3", false));
    EXPECT_FALSE(converter.FeedValidation("", true));  // ends inside a character
    converter.BeginValidation();
    EXPECT_FALSE(converter.FeedValidation("a\xFF", false));
}
