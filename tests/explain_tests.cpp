// Which breaches are explained, and why: every row worked out by hand.
#include <gtest/gtest.h>

#include <string>

#include "explain.h"
#include "harmony.h"

using namespace uyum;
using namespace uyum::literals;

namespace {

// Each breach as RULE:J=REASON, or RULE:J when it is not explained;
// alinti carries its sign.
std::string Explain(std::string_view typed, const ExceptionList& list = BuiltInExceptions()) {
    static const char* const Signs[] = {"", "/o", "/pair", "/start", "/j", "/circumflex"};
    std::string out;
    for (const CheckResult& result : {CheckMinor(typed), CheckMajor(typed)}) {
        Explained explained;
        uyum::Explain(typed, result, list, explained);
        for (std::size_t i = 0; i < result.breachCount; ++i) {
            if (!out.empty()) out += ",";
            out += std::to_string(int(result.breaches[i].rule)) + ":" + std::to_string(result.breaches[i].j);
            const Explanation e = explained.of[i];
            if (e.reason != Reason::None) out += "=" + std::string(ReasonName(e.reason)) + Signs[int(e.sign)];
        }
    }
    return out;
}

}  // namespace

struct ExplainCase {
    std::string_view typed;
    std::string expected;
};

class Reasons : public testing::TestWithParam<ExplainCase> {};

TEST_P(Reasons, ExplainedAsWorkedOut) { EXPECT_EQ(Explain(GetParam().typed), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Words, Reasons, testing::Values(
    // yor: ı, i, u or ü, then y, o, r; both rules.
    ExplainCase{"geliyor"_w1254, "1:2=yor,5:2=yor"},
    ExplainCase{"bekleniyordu"_w1254, "1:3=yor,5:3=yor"},
    ExplainCase{"yapılamıyor"_w1254, "1:4=yor"},               // ı, o: both back
    ExplainCase{"koşuyor"_w1254, "2:2=yor"},                   // u, o: rounded, wide rounded
    ExplainCase{"GELİYOR"_w1254, "1:2=yor,5:2=yor"},
    // ek, major rule only: -ki, -ken, -leyin, -mtırak, -gil where they stand.
    ExplainCase{"akşamki"_w1254, "4:2=ek"},
    ExplainCase{"duvardaki"_w1254, "4:3=ek"},
    ExplainCase{"yarınki"_w1254, "4:2=ek"},
    ExplainCase{"çalışırken"_w1254, "4:3=ek"},
    ExplainCase{"akşamleyin"_w1254, "4:2=ek"},
    ExplainCase{"ekşimtırak"_w1254, "5:2=ek"},
    ExplainCase{"baklagiller"_w1254, "4:2=ek"},
    ExplainCase{"çalışırkenki"_w1254, "4:3"},                  // -ken not at the end: not taken as the suffix
    // liste: the words of the rule information texts, and words that begin with them.
    ExplainCase{"kabuk"_w1254, "1:1=liste"},
    ExplainCase{"kabuğu"_w1254, "1:1=liste"},                  // k softened to ğ
    ExplainCase{"avucu"_w1254, "1:1=liste"},                   // ç to c
    ExplainCase{"avurdu"_w1254, "1:1=liste"},                  // t to d
    ExplainCase{"kitabı"_w1254, "5:1=liste"},                  // p to b
    ExplainCase{"kavunlar"_w1254, "1:1=liste"},
    ExplainCase{"kavurmak"_w1254, "1:1=liste"},                // the verb stem kavur-
    ExplainCase{"doktorlar"_w1254, "2:1=liste"},
    ExplainCase{"radyoda"_w1254, "1:1=liste"},
    ExplainCase{"Anneler"_w1254, "4:1=liste"},
    ExplainCase{"bilgisayarda"_w1254, "5:2=liste"},
    ExplainCase{"müzikçiler"_w1254, "3:1=liste"},
    // alinti: the signs of a loanword, named.
    ExplainCase{"televizyon"_w1254, "1:3=alinti/o,5:3=alinti/o"},
    ExplainCase{"kaos"_w1254, "1:1=alinti/o"},                 // o after the first syllable comes first
    ExplainCase{"saati"_w1254, "4:2=alinti/pair"},            // a, a, i: the major rule breaks
    ExplainCase{"trafik"_w1254, "4:1=alinti/start"},
    ExplainCase{"jüri"_w1254, "3:1=alinti/j"},
    ExplainCase{"tarihî"_w1254, "4:1=alinti/circumflex"},
    ExplainCase{"şiirimiz"_w1254, ""},
    ExplainCase{"maaşı"_w1254, ""},
    ExplainCase{"kauçuk"_w1254, "1:1=alinti/pair"},
    // Native words that break the minor rule, in no list and with no sign: nothing explained.
    ExplainCase{"tavuk"_w1254, "1:1"},
    ExplainCase{"yamuk"_w1254, "1:1"},
    ExplainCase{"çabuk"_w1254, "1:1"},
    ExplainCase{"havuç"_w1254, "1:1"},
    ExplainCase{"yavru"_w1254, "1:1"},
    ExplainCase{"kardeş"_w1254, "4:1=liste"},                  // a native exception of the major rule
    // A listed word's suffix that breaks anyway is not the list's doing.
    ExplainCase{"kitapçıyım"_w1254, "5:1=liste"},
    ExplainCase{"doktorluk"_w1254, "2:1=liste"}));

TEST(ExceptionList, TurkishCasing) {
    ExceptionList list;
    list.Add("ILIK"_w1254);    // I is the capital of ı
    list.Add("İPEK"_w1254);    // İ is the capital of i
    list.Add("Yavru"_w1254);
    EXPECT_EQ(list.Stem(TurkishLower("ılık"_w1254)), 4u);
    EXPECT_EQ(list.Stem(TurkishLower("ILIKLAR"_w1254)), 4u);
    EXPECT_EQ(list.Stem(TurkishLower("ilik"_w1254)), 0u);
    EXPECT_EQ(list.Stem(TurkishLower("ipekli"_w1254)), 4u);
    EXPECT_EQ(list.Stem(TurkishLower("İPEKLİ"_w1254)), 4u);
    EXPECT_EQ(list.Stem(TurkishLower("ıpek"_w1254)), 0u);
    EXPECT_EQ(list.Stem(TurkishLower("YAVRUSU"_w1254)), 5u);
    EXPECT_EQ(list.Stem(TurkishLower("yav"_w1254)), 0u);
    EXPECT_EQ(Explain("yavrusu"_w1254, list), "1:1=liste");
}

TEST(ExceptionList, ParsesTheInformationLines) {
    ExceptionList list;
    list.AddListed("   Küçük ünlü uyumuna aykırı bazı Türkçe kelimeler de vardır: avuç, kavur-, yağmur."_w1254);
    EXPECT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.Stem("kavuruyor"), 5u);
    EXPECT_EQ(list.Stem(TurkishLower("yağmurluk"_w1254)), 6u);
    EXPECT_EQ(list.Stem("vardır"), 0u);
}

TEST(ExceptionList, BuiltInListsAreTheExceptionLinesOfTheInformation) {
    // 10 native words and 16 loanwords for the minor rule; 8 native words, 5
    // loanwords and 3 compounds for the major. The examples that obey and the
    // suffixed forms (kavun-u, anne-si) are no exceptions.
    const ExceptionList list = BuiltInExceptions();
    EXPECT_EQ(list.Size(), 10u + 16u + 8u + 5u + 3u);
    for (std::string_view word : {"avuç"_w1254, "yağmur"_w1254, "vakur"_w1254, "aktör"_w1254, "dahi"_w1254,
                                  "gazete"_w1254, "hanımeli"_w1254})
        EXPECT_EQ(list.Stem(word), word.size()) << word;
    for (std::string_view word : {"anlaşmak"_w1254, "boyunduruk"_w1254, "bugünkü"_w1254, "evler"_w1254,
                                  "meslektaş"_w1254, "adaletli"_w1254})
        EXPECT_EQ(list.Stem(word), 0u) << word;
}

TEST(ExplainedReport, LinesAndVerdicts) {
    const std::string yor(std::string_view("   Bu ünlü, şimdiki zaman eki -yor'un ünlüsüdür; -yor eki ünlü uyumuna uymaz."_w1254));
    const std::string exception(std::string_view(
        "   YUKARIDAKİ AYKIRILIKLAR KURALIN BİLİNEN İSTİSNALARIDIR; BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRI SAYILMAZ."_w1254));
    const std::string rule1(std::string_view("   Düz ünlüden sonra, yuvarlak ünlü gelemez. "_w1254));
    const std::string ending(std::string_view(". ünlülere dikkat ediniz."_w1254));
    const ExceptionList list = BuiltInExceptions();
    const auto report = [&](std::string_view typed) {
        const CheckResult result = CheckMinor(typed);
        Explained explained;
        uyum::Explain(typed, result, list, explained);
        LineList lines;
        WriteExplainedReport(result, explained, lines);
        return lines.lines;
    };
    EXPECT_EQ(report("geliyor"), (std::vector<std::string>{rule1 + "2. ve 3" + ending, yor, " ", exception}));
    // One breach explained, one not: the text still breaks the rule.
    EXPECT_EQ(report("tavuk geliyor"),
              (std::vector<std::string>{rule1 + "1. ve 2" + ending, rule1 + "4. ve 5" + ending, yor, " ",
                                        std::string("   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR."_w1254)}));
    EXPECT_EQ(report("kitap"), (std::vector<std::string>{" ", std::string("   BU KELİME KÜÇÜK ÜNLÜ UYUMUNA UYAR."_w1254)}));
}
