// Tables of forms and learners' answers graded, against cases worked out by
// hand; and every cell of a table read back by the analysis.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "exercises.h"
#include "morphology.h"
#include "suffixing.h"
#include "windows1254_helpers.h"
#include "windows1254_text.h"

namespace {

using uyum::exercises::GradeAnswer;
using uyum::exercises::TableOf;

using uyum::testing::U;
using uyum::testing::W;

// A row holds the three inputs of GradeAnswer and the results expected of it. The right form
// depends on the word and suffixes alone, so rows that share those must share the form: both rows
// of gel + -(I)yor mI-(y)Im expect geliyor muyum, whether the answer is right or wrong.
struct Answer {
    const char* word;
    const char* suffixes;
    const char* answer;
    const char* form;  // the right one
    const char* step;  // empty: DOĞRU
};

// Learners' answers, each breaking one step, or right.
const Answer Answers[] = {
    {"kitap", "-DA", "kitapda", "kitapta", "ünsüz benzeşmesi"},
    {"ağaç", "-DAn", "ağaçdan", "ağaçtan", "ünsüz benzeşmesi"},
    {"git", "-DI-m", "gitdim", "gittim", "ünsüz benzeşmesi"},
    {"kitap", "-(y)I", "kitapı", "kitabı", "ünsüz yumuşaması"},
    {"ağaç", "-(y)A", "ağaça", "ağaca", "ünsüz yumuşaması"},
    {"çocuk", "-(I)m", "çocukum", "çocuğum", "ünsüz yumuşaması"},
    {"gel", "-(y)AcAk-(I)m", "gelecekim", "geleceğim", "ünsüz yumuşaması"},
    {"git", "-(I)yor", "gitiyor", "gidiyor", "ünsüz yumuşaması"},
    {"hak", "-(y)I", "hakı", "hakkı", "ünsüz türemesi"},
    {"his", "-(I)m", "hisim", "hissim", "ünsüz türemesi"},
    {"ağız", "-(I)m", "ağızım", "ağzım", "ünlü düşmesi"},
    {"burun", "-(s)I", "burunu", "burnu", "ünlü düşmesi"},
    {"başla", "-(I)yor", "başlayor", "başlıyor", "ünlü daralması"},
    {"bekle", "-(I)yor", "bekleyor", "bekliyor", "ünlü daralması"},
    {"de", "-(y)AcAk", "deyecek", "diyecek", "ünlü daralması"},
    {"masa", "-(y)I", "masaı", "masayı", "kaynaştırma harfi"},
    {"kapı", "-(y)A", "kapıa", "kapıya", "kaynaştırma harfi"},
    {"masa", "-(n)In", "masaın", "masanın", "kaynaştırma harfi"},
    {"ev", "-lAr", "evlar", "evler", "ünlü uyumu"},
    {"okul", "-DA", "okulde", "okulda", "ünlü uyumu"},
    {"gel", "-DI-m", "geldım", "geldim", "ünlü uyumu"},
    {"saat", "-lAr", "saatlar", "saatler", "sözlükteki istisna"},
    {"rol", "-(y)I", "rolu", "rolü", "sözlükteki istisna"},
    {"kalp", "-(y)I", "kalbı", "kalbi", "sözlükteki istisna"},
    {"kitap", "-DA", "kitapta", "kitapta", ""},
    {"kitap", "-(y)I", "Kitabı", "kitabı", ""},
    {"ev", "-lAr-(I)m-DA", " evlerimde ", "evlerimde", ""},
    {"gel", "-(I)yor mI-(y)Im", "geliyor muyum", "geliyor muyum", ""},
    {"gel", "-(I)yor mI-(y)Im", "geliyor miyim", "geliyor muyum", "ünlü uyumu"},
};

TEST(Grade, NamesTheStepAnAnswerBreaks) {
    for (const Answer& a : Answers) {
        // W and U convert on the way in and out, so that the results are compared in the encoding
        // of the literals above.
        const auto grade = GradeAnswer(W(a.word), W(a.suffixes), W(a.answer));
        // A row that builds no form ends the whole test, since the other fields would say nothing;
        // the three checks after it let the remaining rows run.
        ASSERT_TRUE(grade.built) << a.word << a.suffixes << ": " << U(grade.message);
        // The form is compared with the table, not with the answer: Kitabı and " evlerimde " are
        // graded right, yet their forms must come back as kitabı and evlerimde.
        EXPECT_EQ(U(grade.form), a.form) << a.word << a.suffixes;
        EXPECT_EQ(grade.right, std::string(a.step).empty()) << a.word << a.suffixes << " " << a.answer;
        // This holds for right answers too: they must name no step.
        EXPECT_EQ(U(grade.stepName), a.step) << a.word << a.suffixes << " " << a.answer;
    }
}

// The whole sentence is compared, so a change in its wording must be made here as well. A wrong
// answer's sentence gives the sum, the reason with its letters filled in, the right form and, in
// brackets, the step.
TEST(Grade, ExplainsTheStepOnTheWord) {
    EXPECT_EQ(U(GradeAnswer(W("kitap"), W("-DA"), W("kitapda")).explanation),
              "kitap + -DA: önündeki p sert ünsüz olduğundan D, t olur: kitapta (ünsüz benzeşmesi)");
    EXPECT_EQ(U(GradeAnswer(W("masa"), W("-(y)I"), W("masaı")).explanation),
              "masa + -(y)I: önündeki ses ünlü olduğundan kaynaştırma harfi y girer: masayı (kaynaştırma harfi)");
    // The last vowel of saat is a, which by plain harmony would give saatlar. The step named must
    // therefore be the dictionary's exception, not ünlü uyumu.
    EXPECT_EQ(U(GradeAnswer(W("saat"), W("-lAr"), W("saatlar")).explanation),
              "saat + -lAr: kök ekleri ince ünlüyle aldığından A, e olur: saatler (sözlükteki istisna)");
    EXPECT_EQ(U(GradeAnswer(W("kitap"), W("-DA"), W("kitapta")).explanation), "kitap + -DA = kitapta: doğru.");
}

TEST(Grade, AnAnswerNoSkippedStepGivesIsNamedByItsFirstWrongLetter) {
    // kitapdı: the p kept and the D not assimilated; the p comes first.
    const auto twoWrong = GradeAnswer(W("kitap"), W("-(y)I"), W("kitapdı"));
    EXPECT_FALSE(twoWrong.right);
    // The right form is kitabı. The answer parts from it at the fifth letter, p for b, and
    // softening is the step that decides that letter.
    EXPECT_EQ(U(twoWrong.stepName), "ünsüz yumuşaması");
    // evlerda: the second suffix's vowel alone.
    const auto second = GradeAnswer(W("ev"), W("-lAr-DA"), W("evlerda"));
    // evlerda and evlerde agree up to the last letter, so the vowel of -lAr, which is right, does
    // not hide the one of -DA.
    EXPECT_EQ(U(second.stepName), "ünlü uyumu");
}

TEST(Grade, SuffixesThatGiveNoFormAreNotGraded) {
    // The answer is the word and the suffix letters simply joined; matching them must not make an
    // unknown suffix gradable.
    EXPECT_FALSE(GradeAnswer(W("ev"), W("-xyz"), W("evxyz")).built);
    // Here the suffix is a known one, as başla + -(I)yor in Answers shows; it is its pairing with
    // masa that gives no form.
    EXPECT_FALSE(GradeAnswer(W("masa"), W("-(I)yor"), W("masıyor")).built);
}

struct Expected {
    const char* row;
    const char* column;
    const char* form;
};

// Cells are looked up by their headings, so their order in the table does not matter, and cells
// not listed are not checked. gtest reports the lines of this helper rather than the caller's, so
// the headings in the message are what identify a cell.
void ExpectCells(const uyum::exercises::Table& table, std::initializer_list<Expected> cells) {
    for (const Expected& e : cells) {
        bool found = false;
        // The search does not stop at a match: if two cells had the same headings, both would have
        // to hold the form.
        for (const auto& cell : table.cells)
            if (U(cell.row) == e.row && U(cell.column) == e.column) {
                EXPECT_EQ(U(cell.form), e.form) << e.row << " / " << e.column;
                found = true;
            }
        // Without this, a heading that matches no cell would pass unnoticed.
        EXPECT_TRUE(found) << e.row << " / " << e.column;
    }
}

TEST(Table, OfANoun) {
    const auto table = TableOf(W("kitap"));
    ASSERT_TRUE(table.built);
    EXPECT_EQ(table.kind, uyum::exercises::TableKind::Noun);
    // Seven cases, yalın to vasıta, by fourteen columns: singular and plural, each bare or with
    // one of six possessors, 2 x (1 + 6).
    EXPECT_EQ(table.cells.size(), 7u * 14u);
    ExpectCells(table, {
                           {"yalın", "tekil", "kitap"},
                           {"yalın", "çoğul -lAr", "kitaplar"},
                           {"yalın", "tekil, benim -(I)m", "kitabım"},
                           {"yalın", "tekil, onların -lArI", "kitapları"},
                           {"belirtme -(y)I", "tekil", "kitabı"},
                           {"belirtme -(y)I", "tekil, onun -(s)I", "kitabını"},
                           {"yönelme -(y)A", "tekil", "kitaba"},
                           {"yönelme -(y)A", "çoğul -lAr, bizim -(I)mIz", "kitaplarımıza"},
                           {"bulunma -DA", "tekil", "kitapta"},
                           {"bulunma -DA", "tekil, onun -(s)I", "kitabında"},
                           {"ayrılma -DAn", "çoğul -lAr", "kitaplardan"},
                           {"ilgi -(n)In", "tekil", "kitabın"},
                           {"ilgi -(n)In", "tekil, sizin -(I)nIz", "kitabınızın"},
                           {"vasıta -(y)lA", "tekil", "kitapla"},
                           {"vasıta -(y)lA", "tekil, onun -(s)I", "kitabıyla"},
                       });
    // masa ends in a vowel, so the bracketed letters that drop after kitap appear here: y in
    // masayı, n in masanın, s in masası.
    ExpectCells(TableOf(W("masa")), {{"belirtme -(y)I", "tekil", "masayı"},
                                     {"ilgi -(n)In", "tekil", "masanın"},
                                     {"yalın", "tekil, onun -(s)I", "masası"},
                                     {"bulunma -DA", "tekil, onun -(s)I", "masasında"}});
    ExpectCells(TableOf(W("saat")), {{"yalın", "çoğul -lAr", "saatler"}, {"ayrılma -DAn", "tekil", "saatten"}});
}

TEST(Table, OfAVerb) {
    const auto table = TableOf(W("gel"));
    ASSERT_TRUE(table.built);
    EXPECT_EQ(table.kind, uyum::exercises::TableKind::Verb);
    // The row joins tense and polarity, the column is the person. In questions the place of the
    // person's ending varies: after the particle in geliyor muyum, before it in geldim mi and
    // geliyorlar mı. The negative aorist is irregular: gelmem and gelmeyiz, but gelmez.
    ExpectCells(table, {
                           {"şimdiki zaman -(I)yor, olumlu", "ben", "geliyorum"},
                           {"şimdiki zaman -(I)yor, olumsuz", "siz", "gelmiyorsunuz"},
                           {"şimdiki zaman -(I)yor, soru", "ben", "geliyor muyum"},
                           {"şimdiki zaman -(I)yor, soru", "onlar", "geliyorlar mı"},
                           {"geniş zaman -(A)r, olumlu", "o", "gelir"},
                           {"geniş zaman -(A)r, olumsuz", "ben", "gelmem"},
                           {"geniş zaman -(A)r, olumsuz", "sen", "gelmezsin"},
                           {"geniş zaman -(A)r, olumsuz", "o", "gelmez"},
                           {"geniş zaman -(A)r, olumsuz", "biz", "gelmeyiz"},
                           {"geniş zaman -(A)r, soru", "ben", "gelir miyim"},
                           {"görülen geçmiş -DI, olumlu", "biz", "geldik"},
                           {"görülen geçmiş -DI, soru", "ben", "geldim mi"},
                           {"öğrenilen geçmiş -mIş, olumsuz", "o", "gelmemiş"},
                           {"gelecek zaman -(y)AcAk, olumlu", "ben", "geleceğim"},
                           {"gelecek zaman -(y)AcAk, olumsuz", "onlar", "gelmeyecekler"},
                           {"gereklilik -mAlI, olumlu", "ben", "gelmeliyim"},
                           {"istek -(y)A, olumlu", "biz", "gelelim"},
                           {"istek -(y)A, soru", "ben", "geleyim mi"},
                           {"şart -sA, olumlu", "ben", "gelsem"},
                           {"şart -sA, olumsuz", "siz", "gelmeseniz"},
                           {"emir, olumlu", "sen", "gel"},
                           {"emir, olumlu", "siz", "gelin"},
                           {"emir, olumsuz", "onlar", "gelmesinler"},
                       });
    // The infinitive names the same verb.
    EXPECT_EQ(TableOf(W("gelmek")).stem, "gel");
    EXPECT_EQ(TableOf(W("gelmek")).cells.size(), table.cells.size());
}

// Harmony alone cannot tell the vowel: yap gives yapar but al gives alır, though both have a.
// Stems that end in a vowel add just r, as in okur, and git also softens to gider.
TEST(Table, TheAoristTakesTheVowelOfItsRoot) {
    const std::pair<const char*, const char*> aorists[] = {
        // al, kal and ol are nouns too: their infinitives name the verbs.
        {"gel", "gelir"}, {"yap", "yapar"}, {"almak", "alır"}, {"bil", "bilir"}, {"kalmak", "kalır"}, {"ver", "verir"},
        {"gör", "görür"}, {"olmak", "olur"}, {"git", "gider"}, {"oku", "okur"}, {"de", "der"}, {"başla", "başlar"},
    };
    // The third person singular adds no ending of its own, so the form shows the stem and the
    // aorist alone.
    for (const auto& [verb, form] : aorists)
        ExpectCells(TableOf(W(verb)), {{"geniş zaman -(A)r, olumlu", "o", form}});
}

// Every cell read back by the analysis gives the root and the suffixes the
// builder put there, among its readings: the word before a particle, for a
// question.
TEST(Table, EveryCellReadsBackAsItsRootAndSuffixes) {
    // Five nouns, then five verbs; among them are stems that end in a vowel (masa, oku, başla) and
    // stems whose last consonant softens (kitap, ağaç, çocuk, git).
    for (const char* word : {"ev", "kitap", "masa", "ağaç", "çocuk", "gel", "oku", "yap", "git", "başla"}) {
        const auto table = TableOf(W(word));
        ASSERT_TRUE(table.built) << word;
        for (const auto& cell : table.cells) {
            if (cell.suffixes.empty()) continue;
            ASSERT_FALSE(cell.form.empty()) << word << " " << U(cell.suffixes);
            // The stem and suffixes come from the table already in the library's encoding, so W is
            // not needed. Building again gives the pieces as they are spelt, which the cell's form
            // does not separate.
            const auto built = uyum::suffixing::AddSuffixes(table.stem, cell.suffixes);
            // The reading shows the root as the lexicon holds it (git, not gid).
            std::vector<std::string> expected{table.stem};
            for (const std::string& piece : built.pieces) {
                // A piece that begins with a space starts the question particle. For geliyor muyum
                // the expected parts stop at gel and -iyor.
                if (piece[0] == ' ') break;
                expected.push_back("-" + piece);
            }
            // With no space, find gives npos and substr takes the whole form.
            const std::string first = cell.form.substr(0, cell.form.find(' '));
            std::array<uyum::morphology::Analysis, 64> readings;
            const std::size_t count = uyum::morphology::Analyse(first, readings);
            bool same = false;
            std::string seen;
            // Only the first count entries of the array are read. The loop ends at the first
            // match, so seen lists every reading only when none matched.
            for (std::size_t r = 0; r < count && !same; ++r) {
                const std::vector<std::string> parts = uyum::morphology::Parts(first, readings[r]);
                // The analysis reads -mA-(I)yor as -m-Iyor, where the builder
                // narrows -me to -mi: the same suffixes, a letter apart.
                std::string joined, joinedExpected;
                // The hyphen that marks a suffix is dropped, leaving the bare letters of the word.
                for (const std::string& p : parts) joined += p.substr(p[0] == '-' ? 1 : 0);
                for (const std::string& p : expected) joinedExpected += p.substr(p[0] == '-' ? 1 : 0);
                // For gelmiyor the builder has gel, -mi, -yor and the analysis gel, -m, -iyor:
                // three parts each, the same root, and the same letters once joined. All of these
                // are required, so a reading on another root cannot pass as narrowed.
                const bool narrowed = cell.suffixes.find("mA-(I)yor") != std::string::npos &&
                                      parts.size() == expected.size() && parts[0] == expected[0] && joined == joinedExpected;
                same = parts == expected || narrowed;
                for (const std::string& p : parts) seen += " " + p;
                seen += ";";
            }
            EXPECT_TRUE(same) << U(cell.form) << " " << U(cell.suffixes) << ":" << U(seen);
        }
    }
}

}  // namespace
