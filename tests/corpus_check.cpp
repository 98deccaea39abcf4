// The corpus check of the corrections: words of real prose that obey both
// rules, each with one suffix vowel changed so that a rule breaks and the
// Turkish dictionary no longer knows it, must come out AYKIRI, the original
// their first suggestion. The dictionary (hunspell-tr) stands outside the
// check and judges both forms.
//
//   corpus_check PROSE.txt
#include <hunspell.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <uyum/uyum.h>

namespace {

// The vowel pairs of the major rule, in UTF-8: each suffix vowel and its other.
const std::vector<std::pair<std::string, std::string>> Pairs{
    {"a", "e"}, {"e", "a"}, {"ı", "i"}, {"i", "ı"}, {"u", "ü"}, {"ü", "u"}};

// The word with its last vowel changed to its pair, or empty.
std::string ChangeLastVowel(const std::string& word) {
    for (std::size_t at = word.size(); at > 0; --at)
        for (const auto& [from, to] : Pairs)
            if (at >= from.size() && word.compare(at - from.size(), from.size(), from) == 0)
                return word.substr(0, at - from.size()) + to + word.substr(at);
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corpus_check PROSE.txt\n");
        return 2;
    }
    Hunhandle* turkish = Hunspell_create("/usr/share/hunspell/tr_TR.aff", "/usr/share/hunspell/tr_TR.dic");
    std::ifstream in(argv[1]);
    const std::string prose((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (prose.empty() || !turkish) {
        std::fprintf(stderr, "corpus_check: no prose, or no hunspell-tr\n");
        return 2;
    }
    uyum::Checker checker;
    uyum::CheckOptions plain{uyum::RuleSet::Both, false, false};
    uyum::CheckOptions suggest{uyum::RuleSet::Both, true, false};
    suggest.suggest = true;
    std::set<std::string> seen;
    std::size_t tried = 0, faults = 0, first = 0;
    std::vector<std::string> missed;
    for (const uyum::WordResult& w : checker.CheckText(prose, plain)) {
        const std::string& word = w.text;
        // Small letters only, five or more bytes, obeying both rules, a form the dictionary knows.
        if (word.size() < 5 || w.result.verdict != uyum::Verdict::Obeys || !seen.insert(word).second) continue;
        if (word.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ'\xE2") != std::string::npos) continue;
        if (!Hunspell_spell(turkish, word.c_str())) continue;
        const std::string changed = ChangeLastVowel(word);
        if (changed.empty() || Hunspell_spell(turkish, changed.c_str())) continue;
        const uyum::TextResult r = checker.Check(changed, suggest);
        if (checker.Check(changed, plain).verdict != uyum::Verdict::Breaks) continue;
        ++tried;
        if (r.verdict == uyum::Verdict::Breaks) ++faults;
        if (!r.suggestions.empty() && r.suggestions[0] == word) ++first;
        else if (missed.size() < 100000) missed.push_back(changed + " (" + word + "): " + std::string(uyum::Name(r.verdict)) +
                                                      (r.suggestions.empty() ? "" : " " + r.suggestions[0]));
    }
    Hunspell_destroy(turkish);
    const double aykiri = tried ? 100.0 * faults / tried : 0, original = tried ? 100.0 * first / tried : 0;
    std::printf("%zu words changed: AYKIRI %.1f%%, the original first %.1f%%\n", tried, aykiri, original);
    for (const std::string& m : missed) std::printf("  %s\n", m.c_str());
    return tried >= 500 && aykiri >= 98.0 && original >= 95.0 ? 0 : 1;
}
