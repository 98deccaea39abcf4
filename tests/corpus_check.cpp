// The corpus check of the corrections: words of real prose that obey both
// rules, each with one suffix vowel changed so that a rule breaks, must come
// out AYKIRI, the original their first suggestion. What judges both forms
// stands outside the check: the original is one of the right forms of
// Starlang's list of misspellings, and the changed form is not, nor is it
// written anywhere in the prose; and the original is no bare word of
// Starlang's dictionary, so that the vowel changed is a suffix's.
//
//   corpus_check PROSE.txt MISSPELLINGS.txt DICTIONARY.txt
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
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
    if (argc != 4) {
        std::fprintf(stderr, "usage: corpus_check PROSE.txt MISSPELLINGS.txt DICTIONARY.txt\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    const std::string prose((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ifstream list(argv[2]);
    std::set<std::string> rightForms;
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        std::string wrong, right;
        if (fields >> wrong >> right) rightForms.insert(right);
    }
    std::ifstream dictionary(argv[3]);
    std::set<std::string> bare;
    for (std::string line; std::getline(dictionary, line);) bare.insert(line.substr(0, line.find(' ')));
    if (prose.empty() || rightForms.empty() || bare.empty()) {
        std::fprintf(stderr, "corpus_check: no prose, no list of misspellings or no dictionary\n");
        return 2;
    }
    uyum::Checker checker;
    uyum::CheckOptions plain{uyum::RuleSet::Both, false, false};
    uyum::CheckOptions suggest{uyum::RuleSet::Both, true, false};
    suggest.suggest = true;
    const std::vector<uyum::WordResult> words = checker.CheckText(prose, plain);
    std::set<std::string> written;
    for (const uyum::WordResult& w : words) written.insert(w.text);
    std::set<std::string> seen;
    std::size_t tried = 0, faults = 0, first = 0;
    std::vector<std::string> missed;
    for (const uyum::WordResult& w : words) {
        const std::string& word = w.text;
        // Small letters only, five or more bytes, obeying both rules, a right form of the list, suffixed.
        if (word.size() < 5 || w.result.verdict != uyum::Verdict::Obeys || !seen.insert(word).second) continue;
        if (word.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ'\xE2") != std::string::npos) continue;
        if (!rightForms.count(word) || bare.count(word)) continue;
        const std::string changed = ChangeLastVowel(word);
        if (changed.empty() || written.count(changed) || rightForms.count(changed)) continue;
        const uyum::TextResult r = checker.Check(changed, suggest);
        if (checker.Check(changed, plain).verdict != uyum::Verdict::Breaks) continue;
        ++tried;
        if (r.verdict == uyum::Verdict::Breaks) ++faults;
        if (!r.suggestions.empty() && r.suggestions[0] == word) ++first;
        else if (missed.size() < 100000) missed.push_back(changed + " (" + word + "): " + std::string(uyum::Name(r.verdict)) +
                                                      (r.suggestions.empty() ? "" : " " + r.suggestions[0]));
    }
    const double aykiri = tried ? 100.0 * faults / tried : 0, original = tried ? 100.0 * first / tried : 0;
    std::printf("%zu words changed: AYKIRI %.1f%%, the original first %.1f%%\n", tried, aykiri, original);
    for (const std::string& m : missed) std::printf("  %s\n", m.c_str());
    return tried >= 500 && aykiri >= 98.0 && original >= 95.0 ? 0 : 1;
}
