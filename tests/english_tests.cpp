// The packed English words know what Debian's dictionary, asked through
// libhunspell as the check asks it (as written, in small letters,
// capitalised, in capitals), knows: every word of the dictionary's list in
// three cases, each with a letter more, and words of Turkish.
#include <gtest/gtest.h>
#include <hunspell.h>

#include <fstream>
#include <string>
#include <vector>

#include "english.h"

namespace {

const std::string Path = "/usr/share/hunspell/en_US";

// Owns one Hunspell handle, created from the .aff and .dic pair and destroyed with the object.
// Knows gives the answer that the packed words must match.
class Reference {
public:
    Reference() : h_(Hunspell_create((Path + ".aff").c_str(), (Path + ".dic").c_str())) {}
    ~Reference() { Hunspell_destroy(h_); }

    bool Knows(const std::string& written) {
        // Also ensures that capital[0] below exists.
        if (written.size() < 2) return false;
        // The case changes below flip bit 0x20, which is right only for ASCII letters, so a digit,
        // hyphen or UTF-8 byte ends the check here.
        for (char c : written)
            if (!((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && c != '\'') return false;
        std::string lower = written, capital, upper = written;
        for (char& c : lower) c = c == '\'' ? c : static_cast<char>(c | 0x20);
        capital = lower;
        // An apostrophe is 0x27 and clearing bit 0x20 would make it 0x07, so "'tis" keeps its
        // small form here.
        if (capital[0] != '\'') capital[0] = static_cast<char>(capital[0] & ~0x20);
        for (char& c : upper) c = c == '\'' ? c : static_cast<char>(c & ~0x20);
        // One accepted form is enough: "mcDonald" is tried as mcDonald, mcdonald, Mcdonald and
        // MCDONALD.
        for (const std::string& form : {written, lower, capital, upper})
            if (Hunspell_spell(h_, form.c_str())) return true;
        return false;
    }

private:
    Hunhandle* h_;
};

TEST(EnglishWords, AsHunspellKnowsThem) {
    Reference reference;
    uyum::EnglishWords packed;
    std::ifstream dic(Path + ".dic");
    ASSERT_TRUE(dic) << "hunspell-en-us is not installed";
    std::string line;
    // A .dic file starts with its entry count, not a word.
    std::getline(dic, line);
    std::vector<std::string> words{"ev", "evler", "kitaplar", "Ankara'da", "doktor", "IPHONE", "iphone", "PARIS",
                                   "paris", "McDonald", "MCDONALD", "mcdonald", "o'clock", "O'CLOCK", "it's", "'tis"};
    while (std::getline(dic, line)) {
        // Affix flags follow the slash; without one, find gives npos and the whole line is kept.
        const std::string word = line.substr(0, line.find('/'));
        std::string lower = word, upper = word;
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
        for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c & ~0x20 : c);
        // Forms such as "catx" or "uncat" need not be words: Reference decides, so wrong
        // acceptances show up as well as misses.
        for (const std::string& w : {word, lower, upper, word + "s", upper + "S", word + "ed", word + "x", "un" + word})
            words.push_back(w);
    }
    std::size_t known = 0, differ = 0;
    for (const std::string& w : words) {
        const bool expected = reference.Knows(w);
        known += expected;
        if (packed.Knows(w) != expected) {
            ++differ;
            ADD_FAILURE() << w << ": Hunspell " << (expected ? "knows it" : "does not know it");
            // Stops at the 21st difference, which can also leave known under the bound below.
            if (differ > 20) break;
        }
    }
    EXPECT_GT(known, 200000u);  // the list was read
}

}  // namespace
