// The round trip between the builder and the analyser: none may disagree.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "round_trip.h"
#include "windows1254_helpers.h"

namespace {

using uyum::testing::RoundTrip;
using uyum::testing::U;
using uyum::testing::W;

std::string Examples(const RoundTrip& trip) {
    std::string text;
    for (const std::string& e : trip.examples) text += U(e) + "\n";
    return text;
}

// Every third root: the whole lexicon is bench/round-trip's.
TEST(RoundTrip, EveryFormBuiltReadsBack) {
    RoundTrip trip;
    uyum::testing::FromLexicon(3, trip);
    std::printf("round trip, lexicon: %zu forms, %zu disagreements\n", trip.tried, trip.disagreements);
    EXPECT_GT(trip.tried, 50000u);
    EXPECT_EQ(trip.disagreements, 0u) << Examples(trip);
}

TEST(RoundTrip, EveryReadingBuildsItsWord) {
    RoundTrip trip;
    for (const char* name : {"/running-text.txt", "/words.txt", "/info-major.txt", "/info-minor.txt"}) {
        std::ifstream file(std::string(UYUM_FIXTURES) + name);
        ASSERT_TRUE(file) << name;
        // A line with letters the code page lacks (Ελληνικά) is no Turkish to read.
        uyum::text::TextConverter converter;
        std::string line, bytes;
        while (std::getline(file, line))
            if (converter.Utf8ToCheckBytes(line, bytes))
                for (const std::string& word : uyum::testing::WordsOf(bytes)) uyum::testing::FromWord(word, trip);
    }
    // The forms of the textbook table, and words whose changes the two once wrote apart.
    std::ifstream table(UYUM_FIXTURES "/suffix-forms.tsv");
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string form = line.substr(line.rfind('\t') + 1);
        if (form.find(' ') == std::string::npos) uyum::testing::FromWord(W(form), trip);
    }
    for (const char* word : {"yapmaya", "gelmeye", "güzelliği", "geleceğim", "geldiğimiz", "başlıyor", "yazmıyor",
                             "gelemiyor", "temizliyor", "kitabı", "ağzım", "bana", "hakkı", "gidiyor", "diyecek", "suyu"})
        uyum::testing::FromWord(W(word), trip);
    std::printf("round trip, words: %zu readings, %zu disagreements (passed over: %zu faults at a root's joint, %zu on names and apostrophes)\n",
                trip.tried, trip.disagreements, trip.faults, trip.names);
    EXPECT_GT(trip.tried, 100u);
    EXPECT_EQ(trip.disagreements, 0u) << Examples(trip);
}

}  // namespace
