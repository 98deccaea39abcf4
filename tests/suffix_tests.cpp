// The form of a word with suffixes, and the reading of a word, against
// textbook cases worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "lexicon.h"
#include "morphology.h"
#include "suffixing.h"
#include "windows1254_helpers.h"
#include "windows1254_text.h"

namespace {

using uyum::suffixing::AddSuffixes;
using uyum::suffixing::Status;

using uyum::testing::U;
using uyum::testing::W;

TEST(SuffixForms, TextbookTable) {
    std::ifstream file(UYUM_FIXTURES "/suffix-forms.tsv");
    ASSERT_TRUE(file) << "no fixture";
    std::string line;
    int rows = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string word, suffixes, form;
        std::getline(fields, word, '\t');
        std::getline(fields, suffixes, '\t');
        std::getline(fields, form, '\t');
        const auto result = AddSuffixes(W(word), W(suffixes));
        EXPECT_EQ(result.status, Status::Built) << word << " " << suffixes << ": " << U(result.message);
        EXPECT_EQ(U(result.form), form) << word << " " << suffixes;
        ++rows;
    }
    EXPECT_GE(rows, 150);
}

std::vector<std::string> Steps(std::string_view word, std::string_view suffixes) {
    std::vector<std::string> steps;
    for (const std::string& step : AddSuffixes(W(word), W(suffixes)).steps) steps.push_back(U(step));
    return steps;
}

// The steps, written out again: each rule by its name, in the house style.
TEST(SuffixForms, StepsNameEachRule) {
    EXPECT_EQ(Steps("kitap", "-(y)I"), (std::vector<std::string>{
        "kitap: sözlükte bir isim.",
        "ünsüz yumuşaması: ünlüyle başlayan ekten önce p, b olur: kitap > kitab-",
        "-(y)I (belirtme hâli eki) > -ı: önündeki ses ünsüz olduğundan (y) düşer; son ünlü a kalın ve düz olduğundan I, ı olur.",
    }));
    EXPECT_EQ(Steps("başla", "-(I)yor"), (std::vector<std::string>{
        "başla-: sözlükte bir fiil.",
        "ünlü daralması: -(I)yor'dan önce fiilin sonundaki a daralır: başla- > başlı-",
        "-(I)yor (şimdiki zaman eki) > -yor: önündeki ses ünlü olduğundan (I) düşer; o değişmez; bu ek ünlü uyumuna uymaz.",
    }));
    EXPECT_EQ(Steps("saat", "-lAr"), (std::vector<std::string>{
        "saat: sözlükte bir isim; ekleri, son ünlüsüne göre değil ince ünlüyle alır (sözlükte işaretli bir istisna).",
        "-lAr (çokluk eki) > -ler: kök ekleri ince ünlüyle aldığından A, e olur.",
    }));
    EXPECT_EQ(Steps("TRT", "-DA"), (std::vector<std::string>{
        "TRT: kısaltma; harfleriyle okunur (te-re-te), ekler bu okunuşa uyar ve kesme işaretiyle ayrılır.",
        "-DA (bulunma hâli eki) > -de: özel ada gelen ek kesme işaretiyle ayrılır; önündeki ses ünlü olduğundan D, d olur; son ünlü e ince olduğundan A, e olur.",
    }));
    EXPECT_EQ(Steps("kitap", "-DA")[1],
              "-DA (bulunma hâli eki) > -ta: önündeki p sert ünsüz olduğundan D, t olur (ünsüz benzeşmesi); son ünlü a kalın olduğundan A, a olur.");
    EXPECT_EQ(Steps("karın", "-(y)I")[1], "ünlü düşmesi: ünlüyle başlayan ekten önce son hecenin ı ünlüsü düşer: karın > karn-");
    EXPECT_EQ(Steps("masa", "-(y)A")[1],
              "-(y)A (yönelme hâli eki) > -ya: önündeki ses ünlü olduğundan kaynaştırma harfi y girer; son ünlü a kalın olduğundan A, a olur.");
    EXPECT_EQ(Steps("ev", "-(s)I-DA")[2],
              "-nDA (bulunma hâli eki) > -nde: 3. kişi iyelik ekinden sonra n girer (zamir n'si); önündeki n sert ünsüz olmadığından D, d olur; son ünlü i ince olduğundan A, e olur.");
    EXPECT_EQ(Steps("ben", "-(y)A")[1], "istisna (sözlükte işaretli): -(y)A ile e, a olur: ben > bana");
    EXPECT_EQ(Steps("su", "-(n)In")[1], "istisna (sözlükte işaretli): ek, n ya da s yerine y ile gelir: suyun.");
    EXPECT_EQ(Steps("gel", "-(I)r")[1],
              "-(I)r (geniş zaman eki) > -ir: geniş zaman eki: bu tek heceli fiil -(I)r alanlardandır; önündeki ses ünsüz olduğundan I kalır; son ünlü e ince ve düz olduğundan I, i olur.");
    EXPECT_EQ(Steps("blorf", "-lAr")[0], "blorf: sözlükte yok; kökün ses değişmeleri bilinmediğinden düzenli kurallar uygulanır.");
}

TEST(SuffixForms, RefusesWhatTheGrammarDoesNot) {
    struct Case {
        const char* word;
        const char* suffixes;
        Status status;
        const char* message;  // the start of the message
    };
    const Case cases[] = {
        {"ev", "-xyz", Status::UnknownSuffix, "-xyz: bilinen bir ek değil."},
        {"ev", "-lAr-qq", Status::UnknownSuffix, "-qq: bilinen bir ek değil."},
        {"ev", "lAr", Status::BadNotation, "lAr: ekler, her biri kısa çizgiyle başlayarak bitişik yazılır"},
        {"ev", "--lAr", Status::BadNotation, "--lAr: ekler"},
        {"ev", "-", Status::BadNotation, "-: ekler"},
        {"", "-lAr", Status::NoWord, "Ek eklenecek bir kelime yazılmadı."},
        {"iki kelime", "-lAr", Status::NoWord, "Ek eklenecek"},
        {"ev", "-DA-lAr-DA", Status::Refused, "-lAr ekinden sonra -DA gelemez. Onun yerine gelebilenler: -DIr."},
        {"masa", "-(I)yor", Status::Refused, "masa kelimesinden sonra -(I)yor gelemez."},
        {"ev", "-DA-DA", Status::Refused, "-DA ekinden sonra -DA gelemez."},
        {"ev", "-ki", Status::Refused, "ev kelimesinden sonra -ki gelemez."},  // -DA-ki: evdeki
        // The negative aorist is -z: gelmez, not gelmer.
        {"gel", "-mA-(A)r", Status::Refused, "-mA ekinden sonra -(A)r gelemez."},
        {"oku", "-mA-(I)r", Status::Refused, "-mA ekinden sonra -(I)r gelemez."},
        // A particle written apart is mI alone.
        {"gel", "-DI xyz", Status::BadNotation, "-DI xyz: ekler"},
    };
    for (const Case& c : cases) {
        const auto result = AddSuffixes(W(c.word), W(c.suffixes));
        EXPECT_EQ(result.status, c.status) << c.word << " " << c.suffixes;
        EXPECT_EQ(U(result.message).rfind(c.message, 0), 0u) << c.word << " " << c.suffixes << ": " << U(result.message);
        EXPECT_TRUE(result.form.empty());
    }
}

// The notations learners type: every form of a suffix with its dropping
// letter, a C for -cAğIz's c, a dropping letter put on the vowel; each is
// said back in the step, the usual notation beside it.
TEST(SuffixForms, LearnersNotations) {
    struct Case {
        const char* word;
        const char* suffixes;
        const char* form;
        const char* step;  // the suffix's step, to its colon
    };
    const Case cases[] = {
        {"gel", "-(y)AcAk", "gelecek", "-(y)AcAk (gelecek zaman eki) > -ecek"},
        {"gel", "-(y)acak", "gelecek", "-(y)AcAk (gelecek zaman eki; yazılan: -(y)acak) > -ecek"},
        {"gel", "-(y)ecek", "gelecek", "-(y)AcAk (gelecek zaman eki; yazılan: -(y)ecek) > -ecek"},
        {"gel", "-(y)Ecek", "gelecek", "-(y)AcAk (gelecek zaman eki; yazılan: -(y)Ecek) > -ecek"},
        {"oku", "-(y)acak", "okuyacak", "-(y)AcAk (gelecek zaman eki; yazılan: -(y)acak) > -yacak"},
        {"bak", "-(y)Acak", "bakacak", "-(y)AcAk (gelecek zaman eki; yazılan: -(y)Acak) > -acak"},
        {"masa", "-(y)a", "masaya", "-(y)A (yönelme hâli eki; yazılan: -(y)a) > -ya"},
        {"ev", "-(y)e", "eve", "-(y)A (yönelme hâli eki; yazılan: -(y)e) > -e"},
        {"ev", "-(n)in", "evin", "-(n)In (ilgi hâli eki; yazılan: -(n)in) > -in"},
        {"masa", "-(s)ı", "masası", "-(s)I (3. tekil kişi iyelik eki; yazılan: -(s)ı) > -sı"},
        {"ev", "-ler-(i)m-de", "evlerimde", "-(I)m (1. tekil kişi iyelik eki; yazılan: -(i)m) > -im"},
        {"ev", "-(A)", "eve", "-(y)A (yönelme hâli eki; yazılan: -(A)) > -e"},
        {"oku", "-(i)yor", "okuyor", "-(I)yor (şimdiki zaman eki; yazılan: -(i)yor) > -yor"},
        {"gel", "-(y)ince", "gelince", "-(y)IncA (zarf-fiil eki; yazılan: -(y)ince) > -ince"},
        {"yap", "-(a)r", "yapar", "-(A)r (geniş zaman eki; yazılan: -(a)r) > -ar"},
        {"gel", "-(e)r", "gelir", "-(I)r (geniş zaman eki; yazılan: -(e)r) > -ir"},
        {"çocuk", "-CAğIz", "çocukcağız", "-cAğIz (küçültme eki; yazılan: -CAğIz) > -cağız"},
        {"kız", "-CAğIz", "kızcağız", "-cAğIz (küçültme eki; yazılan: -CAğIz) > -cağız"},
        {"adam", "-cAğIz", "adamcağız", "-cAğIz (küçültme eki) > -cağız"},
        {"kedi", "-cağız", "kediceğiz", "-cAğIz (küçültme eki) > -ceğiz"},
        {"kadın", "-CAğIz-(y)A", "kadıncağıza", "-cAğIz (küçültme eki; yazılan: -CAğIz) > -cağız"},
    };
    for (const Case& c : cases) {
        const auto result = AddSuffixes(W(c.word), W(c.suffixes));
        ASSERT_EQ(result.status, Status::Built) << c.word << " " << c.suffixes << ": " << U(result.message);
        EXPECT_EQ(U(result.form), c.form) << c.word << " " << c.suffixes;
        bool found = false;
        for (const std::string& step : result.steps) found = found || U(step).rfind(std::string(c.step) + ":", 0) == 0;
        EXPECT_TRUE(found) << c.word << " " << c.suffixes << ": " << U(result.steps.back());
    }
}

// What a suffix box says back to a notation it cannot take, with the notation as it was typed.
TEST(SuffixForms, LearnersNotationsRefused) {
    struct Case {
        const char* word;
        const char* suffixes;
        Status status;
        const char* message;  // the whole message, or its start
        bool whole;
    };
    const Case cases[] = {
        {"ev", "-(I)", Status::UnknownSuffix, "-(I): -(s)I ya da -(y)I mi?", true},
        {"ev", "-lAr-(I)", Status::UnknownSuffix, "-(I): -(s)I ya da -(y)I mi?", true},
        {"gel", "-(y)acek", Status::UnknownSuffix, "-(y)acek: bilinen bir ek değil.", false},
        {"masa", "-(y)Ecek", Status::Refused, "masa kelimesinden sonra -(y)Ecek gelemez.", false},
        {"gel", "-CAğIz", Status::Refused, "gel kelimesinden sonra -CAğIz gelemez.", false},
        {"ev", "-De-DE", Status::Refused, "-De ekinden sonra -DE gelemez.", false},
    };
    for (const Case& c : cases) {
        const auto result = AddSuffixes(W(c.word), W(c.suffixes));
        EXPECT_EQ(result.status, c.status) << c.word << " " << c.suffixes;
        if (c.whole) EXPECT_EQ(U(result.message), c.message) << c.word << " " << c.suffixes;
        else EXPECT_EQ(U(result.message).rfind(c.message, 0), 0u) << c.word << " " << c.suffixes << ": " << U(result.message);
    }
}

// ben, sen + -(y)A: the stem changes (ban-, san-); the a then follows harmony, as the step says.
TEST(SuffixForms, BanaSana) {
    EXPECT_EQ(Steps("ben", "-(y)A"), (std::vector<std::string>{
        "ben: sözlükte bir zamir.",
        "istisna (sözlükte işaretli): -(y)A ile e, a olur: ben > bana",
        "-(y)A (yönelme hâli eki) > -a: önündeki ses ünsüz olduğundan (y) düşer; son ünlü a kalın olduğundan A, a olur.",
    }));
    EXPECT_EQ(U(AddSuffixes(W("sen"), W("-(y)A")).form), "sana");
    for (const char* word : {"ben", "sen"})
        for (const std::string& step : Steps(word, "-(y)A")) EXPECT_EQ(step.find("uymaz"), std::string::npos) << step;
}

// -cAğIz: the c stays after a voiceless letter, and the step says why.
TEST(SuffixForms, DiminutiveKeepsItsC) {
    EXPECT_EQ(Steps("çocuk", "-CAğIz"), (std::vector<std::string>{
        "çocuk: sözlükte bir isim.",
        "-cAğIz (küçültme eki; yazılan: -CAğIz) > -cağız: önündeki k sert ünsüz olsa da c, ç olmaz; bu ek ünsüz "
        "benzeşmesine uymaz; son ünlü u kalın olduğundan A, a olur; ekteki a kalın ve düz olduğundan I, ı olur.",
    }));
}

// Readings, segmented by hand: the root as the lexicon writes it, then each suffix as written.
TEST(Analysis, SegmentsWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"defterlerimde", "defter + -ler + -im + -de"},
        {"okullarımızdan", "okul + -lar + -ımız + -dan"},
        {"evdekiler", "ev + -de + -ki + -ler"},
        {"masalarda", "masa + -lar + -da"},
        {"geliyor", "gel + -iyor"},
        {"gözlükçüler", "göz + -lük + -çü + -ler"},
        {"kitabı", "kitap + -ı"},
        {"Ankara'da", "Ankara + -da"},
        {"Ankara’da", "Ankara + -da"},
        {"yapabilirsiniz", "yap + -abil + -ir + -siniz"},
        {"gideceğim", "git + -eceğ + -im"},
        {"kitaplığı", "kitap + -lığ + -ı"},
        // The voice suffixes take their form from the stem's last letter.
        {"okundu", "oku + -n + -du"},
        {"yazıldı", "yaz + -ıl + -dı"},
        {"okuttu", "oku + -t + -tu"},
        {"oturttu", "otur + -t + -tu"},
        {"çıkardı", "çıkar + -dı"},
        // Numbers take the ordinal and the distributive.
        {"ikinci", "iki + -nci"},
        {"üçüncü", "üç + -üncü"},
        {"onuncu", "on + -uncu"},
        {"ikişer", "iki + -şer"},
        // Before -Iyor a suffix's a or e drops; -Iyor keeps its I.
        {"yazmıyor", "yaz + -m + -ıyor"},
        {"istemiyorum", "iste + -m + -iyor + -um"},
        {"okuyor", "oku + -yor"},
        // -lI after an adjective.
        {"gerekli", "gerek + -li"},
        {"mavili", "mavi + -li"},
    };
    for (const auto& [word, parts] : cases) {
        uyum::morphology::Analysis analysis;
        ASSERT_TRUE(uyum::morphology::BestAnalysis(W(word), analysis)) << word;
        EXPECT_EQ(U(uyum::morphology::PartsText(W(word), analysis)), parts) << word;
    }
    // No reading: no root, or suffixes in an order the grammar refuses, or not in harmony.
    // A passive -n only after a vowel, -Il never after l (karndı, yazndı, bilildi).
    // -Iyor never drops its I after an a or e (yazmayor).
    for (const char* word : {"xqzt", "evlerlar", "evlar", "kitapler", "masaler", "geliyorlır", "evki", "karndı", "yazndı",
                             "bilildi", "yazmayor", "istemeyor"}) {
        uyum::morphology::Analysis analysis;
        EXPECT_FALSE(uyum::morphology::BestAnalysis(W(word), analysis)) << word;
    }
}

// The sound changes at a joint, stated once and built by hand: a suffix's
// last k before a vowel, the narrowing before -(I)yor, the y of su.
TEST(OneGrammar, BuilderForms) {
    const std::array<std::array<const char*, 3>, 28> cases{{
        {"yap", "-mAk-(y)A", "yapmaya"},  // not yapmaka, nor yapmağa
        {"yap", "-mAk-A", "yapmaya"},
        {"gel", "-mAk-(y)A", "gelmeye"},
        {"oku", "-mAk-(y)A", "okumaya"},
        {"yap", "-mAk-DAn", "yapmaktan"},
        {"yap", "-mAk-(y)lA", "yapmakla"},
        {"güzel", "-lIk-(y)A", "güzelliğe"},
        {"gel", "-(y)AcAk-(I)m", "geleceğim"},
        {"gel", "-DIk-(I)m", "geldiğim"},
        {"gel", "-DIk-DAn", "geldikten"},
        {"başla", "-(I)yor", "başlıyor"},
        {"yaz", "-mA-(I)yor", "yazmıyor"},
        {"iste", "-mA-(I)yor", "istemiyor"},
        {"oku", "-mA-(I)yor", "okumuyor"},
        {"de", "-(I)yor", "diyor"},
        {"ye", "-(y)AcAk", "yiyecek"},
        {"su", "-(I)m", "suyum"},
        {"su", "-(I)mIz", "suyumuz"},
        {"su", "-lAr", "sular"},
        {"su", "-(y)lA", "suyla"},
        {"ne", "-(I)m", "neyim"},
        {"ne", "-(s)I", "nesi"},
        // A verb's vowel drops before the passive alone.
        {"çevir", "-Il-DI", "çevrildi"},
        {"çevir", "-(I)r", "çevirir"},
        {"çevir", "-(y)AcAk", "çevirecek"},
        // A verb made with et takes et's aorist; another of two syllables -(I)r.
        {"affet", "-(A)r-(I)m", "affederim"},
        {"kaydet", "-(A)r", "kaydeder"},
        {"ilet", "-(I)r", "iletir"},
    }};
    for (const auto& [word, suffixes, form] : cases) {
        const auto result = AddSuffixes(W(word), W(suffixes));
        EXPECT_EQ(result.status, Status::Built) << word << " " << suffixes << ": " << U(result.message);
        EXPECT_EQ(U(result.form), form) << word << " " << suffixes;
    }
    // -mAk's k goes before the vowel, and the step says so.
    EXPECT_EQ(Steps("yap", "-mAk-(y)A")[2],
              "kaynaştırma harfi: ünlüyle başlayan ekten önce ekin sonundaki k düşer, yerine y girer: yapmak > yapma-");
}

// The analyser reads what the builder makes, and no other form: yapmağa
// and yapmaka are no readings of -mAk-(y)A; a verb's narrowed stem stands
// before -(I)yor alone (bulu-n-ur is no reading of bula-); su takes its y
// before a suffix that begins with a vowel after it (su-y-um, not su-m).
TEST(OneGrammar, AnalyserReadsTheBuildersForms) {
    const auto readings = [](const char* word) {
        std::array<uyum::morphology::Analysis, 64> found;
        const std::size_t count = uyum::morphology::Analyse(W(word), found);
        std::vector<std::string> parts;
        for (std::size_t k = 0; k < count; ++k) parts.push_back(U(uyum::morphology::PartsText(W(word), found[k])));
        return parts;
    };
    const auto has = [](const std::vector<std::string>& all, const char* parts) {
        return std::find(all.begin(), all.end(), parts) != all.end();
    };
    EXPECT_TRUE(has(readings("yapmaya"), "yap + -ma + -ya"));
    EXPECT_FALSE(has(readings("yapmağa"), "yap + -mağ + -a"));
    EXPECT_TRUE(readings("yapmağa").empty());
    EXPECT_TRUE(has(readings("güzelliğe"), "güzel + -liğ + -e"));
    EXPECT_TRUE(has(readings("geleceğim"), "gel + -eceğ + -im"));
    EXPECT_FALSE(has(readings("geleceğler"), "gel + -eceğ + -ler"));
    EXPECT_TRUE(has(readings("başlıyor"), "başla + -ıyor"));
    EXPECT_FALSE(has(readings("bulunur"), "bula + -n + -ur"));
    EXPECT_TRUE(has(readings("çevirir"), "çevir + -ir"));
    EXPECT_TRUE(has(readings("affederim"), "affet + -er + -im"));
    // The aorist as TakesAoristIr has it: yapar, gelir; after -mA, -z (gelmez).
    const auto aorist = [](const char* word) {
        std::array<uyum::morphology::Analysis, 64> found;
        const std::size_t count = uyum::morphology::Analyse(W(word), found);
        for (std::size_t k = 0; k < count; ++k)
            for (const uyum::morphology::Morpheme& m : found[k].Morphemes())
                if (uyum::grammar::IsAorist(uyum::grammar::Arc{m.arc})) return true;
        return false;
    };
    EXPECT_TRUE(aorist("yapar"));
    EXPECT_TRUE(aorist("gelir"));
    EXPECT_FALSE(aorist("yapır"));
    EXPECT_FALSE(aorist("geler"));
    EXPECT_FALSE(aorist("gelmer"));
    EXPECT_TRUE(readings("çevrir").empty());
    EXPECT_TRUE(has(readings("suyum"), "su + -yum"));
    EXPECT_FALSE(has(readings("sum"), "su + -m"));
    EXPECT_FALSE(has(readings("suylar"), "su + -ylar"));
    EXPECT_TRUE(has(readings("onu"), "o + -nu"));
}

// --parts: the root as the lexicon holds it, and the change by the name the
// builder's steps give it.
TEST(OneGrammar, PartsNameTheRootsChange) {
    const std::pair<const char*, const char*> cases[] = {
        {"ağzım", "ağız + -ım (ünlü düşmesi)"},
        {"kitabı", "kitap + -ı (ünsüz yumuşaması)"},
        {"Kitabı", "Kitap + -ı (ünsüz yumuşaması)"},
        {"KİTABI", "KİTAP + -I (ünsüz yumuşaması)"},
        {"gidiyor", "git + -iyor (ünsüz yumuşaması)"},
        {"geleceği", "gelecek + -i (ünsüz yumuşaması)"},
        {"burnu", "burun + -u (ünlü düşmesi)"},
        {"suyu", "su + -yu (sözlükteki istisna)"},
        {"diyecek", "de + -yecek (ünlü daralması)"},
        {"defterlerimde", "defter + -ler + -im + -de"},
    };
    for (const auto& [word, line] : cases) {
        uyum::morphology::Analysis analysis;
        ASSERT_TRUE(uyum::morphology::BestAnalysis(W(word), analysis)) << word;
        EXPECT_EQ(U(uyum::morphology::PartsLine(W(word), analysis)), line) << word;
    }
    // Each reading of a word by itself, whichever comes first.
    const std::pair<const char*, const char*> readings[] = {
        {"başlıyor", "başla + -ıyor (ünlü daralması)"},
        {"hakkı", "hak + -ı (ünsüz türemesi)"},
        {"bana", "ben + -a (sözlükteki istisna)"},
        {"onu", "o + -nu (sözlükteki istisna)"},
    };
    for (const auto& [word, line] : readings) {
        std::array<uyum::morphology::Analysis, 64> found;
        const std::size_t count = uyum::morphology::Analyse(W(word), found);
        std::vector<std::string> lines;
        for (std::size_t k = 0; k < count; ++k) lines.push_back(U(uyum::morphology::PartsLine(W(word), found[k])));
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << word;
    }
}

// Roots that only Starlang's dictionary has, read with the facts its marks
// give: the root as the lexicon holds it, then the reading.
TEST(Analysis, ReadsStarlangsRoots) {
    struct Row {
        const char* word;
        const char* root;
        const char* parts;
    };
    const Row rows[] = {
        {"hükümet", "hükümet", "hükümet"},
        {"hükümetin", "hükümet", "hükümet + -in"},
        {"öğeler", "öğe", "öğe + -ler"},
        {"öğesi", "öğe", "öğe + -si"},
        {"sensörü", "sensör", "sensör + -ü"},
        {"akriliği", "akrilik", "akrilik + -i"},      // IS_SD: the k softens
        {"meddücezri", "meddücezir", "meddücezir + -i"},  // IS_UD: the last vowel drops
        {"infilâki", "infilâk", "infilâk + -i"},      // IS_UU: front suffixes after a
        {"Keiko'nun", "Keiko", "Keiko + -nun"},       // IS_OA: a name, with its capital
        {"Madison'da", "Madison", "Madison + -da"},
    };
    for (const Row& row : rows) {
        uyum::morphology::Analysis analysis;
        ASSERT_TRUE(uyum::morphology::BestAnalysis(W(row.word), analysis)) << row.word;
        EXPECT_EQ(U(uyum::lexicon::Root{analysis.root}.Written()), row.root) << row.word;
        EXPECT_EQ(U(uyum::morphology::PartsText(W(row.word), analysis)), row.parts) << row.word;
    }
    // Misspellings of those words stay unread: a vowel of the wrong harmony,
    // a letter without its marks, a suffix of the wrong harmony.
    for (const char* word : {"hukumet", "hükümat", "hükümetlar", "sensor", "sensorü", "sensörlar", "öğelar",
                             "infilâkı", "Madison'de"}) {
        uyum::morphology::Analysis analysis;
        EXPECT_FALSE(uyum::morphology::BestAnalysis(W(word), analysis)) << word;
    }
}

}  // namespace

namespace {

// A root or a suffix as the table writes it: Turkish lower case, no circumflex.
std::string Folded(std::string_view text) {
    std::string folded = uyum::grammar::Lowered(text);
    for (char& c : folded) {
        if (c == '\xE2') c = 'a';  // â î û
        if (c == '\xEE') c = 'i';
        if (c == '\xFB') c = 'u';
    }
    return folded;
}

// The suffixes of a reading as --parts shows them, without a name's apostrophe
// (o + -nun: the n that o takes goes with its suffix).
std::vector<std::string> SuffixesOf(const std::string& word, const uyum::morphology::Analysis& analysis) {
    std::vector<std::string> suffixes;
    const std::vector<std::string> parts = uyum::morphology::Parts(word, analysis);
    for (std::size_t k = 1; k < parts.size(); ++k) suffixes.push_back(Folded(parts[k].substr(1)));
    return suffixes;
}

// The words of Debian's messages segmented by hand (tests/fixtures/readings.tsv):
// the rows marked core hold, each reading first or not first as the row says.
TEST(Readings, ReaderChoosesTheseFirst) {
    std::ifstream file(UYUM_FIXTURES "/readings.tsv");
    ASSERT_TRUE(file) << "no fixture";
    std::string line;
    int rows = 0, core = 0;
    bool header = true;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (std::exchange(header, false)) continue;
        std::istringstream fields(line);
        std::string word, root, parts, expect, mark;
        std::getline(fields, word, '\t');
        std::getline(fields, root, '\t');
        std::getline(fields, parts, '\t');
        std::getline(fields, expect, '\t');
        std::getline(fields, mark, '\t');
        ++rows;
        if (mark != "core") continue;
        ++core;
        std::vector<std::string> suffixes;
        for (std::size_t at = parts.find(" + -"); at != std::string::npos; at = parts.find(" + -", at + 1)) {
            const std::size_t next = parts.find(" + -", at + 1);
            suffixes.push_back(Folded(W(parts.substr(at + 4, next == std::string::npos ? std::string::npos : next - at - 4))));
        }
        const std::string w = W(word);
        uyum::morphology::Analysis analysis;
        const bool read = uyum::morphology::BestAnalysis(w, analysis);
        const bool same = read && Folded(uyum::lexicon::Root{analysis.root}.Written()) == Folded(W(root)) &&
                          SuffixesOf(w, analysis) == suffixes;
        const std::string shown = read ? U(uyum::morphology::PartsText(w, analysis)) : "no reading";
        if (expect == "first")
            EXPECT_TRUE(same) << word << ": " << parts << " (" << root << ") first, not " << shown;
        else
            EXPECT_FALSE(same) << word << ": not " << parts << " (" << root << ") first";
    }
    EXPECT_GE(rows, 200);
    EXPECT_GE(core, 200);
}

// Whether one of the word's readings has these parts.
bool ReadsAs(std::string_view word, std::string_view parts) {
    std::array<uyum::morphology::Analysis, 64> found;
    const std::size_t count = uyum::morphology::Analyse(W(word), found);
    for (std::size_t k = 0; k < count; ++k)
        if (U(uyum::morphology::PartsText(W(word), found[k])) == parts) return true;
    return false;
}

bool Reads(std::string_view word) {
    std::array<uyum::morphology::Analysis, 4> found;
    return uyum::morphology::Analyse(W(word), found) > 0;
}

// An abbreviation's suffixes follow it as it is said: by its letters' names
// (ABD a-be-de, TV te-ve, THY te-he-ye) or as a word (NATO, ASELSAN).
TEST(Analysis, AbbreviationsAsTheyAreSaid) {
    const std::pair<const char*, const char*> cases[] = {
        {"ABD'ye", "ABD + -ye"},         {"TV'nin", "TV + -nin"},     {"TRT'de", "TRT + -de"},
        {"CD'yi", "CD + -yi"},           {"THY'ye", "THY + -ye"},     {"AB'den", "AB + -den"},
        {"NATO'ya", "NATO + -ya"},       {"ASELSAN'ın", "ASELSAN + -ın"}, {"NASA'da", "NASA + -da"},
        {"ABD'deki", "ABD + -de + -ki"}, {"TV'ler", "TV + -ler"},     {"YÖK'te", "YÖK + -te"},  // said as a word
        {"ROM'a", "ROM + -a"},
    };
    for (const auto& [word, parts] : cases) EXPECT_TRUE(ReadsAs(word, parts)) << word;
    // The suffix of the letters as written, or of a word said by its letters.
    for (const char* word : {"ABD'ya", "ABD'a", "TV'nın", "TRT'te", "CD'yı", "THY'ya", "NATO'ye", "ASELSAN'in", "NASA'de",
                             "YÖK'de", "ROM'ye"})
        EXPECT_FALSE(Reads(word)) << word;
}

// A common word or a form before an apostrophe is a name or a label, and
// takes a name's suffixes after it.
TEST(Analysis, LabelsBeforeAnApostrophe) {
    const std::pair<const char*, const char*> cases[] = {
        {"Dosya'yı", "Dosya + -yı"}, {"Dolar'a", "Dolar + -a"},       {"Sekme'ye", "Sek + -me + -ye"},
        {"Kaydet'e", "Kaydet + -e"}, {"Saat'e", "Saat + -e"},         {"Kitaplar'a", "Kitap + -lar + -a"},
        {"Tamam'ı", "Tamam + -ı"},   {"Pencere'de", "Pencere + -de"},
    };
    for (const auto& [word, parts] : cases) EXPECT_TRUE(ReadsAs(word, parts)) << word;
    // Nor is an inflected form a label (ham-a'ma, mu-sun'uz).
    for (const char* word : {"Dosya'yi", "Dolar'e", "Sekme'ya", "Saat'a", "Pencere'da", "Kaydet'a", "hama'ma", "musun'uz"})
        EXPECT_FALSE(Reads(word)) << word;
}

// The question particle takes its person and tense endings as a word of its own.
TEST(Analysis, TheQuestionParticle) {
    const std::pair<const char*, const char*> cases[] = {
        {"musunuz", "mu + -sunuz"}, {"mısın", "mı + -sın"},   {"miyim", "mi + -yim"},   {"miyiz", "mi + -yiz"},
        {"mıydı", "mı + -ydı"},     {"miydi", "mi + -ydi"},   {"müydü", "mü + -ydü"},   {"mısınız", "mı + -sınız"},
        {"mıymış", "mı + -ymış"},   {"miymiş", "mi + -ymiş"}, {"mudur", "mu + -dur"},   {"midir", "mi + -dir"},
        {"müsün", "mü + -sün"},     {"miydim", "mi + -ydi + -m"}, {"mi", "mi"},
    };
    for (const auto& [word, parts] : cases) EXPECT_TRUE(ReadsAs(word, parts)) << word;
    for (const char* word : {"musınız", "mısunuz", "miyım", "müydı", "mıdir", "mısiniz"})
        EXPECT_FALSE(Reads(word)) << word;
}

// A name takes -lI, -lIk and a language's -CA without an apostrophe.
TEST(Analysis, NamesTakeLiLikAndCaBare) {
    const std::pair<const char*, const char*> cases[] = {
        {"Amerikalı", "Amerika + -lı"},       {"Ankaralı", "Ankara + -lı"},  {"İstanbullu", "İstanbul + -lu"},
        {"Avrupalılar", "Avrupa + -lı + -lar"}, {"Almanlık", "Alman + -lık"}, {"Ankaralıyım", "Ankara + -lı + -yım"},
        {"Ankara'lı", "Ankara + -lı"},       {"ABD'li", "ABD + -li"},
    };
    for (const auto& [word, parts] : cases) EXPECT_TRUE(ReadsAs(word, parts)) << word;
    // An abbreviation keeps its apostrophe (ABD'li), a letter takes nothing bare (f-li-m).
    for (const char* word : {"Amerikali", "Ankarali", "İstanbullı", "Almanlik", "Avrupaliler", "ABDli", "flim", "gce"})
        EXPECT_FALSE(Reads(word)) << word;
}

// A dropped vowel still gives the suffix its harmony: hacim > hacm-i. The
// changes Starlang's dictionary marks where nuve's entry marks none: blok > bloğ-u.
TEST(Analysis, SoundChangesOfKnownRoots) {
    const std::pair<const char*, const char*> cases[] = {
        {"hacmi", "hacim + -i"}, {"vakti", "vakit + -i"}, {"hapsi", "hapis + -i"}, {"karnı", "karın + -ı"},
        {"bloğu", "blok + -u"},  {"metni", "metin + -i"}, {"gücü", "güç + -ü"},    {"adedi", "adet + -i"},
    };
    // The parts name the root as the lexicon holds it.
    for (const auto& [word, parts] : cases) EXPECT_TRUE(ReadsAs(word, parts)) << word;
    EXPECT_TRUE(ReadsAs("kaydı", "kayıt + -ı"));  // both changes where both are marked
    for (const char* word : {"hacmı", "vaktı", "kayıdı"}) EXPECT_FALSE(Reads(word)) << word;
}

}  // namespace
