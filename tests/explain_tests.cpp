// Which breaches are explained, and why: every row worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explain.h"
#include "harmony.h"

using namespace uyum;
using namespace uyum::literals;

namespace {

// Stands in for the English dictionary: these words and no others.
class FewEnglishWords final : public ForeignWords {
public:
    bool Knows(std::string_view lowered) override {
        return lowered == "download" || lowered == "label" || lowered == "windows";
    }
};

// Each breach as RULE:J=REASON, or RULE:J when it is not explained;
// alinti carries its sign.
std::string Explain(std::string_view typed, const ExceptionList& list = BuiltInExceptions()) {
    static const char* const Signs[] = {"", "/o", "/pair", "/start", "/j", "/circumflex"};
    FewEnglishWords english;
    std::string out;
    for (const CheckResult& result : {CheckMinor(typed), CheckMajor(typed)}) {
        Explained explained;
        uyum::Explain(typed, result, list, explained, &english);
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

// Every row worked out by hand: the vowels, the pair that breaks each rule
// (minor 1 to 3, major 4 and 5), and the first cause that holds.
INSTANTIATE_TEST_SUITE_P(Words, Reasons, testing::Values(
    // yor: ı, i, u or ü, then y, o, r; both rules.
    ExplainCase{"geliyor"_w1254, "1:2=yor,5:2=yor"},
    ExplainCase{"bekleniyordu"_w1254, "1:3=yor,5:3=yor"},
    ExplainCase{"yapılamıyor"_w1254, "1:4=yor"},               // ı, o: both back
    ExplainCase{"koşuyor"_w1254, "2:2=yor"},                   // u, o: rounded, wide rounded
    ExplainCase{"GELİYOR"_w1254, "1:2=yor,5:2=yor"},
    // ek: invariable suffixes, in both rules, where they stand.
    ExplainCase{"akşamki"_w1254, "4:2=ek"},                    // -ki after a word of time
    ExplainCase{"duvardaki"_w1254, "4:3=ek"},                  // after the locative
    ExplainCase{"yarınki"_w1254, "4:2=ek"},
    ExplainCase{"onunki"_w1254, "3:2=ek,4:2=ek"},              // after the genitive: u, i breaks both
    ExplainCase{"arabanınki"_w1254, "4:4=ek"},
    ExplainCase{"çalışırken"_w1254, "4:3=ek"},
    ExplainCase{"çalışırkenki"_w1254, "4:3=ek"},               // -ken, then -ki
    ExplainCase{"yapabilir"_w1254, "4:2=ek"},                  // -(y)Abil
    ExplainCase{"okuyabilir"_w1254, "4:3=ek"},
    ExplainCase{"yapıver"_w1254, "4:2=ek"},                    // -(y)Iver
    ExplainCase{"olagelmiş"_w1254, "4:2=ek"},                  // -(y)Agel
    ExplainCase{"akşamleyin"_w1254, "4:2=ek"},
    ExplainCase{"ekşimtırak"_w1254, "5:2=ek"},
    ExplainCase{"baklagiller"_w1254, "4:2=ek"},
    ExplainCase{"meslektaş"_w1254, "5:2=ek"},                  // -daş, -taş
    // bilesik: at the joint of two entries; a given split (cuma|rtesi).
    ExplainCase{"başkent"_w1254, "4:1=bilesik"},
    ExplainCase{"bugün"_w1254, "4:1=bilesik"},                 // bu + gün, a one-syllable Turkish adjective first
    ExplainCase{"ilkokul"_w1254, "1:1=bilesik,5:1=bilesik"},
    ExplainCase{"başöğretmenler"_w1254, "1:1=bilesik,4:1=bilesik"},
    ExplainCase{"yüzyıl"_w1254, "3:1=bilesik,5:1=bilesik"},
    ExplainCase{"bilgisayar"_w1254, "5:2=bilesik"},
    ExplainCase{"cumartesi"_w1254, "4:2=bilesik"},
    ExplainCase{"sonekler"_w1254, "4:1=bilesik"},               // son + ek, not the Fransızca sone + -k
    // kok: inside a root that breaks the rule, or after one with inverse harmony.
    ExplainCase{"kalem"_w1254, "4:1=kok"},
    ExplainCase{"dikkatli"_w1254, "5:1=kok,4:2=kok"},          // i, a in dikkat; a, i after it (inverse)
    ExplainCase{"elma"_w1254, "5:1=kok"},
    ExplainCase{"kardeş"_w1254, "4:1=kok"},                    // not kar + deş: a verb stem ends no compound bare
    ExplainCase{"kardeşler"_w1254, "4:1=kok"},
    ExplainCase{"annem"_w1254, "4:1=kok"},                     // anne + m, not an + nem: the parts lie within the root
    ExplainCase{"paketler"_w1254, "4:1=kok"},                  // Fransızca paket is never pak + et, even inside paketle
    ExplainCase{"işaretleri"_w1254, "5:1=kok,4:2=kok"},
    ExplainCase{"vaktinden"_w1254, "4:1=kok"},                 // vakt-inden follows the dropped i of vakit
    ExplainCase{"altrutin"_w1254, "1:1=bilesik,3:2=kok,4:2=kok"},  // u, i inside the part rutin
    ExplainCase{"saati"_w1254, "4:2=kok"},
    ExplainCase{"alkolü"_w1254, "1:1=kok,4:2=kok"},
    ExplainCase{"kalbi"_w1254, "4:1=kok"},                     // the surface kalb
    ExplainCase{"kitabı"_w1254, "5:1=kok"},
    ExplainCase{"pilav"_w1254, "5:1=kok"},                     // Farsça: never pil + av
    ExplainCase{"tavuk"_w1254, "1:1=kok"},
    ExplainCase{"doktorlar"_w1254, "2:1=kok"},
    ExplainCase{"televizyon"_w1254, "1:3=kok,5:3=kok"},
    // ozel: before an apostrophe.
    ExplainCase{"Paris'te"_w1254, "4:1=ozel"},
    ExplainCase{"NATO'ya"_w1254, "1:1=ozel"},                 // capitals: an abbreviation, not the root nato
    ExplainCase{"Bash'in"_w1254, "4:1=ozel"},                 // the suffix follows the name as it is said
    ExplainCase{"ikame'yi"_w1254, "5:1=kok,4:2=kok"},         // the root before the apostrophe
    // yabanci: no Turkish root, and English or written like code.
    ExplainCase{"download"_w1254, "2:1=yabanci"},
    ExplainCase{"label"_w1254, "4:1=yabanci"},                 // not la + bel
    ExplainCase{"getValue"_w1254, "1:2=yabanci,5:1=yabanci,4:3=yabanci"},
    ExplainCase{"SELinux"_w1254, "1:2=yabanci,5:2=yabanci"},   // small letters after capitals, with no apostrophe
    // alinti: the signs of a loanword, in words no root covers.
    ExplainCase{"Moskova"_w1254, "2:1=alinti/o"},
    ExplainCase{"bluetooth"_w1254, "1:2=alinti/pair,2:3=alinti/pair,4:1=alinti/pair,5:2=alinti/pair"},  // u, e side by side come first
    // Real faults: a suffix of the wrong harmony after a known root, or an unknown word.
    ExplainCase{"arabaler"_w1254, "4:3"},
    ExplainCase{"evlar"_w1254, "5:1"},                         // not evla + r: -r follows verbs
    ExplainCase{"kapıler"_w1254, "4:2"},
    ExplainCase{"okulde"_w1254, "4:2"},
    ExplainCase{"denizda"_w1254, "5:2"},
    ExplainCase{"gözlükçılar"_w1254, "3:2,5:2"},
    ExplainCase{"kuvalet"_w1254, "4:2"}));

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
    list.Add("Kuvalet"_w1254);  // no root of the lexicon
    EXPECT_EQ(Explain("kuvaletler"_w1254, list), "4:2=liste");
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
    // Every word of the exception lines, written out from the information
    // texts: the native words and loanwords of the minor rule, the native
    // words, loanwords and compounds of the major one. Each is covered whole,
    // and the list holds nothing more.
    const std::vector<std::string_view> words{
        "avuç"_w1254, "avurt"_w1254, "çamur"_w1254, "kabuk"_w1254, "kavuk"_w1254, "kavun"_w1254, "kavur"_w1254,
        "kavuş"_w1254, "savur"_w1254, "yağmur"_w1254, "aktör"_w1254, "alkol"_w1254, "bandrol"_w1254,
        "daktilo"_w1254, "doktor"_w1254, "horoz"_w1254, "kabul"_w1254, "kitap"_w1254, "konsolos"_w1254,
        "muzır"_w1254, "mühim"_w1254, "mümin"_w1254, "müzik"_w1254, "profesör"_w1254, "radyo"_w1254,
        "vakur"_w1254, "anne"_w1254, "elma"_w1254, "kardeş"_w1254, "hangi"_w1254, "hani"_w1254, "şişman"_w1254,
        "inanmak"_w1254, "dahi"_w1254, "kitap"_w1254, "kalem"_w1254, "model"_w1254, "badem"_w1254,
        "gazete"_w1254, "bilgisayar"_w1254, "açıkgöz"_w1254, "hanımeli"_w1254};
    const ExceptionList list = BuiltInExceptions();
    EXPECT_EQ(list.Size(), words.size());
    for (std::string_view word : words) EXPECT_EQ(list.Stem(word), word.size()) << word;
    // The examples that obey and the suffixed forms (kavun-u, anne-si) are no exceptions.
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
    EXPECT_EQ(report("zivuk geliyor"),
              (std::vector<std::string>{rule1 + "1. ve 2" + ending, rule1 + "4. ve 5" + ending, yor, " ",
                                        std::string("   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR."_w1254)}));
    EXPECT_EQ(report("kitap"), (std::vector<std::string>{" ", std::string("   BU KELİME KÜÇÜK ÜNLÜ UYUMUNA UYAR."_w1254)}));
    // Each word of a text answers for its own breaches: tavuk is a root of
    // the lexicon, and the o of -yor is geliyor's.
    EXPECT_EQ(report("tavuk geliyor"),
              (std::vector<std::string>{rule1 + "1. ve 2" + ending,
                                        std::string("   Bu aykırılık kelimenin kökünden gelir: tavuk (Türkçe); kök, ünlü uyumuna kendisi uymaz ve ekler kökün son ünlüsüne uyar."_w1254),
                                        rule1 + "4. ve 5" + ending, yor, " ", exception}));
}

// A text of several words is explained word by word: nothing of one word
// explains a breach of another, nor one between two words.
TEST(ExplainedText, EachWordAnswersForItsOwnBreaches) {
    // Vowels o o i u: doktor's own pair is its root's; o-i lies between the
    // words, and doktor's o does not make zivuk a loanword.
    EXPECT_EQ(Explain("doktor zivuk"), "2:1=kok,3:2,1:3,4:2,5:3");
    EXPECT_EQ(Explain("zivuk 2"), "1:1,5:1");                  // a digit apart makes no code
    EXPECT_EQ(Explain("zivuk2"), "1:1=yabanci,5:1=yabanci");   // one inside the word does
    EXPECT_EQ(Explain("kitap okudu"), "1:2,5:1=kok");          // a-o lies between the words
    // a i e a e e: the name's pair, then e-a between the words, then kalem's own.
    EXPECT_EQ(Explain("Paris'te kalemler"), "4:1=ozel,5:3,4:4=kok");
    // A letter the Turkish alphabet lacks is still a letter of its word: o-o
    // of Pokémon lies in one word, whose late o is a sign of a loanword.
    EXPECT_EQ(Explain("Pokémon"_w1254), "2:1=alinti/o");
}
