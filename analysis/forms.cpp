/*
 * Splits a lower-cased word into a lexicon root and a tail that reads as that root's suffixes.
 * ReadRoot tries the word's lexicon prefixes one at a time and hands the roots of each to
 * RootBefore, which sifts them by part of speech, by suffix reading and, for listed-only roots, by
 * the full morphological analysis. The remaining functions are tests on letters that keep no
 * state, and HarmonyVowel feeds the suffix reading.
 */
#include "forms.h"

#include <array>

#include "harmony.h"
#include "morphology.h"
#include "vowels.h"
#include "windows1254_literal.h"

namespace uyum {

// A plain prefix test, so a longer word such as atlas also gives 2, and the caller must judge what
// follows. No verb here begins another, so their order does not matter.
std::size_t LightVerbAt(std::string_view text) {
    using literals::operator""_w1254;
    for (const std::string_view verb : {std::string_view("at"), std::string_view("et"), std::string_view("ed"),
                                        std::string_view("ol"), std::string_view("eyle"), std::string_view("ver"),
                                        std::string_view("say"), std::string_view("izle"), std::string_view("kıl"_w1254)})
        if (text.starts_with(verb)) return verb.size();
    return 0;
}

bool ConsonantPair(char a, char b, bool marks) {
    using literals::operator""_w1254;
    // Partners stand side by side, so halving a place names the pair: t at 1 and d at 0 both give
    // 0, while c at 2 gives 1. This needs one byte a letter.
    const std::string_view pairs = std::string_view("dtcçgğsş"_w1254).substr(0, marks ? 8 : 4);
    const std::size_t was = pairs.find(a), now = pairs.find(b);
    return was != std::string_view::npos && now != std::string_view::npos && was != now && was / 2 == now / 2;
}

bool IsYor(std::string_view w, std::size_t p) {
    using literals::operator""_w1254;
    if (p < 2 || p + 1 >= w.size() || w[p] != 'o' || w[p - 1] != 'y' || w[p + 1] != 'r') return false;
    return std::string_view("ıiuü"_w1254).find(w[p - 2]) != std::string_view::npos;
}

char LastVowel(std::string_view lowered) {
    const std::size_t at = lowered.find_last_of(vowels::Lower);
    return at == std::string_view::npos ? 0 : lowered[at];
}

char HarmonyVowel(lexicon::Root root, std::string_view stem) {
    const std::string_view written = root.Written();
    // A written root longer than its stem has lost a vowel: vakit against vakt gives i, where the
    // stem alone would give a.
    return LastVowel(written.size() > stem.size() ? written : stem);
}

bool IsWordRoot(lexicon::Root root) {
    const lexicon::PartOfSpeech pos = root.Pos();
    return pos != lexicon::PartOfSpeech::Name && pos != lexicon::PartOfSpeech::Abbreviation &&
           pos != lexicon::PartOfSpeech::Prefix;
}

bool SuffixesOfRoot(lexicon::Root root, std::string_view stem, std::string_view rest) {
    return lexicon::ReadsAsSuffixes(rest, lexicon::SuffixesOf(root.Pos()), HarmonyVowel(root, stem),
                                    root.Has(lexicon::InverseHarmony));
}

// Whether the grammar reads stem and rest as root and its suffixes. A root
// that only the dictionary's list gives is rare, and short ones are many:
// their suffixes are the grammar's to judge, not any string of suffix forms
// (par-makizini for parmakizini).
bool GrammarReads(lexicon::RootIndex r, std::string_view stem, std::string_view rest) {
    std::array<morphology::Analysis, 16> found;
    const std::string word = std::string(stem) + std::string(rest);
    const std::size_t count = morphology::Analyse(word, found);
    // The root must also end where stem does; the same root found with another cut does not count.
    for (std::size_t k = 0; k < count; ++k)
        if (found[k].root == r && found[k].rootEnd == stem.size()) return true;
    return false;
}

lexicon::RootIndex RootBefore(std::span<const lexicon::RootIndex> roots, std::string_view stem, std::string_view rest) {
    lexicon::RootIndex best = NoRoot;
    for (lexicon::RootIndex r : roots) {
        const lexicon::Root root{r};
        if (!IsWordRoot(root) || !SuffixesOfRoot(root, stem, rest)) continue;
        if (root.Has(lexicon::ListedOnly) && !rest.empty() && !GrammarReads(r, stem, rest)) continue;
        // A root with a given split wins at once, even over one found earlier; otherwise the first
        // that fits is kept.
        if (root.Has(lexicon::GivenSplit)) return r;
        if (best == NoRoot) best = r;
    }
    return best;
}

RootReading ReadRoot(std::string_view w) {
    std::array<lexicon::Prefix, MaxInputLength> starts;
    w = w.substr(0, MaxInputLength);
    // Goes from the last prefix back, and the first whose remainder reads as suffixes ends the
    // search.
    for (std::size_t k = lexicon::Prefixes(w, starts); k > 0; --k) {
        const std::size_t length = starts[k - 1].length;
        const lexicon::RootIndex r = RootBefore(starts[k - 1].roots, w.substr(0, length), w.substr(length));
        if (r != NoRoot) return {r, length};
    }
    return {};
}

}  // namespace uyum
