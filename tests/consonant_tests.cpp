// The consonant rules at suffix joints: faults with their corrections, the
// exceptions that stay clear, and the report lines, all written by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker.h"
#include "consonants.h"
#include "verdicts.h"

using namespace uyum;
using namespace uyum::literals;

namespace {

// RULE:FIRST-SECOND=CORRECTION, or "" for a word that keeps the rules.
std::string Found(std::string_view typed) {
    static ConsonantChecker checker;
    ConsonantResult result;
    checker.Check(typed, result, true);
    std::string out;
    for (const ConsonantBreach& b : result.Breaches())
        out += std::to_string(b.rule) + ":" + std::to_string(b.place) + "-" + std::to_string(b.secondPlace) + " ";
    if (result.corrections.count > 0) out += "=" + std::string(result.corrections.Best());
    return out;
}

struct Row {
    std::string_view typed, expected;
};

TEST(Consonants, FaultsAndTheirCorrections) {
    const Row rows[] = {
        // ünsüz benzeşmesi: the suffix's c, d, g after f s t k ç ş h p
        {"kitapda"_w1254, "6:5-6 =kitapta"_w1254},
        {"gözlükcü"_w1254, "6:6-7 =gözlükçü"_w1254},
        {"yorgunlukdan"_w1254, "6:9-10 =yorgunluktan"_w1254},
        {"Kitapda"_w1254, "6:5-6 =Kitapta"_w1254},
        // a name's apostrophe between the two letters
        {"Mehmet'de"_w1254, "6:6-8 =Mehmet'te"_w1254},
        // ünsüz yumuşaması: the root's last p ç t k before a vowel
        {"kitapı"_w1254, "7:5-6 =kitabı"_w1254},
        {"çocukun"_w1254, "7:5-6 =çocuğun"_w1254},
        {"ağaçı"_w1254, "7:4-5 =ağacı"_w1254},
        {"renki"_w1254, "7:4-5 =rengi"_w1254},
        {"kalpi"_w1254, "7:4-5 =kalbi"_w1254},
        {"gitiyor"_w1254, "7:3-4 =gidiyor"_w1254},
        {"etiyor"_w1254, "7:2-3 =ediyor"_w1254},
        // ünsüz türemesi: the lexicon's doubling roots
        {"hakı"_w1254, "8:3-4 =hakkı"_w1254},
        {"hisi"_w1254, "8:3-4 =hissi"_w1254},
        {"üsü"_w1254, "8:2-3 =üssü"_w1254},
        // in running text, at the word's place
        {"ev kitapda"_w1254, "6:8-9 =ev kitapta"_w1254},
    };
    for (const Row& row : rows) EXPECT_EQ(Found(row.typed), row.expected) << row.typed;
}

TEST(Consonants, RightWordsAndExceptionsStayClear) {
    for (std::string_view word :
         {"kitapta"_w1254, "kitabı"_w1254, "çocuğu"_w1254, "çocuğun"_w1254, "gözlükçü"_w1254, "yorgunluktan"_w1254,
          "hakkı"_w1254, "hissi"_w1254, "sırrı"_w1254, "ağaç"_w1254, "ağacı"_w1254, "renk"_w1254, "rengi"_w1254,
          "kalp"_w1254, "kalbi"_w1254, "tat"_w1254, "tadı"_w1254, "git"_w1254, "gidiyor"_w1254, "et"_w1254,
          "ediyor"_w1254, "kitaplar"_w1254, "sokağı"_w1254,
          // no softening: one syllable, and the roots the lexicon marks so
          "topu"_w1254, "atı"_w1254, "saçı"_w1254, "hukuku"_w1254,
          // names keep their letters before the apostrophe
          "Ahmet'te"_w1254, "Ahmet'e"_w1254, "Zeynep'i"_w1254, "Mehmet'te"_w1254, "Mehmet'e"_w1254,
          "Ankara'da"_w1254,
          // a letter or an abbreviation, read by its letters' names (se'de, fe'den)
          "s'de"_w1254, "f'den"_w1254, "T'deki"_w1254, "TBMK'de"_w1254,
          // a native homograph of a doubling root
          "mutu"_w1254, "sırı"_w1254})
        EXPECT_EQ(Found(word), "") << word;
}

TEST(Consonants, ReportLines) {
    const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> rows = {
        {"kitapda"_w1254,
         {"   Sert ünsüzden sonra gelen ekin ilk ünsüzü de serttir (ünsüz benzeşmesi): p ile d yan yana gelemez. "
          "5. ve 6. harflere dikkat ediniz."_w1254,
          "   Önerilen yazım: kitapta."_w1254, " ",
          "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME ÜNSÜZ BENZEŞMESİNE AYKIRIDIR."_w1254}},
        {"çocukun"_w1254,
         {"   Ünlüyle başlayan bir ek gelince kökün sonundaki sert ünsüz yumuşar (ünsüz yumuşaması): k ile u yan yana "
          "gelemez. 5. ve 6. harflere dikkat ediniz."_w1254,
          "   Önerilen yazım: çocuğun."_w1254, " ",
          "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME ÜNSÜZ YUMUŞAMASINA AYKIRIDIR."_w1254}},
        {"hakı"_w1254,
         {"   Bu kökün son ünsüzü, ünlüyle başlayan bir ekten önce ikizleşir (ünsüz türemesi): k ile ı yan yana "
          "gelemez. 3. ve 4. harflere dikkat ediniz."_w1254,
          "   Önerilen yazım: hakkı."_w1254, " ",
          "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME ÜNSÜZ TÜREMESİNE AYKIRIDIR."_w1254}},
        {"kitabı"_w1254, {" ", "   BU KELİME ÜNSÜZ UYUMUNA UYAR."_w1254}},
    };
    HarmonyChecker checker;
    for (const auto& [typed, expected] : rows) {
        CheckChoice choice;
        choice.minor = false;
        choice.consonants = true;
        choice.suggest = true;
        const RuleResults& results = checker.Check(typed, choice);
        EXPECT_EQ(results.minor, nullptr);
        LineList lines;
        WriteReports(results, lines);
        std::vector<std::string> want(expected.begin(), expected.end());
        EXPECT_EQ(lines.lines, want) << typed;
    }
}

TEST(Consonants, AllRulesTogether) {
    HarmonyChecker checker;
    CheckChoice choice;
    choice.major = choice.consonants = true;
    // Both vowel rules kept, the consonants broken: the text breaks.
    const RuleResults& r = checker.Check("gözlükcü"_w1254, choice);
    ASSERT_NE(r.minor, nullptr);
    ASSERT_NE(r.major, nullptr);
    ASSERT_NE(r.consonants, nullptr);
    EXPECT_EQ(r.minor->verdict, Verdict::Obeys);
    EXPECT_EQ(r.major->verdict, Verdict::Obeys);
    EXPECT_EQ(r.consonants->verdict, Verdict::Breaks);
    EXPECT_EQ(Overall(r), Verdict::Breaks);
    LineList lines;
    WriteReports(r, lines);
    const std::vector<std::string> want{
        std::string(" "),
        std::string("   BU KELİME KÜÇÜK ÜNLÜ UYUMUNA UYAR."_w1254),
        std::string(" "),
        std::string(" "),
        std::string("   BU KELİME BÜYÜK ÜNLÜ UYUMUNA UYAR."_w1254),
        std::string(" "),
        std::string("   Sert ünsüzden sonra gelen ekin ilk ünsüzü de serttir (ünsüz benzeşmesi): k ile c yan yana gelemez. "
        "6. ve 7. harflere dikkat ediniz."_w1254),
        std::string(" "),
        std::string("   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME ÜNSÜZ BENZEŞMESİNE AYKIRIDIR."_w1254),
    };
    EXPECT_EQ(lines.lines, want);
    // The vowel rules alone, as before: no consonants.
    CheckChoice both;
    both.major = true;
    EXPECT_EQ(checker.Check("gözlükcü"_w1254, both).consonants, nullptr);
    EXPECT_EQ(Overall(checker.Check("gözlükcü"_w1254, both)), Verdict::Obeys);
}

}  // namespace
