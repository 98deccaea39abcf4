// libuyum through its public header only, as a program that links it would.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <uyum/uyum.h>

namespace {

// Options of one format, the rest as they default.
uyum::DocumentOptions InFormat(uyum::DocumentFormat format) {
    uyum::DocumentOptions options;
    options.format = format;
    return options;
}

std::vector<std::string> FixtureLines(const std::string& name) {
    std::ifstream file(std::string(UYUM_FIXTURES) + "/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// RULE:J-K@FIRST/SECOND=REASON for each breach, positions in bytes and code points.
std::string Breaches(const uyum::TextResult& r) {
    std::string out;
    for (const uyum::BreachInfo& b : r.breaches) {
        if (!out.empty()) out += ',';
        out += std::to_string(b.rule) + ':' + std::to_string(b.j) + '-' + std::to_string(b.k) + '@' +
               std::to_string(b.first.byte) + '.' + std::to_string(b.first.codePoint) + '/' +
               std::to_string(b.second.byte) + '.' + std::to_string(b.second.codePoint);
        if (b.reason != uyum::Reason::None) out += '=' + std::string(uyum::Name(b.reason));
    }
    return out;
}

}  // namespace

struct LibraryCase {
    const char* text;
    uyum::RuleSet rules;
    bool explain;
    const char* verdict;
    const char* breaches;
};

class Library : public testing::TestWithParam<LibraryCase> {};

// Each row worked out by hand: the vowels' places in bytes and code points.
TEST_P(Library, VerdictsAndPlaces) {
    const LibraryCase& c = GetParam();
    uyum::Checker checker;
    const uyum::TextResult r = checker.Check(c.text, {c.rules, c.explain});
    EXPECT_EQ(uyum::Name(r.verdict), c.verdict);
    EXPECT_EQ(r.Broken(), r.verdict == uyum::Verdict::Breaks);
    EXPECT_EQ(Breaches(r), c.breaches);
}

INSTANTIATE_TEST_SUITE_P(Texts, Library, testing::Values(
    LibraryCase{"doktor", uyum::RuleSet::Minor, false, "AYKIRI", "2:1-2@1.1/4.4"},
    LibraryCase{"kitap", uyum::RuleSet::Minor, false, "UYAR", ""},
    LibraryCase{"kitap", uyum::RuleSet::Major, false, "AYKIRI", "5:1-2@1.1/3.3"},
    LibraryCase{"müzik", uyum::RuleSet::Minor, false, "AYKIRI", "3:1-2@1.1/4.3"},            // ü is two bytes
    LibraryCase{"mu\xCC\x88zik", uyum::RuleSet::Minor, false, "AYKIRI", "3:1-2@1.1/5.4"},  // u and its mark
    LibraryCase{"televizyon", uyum::RuleSet::Both, false, "AYKIRI", "1:3-4@5.5/8.8,5:3-4@5.5/8.8"},
    LibraryCase{"televizyon", uyum::RuleSet::Both, true, "ISTISNA", "1:3-4@5.5/8.8=kok,5:3-4@5.5/8.8=kok"},
    LibraryCase{"tavuk", uyum::RuleSet::Both, true, "ISTISNA", "1:1-2@1.1/3.3=kok"},
    LibraryCase{"zivuk", uyum::RuleSet::Both, true, "BILINMIYOR", "1:1-2@1.1/3.3,5:1-2@1.1/3.3"},  // no reading
    LibraryCase{"gözlükçılar", uyum::RuleSet::Both, true, "AYKIRI", "3:2-3@5.4/10.7,5:2-3@5.4/10.7"},
    LibraryCase{"Bir", uyum::RuleSet::Both, false, "TEK", ""},
    LibraryCase{"kâr", uyum::RuleSet::Minor, false, "YOK", ""}));

TEST(Library, ReportsAsTheCommandLinePrintsThem) {
    uyum::Checker checker;
    EXPECT_EQ(checker.Check("doktor").report,
              (std::vector<std::string>{
                  "   Yuvarlak ünlüden sonra, yuvarlak geniş ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.", " ",
                  "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR."}));
    const uyum::TextResult both = checker.Check("kitap", {uyum::RuleSet::Both, false});
    EXPECT_EQ(both.report, (std::vector<std::string>{" ", "   BU KELİME KÜÇÜK ÜNLÜ UYUMUNA UYAR.", " ",
                                                     "   İnce ünlüden sonra, kalın ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.",
                                                     " ", "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRIDIR."}));
    EXPECT_EQ(both.minor, uyum::Verdict::Obeys);
    EXPECT_EQ(both.major, uyum::Verdict::Breaks);
    EXPECT_FALSE(checker.Check("kitap").major.has_value());
}

TEST(Library, RunningText) {
    uyum::Checker checker;
    const std::vector<uyum::WordResult> words =
        checker.CheckText("Doktor, bugün\r\n\nkitap müzik", {uyum::RuleSet::Minor});
    std::string got;
    for (const auto& w : words) got += std::to_string(w.line) + ':' + std::to_string(w.column) + ' ' + w.text + ' ' + std::string(uyum::Name(w.result.verdict)) + '\n';
    EXPECT_EQ(got, "1:1 Doktor AYKIRI\n1:9 bugün UYAR\n3:1 kitap UYAR\n3:7 müzik AYKIRI\n");
}

// Running text and documents are checked against both rules by default, so
// that the usual faults are found; one text, against the minor rule alone.
TEST(Library, BothRulesForTextByDefault) {
    uyum::Checker checker;
    const auto listed = [](const auto& words) {
        std::string got;
        for (const auto& w : words)
            got += w.text + ' ' + std::string(uyum::Name(w.result.verdict)) + (w.result.major ? " +major" : "") + '\n';
        return got;
    };
    EXPECT_EQ(listed(checker.CheckText("Evlar ve paketlar.")), "Evlar AYKIRI +major\nve TEK +major\npaketlar AYKIRI +major\n");
    EXPECT_EQ(listed(checker.CheckDocument("msgid \"Houses\"\nmsgstr \"evlar\"\n", InFormat(uyum::DocumentFormat::Po)).words),
              "evlar AYKIRI +major\n");
    EXPECT_EQ(listed(checker.CheckDocument("# Paketlar\n\n`evlar`\n", InFormat(uyum::DocumentFormat::Markdown)).words),
              "Paketlar AYKIRI +major\n");
    const uyum::TextResult word = checker.Check("evlar");
    EXPECT_EQ(word.verdict, uyum::Verdict::Obeys);
    EXPECT_FALSE(word.major.has_value());
    EXPECT_EQ(uyum::TextCheckOptions().rules, uyum::RuleSet::Both);
    EXPECT_FALSE(uyum::TextCheckOptions().explain);
}

TEST(Library, ErrorsExceptionsInformationVersion) {
    uyum::Checker checker;
    try {
        checker.Check("ab\xFF" "c");
        ADD_FAILURE() << "no exception";
    } catch (const uyum::InvalidUtf8& error) {
        EXPECT_EQ(error.Offset(), 2u);
    }
    EXPECT_THROW(checker.CheckText("kitap\n\xC3"), uyum::InvalidUtf8);
    EXPECT_EQ(checker.Check("zavuklar", {uyum::RuleSet::Minor, true}).verdict, uyum::Verdict::Unknown);
    checker.AddException("ZAVUK");
    EXPECT_EQ(checker.Check("zavuklar", {uyum::RuleSet::Minor, true}).verdict, uyum::Verdict::Exception);
    EXPECT_EQ(uyum::Information(uyum::RuleSet::Minor), FixtureLines("info-minor.txt"));
    EXPECT_EQ(uyum::Information(uyum::RuleSet::Major), FixtureLines("info-major.txt"));
    EXPECT_EQ(uyum::Information(uyum::RuleSet::Both).size(), 17u + 1u + 17u);
    // The library that runs is the one these headers belong to.
    EXPECT_STREQ(uyum::Version(), UYUM_VERSION_STRING);
}

// The corrections of a fault, best first, in UTF-8; none without suggest,
// nor for a text that is no fault.
TEST(Library, Suggestions) {
    uyum::Checker checker;
    uyum::CheckOptions suggest{uyum::RuleSet::Both};
    suggest.suggest = true;
    EXPECT_EQ(checker.Check("gözlükçılar", suggest).suggestions, (std::vector<std::string>{"gözlükçüler"}));
    EXPECT_EQ(checker.Check("Evlar", suggest).suggestions, (std::vector<std::string>{"Evler", "Avlar"}));
    EXPECT_EQ(checker.Check("kitabınıokudum", suggest).suggestions, (std::vector<std::string>{"kitabını okudum"}));
    EXPECT_EQ(checker.Check("bu okulde", suggest).suggestions, (std::vector<std::string>{"bu okulda"}));
    EXPECT_TRUE(checker.Check("gözlükçılar", {uyum::RuleSet::Both, true}).suggestions.empty());
    for (const char* text : {"kitap", "geliyor", "zivuk"}) EXPECT_TRUE(checker.Check(text, suggest).suggestions.empty()) << text;
    const uyum::TextResult r = checker.Check("okulde", suggest);
    EXPECT_EQ(r.verdict, uyum::Verdict::Breaks);
    EXPECT_EQ(r.report[r.report.size() - 3], "   Önerilen yazım: okulda.");
}

TEST(Library, Syllables) {
    uyum::Checker checker;
    EXPECT_EQ(checker.Syllables("doktor"), (std::vector<std::string>{"dok", "tor"}));
    // Characters of several code points stay whole: u and its mark.
    EXPECT_EQ(checker.Syllables("mu\xCC\x88zik"), (std::vector<std::string>{"mu\xCC\x88", "zik"}));
    EXPECT_EQ(checker.Syllables("kitap okudu"), (std::vector<std::string>{"ki", "tap ", "o", "ku", "du"}));
    EXPECT_THROW(checker.Syllables("\xFF"), uyum::InvalidUtf8);
}

// The names are the interface's as much as the types: written out here, as
// uyum-check prints them.
TEST(Library, NamesOfVerdictsAndReasons) {
    std::string verdicts, reasons;
    for (uyum::Verdict v : uyum::EveryVerdict) verdicts += std::string(uyum::Name(v)) + ' ';
    for (uyum::Reason r : uyum::EveryReason) reasons += std::string(uyum::Name(r)) + ' ';
    EXPECT_EQ(verdicts, "YOK TEK UYAR AYKIRI ISTISNA BILINMIYOR ");
    EXPECT_EQ(reasons, "yor ek bilesik kok ozel yabanci liste alinti ayri ");
    EXPECT_EQ(uyum::Name(uyum::Reason::None), "");
}

TEST(Library, DocumentsAreReadByTheirFormat) {
    uyum::Checker checker;
    uyum::DocumentOptions po;
    po.format = uyum::FormatOfName("tr.po");
    ASSERT_EQ(po.format, uyum::DocumentFormat::Po);
    const uyum::DocumentResult r =
        checker.CheckDocument("msgid \"doktor\"\nmsgstr \"Çok \\\"Kay~det\\\" evlar\"\n", po, {uyum::RuleSet::Both, true});
    ASSERT_EQ(r.words.size(), 3u);
    EXPECT_TRUE(r.problems.empty());
    // Kaydet: column 15 of its line (Ç is one character, two bytes), its bytes 15 to 21, the mark and all.
    EXPECT_EQ(r.words[1].text, "Kaydet");
    EXPECT_EQ(r.words[1].line, 2u);
    EXPECT_EQ(r.words[1].column, 15u);
    EXPECT_EQ(r.words[1].from, 15u);
    EXPECT_EQ(r.words[1].to, 22u);
    EXPECT_EQ(r.words[2].result.verdict, uyum::Verdict::Breaks);
    // Found, not checked.
    const uyum::DocumentResult found = checker.FindWords("`doktor` evlar\n", InFormat(uyum::DocumentFormat::Markdown));
    ASSERT_EQ(found.words.size(), 1u);
    EXPECT_EQ(found.words[0].text, "evlar");
    EXPECT_EQ(found.words[0].result.verdict, uyum::Verdict::NoVowel);
    const uyum::DocumentResult broken = checker.FindWords("msgstr \"a\n", po);
    ASSERT_EQ(broken.problems.size(), 2u);
    EXPECT_EQ(broken.problems[1].message, "unterminated string");
    EXPECT_THROW(checker.FindWords("\xFF", po), uyum::InvalidUtf8);
}

TEST(Library, VowelsAsTheCheckNumbersThem) {
    uyum::Checker checker;
    const std::vector<uyum::Position> vowels = checker.Vowels("Öğretmen");
    ASSERT_EQ(vowels.size(), 3u);
    EXPECT_EQ(vowels[0].byte, 0u);
    EXPECT_EQ(vowels[1].byte, 5u);   // Ö and ğ are two bytes each, then r
    EXPECT_EQ(vowels[1].codePoint, 3u);
    EXPECT_EQ(vowels[2].byte, 8u);
    EXPECT_TRUE(checker.Vowels("krş").empty());
}

namespace {

TEST(LibrarySuffixes, FormStepsAndParts) {
    uyum::Checker checker;
    const uyum::SuffixedForm built = checker.AddSuffixes("başla", "-(I)yor");
    EXPECT_TRUE(built.built);
    EXPECT_EQ(built.form, "başlıyor");
    ASSERT_EQ(built.steps.size(), 3u);
    EXPECT_EQ(built.steps[1], "ünlü daralması: -(I)yor'dan önce fiilin sonundaki a daralır: başla- > başlı-");
    const uyum::SuffixedForm refused = checker.AddSuffixes("ev", "-DA-DA");
    EXPECT_FALSE(refused.built);
    EXPECT_EQ(refused.message.rfind("-DA ekinden sonra -DA gelemez.", 0), 0u) << refused.message;
    EXPECT_THROW(checker.AddSuffixes("ev", "-l\xFF"), uyum::InvalidUtf8);
    EXPECT_EQ(checker.Parts("okullarımızdan"), (std::vector<std::string>{"okul", "-lar", "-ımız", "-dan"}));
    EXPECT_EQ(checker.Parts("kitabı"), (std::vector<std::string>{"kitap", "-ı"}));
    EXPECT_EQ(checker.RootChange("kitabı"), "ünsüz yumuşaması");
    EXPECT_EQ(checker.RootChange("ağzım"), "ünlü düşmesi");
    EXPECT_EQ(checker.RootChange("okullarımızdan"), "");
    EXPECT_EQ(checker.RootChange("xqzt"), "");
    uyum::CheckOptions options;
    options.parts = true;
    EXPECT_EQ(checker.Check("Ankara'da", options).parts, (std::vector<std::string>{"Ankara", "-da"}));
    EXPECT_TRUE(checker.Check("Ankara'da").parts.empty());
}

// A table and a graded answer, in UTF-8, as uyum-check --table and --answer give them.
TEST(Library, TablesAndGradedAnswers) {
    uyum::Checker checker;
    const uyum::FormTable table = checker.Table("gelmek");
    ASSERT_TRUE(table.built);
    EXPECT_TRUE(table.verb);
    EXPECT_EQ(table.stem, "gel");
    ASSERT_FALSE(table.cells.empty());
    EXPECT_EQ(table.cells[0].row, "şimdiki zaman -(I)yor, olumlu");
    EXPECT_EQ(table.cells[0].column, "ben");
    EXPECT_EQ(table.cells[0].notation, "-(I)yor-(y)Im");
    EXPECT_EQ(table.cells[0].form, "geliyorum");
    EXPECT_EQ(table.cells[0].steps.front(), "gel-: sözlükte bir fiil.");
    EXPECT_FALSE(checker.Table("ev").verb);
    EXPECT_FALSE(checker.Table("").built);
    const uyum::GradedAnswer wrong = checker.Grade("ağız", "-(I)m", "ağızım");
    EXPECT_FALSE(wrong.right);
    EXPECT_EQ(wrong.form, "ağzım");
    EXPECT_EQ(wrong.step, "ünlü düşmesi");
    EXPECT_EQ(wrong.explanation, "ağız + -(I)m: ünlüyle başlayan ekten önce son hecenin ı ünlüsü düşer: ağız > ağz-: ağzım (ünlü düşmesi)");
    const uyum::GradedAnswer right = checker.Grade("ağız", "-(I)m", "ağzım");
    EXPECT_TRUE(right.right);
    EXPECT_EQ(right.step, "");
    EXPECT_FALSE(checker.Grade("ev", "-xyz", "evxyz").built);
    EXPECT_THROW(checker.Grade("ev", "-lAr", "ev\xFF"), uyum::InvalidUtf8);
    const std::vector<uyum::ExerciseWord> words = uyum::ExerciseWords();
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const uyum::ExerciseWord& w) {
        return w.word == "kalp" && !w.verb && w.level == 3;
    }));
    // By level, and in a level the most often counted first: Debian's messages have ev
    // (the home folder, ev dizini) more often than kapı.
    for (std::size_t k = 1; k < words.size(); ++k) {
        EXPECT_TRUE(words[k - 1].level < words[k].level ||
                    (words[k - 1].level == words[k].level && words[k - 1].count >= words[k].count))
            << words[k].word;
    }
    const auto at = [&](const char* word) {
        return std::find_if(words.begin(), words.end(), [&](const uyum::ExerciseWord& w) { return w.word == word; });
    };
    ASSERT_NE(at("kapı"), words.end());
    EXPECT_GT(at("ev")->count, at("kapı")->count);
    EXPECT_LT(at("ev"), at("kapı"));
}

}  // namespace

namespace {

// The text is read whole for what it tells of its words, as uyum-check -w
// reads a file: the verdicts worked out by hand.
TEST(LibraryText, TheDocumentIsEvidenceForItsNamesAndFaults) {
    uyum::Checker checker;
    uyum::CheckOptions options = uyum::TextCheckOptions();
    options.suggest = true;
    const auto verdicts = [](const std::vector<uyum::WordResult>& words) {
        std::string listed;
        for (const uyum::WordResult& w : words) {
            if (w.result.verdict != uyum::Verdict::Breaks && w.result.verdict != uyum::Verdict::Exception) continue;
            listed += w.text + " " + std::string(uyum::Name(w.result.verdict));
            if (!w.result.suggestions.empty()) listed += " " + w.result.suggestions[0];
            else if (!w.result.breaches.empty()) listed += " " + std::string(uyum::Name(w.result.breaches.back().reason));
            listed += "\n";
        }
        return listed;
    };
    EXPECT_EQ(verdicts(checker.CheckText("Güney Karolina'da seçim bitti. Karolina eyaletinde oylar sayıldı.\n"
                                         "Bay Kume geldi. Bu yıl Burkina Faso'da yağmur az.\nBurkina halkı döndü.\n",
                                         options)),
              "Karolina'da ISTISNA ozel\nKarolina ISTISNA ozel\neyaletinde ISTISNA kok\nKume ISTISNA ozel\n"
              "Burkina ISTISNA ozel\nFaso'da ISTISNA ozel\nyağmur ISTISNA kok\nBurkina ISTISNA ozel\n");
    EXPECT_EQ(verdicts(checker.CheckText("Otomatik ve Otomaik.\nFormulü düzenle\nKullanım: yedekle NEZAMAN\n", options)),
              "Otomatik ISTISNA kok\nOtomaik AYKIRI Otomatik\nFormulü AYKIRI Formülü\nNEZAMAN ISTISNA yabanci\n");
    // Without the document, one word tells nothing of it: Kume alone is a fault.
    EXPECT_EQ(checker.Check("Kume", options).verdict, uyum::Verdict::Breaks);
    // A caller that checks the words itself gathers the evidence first.
    uyum::Evidence evidence;
    evidence.AddText("Bay Kume geldi.");
    EXPECT_EQ(evidence.Key("Kume", false), "!");
    EXPECT_EQ(evidence.Key("kitap", false), "");
    uyum::CheckOptions withEvidence = options;
    withEvidence.evidence = &evidence;
    withEvidence.inSentence = true;
    EXPECT_EQ(checker.Check("Kume", withEvidence).verdict, uyum::Verdict::Exception);
    // In a PO file, each translation's first word begins a sentence.
    const uyum::DocumentResult po = checker.CheckDocument(
        "msgid \"a\"\nmsgstr \"Otomatik\"\n\nmsgid \"b\"\nmsgstr \"Otomaik ayar\"\n", InFormat(uyum::DocumentFormat::Po),
        options);
    ASSERT_EQ(po.words.size(), 3u);
    EXPECT_EQ(po.words[1].result.verdict, uyum::Verdict::Breaks);
    ASSERT_FALSE(po.words[1].result.suggestions.empty());
    EXPECT_EQ(po.words[1].result.suggestions[0], "Otomatik");
}

TEST(LibraryText, ACapitalInsideASentenceIsAName) {
    uyum::Checker checker;
    uyum::CheckOptions options;
    options.explain = true;
    options.rules = uyum::RuleSet::Both;
    // Where a sentence begins, a correction to a common word makes it a fault.
    const std::vector<uyum::WordResult> words = checker.CheckText("Dün Vattu geldi. Evlar", options);
    ASSERT_EQ(words.size(), 4u);
    EXPECT_TRUE(words[0].beginsSentence);
    EXPECT_FALSE(words[1].beginsSentence);
    EXPECT_EQ(words[1].result.verdict, uyum::Verdict::Exception);
    ASSERT_EQ(words[1].result.breaches.size(), 1u);
    EXPECT_EQ(words[1].result.breaches[0].reason, uyum::Reason::Name);
    EXPECT_TRUE(words[3].beginsSentence);
    EXPECT_EQ(words[3].result.verdict, uyum::Verdict::Breaks);
    const uyum::DocumentResult po = checker.CheckDocument(
        "msgid \"x\"\nmsgstr \"Dosyayı Vattu ile aç\"\n", InFormat(uyum::DocumentFormat::Po), options);
    ASSERT_EQ(po.words.size(), 4u);
    EXPECT_FALSE(po.words[1].beginsSentence);
    EXPECT_EQ(po.words[1].result.verdict, uyum::Verdict::Exception);
    // A word of an address is code; the same word in the text is a fault (ornek: örnek).
    const std::vector<uyum::WordResult> mail = checker.CheckText("ornek@ev.com ornek", options);
    ASSERT_EQ(mail.size(), 4u);
    EXPECT_EQ(mail[0].result.verdict, uyum::Verdict::Exception);
    EXPECT_EQ(mail[0].result.breaches.at(0).reason, uyum::Reason::Foreign);
    const std::vector<std::string>& said = mail[0].result.report;
    EXPECT_NE(std::find(said.begin(), said.end(),
                        "   Bu kelime, bir e-posta ya da web adresinin parçasıdır; adreslerde ünlü uyumu aranmaz."),
              said.end());
    EXPECT_EQ(mail[3].result.verdict, uyum::Verdict::Breaks);
    // A web address is code as a whole: its words are not checked, in text
    // and in a plain document, and the columns after it count its characters.
    const std::vector<uyum::WordResult> site = checker.CheckText("bkz. https://örnek.com/okulde okulde", options);
    ASSERT_EQ(site.size(), 2u);
    EXPECT_EQ(site[1].text, "okulde");
    EXPECT_EQ(site[1].column, 31u);
    const uyum::DocumentResult plain = checker.CheckDocument("bkz. https://örnek.com/okulde okulde\n", {}, options);
    ASSERT_EQ(plain.words.size(), 2u);
    EXPECT_EQ(plain.words[1].column, 31u);
    EXPECT_EQ(plain.words[1].from, 31u);  // bytes: ö is two
    const uyum::DocumentResult credits = checker.CheckDocument(
        "msgid \"x\"\nmsgstr \"gorkem@kde.org, ornek\"\n", InFormat(uyum::DocumentFormat::Po), options);
    ASSERT_EQ(credits.words.size(), 4u);
    EXPECT_TRUE(credits.words[0].inAddress);
    EXPECT_EQ(credits.words[0].result.verdict, uyum::Verdict::Exception);
    EXPECT_FALSE(credits.words[3].inAddress);
    EXPECT_EQ(credits.words[3].result.verdict, uyum::Verdict::Breaks);
}

}  // namespace

namespace {

TEST(LibraryDocument, AWordOfTheOriginalIsLeftAsItIs) {
    uyum::Checker checker;
    uyum::CheckOptions options;
    options.rules = uyum::RuleSet::Both;
    options.explain = true;
    const uyum::DocumentResult po =
        checker.CheckDocument("msgid \"Call popen()\"\nmsgstr \"popen() çağrısı\"\n", InFormat(uyum::DocumentFormat::Po), options);
    ASSERT_EQ(po.words.size(), 2u);
    EXPECT_TRUE(po.words[0].untranslated);
    EXPECT_FALSE(po.words[1].untranslated);
    EXPECT_EQ(po.words[0].result.verdict, uyum::Verdict::Exception);
    ASSERT_EQ(po.words[0].result.breaches.size(), 1u);
    EXPECT_EQ(po.words[0].result.breaches[0].reason, uyum::Reason::Foreign);
    const std::vector<std::string>& report = po.words[0].result.report;
    EXPECT_NE(std::find(report.begin(), report.end(),
                        "   Bu kelime, çevirinin kaynak metninde de aynen geçer: çevrilmeden bırakılmış bir ad, komut ya "
                        "da terimdir; yabancı kelimelerde ünlü uyumu aranmaz."),
              report.end());
    // A name the original writes small, capitalised in the translation, is the original's too.
    const uyum::DocumentResult named = checker.CheckDocument(
        "msgid \"The default is konsole.\"\nmsgstr \"Öntanımlı olarak Konsole açılır.\"\n", InFormat(uyum::DocumentFormat::Po),
        options);
    ASSERT_EQ(named.words.size(), 4u);
    EXPECT_TRUE(named.words[2].untranslated);
    EXPECT_EQ(named.words[2].result.verdict, uyum::Verdict::Exception);
}

}  // namespace

namespace {

struct ShortCase {
    const char* word;
    uyum::RuleSet rules;
    bool suggest;  // with suggest, explain too
    const char* message;
};

class LibraryShortMessage : public testing::TestWithParam<ShortCase> {};

// Each line written by hand: the word, its first correction, the rule of the
// first breach that counts, its two vowels in lower case with their ablative.
TEST_P(LibraryShortMessage, NamesTheWordTheRuleAndTheCorrection) {
    const ShortCase& c = GetParam();
    uyum::Checker checker;
    uyum::CheckOptions options{c.rules, c.suggest};
    options.suggest = c.suggest;
    EXPECT_EQ(uyum::ShortMessage(c.word, checker.Check(c.word, options)), c.message);
}

INSTANTIATE_TEST_SUITE_P(Words, LibraryShortMessage, testing::Values(
    ShortCase{"evlar", uyum::RuleSet::Both, true, "evlar → evler (büyük ünlü uyumu: e'den sonra a gelmez)"},
    ShortCase{"evlar", uyum::RuleSet::Both, false, "evlar (büyük ünlü uyumu: e'den sonra a gelmez)"},
    // The consonant rules: the two letters; before a vowel breach the root explains (kitap).
    ShortCase{"kitapda", uyum::RuleSet::All, true, "kitapda → kitapta (ünsüz benzeşmesi: p ile d yan yana gelmez)"},
    ShortCase{"çocukun", uyum::RuleSet::Consonants, true, "çocukun → çocuğun (ünsüz yumuşaması: k ile u yan yana gelmez)"},
    ShortCase{"hakı", uyum::RuleSet::Consonants, false, "hakı (ünsüz türemesi: k ile ı yan yana gelmez)"},
    ShortCase{"evlar", uyum::RuleSet::All, true, "evlar → evler (büyük ünlü uyumu: e'den sonra a gelmez)"},
    // The breach that the correction mends, not the a-e of the root paket
    // that comes first; with no correction, the first.
    ShortCase{"paketlar", uyum::RuleSet::Both, true, "paketlar → paketler (büyük ünlü uyumu: e'den sonra a gelmez)"},
    ShortCase{"paketlar", uyum::RuleSet::Both, false, "paketlar (büyük ünlü uyumu: a'dan sonra e gelmez)"},
    ShortCase{"indirilecak", uyum::RuleSet::Both, true,
              "indirilecak → indirilecek (büyük ünlü uyumu: e'den sonra a gelmez)"},
    ShortCase{"araligi", uyum::RuleSet::Both, true, "araligi → aralığı (büyük ünlü uyumu: a'dan sonra i gelmez)"},
    ShortCase{"Kapatilacak", uyum::RuleSet::Both, true,
              "Kapatilacak → Kapatılacak (büyük ünlü uyumu: a'dan sonra i gelmez)"},
    // A pair that the letters hide: back suffixes after a root whose suffixes take front vowels.
    ShortCase{"saatlar", uyum::RuleSet::Both, true, "saatlar → saatler (büyük ünlü uyumu: bu kök ekleri ince ünlüyle alır)"},
    ShortCase{"rolu", uyum::RuleSet::Major, true, "rolu → rolü (büyük ünlü uyumu: bu kök ekleri ince ünlüyle alır)"},
    // The five rules, and each vowel's ablative.
    ShortCase{"kapu", uyum::RuleSet::Minor, false, "kapu (küçük ünlü uyumu: a'dan sonra u gelmez)"},
    ShortCase{"doktor", uyum::RuleSet::Minor, false, "doktor (küçük ünlü uyumu: o'dan sonra o gelmez)"},
    ShortCase{"müzik", uyum::RuleSet::Minor, false, "müzik (küçük ünlü uyumu: ü'den sonra i gelmez)"},
    ShortCase{"kuzek", uyum::RuleSet::Major, false, "kuzek (büyük ünlü uyumu: u'dan sonra e gelmez)"},
    ShortCase{"kolek", uyum::RuleSet::Major, false, "kolek (büyük ünlü uyumu: o'dan sonra e gelmez)"},
    ShortCase{"gözlak", uyum::RuleSet::Major, false, "gözlak (büyük ünlü uyumu: ö'den sonra a gelmez)"},
    ShortCase{"kitap", uyum::RuleSet::Major, false, "kitap (büyük ünlü uyumu: i'den sonra a gelmez)"},
    // Capitals in lower case, I to ı and İ to i; the word as it was given.
    ShortCase{"SIRE", uyum::RuleSet::Major, false, "SIRE (büyük ünlü uyumu: ı'dan sonra e gelmez)"},
    ShortCase{"KİTAP", uyum::RuleSet::Major, false, "KİTAP (büyük ünlü uyumu: i'den sonra a gelmez)"},
    ShortCase{"MÜZİK", uyum::RuleSet::Minor, false, "MÜZİK (küçük ünlü uyumu: ü'den sonra i gelmez)"},
    ShortCase{"mu\xCC\x88zik", uyum::RuleSet::Minor, false, "mu\xCC\x88zik (küçük ünlü uyumu: ü'den sonra i gelmez)"},
    // The first breach in the word: both rules at one pair give the minor
    // rule's; a major breach before a minor one is the major rule's.
    ShortCase{"televizyon", uyum::RuleSet::Both, false, "televizyon (küçük ünlü uyumu: i'den sonra o gelmez)"},
    ShortCase{"elmaçuk", uyum::RuleSet::Both, false, "elmaçuk (büyük ünlü uyumu: e'den sonra a gelmez)"},
    // An explained breach is passed over for one that counts; when all are
    // explained, the first is named.
    ShortCase{"kitaplerimiz", uyum::RuleSet::Both, true, "kitaplerimiz → kitaplarımız (büyük ünlü uyumu: a'dan sonra e gelmez)"},
    ShortCase{"doktor", uyum::RuleSet::Both, true, "doktor (küçük ünlü uyumu: o'dan sonra o gelmez)"},
    // No breach: the word alone.
    ShortCase{"evler", uyum::RuleSet::Both, true, "evler"},
    ShortCase{"ev", uyum::RuleSet::Both, true, "ev"},
    ShortCase{"", uyum::RuleSet::Both, true, ""}));

TEST(LibraryShortMessage, TextThatIsNotUtf8) {
    EXPECT_THROW(uyum::ShortMessage("ev\xFFlar", uyum::TextResult{}), uyum::InvalidUtf8);
}

}  // namespace

// Asked before any check, as a server asks of a request's text.
TEST(LibraryUtf8, FirstInvalidByte) {
    const struct {
        std::string text;
        std::size_t offset;
    } cases[] = {
        {"", std::string_view::npos},
        {"evlar", std::string_view::npos},
        {"\xC4\x9F", std::string_view::npos},          // ğ
        {"\xF0\x9F\x98\x80", std::string_view::npos},  // 😀
        {"\xEF\xBF\xBF", std::string_view::npos},      // U+FFFF
        {"\xF4\x8F\xBF\xBF", std::string_view::npos},  // U+10FFFF
        {std::string("a\0b", 3), std::string_view::npos},
        {"\xFF", 0},
        {"ev\xC4", 2},              // cut
        {"\xC0\xAF", 0},            // overlong /
        {"a\xE0\x80\xAF", 1},       // overlong /
        {"\xED\xA0\x80", 0},        // a surrogate
        {"\xF4\x90\x80\x80", 0},    // past U+10FFFF
        {"\xF0\x9F\x98", 0},        // cut
        {"ab\x80", 2},              // a continuation alone
    };
    for (const auto& c : cases) EXPECT_EQ(uyum::FirstInvalidUtf8(c.text), c.offset) << c.text;
}

// The consonant rules: rule 6 to 8 with the places of the two letters, the
// builder's form first among the suggestions, and where the letters stand.
TEST(Library, ConsonantRules) {
    uyum::Checker checker;
    uyum::CheckOptions options;
    options.rules = uyum::RuleSet::Consonants;
    options.suggest = true;
    const struct {
        const char* text;
        int rule, j, k;
        std::size_t firstByte, secondByte, secondCodePoint;
        const char* suggestion;
    } rows[] = {
        {"kitapda", 6, 5, 6, 4, 5, 5, "kitapta"},
        {"gözlükcü", 6, 6, 7, 7, 8, 6, "gözlükçü"},  // ö and ü take two bytes each
        {"çocukun", 7, 5, 6, 5, 6, 5, "çocuğun"},
        {"hakı", 8, 3, 4, 2, 3, 3, "hakkı"},
        {"Mehmet'de", 6, 6, 8, 5, 7, 7, "Mehmet'te"},
    };
    for (const auto& row : rows) {
        const uyum::TextResult r = checker.Check(row.text, options);
        EXPECT_EQ(r.verdict, uyum::Verdict::Breaks) << row.text;
        EXPECT_EQ(r.consonants, uyum::Verdict::Breaks) << row.text;
        EXPECT_FALSE(r.minor.has_value());
        EXPECT_FALSE(r.major.has_value());
        ASSERT_EQ(r.breaches.size(), 1u) << row.text;
        EXPECT_EQ(r.breaches[0].rule, row.rule) << row.text;
        EXPECT_EQ(r.breaches[0].j, row.j) << row.text;
        EXPECT_EQ(r.breaches[0].k, row.k) << row.text;
        EXPECT_EQ(r.breaches[0].first.byte, row.firstByte) << row.text;
        EXPECT_EQ(r.breaches[0].second.byte, row.secondByte) << row.text;
        EXPECT_EQ(r.breaches[0].second.codePoint, row.secondCodePoint) << row.text;
        ASSERT_FALSE(r.suggestions.empty()) << row.text;
        EXPECT_EQ(r.suggestions[0], row.suggestion) << row.text;
    }
    for (const char* right : {"kitabı", "topu", "Ahmet'e", "Zeynep'i", "hakkı", "gidiyor"}) {
        const uyum::TextResult r = checker.Check(right, options);
        EXPECT_EQ(r.verdict, uyum::Verdict::Obeys) << right;
        EXPECT_EQ(r.consonants, uyum::Verdict::Obeys) << right;
    }
    // All: the vowel rules' breaches first, then the consonants'.
    options.rules = uyum::RuleSet::All;
    options.suggest = false;
    const uyum::TextResult all = checker.Check("kitapda", options);
    EXPECT_EQ(all.minor, uyum::Verdict::Obeys);
    EXPECT_EQ(all.major, uyum::Verdict::Breaks);
    EXPECT_EQ(all.consonants, uyum::Verdict::Breaks);
    ASSERT_EQ(all.breaches.size(), 2u);
    EXPECT_EQ(all.breaches[0].rule, 5);
    EXPECT_EQ(all.breaches[1].rule, 6);
    EXPECT_EQ(all.report.back(), "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME ÜNSÜZ BENZEŞMESİNE AYKIRIDIR.");
    // Both stays the vowel rules alone.
    EXPECT_FALSE(checker.Check("kitapda", {uyum::RuleSet::Both}).consonants.has_value());
}

// Two words that TDK writes apart, run together: by default a fault at their
// joint (ayri) whose first suggestion is the two words; Compounds::Joined
// takes them as a compound. Positions in bytes and code points, by hand:
// yurtdışı has u at 1, ı at 5; veriyolu i at 3, o at 5.
TEST(Library, CompoundsThatTdkWritesApart) {
    uyum::Checker checker;
    uyum::CheckOptions apart{uyum::RuleSet::Both};
    apart.suggest = true;
    uyum::CheckOptions joined = apart;
    joined.compounds = uyum::Compounds::Joined;
    struct Case {
        const char* text;
        const uyum::CheckOptions& options;
        uyum::Verdict verdict;
        const char* breaches;
        std::vector<std::string> suggestions;
    };
    const Case cases[] = {
        {"yurtdışı", apart, uyum::Verdict::Breaks, "3:1-2@1.1/5.5=ayri", {"yurt dışı"}},
        {"yurtdışı", joined, uyum::Verdict::Exception, "3:1-2@1.1/5.5=bilesik", {}},
        {"veriyolu", apart, uyum::Verdict::Breaks, "1:2-3@3.3/5.5=ayri,5:2-3@3.3/5.5=ayri", {"veri yolu"}},
        {"veriyolu", joined, uyum::Verdict::Exception, "1:2-3@3.3/5.5=bilesik,5:2-3@3.3/5.5=bilesik", {}},
        {"havayolu", apart, uyum::Verdict::Breaks, "1:2-3@3.3/5.5=ayri", {"hava yolu"}},
        {"havayolu", joined, uyum::Verdict::Exception, "1:2-3@3.3/5.5=bilesik", {}},
    };
    for (const Case& c : cases) {
        const uyum::TextResult r = checker.Check(c.text, c.options);
        EXPECT_EQ(r.verdict, c.verdict) << c.text;
        EXPECT_EQ(Breaches(r), c.breaches) << c.text;
        EXPECT_EQ(r.suggestions, c.suggestions) << c.text;
    }
    EXPECT_FALSE(uyum::Excuses(uyum::Reason::Apart));
    EXPECT_TRUE(uyum::Excuses(uyum::Reason::Compound));
    // The breach counts, and the short message names it.
    EXPECT_EQ(uyum::ShortMessage("yurtdışı", checker.Check("yurtdışı", apart)),
              "yurtdışı → yurt dışı (küçük ünlü uyumu: u'dan sonra ı gelmez)");
    // Running text takes the setting for every word.
    const std::vector<uyum::WordResult> text = checker.CheckText("Bu veriyolu", joined);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[1].result.verdict, uyum::Verdict::Exception);
    EXPECT_EQ(checker.CheckText("Bu veriyolu", apart)[1].result.verdict, uyum::Verdict::Breaks);
}
