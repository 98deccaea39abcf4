#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harmony.h"

using namespace uyum;
using namespace uyum::literals;
using Lines = std::vector<std::string>;

namespace {

// Expected texts are written out here again, so that a slip in the
// program's own copies shows up.
std::string RuleLine(int rule, int j) {
    static const std::string_view openings[] = {
        "   Düz ünlüden sonra, yuvarlak ünlü gelemez. "_w1254,
        "   Yuvarlak ünlüden sonra, yuvarlak geniş ünlü gelemez. "_w1254,
        "   Yuvarlak ünlüden sonra, düz dar ünlü gelemez. "_w1254,
    };
    return std::string(openings[rule - 1]) + std::to_string(j) + ". ve " + std::to_string(j + 1) +
           std::string(". ünlülere dikkat ediniz."_w1254);
}
const std::string Blank = " ";
const std::string Breaks(
    "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR."_w1254);
const std::string Obeys("   BU KELİME KÜÇÜK ÜNLÜ UYUMUNA UYAR."_w1254);
const std::string OneVowel(
    "   Tek heceli kelimelerde ünlü uyumu aranmaz. Bir uyumdan söz edilebilmesi için en az iki ünlü gerekir."_w1254);
const std::string NoVowel("    Yazdığınız kelimede ünlü harf bulunmamaktadır."_w1254);

Lines Analyse(std::string_view typed) {
    LineList list;
    AnalyseWord(typed, list);
    return list.lines;
}

std::string Fold(std::string_view word) {
    std::string copy(word);
    FoldLetters(copy);
    return copy;
}

}  // namespace

TEST(ReportTexts, TurkishLettersCarryTheirWindows1254Values) {
    EXPECT_EQ("çÇğĞşŞıİöÖüÜ"_w1254, "\xE7\xC7\xF0\xD0\xFE\xDE\xFD\xDD\xF6\xD6\xFC\xDC");
}

struct FoldCase {
    std::string_view typed;
    std::string_view prepared;
};

class Folding : public testing::TestWithParam<FoldCase> {};

TEST_P(Folding, PreparesWordAndIsIdempotent) {
    const auto& [typed, prepared] = GetParam();
    const PreparedWord word = PrepareWord(typed);
    EXPECT_EQ(word.View(), prepared);
    EXPECT_EQ(word.View().size(), typed.size());
    EXPECT_EQ(Fold(prepared), prepared);
}

INSTANTIATE_TEST_SUITE_P(Pairs, Folding, testing::Values(
    FoldCase{""_w1254, ""_w1254},
    FoldCase{"çiçek"_w1254, "kikek"_w1254},
    FoldCase{"Çiçek"_w1254, "kikek"_w1254},
    FoldCase{"gözlük"_w1254, "gozluk"_w1254},
    FoldCase{"GÖZLÜK"_w1254, "GoZLuK"_w1254},
    FoldCase{"ışık"_w1254, "ikik"_w1254},
    FoldCase{"IŞIK"_w1254, "IkIK"_w1254},
    FoldCase{"İstanbul"_w1254, "istanbul"_w1254},
    FoldCase{"öğrenci"_w1254, "okrenci"_w1254},
    FoldCase{"ağaç"_w1254, "akak"_w1254},
    FoldCase{"kayıkçı"_w1254, "kayikki"_w1254},
    FoldCase{"güreşmek"_w1254, "gurekmek"_w1254},
    FoldCase{"kâğıt"_w1254, "kâkit"_w1254},
    FoldCase{"Küçük Ünlü Uyumu"_w1254, "Kukuk unlu Uyumu"_w1254},
    FoldCase{"  âîûÂÎÛ 09.,Ğ "_w1254, "  âîûÂÎÛ 09.,k "_w1254}));

TEST(Folding, EveryOtherByteStays) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string folded = Fold(all);
    int changed = 0;
    for (int b = 0; b < 256; ++b) changed += folded[b] != all[b];
    EXPECT_EQ(changed, 12);
}

struct ReportCase {
    const char* name;
    std::string_view typed;
    Lines report;
};

class Report : public testing::TestWithParam<ReportCase> {};

TEST_P(Report, WholeReportByteForByte) {
    EXPECT_EQ(Analyse(GetParam().typed), GetParam().report);
}

std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

Lines AoFifteenTimes() {
    Lines lines;
    for (int j = 1; j < 30; j += 2) lines.push_back(RuleLine(1, j));
    lines.push_back(Blank);
    lines.push_back(Breaks);
    return lines;
}

const std::string Ao15 = Repeat("ao", 15);
// Past place 30: the breach between the second and third vowel lies at places 32 and 33.
const std::string LongBreach = "a" + std::string(30, 'k') + "eo";
// 255 characters are read whole, the last one included.
const std::string Length255 = "a" + std::string(253, 'k') + "o";
// Characters 256 to 300 would add a breach if they were read.
const std::string Length300 = "ae" + std::string(253, 'k') + Repeat("o", 45);

INSTANTIATE_TEST_SUITE_P(Words, Report, testing::Values(
    ReportCase{"Empty", "", {NoVowel}},
    ReportCase{"Spaces", "   ", {NoVowel}},
    ReportCase{"Circumflex", "kâr"_w1254, {NoVowel}},
    ReportCase{"OneVowel", "Bir", {OneVowel}},
    ReportCase{"FoldedToOneVowel", "kâğıt"_w1254, {OneVowel}},
    ReportCase{"Kitap", "kitap", {Blank, Obeys}},
    ReportCase{"Doktor", "doktor", {RuleLine(2, 1), Blank, Breaks}},
    ReportCase{"DoktorCapitals", "DOKTOR", {RuleLine(2, 1), Blank, Breaks}},
    ReportCase{"Konsolos", "konsolos", {RuleLine(2, 1), RuleLine(2, 2), Blank, Breaks}},
    ReportCase{"Muzik", "müzik"_w1254, {RuleLine(3, 1), Blank, Breaks}},
    ReportCase{"MuzirCapitals", "MUZIR", {RuleLine(3, 1), Blank, Breaks}},
    ReportCase{"Kabuk", "kabuk", {RuleLine(1, 1), Blank, Breaks}},
    ReportCase{"Profesor", "profesör"_w1254, {RuleLine(1, 2), Blank, Breaks}},
    ReportCase{"Cocuk", "çocuk"_w1254, {Blank, Obeys}},
    ReportCase{"Oburku", "öbürkü"_w1254, {Blank, Obeys}},
    ReportCase{"KucukCapitals", "KÜÇÜK"_w1254, {Blank, Obeys}},
    ReportCase{"TwoWordsAsOne", "iki ünlü"_w1254, {RuleLine(1, 2), Blank, Breaks}},
    ReportCase{"AllThreeRules", "aooi", {RuleLine(1, 1), RuleLine(2, 2), RuleLine(3, 3), Blank, Breaks}},
    ReportCase{"ThirtyCharacters", Ao15, AoFifteenTimes()},
    ReportCase{"BreachPastThirty", LongBreach, {RuleLine(1, 2), Blank, Breaks}},
    ReportCase{"Exactly255", Length255, {RuleLine(1, 1), Blank, Breaks}},
    ReportCase{"TailPast255Unread", Length300, {Blank, Obeys}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Report, TwoHundredFiftyFiveVowels) {
    const Lines report = Analyse(std::string(255, 'o'));
    ASSERT_EQ(report.size(), 254u + 2u);
    for (int j = 1; j <= 254; ++j) ASSERT_EQ(report[j - 1], RuleLine(2, j));
    EXPECT_EQ(report[254], Blank);
    EXPECT_EQ(report[255], Breaks);
}

TEST(Report, EachCheckStartsAfresh) {
    LineList list;
    AnalyseWord("doktor", list);
    list.lines.clear();
    AnalyseWord("kitap", list);
    EXPECT_EQ(list.lines, (Lines{Blank, Obeys}));
}

TEST(Report, CutKeepsTheBeginning) {
    const std::string typed = std::string(255, 'k') + "ae";
    EXPECT_EQ(PrepareWord(typed).View(), std::string(255, 'k'));
    EXPECT_EQ(Analyse(typed), Lines{NoVowel});
}

TEST(Rules, EveryPairOfVowelLetters) {
    // Worked out by hand from the rule's two sides, for folded letters: row
    // the first vowel, column the second, each a e i o u A E I O U; '-' is
    // no breach, else the rule broken (1 flat then rounded, 2 rounded then
    // wide rounded, 3 rounded then narrow flat).
    const std::string_view vowels = "aeiouAEIOU";
    const std::string_view table[10] = {
        "---11---11",  // a
        "---11---11",  // e
        "---11---11",  // i (and ı, folded)
        "--32---32-",  // o
        "--32---32-",  // u
        "---11---11",  // A
        "---11---11",  // E
        "---11---11",  // I
        "--32---32-",  // O
        "--32---32-",  // U
    };
    for (std::size_t a = 0; a < 10; ++a) {
        for (std::size_t b = 0; b < 10; ++b) {
            const char cell = table[a][b];
            const int expected = cell == '-' ? 0 : cell - '0';
            EXPECT_EQ(int(BrokenRule(vowels[a], vowels[b])), expected) << vowels[a] << vowels[b];
        }
    }
    EXPECT_EQ(CollectVowels(std::string_view("a\0o", 3)).count, 2);
}

// ---- Major harmony ----------------------------------------------------------

namespace {

std::string MajorRuleLine(int rule, int j) {
    static const std::string_view openings[] = {
        "   Kalın ünlüden sonra, ince ünlü gelemez. "_w1254,
        "   İnce ünlüden sonra, kalın ünlü gelemez. "_w1254,
    };
    return std::string(openings[rule - 4]) + std::to_string(j) + ". ve " + std::to_string(j + 1) +
           std::string(". ünlülere dikkat ediniz."_w1254);
}
const std::string MajorBreaks("   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRIDIR."_w1254);
const std::string MajorObeys("   BU KELİME BÜYÜK ÜNLÜ UYUMUNA UYAR."_w1254);

Lines MajorReport(std::string_view typed) {
    LineList list;
    WriteReport(CheckMajor(typed), list);
    return list.lines;
}

// RULE:J for each breach, as a teacher would write it down.
std::string Breaches(const CheckResult& result) {
    std::string out;
    for (const Breach& b : result.Breaches())
        out += (out.empty() ? "" : ",") + std::to_string(int(b.rule)) + ":" + std::to_string(b.j);
    return out;
}

}  // namespace

struct MajorCase {
    std::string_view typed;
    Verdict verdict;
    std::string breaches;
};

class MajorWords : public testing::TestWithParam<MajorCase> {};

TEST_P(MajorWords, TextbookVerdicts) {
    const CheckResult result = CheckMajor(GetParam().typed);
    EXPECT_EQ(result.verdict, GetParam().verdict);
    EXPECT_EQ(Breaches(result), GetParam().breaches);
}

INSTANTIATE_TEST_SUITE_P(Words, MajorWords, testing::Values(
    MajorCase{"kapı"_w1254, Verdict::Obeys, ""},
    MajorCase{"çocuklar"_w1254, Verdict::Obeys, ""},
    MajorCase{"evler"_w1254, Verdict::Obeys, ""},
    MajorCase{"gözlük"_w1254, Verdict::Obeys, ""},
    MajorCase{"ağaç"_w1254, Verdict::Obeys, ""},
    MajorCase{"öğretmen"_w1254, Verdict::Obeys, ""},
    MajorCase{"anne"_w1254, Verdict::Breaks, "4:1"},
    MajorCase{"elma"_w1254, Verdict::Breaks, "5:1"},
    MajorCase{"kardeş"_w1254, Verdict::Breaks, "4:1"},
    MajorCase{"kitaplar"_w1254, Verdict::Breaks, "5:1"},
    MajorCase{"geliyor"_w1254, Verdict::Breaks, "5:2"},
    MajorCase{"bilgisayar"_w1254, Verdict::Breaks, "5:2"},
    MajorCase{"el"_w1254, Verdict::OneVowel, ""},
    MajorCase{"kâr"_w1254, Verdict::NoVowel, ""},
    // Capitals: I is the capital of ı (back), İ of i (front).
    MajorCase{"KAPI"_w1254, Verdict::Obeys, ""},
    MajorCase{"IŞIK"_w1254, Verdict::Obeys, ""},
    MajorCase{"İNCE"_w1254, Verdict::Obeys, ""},
    MajorCase{"KİTAP"_w1254, Verdict::Breaks, "5:1"},
    MajorCase{"ÖĞRETMEN"_w1254, Verdict::Obeys, ""},
    MajorCase{"aeaeâ"_w1254, Verdict::Breaks, "4:1,5:2,4:3"}));

TEST(MajorReport, ExactBytes) {
    EXPECT_EQ(MajorReport("anne"_w1254), (Lines{MajorRuleLine(4, 1), Blank, MajorBreaks}));
    EXPECT_EQ(MajorReport("elma"_w1254), (Lines{MajorRuleLine(5, 1), Blank, MajorBreaks}));
    EXPECT_EQ(MajorReport("kapı"_w1254), (Lines{Blank, MajorObeys}));
    EXPECT_EQ(MajorReport("el"_w1254), Lines{OneVowel});
    EXPECT_EQ(MajorReport("kkk"_w1254), Lines{NoVowel});
}

TEST(MajorReport, CutAt255) {
    // The 255th character is read, the 256th is not.
    EXPECT_EQ(Breaches(CheckMajor("a" + std::string(253, 'k') + "e")), "4:1");
    EXPECT_EQ(CheckMajor("a" + std::string(254, 'k') + "e").verdict, Verdict::OneVowel);
}

TEST(MajorReport, PositionsAgreeWithTheMinorCheck) {
    // televizyon: e, e, i, o. The minor rule breaks at i, o (flat then
    // rounded), the major at the same pair (front then back).
    EXPECT_EQ(Breaches(CheckMinor("televizyon")), "1:3");
    EXPECT_EQ(Breaches(CheckMajor("televizyon")), "5:3");
    // şoför: o, ö. Minor rule 2 and major rule 4, both at the first pair.
    EXPECT_EQ(Breaches(CheckMinor("şoför"_w1254)), "2:1");
    EXPECT_EQ(Breaches(CheckMajor("şoför"_w1254)), "4:1");
    // Every one of the sixteen vowel letters counts in both; â, î, û in neither.
    const std::string all(std::string_view("aıoueiöüAIOUEİÖÜâîûÂÎÛ"_w1254));
    EXPECT_EQ(CheckMajor(all).vowelCount, 16);
    EXPECT_EQ(CheckMinor(all).vowelCount, 16);
}

// ---- Syllables --------------------------------------------------------------

#include "syllables.h"

namespace {

// The syllables of a word, joined by - within a word and by | where a new word begins.
std::string Divided(std::string_view typed) {
    const uyum::SyllableStarts s = uyum::Syllabify(typed);
    std::string out;
    for (std::uint8_t i = 0; i < s.count; ++i) {
        const std::size_t end = i + 1 < s.count ? s.at[i + 1] : typed.size();
        if (i > 0) out += s.joined[i] ? "-" : "|";
        out += typed.substr(s.at[i], end - s.at[i]);
    }
    return out;
}

}  // namespace

class Syllables : public testing::TestWithParam<std::pair<std::string_view, std::string_view>> {};

// Textbook words, divided by hand as Turkish spelling divides them.
TEST_P(Syllables, AsTurkishSpellingDividesThem) {
    EXPECT_EQ(Divided(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Words, Syllables, testing::Values(
    std::pair{"doktor"_w1254, "dok-tor"_w1254},
    std::pair{"araba"_w1254, "a-ra-ba"_w1254},           // one consonant begins the next syllable
    std::pair{"arka"_w1254, "ar-ka"_w1254},              // two are split
    std::pair{"Türkçe"_w1254, "Türk-çe"_w1254},          // of three, the last begins the next
    std::pair{"korkmak"_w1254, "kork-mak"_w1254},
    std::pair{"saat"_w1254, "sa-at"_w1254},              // two vowels side by side
    std::pair{"tren"_w1254, "tren"_w1254},               // a loanword keeps its first cluster
    std::pair{"program"_w1254, "prog-ram"_w1254},
    std::pair{"kraliçe"_w1254, "kra-li-çe"_w1254},
    std::pair{"öğretmenlik"_w1254, "öğ-ret-men-lik"_w1254},
    std::pair{"kâğıt"_w1254, "kâ-ğıt"_w1254},            // â counts here, though no check does
    std::pair{"Ankara'da"_w1254, "An-ka-ra'-da"_w1254},  // the apostrophe stays in its syllable
    std::pair{"kitap okudu"_w1254, "ki-tap |o-ku-du"_w1254},
    std::pair{"ev"_w1254, "ev"_w1254},
    std::pair{"kkk"_w1254, "kkk"_w1254},
    std::pair{""_w1254, ""_w1254}));
