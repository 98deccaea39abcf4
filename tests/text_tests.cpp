#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harmony.h"
#include "windows1254_text.h"
#include "words.h"
#include "documents.h"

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
    // Marks the code page cannot show with their letter are dropped, from the end.
    Case{"LetterWithForeignMark", "ak\xCC\x81o", "ako"},
    Case{"DotAboveAfterI", "ki\xCC\x87tap", "kitap"},              // Python's "KİTAP".lower()
    Case{"DotAboveAfterIKeepsBreach", "oki\xCC\x87", "oki"},
    Case{"MarkDroppedKeepsHeldMark", "o\xCC\x88\xCC\x81", "ö"_w1254},  // ö with an acute: ö
    Case{"PrecomposedForeignLetter", "\xC4\x81l\xC3\xBD", "aly"},    // ā, ý: a and y with a mark
    Case{"CircumflexStays", "ka\xCC\x82r", "kâr"_w1254},
    Case{"CyrillicWithMarkStaysForeign", "\xD0\xB6\xCC\x81" "a", "\x1A" "a"},
    Case{"EmojiSequenceIsOne", "a\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDo", "a\x1Ao"},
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
    EXPECT_TRUE(converter.ToCheckBytes("a\xF0\x9F\x98", out, true));
    EXPECT_EQ(out, "a");
    // Malformed endings are not the start of a character: they stay invalid.
    for (std::string_view bad : {"ab\x80", "ab\xC3\xC3", "ab\xE0\x80", "ab\xED\xA0", "ab\xF5", "ab\xC0"})
        EXPECT_FALSE(converter.ToCheckBytes(bad, out, true)) << bad;
}

TEST(DecodeLine, CheckBytesAndDisplayFromOneDecoding) {
    TextConverter utf8;
    std::string check;
    std::string_view display;
    ASSERT_TRUE(utf8.DecodeLine("güreş\xC5", true, check, display));
    EXPECT_EQ(check, "güreş"_w1254);
    EXPECT_EQ(display, "güreş");
    EXPECT_FALSE(utf8.DecodeLine("a\xFF" "b", false, check, display));

    TextConverter turkish("windows-1254");
    ASSERT_TRUE(turkish.DecodeLine("m\xFCzik", false, check, display));
    EXPECT_EQ(check, "müzik"_w1254);
    EXPECT_EQ(display, "müzik");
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
        uyum::text::AppendUtf8(line, utf8);
        EXPECT_EQ(Check(converter, utf8), line);
    }
    std::string utf8;
    uyum::text::AppendUtf8("ĞİŞğış"_w1254, utf8);
    EXPECT_EQ(utf8, "ĞİŞğış");
    EXPECT_EQ(uyum::text::ToUtf16("Ğü"_w1254), u"Ğü");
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

// Words of running text: each expected row worked out by hand, with the
// column counted in code points of the line.
struct WordsCase {
    const char* name;
    std::string_view line;
    std::vector<std::pair<std::string_view, std::uint64_t>> words;
};

class FindWords : public testing::TestWithParam<WordsCase> {};

TEST_P(FindWords, WordsAndColumns) {
    uyum::text::WordFinder finder;
    std::vector<uyum::text::Word> found;
    finder.Find(GetParam().line, found);
    std::vector<std::pair<std::string_view, std::uint64_t>> got;
    for (const auto& w : found) got.emplace_back(GetParam().line.substr(w.offset, w.length), w.column);
    EXPECT_EQ(got, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Lines, FindWords, testing::Values(
    WordsCase{"Empty", "", {}},
    WordsCase{"NoLetters", " 12, 3.4 — ?", {}},
    WordsCase{"Sentence", "Doktor, bugün gelmedi.", {{"Doktor", 1}, {"bugün", 9}, {"gelmedi", 15}}},
    WordsCase{"ApostrophesInside", "Ankara'da TDK’ye", {{"Ankara'da", 1}, {"TDK’ye", 11}}},
    WordsCase{"ApostropheAtEdges", "'kitap' kitap'", {{"kitap", 2}, {"kitap", 9}}},
    WordsCase{"HyphenAndDigits", "geliyor-muş 3'te abc123def", {{"geliyor", 1}, {"muş", 9}, {"te", 15}, {"abc", 18}, {"def", 24}}},
    WordsCase{"FullStopInside", "e.g. Ünlü", {{"e", 1}, {"g", 3}, {"Ünlü", 6}}},
    WordsCase{"MarksStayInWord", "ki\xCC\x87tap ok", {{"ki\xCC\x87tap", 1}, {"ok", 8}}},
    WordsCase{"SoftHyphenInside", "kita\xC2\xADplar", {{"kita\xC2\xADplar", 1}}},
    WordsCase{"Tabs", "\tçocuk\t\tev", {{"çocuk", 2}, {"ev", 9}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The tables find exactly the words that ICU's iterator finds, on random
// lines of letters of many scripts, marks, joiners, digits and punctuation.
TEST(FindWords, TablesAgreeWithTheIterator) {
    const std::vector<std::string> pieces{"a", "k", "ı", "İ", "ş", "ö", "Ü", "é", "ª", "ǅ", "ʼ", "ʰ", "˘", " ", "\t", "'", "’",
                                          "‘", "\xC2\xAD", "-", ".", ",", "3", "_", "“", "”", "–", "—", "…", "\"", ":", "·", "×",
                                          "λ", "Ω", "ж", "Я", "ש", "א", "״", "ب", "ـ", "क", "्", "ि", "한", "ᄀ", "ᅡ", "\u0301",
                                          "\u0307", "\u200D", "\u200C", "\uFE0F", "👍", "🏽", "🇹", "🇷", "٣", "：", "ก", "漢", "か",
                                          "カ", "ー", "\u2060", "\u00A0", "\u3000", "@", "ⓐ", "ꞌ", "ǂ", "ᴬ", "\U0001D49C"};
    uyum::text::WordFinder finder;
    TextConverter converter;
    std::vector<uyum::text::Word> fast, slow, simple;
    std::string checks;
    std::vector<std::uint32_t> ends;
    int simpleLines = 0;
    std::uint32_t seed = 12345;
    for (int round = 0; round < 40000; ++round) {
        std::string line;
        seed = seed * 1103515245 + 12345;
        const int length = 1 + static_cast<int>((seed >> 16) % 12);
        // Every other line of the first 34 pieces alone, which are all below U+0300 but for a few.
        const std::size_t kinds = round % 2 ? pieces.size() : 34;
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245 + 12345;
            line += pieces[(seed >> 16) % kinds];
        }
        finder.Find(line, fast);
        finder.FindWithSegmenter(line, slow);
        ASSERT_EQ(fast.size(), slow.size()) << line;
        for (std::size_t i = 0; i < fast.size(); ++i) {
            ASSERT_EQ(fast[i].offset, slow[i].offset) << line;
            ASSERT_EQ(fast[i].length, slow[i].length) << line;
            ASSERT_EQ(fast[i].column, slow[i].column) << line;
        }
        // Where the one pass of the common lines reads a line, it gives the
        // same words, and each word's bytes as the converter does.
        if (finder.FindSimple(line, simple, checks, ends)) {
            ++simpleLines;
            ASSERT_EQ(simple.size(), slow.size()) << line;
            for (std::size_t i = 0; i < simple.size(); ++i) {
                ASSERT_EQ(simple[i].offset, slow[i].offset) << line;
                ASSERT_EQ(simple[i].length, slow[i].length) << line;
                ASSERT_EQ(simple[i].column, slow[i].column) << line;
                std::string expected;
                ASSERT_TRUE(converter.Utf8ToCheckBytes(line.substr(slow[i].offset, slow[i].length), expected));
                ASSERT_EQ(checks.substr(i ? ends[i - 1] : 0, ends[i] - (i ? ends[i - 1] : 0)), expected) << line;
            }
        }
    }
    EXPECT_GT(simpleLines, 1000);  // the common lines were met
}

// ---- Decoding in pieces ---------------------------------------------------

#include "stream_decoder.h"

namespace {

// The UTF-8 that a decoder gives for input handed over in two pieces, cut at
// cut, or whole.
std::string DecodeInTwo(const std::string& encoding, const std::string& input, std::size_t cut) {
    uyum::text::StreamDecoder decoder(encoding);
    std::string utf8;
    decoder.Decode(std::string_view(input).substr(0, cut), false, utf8);
    decoder.Decode(std::string_view(input).substr(cut), true, utf8);
    return utf8;
}

}  // namespace

// Characters past U+FFFF are two UTF-16 units, a surrogate pair, and four
// bytes; a read may end after any of them. Worked by hand: U+1D538 (𝔸) is
// D835 DD38, U+1F600 (😀) is D83D DE00.
TEST(StreamDecoder, SurrogatePairsCutAtEveryByte) {
    const std::string le = std::string("d\0\x35\xD8\x38\xDD" "a\0\x3D\xD8\x00\xDE" "\n\0", 14);
    const std::string be = std::string("\0d\xD8\x35\xDD\x38\0a\xD8\x3D\xDE\x00\0\n", 14);
    const std::string utf8 = "d\xF0\x9D\x94\xB8" "a\xF0\x9F\x98\x80\n";
    for (std::size_t cut = 0; cut <= le.size(); ++cut) {
        EXPECT_EQ(DecodeInTwo("UTF-16LE", le, cut), utf8) << "cut at " << cut;
        EXPECT_EQ(DecodeInTwo("UTF-16BE", be, cut), utf8) << "cut at " << cut;
    }
    // A lead surrogate with no trail is marked, wherever the cut falls.
    const std::string lone = std::string("d\0\x35\xD8" "a\0", 6);
    for (std::size_t cut = 0; cut <= lone.size(); ++cut) {
        const std::string got = DecodeInTwo("UTF-16LE", lone, cut);
        EXPECT_EQ(got.front(), 'd');
        EXPECT_EQ(got.back(), 'a');
        EXPECT_NE(got.find(uyum::text::InvalidMark), std::string::npos) << "cut at " << cut;
    }
    // The most bytes a unit can give: a lone lead's mark, then U+4E00 (一,
    // E4 B8 80), the first unit of a piece when the cut falls between them.
    const std::string wide = std::string("\x35\xD8\x00\x4E\x35\xD8\x00\x4E", 8);
    const std::string marked = std::string(1, uyum::text::InvalidMark) + "\xE4\xB8\x80";
    for (std::size_t cut = 0; cut <= wide.size(); ++cut)
        EXPECT_EQ(DecodeInTwo("UTF-16LE", wide, cut), marked + marked) << "cut at " << cut;
}

// The first invalid byte is found wherever it stands among runs of ASCII,
// which are read eight bytes at a time.
TEST(Validation, InvalidByteAfterAnyRunOfAscii) {
    for (std::size_t at = 0; at <= 20; ++at) {
        const std::string text = std::string(at, 'k') + "\xFF" + std::string(9, 'a');
        EXPECT_EQ(uyum::text::FirstInvalidUtf8(text), at);
        EXPECT_EQ(uyum::text::FirstInvalidUtf8(std::string(at, 'k') + "\xC3\xBC" + std::string(9, 'a')),
                  std::string_view::npos);
    }
}

namespace {

// The words a document gives, as "LINE:COLUMN:word" joined by spaces.
std::string DocumentWords(std::string_view document, const uyum::text::DocumentOptions& options) {
    uyum::text::WordFinder finder;
    std::string out;
    uyum::text::FindDocumentWords(document, options, finder, [&](const uyum::text::PlacedWord& w) {
        if (!out.empty()) out += ' ';
        out += std::to_string(w.line) + ":" + std::to_string(w.column) + ":" + std::string(w.text);
    });
    return out;
}

}  // namespace

TEST(Documents, PlaceholdersOfAMessageFollowItsFlags) {
    using uyum::text::DocumentFormat;
    struct Case {
        std::vector<std::string> flags;
        const char* message;
        const char* words;
    };
    const Case cases[] = {
        {{"c-format"}, "%s'de %d dosya, %1$s ve %-5.2lf", "1:10:dosya 1:22:ve"},
        {{}, "%s dosya", "1:2:s 1:4:dosya"},
        {{"python-format"}, "%(ad)s kişi", "1:8:kişi"},
        {{"qt-format"}, "%1'in %L2 %n öğe", "1:14:öğe"},
        {{"kde-format"}, "%1 kez", "1:4:kez"},
        {{"sh-format"}, "$USER evde", "1:7:evde"},
        {{}, "$USER evde", "1:2:USER 1:7:evde"},
        {{}, "{ad}’ın {0} $(VAR) %AD% $1 ${X} ev", "1:33:ev"},
        {{}, "<a href=\"x\">Bağ</a> &amp; &#169; son", "1:13:Bağ 1:34:son"},
        {{}, "Kay&det && Dü_zen ~", "1:1:Kaydet 1:12:Düzen"},
    };
    for (const Case& c : cases) {
        uyum::text::DocumentOptions options;
        options.format = DocumentFormat::Message;
        options.flags = c.flags;
        EXPECT_EQ(DocumentWords(c.message, options), c.words) << c.message;
    }
}

TEST(Documents, FormatsByName) {
    using uyum::text::DocumentFormat;
    EXPECT_EQ(uyum::text::FormatOfName("tr.po"), DocumentFormat::Po);
    EXPECT_EQ(uyum::text::FormatOfName("uyum.POT"), DocumentFormat::Po);
    EXPECT_EQ(uyum::text::FormatOfName("README.md"), DocumentFormat::Markdown);
    EXPECT_EQ(uyum::text::FormatOfName("notes.markdown"), DocumentFormat::Markdown);
    EXPECT_EQ(uyum::text::FormatOfName("po"), DocumentFormat::Plain);
    EXPECT_EQ(uyum::text::FormatOfName("words.txt"), DocumentFormat::Plain);
}

// Where a sentence ends between two words: after . ! ? … or :, but not after
// an initial's period (W.Z. Venema, J. R. R. Tolkien, Ö. Şahin).
TEST(FindWords, SentencesEndButNotAfterAnInitial) {
    struct Case {
        std::string_view line, word;
        bool ends;
    };
    const Case cases[] = {
        {"Bitti. Sonra geldi", "Sonra", true},
        {"Neden? Bilmem", "Bilmem", true},
        {"Şunlar: dosya", "dosya", true},
        {"W.Z. Venema yazdı", "Venema", false},
        {"J. R. R. Tolkien yazdı", "Tolkien", false},
        {"Ö. Şahin yazdı", "Şahin", false},
        {"Ali geldi, Veli gitti", "Veli", false},
        {"vitamin ab. Sonra", "Sonra", true},  // a word of two letters is no initial
        {"A.. Sonra", "Sonra", true},
    };
    for (const Case& c : cases) {
        const std::size_t at = c.line.find(c.word);
        std::size_t previousEnd = at;
        while (previousEnd > 0 && std::string_view(" .,?:!").find(c.line[previousEnd - 1]) != std::string_view::npos)
            --previousEnd;
        EXPECT_EQ(uyum::text::EndsSentenceBetween(c.line, previousEnd, at), c.ends) << c.line;
        EXPECT_EQ(uyum::text::BeginsSentence(c.line, previousEnd, at), c.ends) << c.line;
    }
}

// Which words lie in an address: the run of characters around them, up to a
// space, a quote or a bracket, with an @ between letters, ://, or www. first;
// and the value given to an option, right after an =.
TEST(FindWords, WordsOfAnAddress) {
    struct Case {
        std::string_view line, word;
        bool inAddress;
    };
    const Case cases[] = {
        {"Görkem <gorkem@kde.org>", "gorkem", true},
        {"Görkem <gorkem@kde.org>", "org", true},
        {"Görkem <gorkem@kde.org>", "Görkem", false},
        {"bkz. http://ornek.com/index.html.", "index", true},
        {"bkz. (https://ornek.com)", "ornek", true},
        {"www.ornek.com.tr sayfası", "ornek", true},
        {"www.ornek.com.tr sayfası", "sayfası", false},
        {"\"ali@ev\" ile", "ev", true},
        {"@ornek ve ornek@ ile", "ornek", false},  // an @ with no letter on one side
        {"ornek: kelime", "ornek", false},
        {"ftp:/ornek", "ornek", false},
        // The value given to an option is code too; a word after a spaced = is not.
        {"preset=ÖNA seçenekleri", "ÖNA", true},
        {"--lzma1[=SÇNKLR]", "SÇNKLR", true},
        {"preset=ÖNA seçenekleri", "seçenekleri", false},
        {"x = evlar", "evlar", false},
        // A long option's name, and a word joined to another by _, are code as well.
        {"-t, --notime ile", "notime", true},
        {"allow_utime=değer", "allow", true},
        {"allow_utime=değer", "utime", true},
        {"bir - iki", "iki", false},
        {"Normalde utime(2) bakar", "utime", true},
        {"evler (2 tane)", "evler", false},
    };
    for (const Case& c : cases) {
        const std::size_t at = c.line.find(c.word);
        EXPECT_EQ(uyum::text::InAddress(c.line, at, c.word.size()), c.inAddress) << c.line << " / " << c.word;
    }
    // It is looked for within 256 bytes of the word, so that a line without a
    // space is not read again for each of its words.
    const std::string near = "http://" + std::string(240, 'x') + "/ornek", far = "http://" + std::string(260, 'x') + "/ornek";
    EXPECT_TRUE(uyum::text::InAddress(near, near.size() - 5, 5));
    EXPECT_FALSE(uyum::text::InAddress(far, far.size() - 5, 5));
}

// A web address of plain text is code, as in Markdown: from its scheme or
// www., after no letter or digit, to a space, <, >, ) or ]. An e-mail
// address is left to the words' explanations.
TEST(Documents, AWebAddressOfPlainTextIsNoProse) {
    uyum::text::DocumentOptions options;
    options.format = uyum::text::DocumentFormat::Plain;
    EXPECT_EQ(DocumentWords("Bkz. http://ornek.com/dosya ve www.örnek.com.tr sayfası, ali@ev.com (https://x.org/a)b\n"
                            "xhttp://ornek ftp:/ornek\n",
                            options),
              "1:1:Bkz 1:29:ve 1:49:sayfası 1:58:ali 1:62:ev 1:65:com 1:86:b 2:1:xhttp 2:9:ornek 2:15:ftp 2:20:ornek");
    // Not byte for byte: a space for each character, so that columns stay.
    std::string text = "a www.ö b mailto:x@y.z";
    EXPECT_TRUE(uyum::text::MaskWebAddresses(text, false));
    EXPECT_EQ(text, "a" + std::string(7, ' ') + "b" + std::string(13, ' '));
    text = "a www.ö b";
    EXPECT_TRUE(uyum::text::MaskWebAddresses(text));
    EXPECT_EQ(text, "a" + std::string(8, ' ') + "b");
    text = "saat: 10";
    EXPECT_FALSE(uyum::text::MaskWebAddresses(text));
    EXPECT_EQ(text, "saat: 10");
}

// The text layer hands on the words of the msgid as such: the check leaves
// them out. A _ that joins a name the msgid holds is no accelerator, with
// the header's marks or without a header.
TEST(Documents, SourceWordsAndTheirAccelerators) {
    const auto words = [](std::string_view document) {
        uyum::text::DocumentOptions options;
        options.format = uyum::text::DocumentFormat::Po;
        uyum::text::WordFinder finder;
        std::string out;
        uyum::text::FindDocumentWords(document, options, finder, [&](const uyum::text::PlacedWord& w) {
            out += (out.empty() ? "" : " ") + std::string(w.text) + (w.untranslated ? "=" : "");
        });
        return out;
    };
    EXPECT_EQ(words("msgid \"in_name\"\nmsgstr \"in_name ve De_ğiştir\"\n"), "in= name= ve Değiştir");
    EXPECT_EQ(words("msgid \"\"\nmsgstr \"X-Accelerator-Marker: ~\\n\"\n\nmsgid \"_Rename file_name\"\n"
                    "msgstr \"file_name Ad_landır\"\n"),
              "file= name= Adlandır");
    // A message, given its original.
    uyum::text::DocumentOptions message;
    message.format = uyum::text::DocumentFormat::Message;
    message.original = "Matches [:alnum:]";
    uyum::text::WordFinder finder;
    std::string out;
    uyum::text::FindDocumentWords("[:alnum:] ile", message, finder, [&](const uyum::text::PlacedWord& w) {
        out += (out.empty() ? "" : " ") + std::string(w.text) + (w.untranslated ? "=" : "");
    });
    EXPECT_EQ(out, "alnum= ile");
}

TEST(Documents, AnEscapeTakesOneAsciiCharacter) {
    // A backslash before a combining mark: the mark stays whole and the text valid; a mark
    // that follows no letter begins no word.
    uyum::text::DocumentOptions options;
    options.format = uyum::text::DocumentFormat::Po;
    EXPECT_EQ(DocumentWords("msgid \"a\"\nmsgstr \"\\\xCC\x88zmok \\tev\\\"ler\\\\\"\n", options), "2:11:zmok 2:18:ev 2:22:ler");
}

// The one pass of the common lines: a word's bytes stop where the check
// stops reading; CR is read; anything it cannot read alone is left whole
// to the rest of the text layer.
TEST(FindWords, CommonLinesInOnePass) {
    uyum::text::WordFinder finder;
    std::vector<uyum::text::Word> words;
    std::string checks;
    std::vector<std::uint32_t> ends;
    const std::string longWord = std::string(300, 'a') + "ş";
    ASSERT_TRUE(finder.FindSimple("ev " + longWord + " \r", words, checks, ends));
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1].length, 302u);
    EXPECT_EQ(ends, (std::vector<std::uint32_t>{2, 2 + 255}));
    EXPECT_EQ(checks.substr(2), std::string(255, 'a'));
    for (const char* other : {"kitap ā", "dok\xFFtor", "göz\xCC\x88", "λόγος", "Ankara\xE2\x80\x99" "da"})
        EXPECT_FALSE(finder.FindSimple(other, words, checks, ends)) << other;
}
