#include "suggest.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "exceptions.h"
#include "explain.h"
#include "forms.h"
#include "harmony.h"
#include "letters.h"
#include "lexicon.h"
#include "morphology.h"
#include "vowels.h"

namespace uyum {
namespace {

using literals::operator""_w1254;

constexpr std::string_view SmallVowels = "aeıioöuü"_w1254, CapitalVowels = "AEIİOÖUÜ"_w1254;
constexpr std::string_view Paired = "eaiıöoüu"_w1254;  // the pair of each of SmallVowels

std::size_t VowelIndex(char c) {
    std::size_t at = SmallVowels.find(c);
    if (at == std::string_view::npos) at = CapitalVowels.find(c);
    return at;
}
bool IsVowel(char c) { return VowelIndex(c) != std::string_view::npos; }
bool IsCapital(char c) { return CapitalVowels.find(c) != std::string_view::npos; }
char Small(char c) { return SmallVowels[VowelIndex(c)]; }
// small, written in the case of like.
char InCaseOf(char small, char like) {
    return IsCapital(like) ? CapitalVowels[SmallVowels.find(small)] : small;
}

// The vowel of vowel's height that follows previous as a suffix's does, as
// the grammar gives a suffix's A or I; front: after a root whose suffixes
// take front vowels.
char Harmonised(char previous, char vowel, bool front) {
    return grammar::Harmonised(vowels::LowerNarrow.find(vowel) != std::string_view::npos ? 'I' : 'A', previous, front);
}

// Whether a vowel, lower case, was made its Turkish-marked form: i, o, u to ı, ö, ü.
bool MarkGiven(char was, char now) {
    return (was == 'i' || was == 'o' || was == 'u') && Paired[SmallVowels.find(was)] == now;
}

// Whether typed vowels first, second break either rule.
bool PairBreaks(char first, char second) {
    std::array<char, 2> folded{first, second};
    FoldLetters(folded);
    return BrokenRule(folded[0], folded[1]) != Rule::None || IsBackVowel(first) != IsBackVowel(second);
}

struct Candidate {
    std::string text;
    std::size_t changes;  // vowels changed
    std::size_t order;
    bool sure;
    bool mends;  // a breach of either rule
    bool grammatical;  // the grammar reads it, each word of it, as a root and suffixes in their order
    bool bareSplit = false;
    std::size_t cost = 0;  // of its edits, as data/grammar/costs.tsv gives them
    bool common = false;  // each word of it has a reading on a common root
};

// Whether each word of text has a reading on a common root among those with
// the fewest suffixes: not a short common root under far-fetched suffixes
// (aşımın is aşım-ın, not aş-ım-ın), but either of av-lar and avla-r.
bool OnCommonRoots(std::string_view lowered) {
    for (std::size_t from = 0; from <= lowered.size();) {
        std::size_t to = lowered.find(' ', from);
        if (to == std::string_view::npos) to = lowered.size();
        std::array<morphology::Analysis, 16> readings;
        const std::size_t k = morphology::Analyse(lowered.substr(from, to - from), readings);
        std::size_t fewest = SIZE_MAX;
        for (std::size_t i = 0; i < k; ++i) fewest = std::min<std::size_t>(fewest, readings[i].count);
        bool common = false;
        for (std::size_t i = 0; i < k && !common; ++i)
            common = readings[i].count == fewest && lexicon::Root{readings[i].root}.Has(lexicon::Common);
        if (!common) return false;
        from = to + 1;
    }
    return true;
}

// The letters a letter may be typed for without its mark (ASCII keyboards):
// c for ç, g for ğ, s for ş; the vowels' are their pairs.
char Marked(char small) {
    switch (small) {
        case 'c': return "ç"_w1254[0];
        case 'g': return "ğ"_w1254[0];
        case 's': return "ş"_w1254[0];
        default: return 0;
    }
}

// Whether the grammar reads text as a root and suffixes in an order it allows:
// the lexicon's reading alone takes any string of suffixes (birereye).
bool Grammatical(std::string_view lowered) {
    std::array<morphology::Analysis, 1> one;
    return morphology::Analyse(lowered, one) > 0;
}

// Whether text is a noun, adjective or number of the lexicon as it stands.
bool BareNoun(std::string_view lowered) {
    for (lexicon::RootIndex index : lexicon::Find(lowered)) {
        const grammar::Kind kind = grammar::KindOf(lexicon::Root{index});
        if (kind == grammar::Kind::Noun || kind == grammar::Kind::Adjective || kind == grammar::Kind::Number) return true;
    }
    return false;
}

// Whether the lexicon's reading of a form of five letters or more is a root
// and at most one suffix after it, the root of four letters or more where a
// change lies inside it (özel-lik, but not sın-yalı for sinyalı).
bool SurelyRead(std::string_view lowered, const RootReading& reading, std::size_t firstChange) {
    if (lowered.size() < 5) return false;  // a short word has too many readings: uri is no uru
    if (!reading.Found() || (firstChange < reading.length && reading.length < 4)) return false;
    return reading.length == lowered.size() || lexicon::IsSuffix(lowered.substr(reading.length));
}

// Whether b is a with one letter changed, dropped or added.
bool OneEditApart(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) std::swap(a, b);
    if (a.size() - b.size() > 1) return false;
    std::size_t i = 0;
    while (i < b.size() && a[i] == b[i]) ++i;
    if (a.size() == b.size()) return i < a.size() && a.substr(i + 1) == b.substr(i + 1);
    return a.substr(i + 1) == b.substr(i);
}

// Whether a correction the grammar does not read gives an invariable
// suffix's vowel the harmony it never takes: -ki made -kı or -ku, -ken made
// -kan (sonunraki: not sonunrakı). The lexicon's loose reading harmonises them all.
bool HarmonisesInvariable(std::string_view lowered, std::string_view candidate) {
    if (candidate.size() != lowered.size()) return false;
    constexpr char DotlessI = "ı"_w1254[0];
    for (std::size_t i = 1; i < lowered.size(); ++i) {
        if (lowered[i] == candidate[i] || lowered[i - 1] != 'k') continue;
        if (lowered[i] == 'i' && (candidate[i] == DotlessI || candidate[i] == 'u')) return true;
        if (lowered[i] == 'e' && candidate[i] == 'a' && i + 1 < lowered.size() && lowered[i + 1] == 'n') return true;
    }
    return false;
}

}  // namespace

std::string Corrections::Joined(std::string_view separator) const {
    std::string joined;
    for (const std::string& correction : All()) {
        if (!joined.empty()) joined += separator;
        joined += correction;
    }
    return joined;
}

Corrections Correct(std::string_view typed, bool fault) {
    Corrections out;
    const grammar::EditCosts& costs = grammar::Costs();
    const std::size_t MarkCost = costs.mark, SpaceCost = costs.space, LetterCost = costs.letter, RareCost = costs.rare;
    if (typed.size() > 64) return out;  // no word of the lexicon's is so long
    const std::string lowered = TurkishLower(typed);
    // A known form has no correction. Where the word is a fault already, the
    // grammar must read it too: the lexicon alone reads any string of suffix
    // forms (başlangıçtıki).
    if (IsKnownForm(lowered) && (!fault || Grammatical(lowered))) return out;
    std::vector<std::size_t> place;  // of the vowels that the checks count
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (IsVowel(typed[i])) place.push_back(i);
    const std::size_t n = place.size();
    if (n < 2 || n > 16) return out;
    std::vector<bool> broken(n, false);  // pair v - 1, v
    std::size_t firstBreach = n;
    for (std::size_t v = 1; v < n; ++v) {
        broken[v] = PairBreaks(typed[place[v - 1]], typed[place[v]]);
        if (broken[v] && firstBreach == n) firstBreach = v;
    }
    if (firstBreach == n) return out;

    std::vector<Candidate> found;
    // A word typed without a Turkish letter was mostly typed on a keyboard
    // without them: its i, o and u made ı, ö and ü cost a quarter as much
    // (satirlari: satırları, not satirleri; tanimi: tanımı, not tenimi), so
    // that all its marks come before a space (araligi: aralığı, not ara ligi).
    constexpr std::string_view TurkishLetters = "çğıöşüÇĞİÖŞÜ"_w1254;
    const bool ascii = typed.find_first_of(TurkishLetters) == std::string_view::npos;
    // What the letters tell of the keyboard, which the costs of marks learnt
    // from misspellings depend on: an ı is as often a capital I lowered.
    constexpr std::string_view Marks = "çğöşüÇĞÖŞÜ"_w1254;
    const grammar::Keyboard board = typed.find_first_of(Marks) != std::string_view::npos ? grammar::Keyboard::Marked
                                    : ascii                                               ? grammar::Keyboard::Plain
                                                                                          : grammar::Keyboard::Dotless;
    const std::size_t keyboard = static_cast<std::size_t>(board);
    // By the letters, as misspellings have them: i typed ı is cheap, e typed a dear.
    const auto changeCost = [&](char was, char now) {
        if (Paired[VowelIndex(was)] != Small(now)) return costs.nearLetter;
        return costs.pair[keyboard][VowelIndex(was)];
    };
    // Vowel v of candidate to its pair, in its case.
    const auto flip = [&](std::string& candidate, std::size_t v) {
        const char c = candidate[place[v]];
        candidate[place[v]] = InCaseOf(Paired[SmallVowels.find(Small(c))], c);
    };
    // The word as typed with a space before place at.
    const auto spaced = [&](std::size_t at) {
        std::string candidate(typed.substr(0, at));
        candidate += ' ';
        candidate += typed.substr(at);
        return candidate;
    };
    // A vowel variant counts when it is a known form, mends a breach and
    // breaks no rule at a vowel it changed.
    // inverse: the place of a root's last vowel whose suffixes take front
    // vowels (sinyal-i), where the rules may break and nothing need mend.
    // order 200 and on: the dearer searches, where only what the grammar reads counts.
    // Such a root's suffixes given back vowels is a fault as common as a lost
    // mark (amalinda: amalinde, not amalında): each vowel made front costs as one.
    const auto tryVowels = [&](std::string candidate, std::size_t order, std::size_t inverse = SIZE_MAX,
                               std::size_t extraCost = 0) {
        const bool frontSuffixes = inverse != SIZE_MAX && order == 0;
        // A pair may break where its second vowel is an invariable suffix's
        // (bakabılir: bakabilir, boğebilir: boğabilir).
        const std::string lowerCandidate = TurkishLower(candidate);
        const auto breaks = [&](std::size_t a, std::size_t b) {
            return PairBreaks(candidate[place[a]], candidate[place[b]]) && !InInvariableSuffix(lowerCandidate, place[b]);
        };
        std::size_t changes = 0, firstChange = SIZE_MAX, vowelCost = 0;
        bool mends = false;
        for (std::size_t v = 0; v < n; ++v) {
            const bool changed = candidate[place[v]] != typed[place[v]];
            if (!changed) continue;
            ++changes;
            vowelCost += frontSuffixes ? costs.asciiMark : changeCost(typed[place[v]], candidate[place[v]]);
            if (firstChange == SIZE_MAX) firstChange = place[v];
            // No suffix has o or ö (but -yor): one there is a loanword's, not a
            // fault; but the ö of a -yör is -yor's (geliyör: geliyor), whose o follows no vowel.
            const char was = Small(typed[place[v]]);
            const bool yor = was == "ö"_w1254[0] && IsYor(TurkishLower(candidate), place[v]);
            if (v > 0 && (was == 'o' || was == "ö"_w1254[0]) && !yor) return;
            // After a root with inverse harmony the first suffix may break a rule, but not a pair that broke.
            if (v > 0 && !yor && (v - 1 != inverse || broken[v]) && breaks(v - 1, v)) return;
            // The o of -yor follows no vowel (alinamiyor: alınamıyor).
            if (v + 1 < n && !IsYor(lowered, place[v + 1]) && breaks(v, v + 1)) return;
            mends = mends || (v > 0 && broken[v]) || (v + 1 < n && broken[v + 1]);
        }
        if (changes == 0 || (!mends && inverse == SIZE_MAX)) return;
        const std::string lower = TurkishLower(candidate);
        if (std::any_of(found.begin(), found.end(), [&](const Candidate& c) { return c.text == candidate; })) return;
        const RootReading reading = ReadRoot(lower);
        if (!reading.Found()) return;
        const bool grammatical = Grammatical(lower);
        if (order >= 200 && !grammatical) return;
        found.push_back({std::move(candidate), changes, order, SurelyRead(lower, reading, firstChange), mends,
                         grammatical, false, vowelCost + extraCost, grammatical && OnCommonRoots(lower)});
    };
    // The vowels from the vowel from on, each following the one before it,
    // the o of -yor aside, as its suffix does not follow; after is the vowel
    // before the first, front: it counts as front.
    const auto harmonise = [&](std::string& candidate, std::size_t from, char after, bool front) {
        for (std::size_t v = from; v < n; ++v) {
            const std::size_t at = place[v];
            const bool yor = Small(candidate[at]) == 'o' && at >= 2 && lowered[at - 1] == 'y' &&
                             at + 1 < lowered.size() && lowered[at + 1] == 'r';
            if (yor) continue;
            const char previous = v == from ? after : Small(candidate[place[v - 1]]);
            const char wanted = Harmonised(previous, Small(candidate[at]), front && v == from);
            candidate[at] = InCaseOf(wanted, candidate[at]);
        }
    };
    // A root of the lexicon that the word begins with, and its suffixes made
    // to follow it: the longest two such roots.
    {
        std::array<lexicon::Prefix, 64> starts;
        std::size_t tried = 0;
        for (std::size_t k = lexicon::Prefixes(lowered, starts); k > 0 && tried < 2; --k) {
            const std::size_t length = starts[k - 1].length;
            std::size_t from = 0;
            while (from < n && place[from] < length) ++from;
            if (from == 0 || from == n || length < 2) continue;
            for (lexicon::RootIndex r : starts[k - 1].roots) {
                const lexicon::Root root{r};
                if (!IsWordRoot(root)) continue;
                const char last = HarmonyVowel(root, std::string_view(lowered).substr(0, length));
                if (std::string_view(SmallVowels).find(last) == std::string_view::npos) break;
                const bool inverse = root.Has(lexicon::InverseHarmony);
                std::string candidate(typed);
                harmonise(candidate, from, last, inverse);
                tryVowels(std::move(candidate), 0, inverse ? from - 1 : SIZE_MAX);
                ++tried;
                break;
            }
        }
    }
    // The vowels from the first breach on, each following the one before it.
    {
        std::string candidate(typed);
        harmonise(candidate, firstBreach, Small(typed[place[firstBreach - 1]]), false);
        tryVowels(std::move(candidate), 1);
    }
    // One vowel changed to its pair.
    for (std::size_t v = 0; v < n; ++v) {
        std::string candidate(typed);
        flip(candidate, v);
        tryVowels(std::move(candidate), 2 + v);
    }
    // A noun and a light verb run together (yardımedin: yardım edin), split
    // where the breach is, at a space's cost, and tried even beside a sure
    // vowel variant: a common word one vowel away still comes first (formet
    // is format, not form et).
    for (std::size_t v = 1; v < n; ++v) {
        if (!broken[v]) continue;
        for (std::size_t at = place[v - 1] + 1; at <= place[v]; ++at) {
            const std::string_view first = std::string_view(lowered).substr(0, at), second = std::string_view(lowered).substr(at);
            if (first.size() < 2 || LightVerbAt(second) == 0 || !BareNoun(first) || !Grammatical(second)) continue;
            std::string candidate = spaced(at);
            const bool common = OnCommonRoots(TurkishLower(candidate));
            found.push_back({std::move(candidate), 1, 100 + v, false, true, true, false, SpaceCost, common});
            break;
        }
    }
    // A space between the vowels of a breach, where two known forms meet:
    // only where no vowel variant is surely read and in the grammar's order
    // (aralarunda is aralarında, not aralar unda; süreçlerarası is süreçler
    // arası, not süreçlereresi; but biraraya is bir araya, not birereye).
    const bool sureVariant =
        std::any_of(found.begin(), found.end(), [](const Candidate& c) { return c.sure && c.grammatical; });
    for (std::size_t v = 1; v < n && !sureVariant; ++v) {
        if (!broken[v]) continue;
        for (std::size_t at = place[v - 1] + 1; at <= place[v]; ++at) {
            const std::string_view first = std::string_view(lowered).substr(0, at), second = std::string_view(lowered).substr(at);
            // The conjunction ki after a verb in -yor, which no suffix -ki
            // follows (görünüyorki: görünüyor ki).
            const bool conjunction = second == "ki" && first.size() >= 5 && first.ends_with("yor") && Grammatical(first);
            if (conjunction) {
                found.push_back({spaced(at), 1, 100 + v, true, true, true, false, SpaceCost, OnCommonRoots(first)});
                break;
            }
            if (first.size() < 2 || second.size() < 3) continue;  // not size + of in sizeof
            const RootReading head = ReadRoot(first), tail = ReadRoot(second);
            // The first with suffixes of two letters or more (not iki-n okta),
            // or a bare word, where the grammar reads the second.
            const bool suffixed = first.size() >= 3 && head.Found() && head.length + 2 <= first.size() && tail.Found();
            // Or with a one-vowel suffix (üst-ü, alt-ı), before a longer word,
            // both on common roots, and dearer: most such splits cut a word
            // (Üstüçizili: Üstü çizili, but kralıçeler is no kralı çeler, nor
            // tamamiyle tama miyle).
            const bool oneLetter = !suffixed && first.size() >= 3 && head.Found() && head.length + 1 == first.size() &&
                                   IsVowel(first.back()) &&
                                   second.size() >= 5 && tail.Found() && tail.length >= 3 && OnCommonRoots(first) &&
                                   OnCommonRoots(second);
            const bool bare = !suffixed && grammar::IsBareWord(first) && Grammatical(second);
            // A noun of three letters or more as it stands, then a word: two
            // words of a phrase run together (yol açabilir, parmak izi),
            // offered but not sure of itself.
            const bool phrase = !suffixed && !bare && first.size() >= 3 && Grammatical(second) && BareNoun(first);
            if (!suffixed && !bare && !phrase && !oneLetter) continue;
            const bool sure = bare || (SurelyRead(first, head, SIZE_MAX) && SurelyRead(second, tail, SIZE_MAX));
            std::string candidate = spaced(at);
            const bool grammatical = bare || phrase || oneLetter || (Grammatical(first) && Grammatical(second));
            const bool common = grammatical && OnCommonRoots(TurkishLower(candidate));
            // A second word that is a suffix's form is more likely that suffix
            // mistyped (görevtan: görevden, not görev tan).
            // So is one of three letters after suffixes, more likely a suffix's
            // vowel (sınırlamalarini: sınırlamalarını, not sınırlamalar ini).
            const bool shortAfterSuffixes = suffixed && second.size() == 3;
            const std::size_t cost = SpaceCost + (lexicon::IsSuffix(second) || shortAfterSuffixes ? MarkCost : 0) +
                                     (oneLetter ? 4 : 0);
            found.push_back({std::move(candidate), 1, 100 + v, sure, true, grammatical, bare, cost, common});
            break;
        }
    }
    // A word the dearer edits make counts when the grammar reads it on a root
    // of four letters or more, and it breaks fewer pairs than the word, or
    // none past its root, whose own they are (isaretleri: işaretleri).
    const std::size_t typedBreaks = static_cast<std::size_t>(std::count(broken.begin(), broken.end(), true));
    // mending: it must break fewer pairs, as where no other correction stands
    // beside it (zavuklar stays unknown, not tavuklar).
    const auto tryEdited = [&](std::string candidate, std::size_t editCost, std::size_t order, bool mending = false) {
        const std::string lower = TurkishLower(candidate);
        if (lower == lowered) return;
        if (std::any_of(found.begin(), found.end(), [&](const Candidate& c) { return c.text == candidate; })) return;
        // The lexicon's loose reading first: most edits make no word, and it is the quicker.
        if (!IsKnownForm(lower)) return;
        std::size_t breaks = 0, pastRoot = 0, previous = SIZE_MAX;
        morphology::Analysis best;
        bool read = false;  // the grammar is asked only once the vowels allow
        for (std::size_t i = 0; i < lower.size(); ++i) {
            if (!IsVowel(lower[i])) continue;
            if (previous != SIZE_MAX && !IsYor(lower, i) && PairBreaks(lower[previous], lower[i])) {
                if (!read && !(read = morphology::BestAnalysis(lower, best))) return;
                // After a root with inverse harmony the first suffix takes front vowels (sinyal-den).
                const bool inverse = previous < best.rootEnd && i >= best.rootEnd &&
                                     lexicon::Root{best.root}.Has(lexicon::InverseHarmony);
                // A suffix's own vowel, written in its notation, follows nothing (-ki, -ken).
                bool invariable = false;
                for (const morphology::Morpheme& m : best.Morphemes())
                    if (m.begin <= i && i < m.end) {
                        const std::string_view notation = grammar::Arc{m.arc}.Notation();
                        invariable = std::any_of(notation.begin(), notation.end(), grammar::IsVowel);
                    }
                if (!inverse && !invariable) {
                    ++breaks;
                    if (i >= best.rootEnd) ++pastRoot;
                }
            }
            previous = i;
        }
        if (breaks >= typedBreaks && (pastRoot > 0 || mending)) return;
        if (!read && !morphology::BestAnalysis(lower, best)) return;
        if (best.rootEnd < 4) return;
        found.push_back({std::move(candidate), 0, order, false, breaks < typedBreaks, true, false, editCost,
                         OnCommonRoots(lower)});
    };
    // Letters typed without their marks, in the root too (sifirla: sıfırla,
    // cerezlerın: çerezlerin): up to three vowels to their pairs, and one or
    // two of c, g, s to ç, ğ, ş with them; only what the grammar reads counts.
    // The dearer searches go on only while nothing cheaper reads as a common word.
    // A reading on a rare root is dearer: a fault is seldom a rare word
    // (çaşıdının is çeşidinin, not çaşıt-ı-nın).
    const auto cost = [&](const Candidate& c) { return c.cost + (c.common ? 0 : RareCost); };
    const auto foundFor = [&](std::size_t most) {
        return std::any_of(found.begin(), found.end(), [&](const Candidate& c) { return c.grammatical && cost(c) <= most; });
    };
    // The consonants' only in a word without ç, ğ, ö, ş, ü: in one with them,
    // a letter without its mark is seldom the fault; the vowels' by what
    // they cost there (kıreçlenmıştı: kireçlenmişti, but sınamez is sınamaz).
    if (fault && n <= 12 && !foundFor(costs.asciiMark)) {
        std::vector<std::size_t> marks;
        for (std::size_t i = 0; i < lowered.size() && marks.size() < 6 && board != grammar::Keyboard::Marked; ++i)
            if (Marked(lowered[i])) marks.push_back(i);
        // And after those, every vowel made to follow the one before it, where
        // that only gives marks back: the root's, then its suffixes'
        // (sinirlamalarini: sınırlamalarını).
        const auto followed = [&](std::string candidate, std::size_t last, std::size_t extra) {
            if (last + 1 >= n) return;
            harmonise(candidate, last + 1, Small(candidate[place[last]]), false);
            for (std::size_t v = last + 1; v < n; ++v)
                if (candidate[place[v]] != typed[place[v]] && !MarkGiven(Small(typed[place[v]]), Small(candidate[place[v]])))
                    return;
            tryVowels(std::move(candidate), 200, SIZE_MAX, extra);
        };
        // In a word with marks, only the vowels that cost no more than a
        // missing mark there: an ı for an i, not an ö for an o (döküman).
        const auto flips = [&](std::size_t v) {
            return board != grammar::Keyboard::Marked || costs.pair[keyboard][VowelIndex(typed[place[v]])] <= costs.asciiMark;
        };
        const auto vowelSets = [&](const std::string& base, std::size_t extra) {
            for (std::size_t a = 0; a < n; ++a) {
                if (!flips(a)) continue;
                std::string one(base);
                flip(one, a);
                tryVowels(one, 200, SIZE_MAX, extra);
                followed(one, a, extra);
                for (std::size_t b = a + 1; b < n; ++b) {
                    if (!flips(b)) continue;
                    std::string two(one);
                    flip(two, b);
                    tryVowels(two, 200, SIZE_MAX, extra);
                    followed(two, b, extra);
                    for (std::size_t c = b + 1; c < n; ++c) {
                        if (!flips(c)) continue;
                        std::string three(two);
                        flip(three, c);
                        tryVowels(std::move(three), 200, SIZE_MAX, extra);
                    }
                }
            }
            // And every vowel that costs nothing to flip, where more than three
            // do: a word whose every i was typed ı (dışlerımızı: dişlerimizi).
            std::string every(base);
            std::size_t flipped = 0;
            for (std::size_t v = 0; v < n; ++v)
                if (costs.pair[keyboard][VowelIndex(typed[place[v]])] <= costs.asciiMark) {
                    flip(every, v);
                    ++flipped;
                }
            if (flipped > 3) tryVowels(std::move(every), 200, SIZE_MAX, extra);
        };
        // A consonant's mark, by its letter, in a word typed without them.
        const auto markCost = [&](std::size_t at) {
            return costs.consonantMark[keyboard][std::string_view("cgs").find(lowered[at])];
        };
        const auto mark = [&](std::string& candidate, std::size_t at) {
            const char m = Marked(lowered[at]);
            candidate[at] = candidate[at] == lowered[at] ? m : grammar::Capital(m);
        };
        vowelSets(std::string(typed), 0);
        for (std::size_t a = 0; a < marks.size(); ++a) {
            std::string one(typed);
            mark(one, marks[a]);
            tryEdited(one, markCost(marks[a]), 200);
            vowelSets(one, markCost(marks[a]));
            for (std::size_t b = a + 1; b < marks.size(); ++b) {
                std::string two(one);
                mark(two, marks[b]);
                tryEdited(two, markCost(marks[a]) + markCost(marks[b]), 200);
                vowelSets(two, markCost(marks[a]) + markCost(marks[b]));
            }
        }
    }
    // A suffix's D or C in the wrong voice, beside its vowel (görevtan:
    // görevden, sinyaltan: sinyalden): d/t and c/ç past the second letter of
    // what the vowels gave, each costing as a mark.
    if (fault && !foundFor(costs.voice - 1)) {
        const std::size_t vowelCandidates = found.size();
        for (std::size_t k = 0; k < vowelCandidates; ++k) {
            if (found[k].order >= 100) continue;
            const std::string base = found[k].text;
            const std::size_t baseCost = found[k].cost;
            for (std::size_t i = 2; i < base.size(); ++i) {
                const auto small = static_cast<char>(TurkishLowerTable[static_cast<unsigned char>(base[i])]);
                const char other = small == 'd' ? 't' : small == 't' ? 'd' : small == 'c' ? "ç"_w1254[0]
                                   : small == "ç"_w1254[0] ? 'c' : 0;
                if (!other) continue;
                std::string voiced(base);
                voiced[i] = base[i] == small ? other : grammar::Capital(other);
                tryEdited(std::move(voiced), baseCost + costs.voice, 250);
            }
        }
    }
    // A vowel of a loanword to its pair, where the word then reads on that
    // foreign root, whose own breaches they are (döküman: doküman): as dear
    // as a space, so after a suffix's vowel (sakınin: sakının, not sakinin).
    // Not with a capital: a name is often a vowel from a loanword (Ampari).
    if (!foundFor(costs.loanVowel - 1) && typed[0] == lowered[0]) {
        for (std::size_t v = 0; v < n; ++v) {
            std::string candidate(typed);
            flip(candidate, v);
            // A pair it changes that broke must break no more.
            if ((v > 0 && broken[v] && PairBreaks(candidate[place[v - 1]], candidate[place[v]])) ||
                (v + 1 < n && broken[v + 1] && PairBreaks(candidate[place[v]], candidate[place[v + 1]])))
                continue;
            const RootReading reading = ReadRoot(TurkishLower(candidate));
            if (reading.Found() && place[v] < reading.length && lexicon::Root{reading.root}.Has(lexicon::ForeignOrigin))
                tryEdited(std::move(candidate), costs.loanVowel, 150);
        }
    }
    // One letter dropped, added or changed, or two swapped, in a word of five
    // letters or more (hassaiyet: hassasiyet, başlangıçtıki: başlangıçtaki).
    // The dearest edit, tried only where no correction is sure.
    const bool sureFound = std::any_of(found.begin(), found.end(), [](const Candidate& c) { return c.sure; });
    if (fault && typed.size() >= 5 && typed.size() <= 24 && !sureFound && !foundFor(LetterCost)) {
        const bool alone = found.empty();
        // A vowel for another than its pair is the cheapest of them, in a check of vowels.
        const auto tryLetters = [&](std::string candidate, std::size_t cost) {
            tryEdited(std::move(candidate), cost, 300, alone);
        };
        constexpr std::string_view Letters = "abcçdefgğhıijklmnoöprsştuüvyz"_w1254;
        bool capitals = true;
        for (std::size_t i = 0; i < typed.size() && capitals; ++i) capitals = typed[i] != lowered[i];
        const auto inCase = [&](char small) { return capitals ? grammar::Capital(small) : small; };
        for (std::size_t i = 0; i <= typed.size(); ++i) {
            if (i < typed.size()) {
                // A letter typed that was not meant: dearer than one typed twice.
                const bool twice = (i > 0 && lowered[i - 1] == lowered[i]) || (i + 1 < typed.size() && lowered[i + 1] == lowered[i]);
                std::string dropped(typed);
                dropped.erase(i, 1);
                tryLetters(std::move(dropped), twice ? costs.doubled : costs.added);
            }
            if (i + 1 < typed.size() && typed[i] != typed[i + 1]) {
                std::string swapped(typed);
                std::swap(swapped[i], swapped[i + 1]);
                tryLetters(std::move(swapped), costs.swapped);
            }
            for (const char letter : Letters) {
                // Not before a capital that begins the word (zAhmet).
                if (i > 0 || typed[0] == lowered[0] || capitals) {
                    std::string added(typed);
                    added.insert(i, 1, inCase(letter));
                    tryLetters(std::move(added), costs.dropped);
                }
                if (i < typed.size() && lowered[i] != letter) {
                    std::string changed(typed);
                    changed[i] = typed[i] == lowered[i] ? letter : grammar::Capital(letter);
                    // So is a consonant in the other voice (kasdedilen: kastedilen, not kaydedilen).
                    const bool cheaper = (IsVowel(typed[i]) && IsVowel(letter)) || ConsonantPair(lowered[i], letter, false);
                    tryLetters(std::move(changed), cheaper ? costs.nearLetter : LetterCost);
                }
            }
        }
    }
    // Those the grammar reads first; among them the cheapest, a rare root
    // costing more; then those the lexicon reads surely, then by the vowels
    // changed, fewest first.
    std::stable_sort(found.begin(), found.end(), [&](const Candidate& a, const Candidate& b) {
        if (a.grammatical != b.grammatical) return a.grammatical;
        if (a.grammatical && cost(a) != cost(b)) return cost(a) < cost(b);
        if (a.sure != b.sure) return a.sure;
        return a.changes != b.changes ? a.changes < b.changes : a.order < b.order;
    });
    // None that breaks our own rules.
    std::erase_if(found, [&](const Candidate& c) { return !c.grammatical && HarmonisesInvariable(lowered, TurkishLower(c.text)); });
    if (!found.empty()) {
        // Sure when any is: the grammar may put one first that the lexicon alone is not sure of.
        out.sure = std::any_of(found.begin(), found.end(), [](const Candidate& c) { return c.sure; });
        out.mends = found.front().mends;
        out.bareSplit = found.front().bareSplit;
        out.common = found.front().grammatical && found.front().common;
        out.letterEdited = found.front().order >= 300;
        // A root of four letters or more: a short one with suffixes is how far-fetched readings come (vat-tı for Vattu).
        morphology::Analysis best;
        const bool read = found.front().grammatical && morphology::BestAnalysis(found.front().text, best);
        out.oneVowelToAWord = read && found.front().order < 100 && found.front().changes == 1 && best.rootEnd >= 4;
        if (out.oneVowelToAWord && found.front().text.size() == typed.size()) {
            const std::string_view best = found.front().text;
            for (std::size_t i = 0; i < best.size(); ++i)
                if (best[i] != typed[i]) out.pairFlipped = IsVowel(typed[i]) && Paired[VowelIndex(typed[i])] == Small(best[i]);
        }
        const std::string_view text = found.front().text;
        out.suffixesMended = read && best.rootEnd >= 4 && text.size() == typed.size() &&
                             TurkishLower(text.substr(0, best.rootEnd)) == TurkishLower(typed.substr(0, best.rootEnd));
        out.oneLetterToAWord = read && best.rootEnd >= 4 && OneEditApart(TurkishLower(text), lowered);
        bool onlyMarks = ascii && text.size() == typed.size();
        for (std::size_t i = 0; onlyMarks && i < text.size(); ++i) {
            const char was = lowered[i], now = static_cast<char>(TurkishLowerTable[static_cast<unsigned char>(text[i])]);
            onlyMarks = now == was || now == Marked(was) || MarkGiven(was, now);
        }
        out.marksToAWord = read && onlyMarks && best.rootEnd >= 4;
    }
    // Those offered are within a factor of the best's probability that
    // costs.tsv gives (not sinyeli beside sinyali), and what the dearer
    // searches found within a smaller one (not tememiyle beside tamamıyla).
    const std::size_t bestCost = found.empty() ? 0 : cost(found.front());
    for (Candidate& c : found) {
        if (out.count == MostSuggestions) break;
        if (&c != &found.front() && cost(c) > bestCost + (c.order >= 200 ? costs.listedDearer : costs.listed)) continue;
        if (std::find(out.text.begin(), out.text.begin() + out.count, c.text) != out.text.begin() + out.count) continue;
        out.text[out.count++] = std::move(c.text);
    }
    return out;
}

}  // namespace uyum
