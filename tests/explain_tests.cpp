// Which breaches are explained, and why: every row worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checker.h"
#include "rows.h"
#include "explain.h"
#include "verdicts.h"
#include "harmony.h"

using namespace uyum;
using namespace uyum::literals;

namespace {

// Stands in for the English dictionary: these words and no others.
class FewEnglishWords final : public Dictionary {
public:
    bool Knows(std::string_view written) override {
        return written == "download" || written == "label" || written == "windows";
    }
};

// Each breach as RULE:J=REASON, or RULE:J when it is not explained, RULE:J?
// when its word has no reading; alinti carries its sign.
// The pairs of a check as RULE:J, each with =REASON (and /SIGN) when
// explained, ? when its word is unknown, after those of out.
void AppendPairs(const CheckResult& result, const Explained& explained, std::string& out) {
    static const char* const Signs[] = {"", "/o", "/pair", "/start", "/j", "/circumflex"};
    for (std::size_t i = 0; i < result.breachCount; ++i) {
        if (!out.empty()) out += ",";
        out += std::to_string(int(result.breaches[i].rule)) + ":" + std::to_string(result.breaches[i].j);
        const Explanation e = explained.of[i];
        if (e.reason != Reason::None) out += "=" + std::string(ReasonName(e.reason)) + Signs[int(e.sign)];
        if (e.unknown) out += "?";
    }
}

std::string Explain(std::string_view typed, const ExceptionList& list = BuiltInExceptions()) {
    FewEnglishWords english;
    std::string out;
    for (const CheckResult& result : {CheckMinor(typed), CheckMajor(typed)}) {
        Explained explained;
        uyum::Explain(typed, result, list, explained, &english);
        AppendPairs(result, explained, out);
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
    ExplainCase{"eşaralıklı"_w1254, "5:1=bilesik"},            // eş + aralık-lı, a root of our own (nuve has the month)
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
    ExplainCase{"altrutin"_w1254, "1:1=ayri,3:2=kok,4:2=kok"},  // u, i inside rutin; alt rutin, which the lexicon holds apart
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
    ExplainCase{"ABD'ye"_w1254, "4:1=ozel"},                  // a-be-de: the suffix follows de
    ExplainCase{"TV'nin"_w1254, ""},                          // te-ve
    ExplainCase{"Shakespeare'e"_w1254, "4:1=ozel,5:3=ozel,4:4=ozel"},  // no name the analyser reads: said unknown
    // A known name's suffix that does not follow it as it is said: a fault, not the name's.
    ExplainCase{"Ankara'ye"_w1254, "4:3"},
    ExplainCase{"NATO'ye"_w1254, "1:1=ozel,4:2"},             // the name's own pair stays the name's
    ExplainCase{"Paris'ta"_w1254, "4:1=ozel,5:2"},
    ExplainCase{"Sekme'ya"_w1254, "5:2"},                     // a label: sek-me before the apostrophe
    ExplainCase{"Dosya'yi"_w1254, "4:2"},
    ExplainCase{"DOSYA'nin"_w1254, "4:2"},                    // capitals said as a word
    // Not known how it is said: a name without its capital (tail'ın is no Tail's), no suffix after it.
    ExplainCase{"tail'ın"_w1254, "4:1=ozel,5:2=ozel"},
    ExplainCase{"Mi'kmaq"_w1254, "5:1=ozel"},
    // The question particle and its endings, in harmony with it or not.
    ExplainCase{"musunuz"_w1254, ""},
    ExplainCase{"mıydı"_w1254, ""},
    ExplainCase{"musınız"_w1254, "3:1"},
    ExplainCase{"müydı"_w1254, "3:1,5:1"},
    // ozel: a capitalised name of the lexicon or of ICU's places and languages, before a compound or a root.
    ExplainCase{"Moskova"_w1254, "2:1=ozel"},
    ExplainCase{"Kopenhag"_w1254, "4:1=ozel,5:2=ozel"},
    ExplainCase{"Budapeşte"_w1254, "4:2=ozel"},                // not buda + peş
    ExplainCase{"Kemal"_w1254, "5:1=ozel"},                    // the name, not the root kemal
    // yabanci: no Turkish root, and English or written like code.
    ExplainCase{"download"_w1254, "2:1=yabanci"},
    ExplainCase{"label"_w1254, "4:1=yabanci"},                 // not la + bel
    ExplainCase{"getValue"_w1254, "1:2=yabanci,5:1=yabanci,4:3=yabanci"},
    ExplainCase{"SELinux"_w1254, "1:2=yabanci,5:2=yabanci"},   // small letters after capitals, with no apostrophe
    // alinti: the signs of a loanword, in words no root covers.
    ExplainCase{"Ronaldo"_w1254, "1:2=alinti/o"},
    ExplainCase{"bluetooth"_w1254, "1:2=alinti/pair,2:3=alinti/pair,4:1=alinti/pair,5:2=alinti/pair"},  // u, e side by side come first
    // Real faults: a suffix of the wrong harmony after a known root, or an unknown word.
    ExplainCase{"arabaler"_w1254, "4:3"},
    ExplainCase{"evlar"_w1254, "5:1"},                         // not evla + r: -r follows verbs
    ExplainCase{"kapıler"_w1254, "4:2"},
    ExplainCase{"okulde"_w1254, "4:2"},
    ExplainCase{"denizda"_w1254, "5:2"},
    ExplainCase{"gözlükçılar"_w1254, "3:2,5:2"},
    ExplainCase{"doktorlır"_w1254, "2:1=kok,3:2"},             // o-o is doktor's own, o-ı the suffix's
    // An unknown word: no reading of any kind, so the rule cannot judge it.
    ExplainCase{"kuvalet"_w1254, "4:2?"}));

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
    // One breach explained, one a fault: the text still breaks the rule, and
    // its correction comes before the verdict.
    const std::string rule3(std::string_view("   Yuvarlak ünlüden sonra, düz dar ünlü gelemez. "_w1254));
    EXPECT_EQ(report("okulı geliyor"_w1254),
              (std::vector<std::string>{rule3 + "2. ve 3" + ending, rule1 + "5. ve 6" + ending, yor,
                                        std::string("   Önerilen yazım: okulu geliyor."_w1254), " ",
                                        std::string("   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR."_w1254)}));
    // A breach in a word with no reading: the rule cannot judge it.
    EXPECT_EQ(report("zivuk geliyor"),
              (std::vector<std::string>{rule1 + "1. ve 2" + ending,
                                        std::string("   Bu kelime tanınmadı: sözlükte Türkçe bir kökü yok, özel ad ya da yabancı kelime olarak da bilinmiyor."_w1254),
                                        rule1 + "4. ve 5" + ending, yor, " ",
                                        std::string("   BU KELİME TANINMADIĞI İÇİN KÜÇÜK ÜNLÜ UYUMUNA AYKIRI OLUP OLMADIĞI BİLİNEMEZ."_w1254)}));
    EXPECT_EQ(report("kitap"), (std::vector<std::string>{" ", std::string("   BU KELİME KÜÇÜK ÜNLÜ UYUMUNA UYAR."_w1254)}));
    // Each word of a text answers for its own breaches: tavuk is a root of
    // the lexicon, and the o of -yor is geliyor's.
    EXPECT_EQ(report("tavuk geliyor"),
              (std::vector<std::string>{rule1 + "1. ve 2" + ending,
                                        std::string("   Bu aykırılık kelimenin kökünden gelir: tavuk (Türkçe); kök, ünlü uyumuna kendisi uymaz ve ekler kökün son ünlüsüne uyar."_w1254),
                                        rule1 + "4. ve 5" + ending, yor, " ", exception}));
}

// A wrong suffix after a loan root: the report gives the root's own pair to
// the root, and the verdict is the suffix's fault, as the lines before it say.
TEST(ExplainedReport, RootOfAFaultyWord) {
    const ExceptionList list = BuiltInExceptions();
    const auto report = [&](std::string_view typed) {
        const CheckResult result = CheckMajor(typed);
        Explained explained;
        uyum::Explain(typed, result, list, explained);
        LineList lines;
        WriteExplainedReport(result, explained, lines);
        return lines.lines;
    };
    const std::string backFront(std::string_view("   Kalın ünlüden sonra, ince ünlü gelemez. "_w1254));
    const std::string frontBack(std::string_view("   İnce ünlüden sonra, kalın ünlü gelemez. "_w1254));
    const std::string ending(std::string_view(". ünlülere dikkat ediniz."_w1254));
    const std::string fault(std::string_view("   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRIDIR."_w1254));
    const auto root = [](std::string_view named) {
        return std::string(std::string_view("   Bu aykırılık kelimenin kökünden gelir: "_w1254)) + std::string(named) +
               std::string(std::string_view("; kök, ünlü uyumuna kendisi uymaz ve ekler kökün son ünlüsüne uyar."_w1254));
    };
    // pa-ket: a then e, paket's own; ke-tlar: e then a, the suffix's.
    EXPECT_EQ(report("paketlar"),
              (std::vector<std::string>{backFront + "1. ve 2" + ending, root("paket (Fransızca)"_w1254),
                                        frontBack + "2. ve 3" + ending,
                                        std::string("   Önerilen yazım: paketler."_w1254), " ", fault}));
    // ki-tap: i then a, kitap's own, and not a listed word, which would be no
    // fault; tap-ler: a then e, the suffix's.
    EXPECT_EQ(report("kitaplerimizden"),
              (std::vector<std::string>{frontBack + "1. ve 2" + ending, root("kitap (Arapça)"_w1254),
                                        backFront + "2. ve 3" + ending,
                                        std::string("   Önerilen yazım: kitaplarımızdan."_w1254), " ", fault}));
}

// Back suffixes after a root whose suffixes take front vowels: the rule line
// of the pair its letters hide, then why, and the front form; a text of
// several words numbers its vowels across them.
TEST(ExplainedReport, FrontSuffixesOfARoot) {
    const auto report = [](std::string_view typed, bool suggest) {
        HarmonyChecker checker;
        CheckChoice choice;
        choice.minor = false;
        choice.major = choice.explain = true;
        choice.suggest = suggest;
        LineList lines;
        WriteReports(checker.Check(typed, choice), lines);
        return lines.lines;
    };
    const std::string frontBack(std::string_view("   İnce ünlüden sonra, kalın ünlü gelemez. "_w1254));
    const std::string ending(std::string_view(". ünlülere dikkat ediniz."_w1254));
    const std::string fault(std::string_view("   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRIDIR."_w1254));
    EXPECT_EQ(report("saatlar", true),
              (std::vector<std::string>{frontBack + "2. ve 3" + ending,
                                        std::string("   saat (Arapça), ekleri ince ünlüyle alır: saatler."_w1254),
                                        std::string("   Önerilen yazım: saatler."_w1254), " ", fault}));
    // Without corrections, the line says why alone.
    EXPECT_EQ(report("rolu", false),
              (std::vector<std::string>{frontBack + "1. ve 2" + ending,
                                        std::string("   rol (Fransızca), ekleri ince ünlüyle alır."_w1254), " ", fault}));
    // u, a, ı: kalbı's pair is the second and third vowels of the text; the
    // correction of the text is not the word's, and the line names none.
    EXPECT_EQ(report("bu kalbı"_w1254, true),
              (std::vector<std::string>{frontBack + "2. ve 3" + ending,
                                        std::string("   kalp (Arapça), ekleri ince ünlüyle alır."_w1254),
                                        std::string("   Önerilen yazım: bu kalbi."_w1254), " ", fault}));
    // The letters alone, unexplained, break nothing.
    const CheckResult plain = CheckMajor("saatlar");
    EXPECT_EQ(plain.verdict, Verdict::Obeys);
}

// A text of several words is explained word by word: nothing of one word// A text of several words is explained word by word: nothing of one word
// explains a breach of another, nor one between two words.
TEST(ExplainedText, EachWordAnswersForItsOwnBreaches) {
    // Vowels o o i u: doktor's own pair is its root's; o-i lies between the
    // words, and doktor's o does not make zivuk a loanword.
    EXPECT_EQ(Explain("doktor zivuk"), "2:1=kok,3:2,1:3?,4:2,5:3?");
    EXPECT_EQ(Explain("zivuk 2"), "1:1?,5:1?");                // a digit apart makes no code
    EXPECT_EQ(Explain("zivuk2"), "1:1=yabanci,5:1=yabanci");   // one inside the word does
    EXPECT_EQ(Explain("kitap okudu"), "1:2,5:1=kok");          // a-o lies between the words
    // a i e a e e: the name's pair, then e-a between the words, then kalem's own.
    EXPECT_EQ(Explain("Paris'te kalemler"), "4:1=ozel,5:3,4:4=kok");
    // A letter the Turkish alphabet lacks is still a letter of its word: o-o
    // of Pokémon lies in one word, whose late o is a sign of a loanword.
    EXPECT_EQ(Explain("Pokémon"_w1254), "2:1=alinti/o");
}

namespace {

// Both rules, explained, with suggestions.
CheckChoice AllOf() {
    CheckChoice choice;
    choice.major = choice.explain = choice.suggest = true;
    return choice;
}

// A text checked with both rules and suggestions, as VERDICT PAIRS > SUGGESTIONS
// [ROOTS]: the pairs as Explain() writes them, the suggestions comma-separated.
std::string Judged(std::string_view typed) {
    static FewEnglishWords english;
    static HarmonyChecker checker{&english};
    const RuleResults& r = checker.Check(typed, AllOf());
    std::string out(VerdictName(Overall(r))), pairs;
    // The checker's own pairs: the judge adds those that the letters hide (saatlar).
    AppendPairs(*r.minor, *r.minorExplained, pairs);
    AppendPairs(*r.major, *r.majorExplained, pairs);
    out += " " + pairs;
    bool first = true;
    for (const Explained* e : {r.minorExplained, r.majorExplained})
        for (std::size_t k = 0; first && k < e->corrections.count; ++k) {
            out += k == 0 ? " > " : ",";
            out += e->corrections.text[k];
            if (k + 1 == e->corrections.count) first = false;
        }
    const std::string roots = RootsColumn(r);
    if (!roots.empty()) out += " [" + roots + "]";
    return out;
}

}  // namespace

struct JudgeCase {
    std::string_view typed, expected;  // Windows-1254
};

class Judgements : public testing::TestWithParam<JudgeCase> {};

TEST_P(Judgements, AsWorkedOut) { EXPECT_EQ(Judged(GetParam().typed), std::string(GetParam().expected)); }

// Roots whose suffixes take front vowels (saat, hal, kalp, rol, gol, alkol,
// hayal, usul, kabul): back ones after them are a fault, at the pair of the
// root's last vowel and the suffix's first (rule 5, as the root is said),
// though the letters keep both rules; the front form is the correction. The
// minor rule, of flat and rounded, finds nothing there; a root's own pairs
// stay its own (alkol's a-o, not al + kolla). Worked out by hand.
INSTANTIATE_TEST_SUITE_P(FrontSuffixes, Judgements, testing::Values(
    JudgeCase{"saatlar"_w1254, "AYKIRI 5:2 > saatler"_w1254},
    JudgeCase{"hallar"_w1254, "AYKIRI 5:1 > haller"_w1254},        // hal listed again without its mark
    JudgeCase{"kalbı"_w1254, "AYKIRI 5:1 > kalbi"_w1254},          // kalp too
    JudgeCase{"rolu"_w1254, "AYKIRI 5:1 > rolü"_w1254},
    JudgeCase{"gollar"_w1254, "AYKIRI 5:1 > goller"_w1254},
    JudgeCase{"hayalı"_w1254, "AYKIRI 5:2 > hayali"_w1254},        // hayal-ı, not haya-lı on the shorter root
    JudgeCase{"usulu"_w1254, "AYKIRI 5:2 > usulü"_w1254},
    JudgeCase{"alkollar"_w1254, "AYKIRI 1:1=kok,5:2 > alkoller [alkol/Fransızca]"_w1254},
    JudgeCase{"kabulu"_w1254, "AYKIRI 1:1=kok,5:2 > kabulü [kabul/Arapça]"_w1254},
    JudgeCase{"saatlarımızda"_w1254, "AYKIRI 5:2 > saatlerimizde"_w1254},
    JudgeCase{"kalbıma"_w1254, "AYKIRI 5:1 > kalbime"_w1254},
    // Back in part, the first back: every suffix vowel made to follow the
    // root; but not where a root of the same letters takes back ones (sol).
    JudgeCase{"saatlarimiz"_w1254, "AYKIRI 5:2,4:3 > saatlerimiz"_w1254},
    JudgeCase{"fullari"_w1254, "AYKIRI 5:1,4:2 > fulleri"_w1254},
    JudgeCase{"sollari"_w1254, "AYKIRI 4:2 > solları"_w1254},
    JudgeCase{"hayallar"_w1254, "AYKIRI 5:2 > hayaller"_w1254},    // not the name Hayal, which takes Hayal'ler
    JudgeCase{"Saatlar"_w1254, "AYKIRI 5:2 > Saatler"_w1254},      // the word's own case
    JudgeCase{"SAATLAR"_w1254, "AYKIRI 5:2 > SAATLER"_w1254},
    // The right forms keep their explanation.
    JudgeCase{"saatler"_w1254, "ISTISNA 4:2=kok [saat/Arapça]"_w1254},
    JudgeCase{"rolü"_w1254, "ISTISNA 4:1=kok [rol/Fransızca]"_w1254},
    JudgeCase{"gollerimiz"_w1254, "ISTISNA 4:1=kok [gol/İngilizce]"_w1254},
    JudgeCase{"alkolü"_w1254, "ISTISNA 1:1=kok,4:2=kok [alkol/Fransızca]"_w1254},
    JudgeCase{"sinyali"_w1254, "ISTISNA 5:1=kok,4:2=kok [sinyal/Fransızca]"_w1254},
    JudgeCase{"usulü"_w1254, "ISTISNA 4:2=kok [usul/Arapça]"_w1254},
    JudgeCase{"kabulü"_w1254, "ISTISNA 1:1=kok,4:2=kok [kabul/Arapça]"_w1254},
    // A word the letters of such a root begin, read as written on a root as
    // long or longer: no fault (halı, kalın, hala are roots; sol-da is the
    // Turkish sol; usulca is listed).
    JudgeCase{"halı"_w1254, "UYAR "_w1254},
    JudgeCase{"kalın"_w1254, "UYAR "_w1254},
    JudgeCase{"hala"_w1254, "UYAR "_w1254},
    JudgeCase{"solda"_w1254, "UYAR "_w1254},
    JudgeCase{"usulca"_w1254, "UYAR "_w1254},
    // A name's suffixes after its apostrophe are the names' to judge.
    JudgeCase{"Kemal'dan"_w1254, "ISTISNA 5:1=kok [kemal/Arapça]"_w1254}));

// Each row worked out by hand, with the lexicon alone (no Turkish dictionary)
// and the few English words above.
INSTANTIATE_TEST_SUITE_P(Words, Judgements, testing::Values(
    // A fault beats a far-fetched reading: no known form as written, a
    // harmonised variant is one. The mended pairs carry no reason.
    JudgeCase{"evlar"_w1254, "AYKIRI 5:1 > evler,avlar"_w1254},
    JudgeCase{"okulde"_w1254, "AYKIRI 4:2 > okulda"_w1254},
    JudgeCase{"gözlükçılar"_w1254, "AYKIRI 3:2,5:2 > gözlükçüler"_w1254},
    JudgeCase{"Arabaler"_w1254, "AYKIRI 4:3 > Arabalar"_w1254},          // the word's own case
    // A name's suffix as the name is said; the question particle's endings.
    JudgeCase{"ABD'ye"_w1254, "ISTISNA 4:1=ozel"_w1254},
    JudgeCase{"Ankara'ye"_w1254, "AYKIRI 4:3"_w1254},                     // a capitalised name, but its suffix is wrong
    JudgeCase{"Sekme'ya"_w1254, "AYKIRI 5:2"_w1254},
    JudgeCase{"musınız"_w1254, "AYKIRI 3:1 > musunuz"_w1254},
    JudgeCase{"mısunuz"_w1254, "AYKIRI 1:1 > mısınız"_w1254},
    JudgeCase{"sıralame"_w1254, "AYKIRI 4:3 > sıralama"_w1254},          // not sıra + lame (Fransızca)
    JudgeCase{"aralarunda"_w1254, "AYKIRI 1:3 > aralarında"_w1254},      // not arala + run (Norveç)
    // Two words run together, the first a bare one that stands apart: the
    // space first, before vowel changes that the grammar cannot read.
    JudgeCase{"nezaman"_w1254, "AYKIRI 5:1 > ne zaman,nazaman"_w1254},
    // In capitals, words run together are code, a metavariable (NEZAMAN,
    // DOSYANUM); a fault in capitals stays one.
    JudgeCase{"NEZAMAN"_w1254, "ISTISNA 5:1=yabanci"_w1254},
    JudgeCase{"DOSYANUM"_w1254, "ISTISNA 1:2=yabanci"_w1254},
    JudgeCase{"İNDİRİLECAK"_w1254, "AYKIRI 5:4 > İNDİRİLECEK"_w1254},
    JudgeCase{"biraraya"_w1254, "AYKIRI 5:1=ayri > bir araya [bir/+ara/Türkçe]"_w1254},   // not a compound: bir stands apart
    JudgeCase{"pekçok"_w1254, "AYKIRI 1:1=ayri,5:1=ayri > pek çok [pek/Türkçe+çok/Türkçe]"_w1254},
    // A vowel changed, where the grammar reads it, before a space.
    JudgeCase{"birdan"_w1254, "AYKIRI 5:1 > birden"_w1254},                 // not bir + dan
    JudgeCase{"sonlayen"_w1254, "AYKIRI 4:2 > sonlayan"_w1254},   // son-la-yan: -lA makes a verb
    JudgeCase{"demak"_w1254, "AYKIRI 5:1 > damak,demek"_w1254},  // not dem + ak; damak, a root alone, is read surely
    JudgeCase{"örtüşan"_w1254, "AYKIRI 5:2 > örtüşen"_w1254},            // not örtü + şan (Fransızca)
    // Faults found in translated messages, each with its fix.
    JudgeCase{"olıp"_w1254, "AYKIRI 3:1 > olup"_w1254},
    // -yor's o written ö: i-ö breaks the minor rule, and is no loanword's.
    JudgeCase{"geliyör"_w1254, "AYKIRI 1:2 > geliyor"_w1254},
    JudgeCase{"görüyör"_w1254, "AYKIRI 2:2 > görüyor"_w1254},
    JudgeCase{"denendı"_w1254, "AYKIRI 5:2 > denendi"_w1254},
    // kontrol takes front suffixes: its o-o is its own, and the fault is the
    // pair its letters hide, o-u (rule 5, as kontrol is said).
    JudgeCase{"kontrolu"_w1254, "AYKIRI 2:1=kok,5:2 > kontrolü [kontrol/Fransızca]"_w1254},
    JudgeCase{"tamamiyle"_w1254, "AYKIRI 4:2 > tamamıyla"_w1254},
    // sinyal takes front suffixes: its i-a is its own, a-ı the fault, and its
    // front form the one correction (no sinyeli, nor sın + yalı).
    JudgeCase{"sinyalı"_w1254, "AYKIRI 5:1=kok,5:2 > sinyali [sinyal/Fransızca]"_w1254},
    // A wrong suffix after a loan root that breaks the rule itself: the
    // root's own pairs are the root's, and only the suffix's is the fault.
    JudgeCase{"paketlar"_w1254, "AYKIRI 4:1=kok,5:2 > paketler [paket/Fransızca]"_w1254},
    JudgeCase{"kalemlar"_w1254, "AYKIRI 4:1=kok,5:2 > kalemler,kalamlar [kalem/Arapça]"_w1254},
    JudgeCase{"kitaplerimizden"_w1254, "AYKIRI 5:1=kok,4:2 > kitaplarımızdan [kitap/Arapça]"_w1254},
    JudgeCase{"otobüslar"_w1254, "AYKIRI 2:1=kok,4:2=kok,5:3 > otobüsler [otobüs/Fransızca]"_w1254},
    // Past a space the correction puts in, the pair is the second word's: kalem's own.
    JudgeCase{"birkalem"_w1254, "AYKIRI 5:1=ayri,4:2=kok > bir kalem,birkelem [bir/+kalem/Arapça]"_w1254},
    // Typed without Turkish letters: one vowel to its pair.
    JudgeCase{"ozellik"_w1254, "AYKIRI 4:1 > özellik"_w1254},
    JudgeCase{"guzel"_w1254, "AYKIRI 4:1 > güzel"_w1254},
    // Every mark given back, on a root that is no common one: a fault still,
    // not a word the rule cannot judge.
    JudgeCase{"satirlari"_w1254, "AYKIRI 4:1,5:2,4:3 > satırları,şatırları,satirleri"_w1254},
    // Words run together: two known forms, the first inflected, then a space.
    // kitap's own pair is its root's, as the correction reads it, not that of a listed word.
    JudgeCase{"kitabınıokudum"_w1254, "AYKIRI 1:4,5:1=kok > kitabını okudum [kitap/Arapça]"_w1254},
    // No reading at all: the rule cannot judge.
    JudgeCase{"kubectl"_w1254, "BILINMIYOR 4:1?"_w1254},
    JudgeCase{"qemu"_w1254, "BILINMIYOR 1:1?,5:1?"_w1254},
    // Nor where no correction is near: no common word, no vowel of a long
    // root, not the suffixes alone (util is no utul, uname no unama). The
    // dearer searches may find one near (tasimak: taşımak).
    JudgeCase{"util"_w1254, "BILINMIYOR 3:1?,4:1?"_w1254},
    JudgeCase{"uname"_w1254, "BILINMIYOR 4:2?"_w1254},
    JudgeCase{"tasimak"_w1254, "AYKIRI 4:1,5:2 > taşımak,tasımak"_w1254},
    // A consonant changed for another makes a word of many a loanword the
    // lexicon lacks: no near word (akrilik is no aksilik). Starlang's
    // dictionary has akrilik now, a loanword whose a-i is its root's.
    JudgeCase{"akrilik"_w1254, "ISTISNA 4:1=kok [akrilik/]"_w1254},
    // One letter from a word on a long root is near (paramatresi: parametre,
    // whose own breach the vowel variants keep away from); not for a name,
    // which is one letter from many words (Harezm: harem).
    JudgeCase{"paramatresi"_w1254, "AYKIRI 4:3 > parametresi,paramat resi,paramatrası"_w1254},
    JudgeCase{"Harezm"_w1254, "ISTISNA 4:1=ozel"_w1254},
    // Nor a common word a letter away, for a name (Ahmet is no Zahmet, Denya no Dünya).
    JudgeCase{"Ahmet"_w1254, "ISTISNA 4:1=ozel"_w1254},
    JudgeCase{"Denya"_w1254, "ISTISNA 5:1=ozel"_w1254},
    // Where only a dearer edit finds a common word one letter away, that is the fault.
    JudgeCase{"kullanablilmek"_w1254, "AYKIRI 4:3 > kullanabilmek"_w1254},
    JudgeCase{"modundaki"_w1254, "ISTISNA 4:3=ek"_w1254},  // mod, a root of our own
    // Known forms keep their explanation, and compounds of sure parts stand.
    JudgeCase{"kitap"_w1254, "ISTISNA 5:1=kok [kitap/Arapça]"_w1254},
    JudgeCase{"saati"_w1254, "ISTISNA 4:2=kok [saat/Arapça]"_w1254},
    JudgeCase{"başkent"_w1254, "ISTISNA 4:1=bilesik [baş/Türkçe+kent/Soğdca]"_w1254},
    JudgeCase{"geliyor"_w1254, "ISTISNA 1:2=yor,5:2=yor"_w1254},
    JudgeCase{"dikkatli"_w1254, "ISTISNA 5:1=kok,4:2=kok [dikkat/Arapça]"_w1254},
    JudgeCase{"önayar"_w1254, "ISTISNA 5:1=bilesik [ön/Türkçe+ayar/Arapça]"_w1254},  // a short Turkish first part is sure
    JudgeCase{"öntanımlı"_w1254, "ISTISNA 5:1=bilesik [ön/Türkçe+tanım/]"_w1254},
    // Not where the lexicon holds no joined word: two words that TDK writes apart.
    JudgeCase{"altrutin"_w1254, "AYKIRI 1:1=ayri,3:2=kok,4:2=kok > alt rutin,altrıtın [alt/Türkçe+rutin/Fransızca]"_w1254},
    // A compound verb run into one word: a noun or adjective that people
    // write, then a light verb, bare or with its suffixes; the light verb
    // before other parts (fark + et-tim, not far + ket-tim).
    JudgeCase{"gözat"_w1254, "ISTISNA 5:1=bilesik [göz/Türkçe+at/]"_w1254},
    JudgeCase{"Gözatılacak"_w1254, "ISTISNA 5:1=bilesik [göz/Türkçe+at/]"_w1254},  // not göz + âtıl
    JudgeCase{"farkettim"_w1254, "ISTISNA 4:1=bilesik [fark/Arapça+et/]"_w1254},
    JudgeCase{"boşverdim"_w1254, "ISTISNA 4:1=bilesik [boş/Türkçe+ver/Türkçe]"_w1254},
    JudgeCase{"yardımetti"_w1254, "ISTISNA 4:2=bilesik [yardım/Türkçe+et/]"_w1254},
    JudgeCase{"Önizle"_w1254, "ISTISNA 3:1=bilesik [ön/Türkçe+izle/Türkçe]"_w1254},  // a bare stem of four letters after two
    // A loanword's vowel to its pair, the word then read on it with the
    // breaches its own: before a compound of a short part (döküm + anla-rı).
    JudgeCase{"döküman"_w1254, "AYKIRI 5:2 > doküman,dökümen"_w1254},
    JudgeCase{"dökümanları"_w1254, "AYKIRI 5:2 > dokümanları,döküm anları"_w1254},
    JudgeCase{"potensiyel"_w1254, "AYKIRI 4:1 > potansiyel"_w1254},
    JudgeCase{"manüel"_w1254, "ISTISNA 1:1=kok,4:1=kok [manüel/Fransızca]"_w1254},  // as the norm writes it
    // Two words of a phrase run together, the second with a possessive, take
    // a space; a compound the dictionary holds keeps its parts.
    JudgeCase{"mesajrengi"_w1254, "AYKIRI 5:1=kok,4:2=ayri > mesaj rengi [mesaj/Fransızca+renk/Farsça]"_w1254},
    JudgeCase{"arkadaşlistenizde"_w1254, "AYKIRI 4:3=ayri > arkadaş listenizde [arkadaş/Türkçe+liste/İtalyanca]"_w1254},
    JudgeCase{"kısayolu"_w1254, "ISTISNA 1:2=bilesik [kısa/Türkçe+yol/Türkçe]"_w1254},
    JudgeCase{"sözdizimi"_w1254, "ISTISNA 3:1=bilesik [söz/Türkçe+dizim/]"_w1254},
    JudgeCase{"yüzyılı"_w1254, "ISTISNA 3:1=bilesik,5:1=bilesik [yüz/Türkçe+yıl/Türkçe]"_w1254},
    // Not after a part of two letters, nor one that people seldom write.
    JudgeCase{"özat"_w1254, "AYKIRI 5:1 > özet,öz at"_w1254},
    JudgeCase{"faket"_w1254, "AYKIRI 4:1 > fakat,fak et,feket"_w1254},
    // -ki after words of time, marked by the lexicon build.
    JudgeCase{"yarınki"_w1254, "ISTISNA 4:2=ek"_w1254},
    JudgeCase{"sabahki"_w1254, "ISTISNA 4:2=ek"_w1254},
    JudgeCase{"zamanki"_w1254, "ISTISNA 4:2=ek"_w1254},                  // o zamanki, bir dahaki
    JudgeCase{"dahaki"_w1254, "ISTISNA 4:2=ek"_w1254},
    JudgeCase{"boyuncaki"_w1254, "ISTISNA 4:3=ek"_w1254},                 // yol boyuncaki
    JudgeCase{"mayıstaki"_w1254, "ISTISNA 4:3=ek"_w1254},                 // after the locative
    // A circumflex: the suffix follows the â that no check counts.
    JudgeCase{"dükkânı"_w1254, "ISTISNA 3:1=kok,5:1=kok [dükkân/Arapça]"_w1254},
    JudgeCase{"rüzgârlı"_w1254, "ISTISNA 3:1=kok,5:1=kok [rüzgâr/Farsça]"_w1254},
    // Acronyms in capitals read their I as i.
    JudgeCase{"EXIF"_w1254, "ISTISNA 5:1=yabanci"_w1254},
    JudgeCase{"EDID"_w1254, "ISTISNA 5:1=yabanci"_w1254},
    // Capitals that run two known words together make an identifier; a short
    // part is a suffix, not a word (OKUL-DE).
    JudgeCase{"DOSYATÜRÜ"_w1254, "ISTISNA 1:2=yabanci,4:2=yabanci"_w1254},
    JudgeCase{"OKULDE"_w1254, "AYKIRI 4:2 > OKULDA"_w1254},
    // Names of ICU's places and of the lexicon's people, capitalised.
    JudgeCase{"Kopenhag"_w1254, "ISTISNA 4:1=ozel,5:2=ozel"_w1254},
    JudgeCase{"Selma"_w1254, "ISTISNA 5:1=ozel"_w1254},
    // A foreign prefix before a known root.
    JudgeCase{"megapiksel"_w1254, "ISTISNA 5:1=kok,4:2=bilesik [mega/Yunanca+piksel/İngilizce]"_w1254},
    // A derived entry with no origin is named by the entry it is built on.
    JudgeCase{"hesaplar"_w1254, "ISTISNA 5:1=kok [hesap/Arapça]"_w1254},
    // An invariable suffix needs a stem: these are roots, or loanwords.
    JudgeCase{"kabile"_w1254, "ISTISNA 4:1=kok [kabile/Arapça]"_w1254},
    JudgeCase{"kabiliyet"_w1254, "ISTISNA 4:1=kok [kabiliyet/Arapça]"_w1254},
    JudgeCase{"kuvertür"_w1254, "ISTISNA 1:2=kok,4:1=kok [kuvertür/Fransızca]"_w1254},
    JudgeCase{"dekalog"_w1254, "ISTISNA 1:2=alinti/o,5:1=alinti/o"_w1254},
    JudgeCase{"meslektaş"_w1254, "ISTISNA 5:2=ek"_w1254},                // meslek + -taş
    // A text of several words: the faulty word corrected in place.
    JudgeCase{"bu okulde"_w1254, "AYKIRI 2:1,4:3 > bu okulda"_w1254}));  // u-o lies between the words

namespace {

// The first correction, worked out by hand from the right spelling.
TEST(Corrections, TheRightFormComesFirst) {
    using uyum::literals::operator""_w1254;
    const std::vector<std::pair<std::string_view, std::string_view>> rows{
        // Typed on an ASCII keyboard: the root's letters without their marks too.
        {"sifirla"_w1254, "sıfırla"_w1254},
        {"sikintilar"_w1254, "sıkıntılar"_w1254},
        {"Sikintilar"_w1254, "Sıkıntılar"_w1254},
        // A common root before a rare one that needs fewer changes: çene-si-ni, not çene sını.
        {"çenesını"_w1254, "çenesini"_w1254},
        // A vowel changed to another than its pair: one letter changed.
        {"göndirimi"_w1254, "gönderimi"_w1254},
        // So is a consonant in the other voice, in the root too.
        {"kasdedilen"_w1254, "kastedilen"_w1254},
        // The suffix's vowel, not the root's, where both make common words.
        {"avler"_w1254, "avlar"_w1254},
        // A rare root under the fewest suffixes is rare (aşım-ı-nı, not aş-ım-ın).
        {"aşımıni"_w1254, "aşımını"_w1254},
        // A consonant without its mark, the root's own breach left (işaret is Arabic).
        {"isaretleri"_w1254, "işaretleri"_w1254},
        // A suffix's D in the wrong voice beside its vowel; after inverse harmony, front.
        {"görevtan"_w1254, "görevden"_w1254},
        {"sinyaltan"_w1254, "sinyalden"_w1254},
        // One letter dropped, added or changed.
        {"hassaiyet"_w1254, "hassasiyet"_w1254},
        {"onraki"_w1254, "sonraki"_w1254},
        {"ihmat"_w1254, "ihmal"_w1254},
        // The lexicon alone reads başlangıç-tı-ki; the grammar does not.
        {"başlangıçtıki"_w1254, "başlangıçtaki"_w1254},
        // Two words run together, the first with a one-vowel suffix (GTK's labels).
        {"Üstüçizili"_w1254, "Üstü çizili"_w1254},
        {"eklemeolanağı"_w1254, "ekleme olanağı"_w1254},
        // Typed on an ASCII keyboard: i, o, u for ı, ö, ü cost less than a for e;
        // a negative before -Iyor drops its vowel (alınamıyor).
        {"tanimi"_w1254, "tanımı"_w1254},
        // and all the marks of such a word before a space (ara ligi) or a for e (besiniz).
        {"araligi"_w1254, "aralığı"_w1254},
        {"basiniz"_w1254, "basınız"_w1254},
        // A word of three letters after suffixes is more likely a suffix's vowel.
        {"sınırlamalarini"_w1254, "sınırlamalarını"_w1254},
        // Typed without any mark: the root's given back, then its suffixes follow it.
        {"sinirlamalarini"_w1254, "sınırlamalarını"_w1254},
        {"alinamiyor"_w1254, "alınamıyor"_w1254},
        {"yazilamiyor"_w1254, "yazılamıyor"_w1254},
        // The conjunction ki written onto a verb in -yor.
        {"görünüyorki"_w1254, "görünüyor ki"_w1254},
        // Numbers take the ordinal: İkinci, not a name.
        {"İkincı"_w1254, "İkinci"_w1254},
        // A short root that only the dictionary's list gives reads no string
        // of suffix forms after it (par-makizini): the phrase is found.
        {"parmakizini"_w1254, "parmak izini"_w1254},
        // After a root whose suffixes take front vowels, they made front cost
        // as a lost mark: ideal-inde, not idealında on an ASCII keyboard.
        {"idealinda"_w1254, "idealinde"_w1254},
        {"radikalinda"_w1254, "radikalinde"_w1254},
        // The ö of a -yör is -yor's o, as no other suffix has o or ö.
        {"geliyör"_w1254, "geliyor"_w1254},
        // A vowel of -(y)Abil may break a pair, as the suffix does (bakabılir: bakabilir).
        {"bakabılir"_w1254, "bakabilir"_w1254},
        {"boğebilir"_w1254, "boğabilir"_w1254},
        {"arıyörlar"_w1254, "arıyorlar"_w1254},
    };
    for (const auto& [typed, right] : rows) EXPECT_EQ(uyum::Correct(typed, true).Best(), right) << std::string(typed);
    // A capitalised word keeps its capital first: no letter goes before it (zAhmet).
    const uyum::Corrections ahmet = uyum::Correct("Ahmet", true);
    for (const std::string& c : ahmet.All()) EXPECT_TRUE(c[0] >= 'A' && c[0] <= 'Z') << c;
    // A noun and a light verb run together are offered apart.
    for (const std::string_view typed : {"gözat"_w1254, "kapet"_w1254}) {
        const uyum::Corrections c = uyum::Correct(typed, true);
        const std::string apart(typed == "gözat"_w1254 ? "göz at"_w1254 : "kap et"_w1254);
        EXPECT_NE(std::find(c.All().begin(), c.All().end(), apart), c.All().end()) << std::string(typed);
    }
    EXPECT_EQ(uyum::Correct("kapet", true).Best(), "kapat");  // a common word one vowel away first
    // What judges a word finds no dearer edit: it never makes a word a fault.
    EXPECT_EQ(uyum::Correct("onraki").count, 0u);
    EXPECT_EQ(uyum::Correct("porttaki").count, 0u);
    // The dearest edits come only where nothing cheaper reads as a common
    // word: avler gets no avlır.
    const uyum::Corrections avler = uyum::Correct("avler", true);
    for (const std::string& c : avler.All()) EXPECT_NE(c, "avl\xFDr");
}

// The costs learnt from misspellings: an ı typed for an i is the commonest
// fault, a root's e typed for its a among the rarest; in a word whose only
// Turkish letter is ı, c, g, s are as often ç, ğ, ş. The first correction,
// worked out by hand from the right spelling.
TEST(Corrections, LearntCostsOrderThem) {
    using uyum::literals::operator""_w1254;
    const std::vector<std::pair<std::string_view, std::string_view>> rows{
        // Two or three ı for i, not one e for a (azılıyorlar, yanılmıştı, kıraçlanmıştı).
        {"ezılıyorlar"_w1254, "eziliyorlar"_w1254},
        {"yenılmıştı"_w1254, "yenilmişti"_w1254},
        {"evlılığım"_w1254, "evliliğim"_w1254},
        {"verıcı"_w1254, "verici"_w1254},
        // In a word with ç too, where no consonant's mark is tried.
        {"kıreçlenmıştı"_w1254, "kireçlenmişti"_w1254},
        {"çekımım"_w1254, "çekimim"_w1254},
        // One ı for i, not the e of a short root for a (tarzı).
        {"terzı"_w1254, "terzi"_w1254},
        // Every i of a word with marks typed ı, four or five of them.
        {"dışlerımızı"_w1254, "dişlerimizi"_w1254},
        {"dıleğımızı"_w1254, "dileğimizi"_w1254},
        // But one i among ı's is more likely meant ı than the ı's i.
        {"sıkıştırılmiş"_w1254, "sıkıştırılmış"_w1254},
        // ı alone of the Turkish letters: c for ç, s for ş cost nothing more.
        {"gecılıyor"_w1254, "geçiliyor"_w1254},
        {"yesılın"_w1254, "yeşilin"_w1254},
        {"secın"_w1254, "seçin"_w1254},
    };
    for (const auto& [typed, right] : rows) EXPECT_EQ(uyum::Correct(typed, true).Best(), right) << std::string(typed);
}

// Corrections are listed only near the first: dikketi, at e^-10 of dikkati's
// probability (an a read as e, and no reading on a common root), is not.
TEST(Corrections, OnlyNearTheFirstAreListed) {
    using uyum::literals::operator""_w1254;
    const uyum::Corrections dikkati = uyum::Correct("dikkatı"_w1254, true);
    ASSERT_EQ(dikkati.count, 1u);
    EXPECT_EQ(dikkati.Best(), "dikkati");
    const uyum::Corrections sinyali = uyum::Correct("sinyalı"_w1254, true);
    for (const std::string& c : sinyali.All()) EXPECT_NE(c, "sinyeli");
}

// No correction gives -ki the harmony it never takes (sonunrakı for sonunraki).
TEST(Corrections, NoneBreaksTheKiRule) {
    using uyum::literals::operator""_w1254;
    for (const std::string_view typed : {"sonunraki"_w1254}) {
        const uyum::Corrections c = uyum::Correct(typed, true);
        for (const std::string& each : c.All()) {
            EXPECT_EQ(each.find("k\xFD"), std::string::npos) << each;  // kı
            EXPECT_FALSE(each.ends_with("ku")) << each;
        }
    }
}

}  // namespace

namespace {

// What a document tells of its words, worked out by hand: its words as the
// word finder gives them, with whether each begins a sentence and whether
// only a space stands before it.
struct Seen {
    std::string_view word;
    bool begins, joined;
};

DocumentEvidence Gathered(std::initializer_list<Seen> words) {
    DocumentEvidence evidence;
    for (const Seen& w : words) evidence.See(w.word, w.begins, w.joined);
    return evidence;
}

std::string Near(const Sense& sense) {
    std::string joined;
    for (const std::string& form : sense.near) joined += (joined.empty() ? "" : ",") + form;
    return joined;
}

TEST(DocumentEvidence, NamesByApostropheTitleAndCapital) {
    const DocumentEvidence evidence = Gathered({{"Güney"_w1254, true, false}, {"Karolina'da", false, true},
                                                {"Bay", true, false}, {"Kume", false, true},
                                                {"Burkina", false, false}, {"Faso'da", false, true},
                                                {"Vattu", false, false}, {"Elgan", false, false},
                                                {"Elgan", false, false}, {"Ostin", false, false},
                                                {"ostin", false, false}});
    // Surely: the apostrophe, the title, the name with an apostrophe after it.
    for (const std::string_view name : {"Karolina", "Kume", "Burkina"}) {
        const Sense sense = evidence.Of(name, true);
        EXPECT_TRUE(sense.name && sense.surely) << name;
    }
    // Less surely: a capital inside a sentence elsewhere, never in small letters.
    EXPECT_FALSE(evidence.Of("Vattu", true).name);  // its own capital is no evidence
    EXPECT_TRUE(evidence.Of("Vattu", false).name);
    EXPECT_TRUE(evidence.Of("Elgan", true).name);
    EXPECT_FALSE(evidence.Of("Elgan", true).surely);
    EXPECT_TRUE(evidence.Of("Ostin", false).name == false && evidence.Of("Elgan", false).name);  // Ostin in small letters too
    // Only its capitalised form is named; a word that breaks no rule is told nothing.
    EXPECT_FALSE(evidence.Of("karolina", true).name);
    EXPECT_FALSE(evidence.Of("Bay", false).name);
}

TEST(DocumentEvidence, FormsOneLetterAway) {
    const DocumentEvidence evidence =
        Gathered({{"Otomatik", true, false}, {"sertifika", false, false}, {"dev", false, false},
                  {"posta", false, false}, {"Scott", false, false}, {"Miller", false, true}});
    EXPECT_EQ(Near(evidence.Of("Otomaik", false)), "otomatik");  // a letter dropped
    EXPECT_EQ(Near(evidence.Of("serifika", false)), "sertifika");
    EXPECT_EQ(Near(evidence.Of("sertifkia", false)), "sertifika");  // two swapped
    // Not a short word, nor a slip at the first letter, nor to a form written as a name.
    EXPECT_EQ(Near(evidence.Of("udev", false)), "");
    EXPECT_EQ(Near(evidence.Of("eposta", false)), "");
    EXPECT_EQ(Near(evidence.Of("Moller", false)), "");
    // A long document looks each form one letter away up, with the same answers.
    DocumentEvidence longer;
    for (const std::string_view w : {"Otomatik", "sertifika", "dev", "posta", "Scott", "Miller"})
        longer.See(w, w == "Otomatik", w == "Miller");
    std::string filler = "kitapa";
    for (int i = 0; i < 100; ++i) {
        filler[5] = static_cast<char>('a' + i % 26);
        filler[4] = static_cast<char>('a' + i / 26);
        longer.See(filler, false, false);
    }
    for (const std::string_view w : {"Otomaik", "serifika", "sertifkia", "udev", "eposta", "Moller"})
        EXPECT_EQ(Near(longer.Of(w, false)), Near(evidence.Of(w, false))) << w;
}

}  // namespace

namespace {

// A text checked with both rules and suggestions, compounds that TDK writes
// apart taken apart or joined: VERDICT PAIRS > FIRST SUGGESTION [ROOTS].
std::string JudgedCompounds(std::string_view typed, bool joined) {
    static FewEnglishWords english;
    static HarmonyChecker checker{&english};
    CheckChoice choice = AllOf();
    choice.joinedCompounds = joined;
    const RuleResults& r = checker.Check(typed, choice);
    std::string out(VerdictName(Overall(r)));
    std::string pairs, suggestion;
    for (const auto& [result, explained] : {std::pair{r.minor, r.minorExplained}, std::pair{r.major, r.majorExplained}}) {
        for (std::size_t i = 0; i < result->breachCount; ++i) {
            pairs += pairs.empty() ? " " : ",";
            pairs += std::to_string(int(result->breaches[i].rule)) + ":" + std::to_string(result->breaches[i].j);
            if (explained->of[i].reason != Reason::None) pairs += "=" + std::string(ReasonName(explained->of[i].reason));
        }
        if (suggestion.empty() && explained->corrections.count > 0) suggestion = " > " + explained->corrections.text[0];
    }
    out += pairs + suggestion;
    const std::string roots = RootsColumn(r);
    if (!roots.empty()) out += " [" + roots + "]";
    return out;
}

struct CompoundCase {
    std::string_view typed, apart, joined;  // Windows-1254
};

class ApartCompounds : public testing::TestWithParam<CompoundCase> {};

TEST_P(ApartCompounds, Apart) { EXPECT_EQ(JudgedCompounds(GetParam().typed, false), std::string(GetParam().apart)); }
TEST_P(ApartCompounds, Joined) { EXPECT_EQ(JudgedCompounds(GetParam().typed, true), std::string(GetParam().joined)); }

}  // namespace

// Worked out by hand: minor 1 flat then rounded, 3 rounded then narrow flat;
// major 4 back then front, 5 front then back; the minor rule's pairs first. Apart, the pair at the joint counts (ayri) and
// the two words come first; joined, it is a compound's (bilesik).
INSTANTIATE_TEST_SUITE_P(Words, ApartCompounds, testing::Values(
    // The lexicon holds no joined word: u-ı, i-o, e-i-o.
    CompoundCase{"yurtdışı"_w1254, "AYKIRI 3:1=ayri > yurt dışı [yurt/Türkçe+dış/Türkçe]"_w1254,
                 "ISTISNA 3:1=bilesik [yurt/Türkçe+dış/Türkçe]"_w1254},
    CompoundCase{"yurtdışından"_w1254, "AYKIRI 3:1=ayri > yurt dışından [yurt/Türkçe+dış/Türkçe]"_w1254,
                 "ISTISNA 3:1=bilesik [yurt/Türkçe+dış/Türkçe]"_w1254},
    CompoundCase{"veriyolu"_w1254, "AYKIRI 1:2=ayri,5:2=ayri > veri yolu [veri/Türkçe+yol/Türkçe]"_w1254,
                 "ISTISNA 1:2=bilesik,5:2=bilesik [veri/Türkçe+yol/Türkçe]"_w1254},
    CompoundCase{"Veriyolları"_w1254, "AYKIRI 1:2=ayri,5:2=ayri > Veri yolları [veri/Türkçe+yol/Türkçe]"_w1254,
                 "ISTISNA 1:2=bilesik,5:2=bilesik [veri/Türkçe+yol/Türkçe]"_w1254},
    // Held joined by the lexicon, apart by TDK (data/grammar/apart.txt): a-o, ö-a.
    CompoundCase{"havayolu"_w1254, "AYKIRI 1:2=ayri > hava yolu [hava/Arapça+yol/Türkçe]"_w1254,
                 "ISTISNA 1:2=bilesik [hava/Arapça+yol/Türkçe]"_w1254},
    CompoundCase{"haftasonunda"_w1254, "AYKIRI 1:2=ayri > hafta sonunda [hafta/Farsça+son/Türkçe]"_w1254,
                 "ISTISNA 1:2=bilesik [hafta/Farsça+son/Türkçe]"_w1254},
    CompoundCase{"gözardı"_w1254, "AYKIRI 5:1=ayri > göz ardı [göz/Türkçe+art/Türkçe]"_w1254,
                 "ISTISNA 5:1=bilesik [göz/Türkçe+art/Türkçe]"_w1254},
    // A word that stands bare before others makes a phrase, which no glossary joins: i-a.
    CompoundCase{"biraraya"_w1254, "AYKIRI 5:1=ayri > bir araya [bir/+ara/Türkçe]"_w1254,
                 "AYKIRI 5:1=ayri > bir araya [bir/+ara/Türkçe]"_w1254},
    // Compounds that TDK joins, and a compound verb, stay compounds: ı-e, a-e.
    CompoundCase{"hanımeli"_w1254, "ISTISNA 4:2=bilesik [hanım/+el/Türkçe]"_w1254,
                 "ISTISNA 4:2=bilesik [hanım/+el/Türkçe]"_w1254},
    CompoundCase{"farkettim"_w1254, "ISTISNA 4:1=bilesik [fark/Arapça+et/]"_w1254,
                 "ISTISNA 4:1=bilesik [fark/Arapça+et/]"_w1254},
    // Two words with suffixes before the space are no compound: ı-o.
    CompoundCase{"kitabınıokudum"_w1254, "AYKIRI 1:4,5:1=kok > kitabını okudum [kitap/Arapça]"_w1254,
                 "AYKIRI 1:4,5:1=kok > kitabını okudum [kitap/Arapça]"_w1254}));
