#include "consonants.h"

#include <algorithm>
#include <bitset>

#include "grammar.h"
#include "letters.h"
#include "lexicon.h"
#include "morphology.h"
#include "suffixing.h"
#include "texts.h"
#include "verdicts.h"

namespace uyum {

// The root's last letter of a reading, when the root marks a change that
// the reading lacks before a vowel: softening (kitap + ı), or doubling (hak
// + ı). Gives the rule broken, 0 for none.
std::uint8_t RootJointFault(const morphology::Analysis& a, std::string_view lowered) {
    const lexicon::Root root{a.root};
    if (a.count == 0 || a.rootEnd == 0 || a.rootEnd >= lowered.size()) return 0;
    if (!grammar::IsVowel(lowered[a.rootEnd])) return 0;
    const std::string base = grammar::Lowered(root.Written());
    if (lowered.compare(0, a.rootEnd, base) != 0 || base.size() != a.rootEnd) return 0;
    const grammar::Stem changed = grammar::ChangedStem(root, base);
    if (root.Has(lexicon::Doubles)) return DoublingRule;
    if (root.SofteningOf() != 0 && changed.View() != base) return SofteningRule;
    return 0;
}

namespace {

using literals::operator""_w1254;
using morphology::Analysis;

bool IsApostrophe(char c) { return c == '\'' || c == grammar::RightQuote; }

char Lower(char c) { return static_cast<char>(TurkishLowerTable[static_cast<unsigned char>(c)]); }

// The voiceless letter that a suffix's c, d or g becomes after one; 0 for another letter.
char Hardened(char lowered) { return lowered == 'b' ? 0 : grammar::Devoiced(lowered); }

// The letter before place, past a name's apostrophe; 0 when none.
char LetterBefore(std::string_view lowered, std::size_t place) {
    if (place > 0 && IsApostrophe(lowered[place - 1])) --place;
    return place > 0 ? lowered[place - 1] : 0;
}

// Whether a morpheme of the reading begins at place, or at the apostrophe before it.
bool SuffixStartsAt(const Analysis& a, std::string_view lowered, std::size_t place) {
    for (const morphology::Morpheme& m : a.Morphemes()) {
        if (m.end <= m.begin) continue;
        if (m.begin == place || (m.begin + 1u == place && IsApostrophe(lowered[m.begin]))) return true;
    }
    return false;
}

// Whether two readings split the word alike.
bool SameParts(const Analysis& a, const Analysis& b) {
    if (a.rootEnd != b.rootEnd || a.count != b.count) return false;
    for (std::size_t k = 0; k < a.count; ++k)
        if (a.morphemes[k].begin != b.morphemes[k].begin || a.morphemes[k].end != b.morphemes[k].end) return false;
    return true;
}

// The word as the grammar builds it for the reading's root and suffixes, in
// the case of typed; fallback when the builder builds nothing.
std::string Built(const Analysis& a, std::string_view typed, std::string fallback) {
    // Along the reading's own suffixes, on its own root: a notation may name two (-Ir).
    std::vector<std::uint16_t> arcs;
    for (const morphology::Morpheme& m : a.Morphemes())
        if (m.end > m.begin) arcs.push_back(m.arc);
    if (arcs.empty()) return fallback;
    const suffixing::Result built = suffixing::BuildArcs(a.root, arcs);
    if (built.status != suffixing::Status::Built || built.form.empty()) return fallback;
    std::string form = built.form;
    // The case as typed: a capital first letter, or every letter.
    const bool upper = !typed.empty() && Lower(typed[0]) != typed[0];
    const bool allUpper = upper && typed.size() > 1 && Lower(typed[1]) != typed[1];
    for (std::size_t k = 0; k < form.size(); ++k)
        if ((k == 0 && upper) || allUpper)
            if (Lower(form[k]) == form[k] && grammar::Capital(form[k]) != 0) form[k] = grammar::Capital(form[k]);
    return form;
}

// A reading of text with no fault at the root's joint; a faulty reading,
// when there is no such, into faulty (the fewest suffixes). Gives whether
// a clean one exists.
bool CleanReading(std::string_view lowered, std::size_t& count, Analysis& faulty, std::uint8_t& rule) {
    std::array<Analysis, 32> found;
    count = morphology::Analyse(lowered, found);
    bool any = false;
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint8_t r = RootJointFault(found[k], lowered);
        if (r != 0 && (!any || found[k].count < faulty.count)) {
            faulty = found[k];
            rule = r;
            any = true;
        }
    }
    if (!any) return count > 0;
    // A clean reading clears the word (topu, atı), but not a homograph's
    // with the same parts against a root that doubles: hakı is hak's
    // fault, not hâk's accusative.
    static const std::string_view Turkish = "Türkçe"_w1254;
    for (std::size_t k = 0; k < count; ++k) {
        if (RootJointFault(found[k], lowered) != 0) continue;
        // A native homograph keeps its reading: mutu is mut's, sırı sır's.
        if (rule == DoublingRule && SameParts(found[k], faulty) && lexicon::Root{found[k].root}.Origin() != Turkish)
            continue;
        return true;
    }
    return false;
}

// A reading of lowered where test holds and the root's joint is kept.
template <class Test>
bool ReadingWhere(std::string_view lowered, Test test, Analysis& out) {
    std::array<Analysis, 32> found;
    const std::size_t count = morphology::Analyse(lowered, found);
    for (std::size_t k = 0; k < count; ++k)
        if (test(found[k]) && RootJointFault(found[k], lowered) == 0) {
            out = found[k];
            return true;
        }
    return false;
}

// Whether a root of the lexicon is written as key and marks the change.
bool RootMarks(std::string_view key, bool doubles) {
    for (lexicon::RootIndex index : lexicon::Find(key)) {
        const lexicon::Root root{index};
        if (doubles ? root.Has(lexicon::Doubles) : root.SofteningOf() != 0) return true;
    }
    return false;
}

// What each byte, in either case, is to the rules, looked up once for the
// glance below: its class (' and ’ alike), and its letter in five bits,
// every letter that Turkish lacks as one.
enum : std::uint8_t { VowelClass = 1, VoicelessClass = 2, SoftClass = 4, ApostropheClass = 8 };
struct Classes {
    std::array<std::uint8_t, 256> of{}, code{};
    Classes() {
        const std::string_view alphabet = "abcçdefgğhıijklmnoöprsştuüvyz"_w1254;
        for (unsigned b = 0; b < 256; ++b) {
            const char c = Lower(static_cast<char>(b));
            of[b] = static_cast<std::uint8_t>((grammar::IsVowel(c) ? VowelClass : 0) |
                                              (grammar::IsVoiceless(c) ? VoicelessClass : 0) | (Hardened(c) ? SoftClass : 0) |
                                              (IsApostrophe(c) ? ApostropheClass : 0));
            const std::size_t k = alphabet.find(c);
            code[b] = static_cast<std::uint8_t>(k == std::string_view::npos ? 31 : k);
        }
    }
};

const Classes& ClassesOfBytes() {
    static const Classes classes;
    return classes;
}

// The last letters of every root that marks softening or doubling, so
// that most words are cleared at a glance: two letters of a root of two,
// the last three of a longer one, as a word's letters before a vowel must
// end such a root for it to break either rule.
class MarkedEndings {
public:
    MarkedEndings() {
        const Classes& classes = ClassesOfBytes();
        const auto code = [&](char c) { return classes.code[static_cast<unsigned char>(c)]; };
        for (std::size_t r = 0; r < lexicon::RootCount; ++r) {
            const lexicon::Root root{static_cast<lexicon::RootIndex>(r)};
            if (!root.Has(lexicon::Doubles) && root.SofteningOf() == 0) continue;
            const std::string key = grammar::Lowered(root.Written());
            const std::size_t n = key.size();
            if (n == 2) two_[code(key[0]) << 5 | code(key[1])] = true;
            else if (n > 2) three_[code(key[n - 3]) << 10 | code(key[n - 2]) << 5 | code(key[n - 1])] = true;
        }
    }
    // Whether word[0..i] may be such a root.
    bool May(const Classes& classes, std::string_view word, std::size_t i) const {
        const auto code = [&](std::size_t k) { return std::size_t{classes.code[static_cast<unsigned char>(word[k])]}; };
        if (i == 1) return two_[code(0) << 5 | code(1)];
        return three_[code(i - 2) << 10 | code(i - 1) << 5 | code(i)];
    }

private:
    std::bitset<1 << 10> two_;
    std::bitset<1 << 15> three_;
};

const MarkedEndings& Endings() {
    static const MarkedEndings endings;
    return endings;
}

// Whether the word as typed has a joint where a rule could break: a hard
// letter before c, d or g, or the end of a marked root before a vowel. A
// word without one keeps the rules, and is not looked up at all.
bool MayBreak(std::string_view word, const Classes& classes, const MarkedEndings& endings) {
    const auto at = [&](std::size_t k) { return classes.of[static_cast<unsigned char>(word[k])]; };
    std::uint8_t before = at(0), here = 0;
    for (std::size_t i = 1; i < word.size(); ++i, before = here) {
        here = at(i);
        if (here & SoftClass) {
            const std::uint8_t hard = (before & ApostropheClass) && i >= 2 ? at(i - 2) : before;
            if (hard & VoicelessClass) return true;
        }
        if (!(here & VowelClass) && i + 1 < word.size() && (at(i + 1) & VowelClass) && endings.May(classes, word, i))
            return true;
    }
    return false;
}

}  // namespace

ConsonantChecker::WordFinding ConsonantChecker::CheckWord(std::string_view word) {
    WordFinding finding;
    if (word.empty() || word.size() > MaxInputLength) return finding;
    const std::string lowered = grammar::Lowered(word);
    const std::size_t n = lowered.size();
    // Only a joint can break the rules: a hard letter before a suffix's c,
    // d or g, or a root that marks a change before a vowel.
    bool candidate = false;
    for (std::size_t i = 1; i < n && !candidate; ++i) {
        if (Hardened(lowered[i]) && grammar::IsVoiceless(LetterBefore(lowered, i))) candidate = true;
        if (i + 1 < n && grammar::IsVowel(lowered[i + 1]) && !grammar::IsVowel(lowered[i]) &&
            (RootMarks(std::string_view(lowered).substr(0, i + 1), false) ||
             RootMarks(std::string_view(lowered).substr(0, i + 1), true)))
            candidate = true;
    }
    if (!candidate) return finding;
    std::size_t count = 0;
    Analysis faulty;
    std::uint8_t rule = 0;
    if (CleanReading(lowered, count, faulty, rule)) return finding;
    const auto add = [&](std::uint8_t r, std::size_t first, std::size_t second) {
        finding.breaches.push_back({r, static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second),
                                     Lower(word[first]), Lower(word[second])});
    };
    if (count > 0) {
        // Read, but only with the root unchanged before a vowel.
        add(rule, faulty.rootEnd - 1, faulty.rootEnd);
        std::string fallback(word);
        finding.correction = Built(faulty, word, fallback);
        return finding;
    }
    // No reading as written: the readings that a consonant changed at one joint allows.
    for (std::size_t i = 1; i < n; ++i) {
        const char hard = Hardened(lowered[i]);
        const bool named = IsApostrophe(lowered[i - 1]);
        const std::size_t before = named ? i - 2 : i - 1;
        // A letter or an abbreviation is read by the names of its letters
        // (s'de, se'de; TBMM'de): only a name read as a word is judged.
        const bool spelt = named && (grammar::VowelCount(std::string_view(lowered).substr(0, i - 1)) == 0 ||
                                     std::none_of(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(i - 1),
                                                  [](char c) { return Lower(c) == c; }));
        if (hard && before < n && !spelt && grammar::IsVoiceless(LetterBefore(lowered, i))) {
            std::string relaxed = lowered;
            relaxed[i] = hard;
            Analysis a;
            if (ReadingWhere(relaxed, [&](const Analysis& r) { return SuffixStartsAt(r, relaxed, i); }, a)) {
                add(AssimilationRule, before, i);
                std::string fallback(word);
                fallback[i] = Lower(word[i]) == word[i] ? hard : grammar::Capital(hard);
                finding.correction = Built(a, word, fallback);
                return finding;
            }
        }
        if (i + 1 >= n || !grammar::IsVowel(lowered[i + 1]) || grammar::IsVowel(lowered[i])) continue;
        const std::string_view key = std::string_view(lowered).substr(0, i + 1);
        if (RootMarks(key, false)) {
            for (lexicon::RootIndex index : lexicon::Find(key)) {
                const grammar::Stem stem = grammar::ChangedStem(lexicon::Root{index}, key);
                if (stem.View() == key || stem.length != key.size()) continue;
                std::string relaxed = lowered;
                relaxed[i] = stem.View().back();
                Analysis a;
                if (ReadingWhere(relaxed, [&](const Analysis& r) { return r.root == index && r.rootEnd == i + 1; }, a)) {
                    add(SofteningRule, i, i + 1);
                    std::string fallback(word);
                    fallback[i] = stem.View().back();
                    finding.correction = Built(a, word, fallback);
                    return finding;
                }
            }
        }
        if (RootMarks(key, true)) {
            std::string relaxed = lowered;
            relaxed.insert(relaxed.begin() + static_cast<std::ptrdiff_t>(i) + 1, lowered[i]);
            Analysis a;
            if (ReadingWhere(relaxed, [&](const Analysis& r) {
                    return r.rootEnd == i + 2 && lexicon::Root{r.root}.Has(lexicon::Doubles);
                }, a)) {
                add(DoublingRule, i, i + 1);
                std::string fallback(word);
                fallback.insert(fallback.begin() + static_cast<std::ptrdiff_t>(i) + 1, word[i]);
                finding.correction = Built(a, word, fallback);
                return finding;
            }
        }
    }
    return finding;
}

void ConsonantChecker::Check(std::string_view typed, ConsonantResult& result, bool corrections) {
    result.verdict = Verdict::Obeys;
    result.breaches.clear();
    if (result.corrections.count > 0) result.corrections = {};  // made anew only when it held some: it is large
    typed = typed.substr(0, MaxInputLength);
    const Classes& classes = ClassesOfBytes();
    const MarkedEndings& endings = Endings();
    std::string corrected;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < typed.size();) {
        if (EndsWord(typed[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < typed.size() && !EndsWord(typed[end])) ++end;
        const std::string_view word = typed.substr(i, end - i);
        if (!MayBreak(word, classes, endings)) {
            i = end;
            continue;
        }
        auto it = remembered_.find(word);
        if (it == remembered_.end()) {
            if (remembered_.size() >= MostRemembered) remembered_.clear();
            it = remembered_.emplace(std::string(word), CheckWord(word)).first;
        }
        const WordFinding& found = it->second;
        for (ConsonantBreach b : found.breaches) {
            b.place = static_cast<std::uint8_t>(b.place + i + 1);
            b.secondPlace = static_cast<std::uint8_t>(b.secondPlace + i + 1);
            result.breaches.push_back(b);
        }
        if (!found.correction.empty()) {
            corrected.append(typed.substr(copied, i - copied));
            corrected += found.correction;
            copied = end;
        }
        i = end;
    }
    if (!result.breaches.empty()) {
        result.verdict = Verdict::Breaks;
        if (corrections && !corrected.empty()) {
            corrected.append(typed.substr(copied));
            result.corrections.text[0] = corrected;
            result.corrections.count = 1;
            result.corrections.mends = true;
        }
    }
}

std::string FormatConsonantLine(const ConsonantBreach& b) {
    std::string line(report::ConsonantRuleOpenings[b.rule - AssimilationRule]);
    line += b.first;
    line += report::ConsonantPairJoiner;
    line += b.second;
    line += report::ConsonantPairEnd;
    line += std::to_string(b.place);
    line += report::PositionJoiner;
    line += std::to_string(b.secondPlace);
    line += report::ConsonantLineEnding;
    return line;
}

void WriteConsonantReport(const ConsonantResult& result, ReportLines& lines) {
    if (!result.Broken()) {
        lines.Append(report::Separator);  // as the vowel rules' verdict stands
        lines.Append(report::ConsonantAgreementVerdict);
        return;
    }
    for (const ConsonantBreach& b : result.breaches) lines.Append(FormatConsonantLine(b));
    std::string line;
    if (SuggestionLine(result.corrections, line)) lines.Append(line);
    lines.Append(report::Separator);
    for (std::uint8_t rule = AssimilationRule; rule <= DoublingRule; ++rule)
        if (std::any_of(result.breaches.begin(), result.breaches.end(), [&](const ConsonantBreach& b) { return b.rule == rule; }))
            lines.Append(report::ConsonantViolationVerdicts[rule - AssimilationRule]);
}

}  // namespace uyum
