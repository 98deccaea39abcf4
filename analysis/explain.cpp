#include "explain.h"

#include <algorithm>

#include "letters.h"
#include "lexicon.h"
#include "vowels.h"

namespace uyum {
namespace {

constexpr std::array<unsigned char, 256> BuildLower() {
    std::array<unsigned char, 256> lower{};
    for (unsigned b = 0; b < 256; ++b) lower[b] = static_cast<unsigned char>(b);
    for (unsigned b = 'A'; b <= 'Z'; ++b) lower[b] = static_cast<unsigned char>(b + 32);
    const std::string_view upper = "IİÇĞÖŞÜÂÎÛ"_w1254, small = "ıiçğöşüâîû"_w1254;
    for (std::size_t i = 0; i < upper.size(); ++i)
        lower[static_cast<unsigned char>(upper[i])] = static_cast<unsigned char>(small[i]);
    return lower;
}
constexpr std::array<unsigned char, 256> Lower = BuildLower();

constexpr char L(std::string_view oneLetter) { return oneLetter[0]; }
const char DotlessI = L("ı"_w1254), OUmlaut = L("ö"_w1254), UUmlaut = L("ü"_w1254);

bool IsVowel(char c) { return IsBackVowel(c) || IsFrontVowel(c); }
bool IsCircumflexed(char lowered) { return vowels::Circumflexed.find(lowered) != std::string_view::npos; }
bool IsLetter(char lowered) {
    const auto c = static_cast<unsigned char>(lowered);
    return (c >= 'a' && c <= 'z') || std::string_view("çğıöşüâîû"_w1254).find(lowered) != std::string_view::npos;
}

// The softened form of a stem's last consonant, or 0.
char Softened(char c) {
    if (c == 'k') return L("ğ"_w1254);
    if (c == 'p') return 'b';
    if (c == 't') return 'd';
    if (c == L("ç"_w1254)) return 'c';
    return 0;
}

bool At(std::string_view word, std::size_t at, std::string_view piece) {
    return at <= word.size() && word.substr(at, piece.size()) == piece;
}

// Whether the o at place p, lower-cased word w, is that of -yor: ı, i, u or ü, then y, o, r.
bool IsYor(std::string_view w, std::size_t p) {
    if (p < 2 || w[p] != 'o' || w[p - 1] != 'y' || !At(w, p + 1, "r")) return false;
    const char before = w[p - 2];
    return before == DotlessI || before == 'i' || before == 'u' || before == UUmlaut;
}

bool EndsIn(std::string_view stem, std::string_view piece) { return stem.ends_with(piece); }

// Words of time and place that -ki follows (dünkü, yarınki, öteki), beside
// those the lexicon marks as words of time.
bool IsTimeOrPlaceWord(std::string_view stem) {
    for (std::string_view word : {"dün"_w1254, "bugün"_w1254, "yarın"_w1254, "sonra"_w1254, "önce"_w1254, "öte"_w1254,
                                  "şimdi"_w1254, "akşam"_w1254, "sabah"_w1254, "gece"_w1254, "öbür"_w1254, "bu"_w1254,
                                  "şu"_w1254, "yaz"_w1254, "kış"_w1254, "geçen"_w1254, "içeri"_w1254, "dışarı"_w1254})
        if (stem == word) return true;
    for (std::uint16_t root : lexicon::Find(stem))
        if (lexicon::Root{root}.Has(lexicon::TimeWord)) return true;
    return false;
}

bool IsNarrow(char c) { return c == 'i' || c == DotlessI || c == 'u' || c == UUmlaut; }
bool IsAe(char c) { return c == 'a' || c == 'e'; }

// The invariable suffix that the vowel at place p of w belongs to, where
// such a suffix stands; None when it belongs to none.
SuffixKind InvariableSuffix(std::string_view w, std::size_t p) {
    const char v = w[p];
    const char before = p >= 1 ? w[p - 1] : 0;
    const std::string_view rest = w.substr(p + 1);  // what follows the vowel
    const std::string_view stem = p >= 1 ? w.substr(0, p - 1) : std::string_view();
    // -ki, -kü of belonging: after the locative (duvardaki), the genitive
    // (onunki, arabanınki, benimki) or a word of time or place (dünkü); what
    // follows reads as suffixes (-ler, -ni, -nde, ...).
    if ((v == 'i' || v == UUmlaut) && before == 'k' && lexicon::ReadsAsSuffixes(rest, lexicon::AfterAny, v) &&
        stem.size() >= 2) {
        const bool locative = EndsIn(stem, "da") || EndsIn(stem, "de") || EndsIn(stem, "ta") || EndsIn(stem, "te");
        const bool genitive = stem.size() >= 3 && stem.back() == 'n' && IsNarrow(stem[stem.size() - 2]);
        if (locative || genitive || EndsIn(stem, "benim") || EndsIn(stem, "bizim") || IsTimeOrPlaceWord(stem))
            return SuffixKind::Ki;
    }
    // -ken, -yken (çalışırken, hastayken), with suffixes after it or none.
    if (v == 'e' && before == 'k' && At(rest, 0, "n") && p >= 2 && lexicon::ReadsAsSuffixes(rest.substr(1), lexicon::AfterNoun, 'e'))
        return SuffixKind::Ken;
    // The auxiliary verbs, after the A or I that joins them: -(y)Abil,
    // -(y)Iver, -(y)Agel, -(y)Adur, -(y)Akal, -(y)Ayaz, -(y)Akoy.
    if (p >= 3) {
        const char joiner = w[p - 2];
        const auto verb = [&](char consonant, char vowel, char last) {
            return before == consonant && v == vowel && At(w, p + 1, std::string_view(&last, 1));
        };
        if (IsAe(joiner) && verb('b', 'i', 'l')) return SuffixKind::Abil;
        if (IsNarrow(joiner) && verb('v', 'e', 'r')) return SuffixKind::Iver;
        if (IsAe(joiner) && verb('g', 'e', 'l')) return SuffixKind::Agel;
        if (IsAe(joiner) && verb('d', 'u', 'r')) return SuffixKind::Adur;
        if (IsAe(joiner) && verb('k', 'a', 'l')) return SuffixKind::Akal;
        if (IsAe(joiner) && verb('y', 'a', 'z')) return SuffixKind::Ayaz;
        if (IsAe(joiner) && verb('k', 'o', 'y')) return SuffixKind::Akoy;
    }
    // -leyin (akşamleyin), at the end.
    if (v == 'e' && before == 'l' && rest == "yin") return SuffixKind::Leyin;
    // -mtırak (ekşimtırak), or its softened -mtırağ-.
    if (v == DotlessI && p >= 2 && w.substr(p - 2, 2) == "mt" && (At(w, p + 1, "rak") || At(w, p + 1, "rağ"_w1254)))
        return SuffixKind::Mtirak;
    // -gil (baklagiller).
    if (v == 'i' && before == 'g' && At(rest, 0, "l") && lexicon::ReadsAsSuffixes(rest.substr(1), lexicon::AfterNoun, 'i'))
        return SuffixKind::Gil;
    // -daş, -taş (meslektaş, dindaş), before suffixes or at the end.
    if (v == 'a' && (before == 'd' || before == 't') && p >= 2 && At(rest, 0, "ş"_w1254) &&
        lexicon::ReadsAsSuffixes(rest.substr(1), lexicon::AfterNoun, 'a'))
        return SuffixKind::Das;
    return SuffixKind::None;
}

std::size_t VowelsIn(std::string_view w) {
    return static_cast<std::size_t>(std::count_if(w.begin(), w.end(), [](char c) { return IsVowel(c); }));
}

bool IsTurkishOrigin(std::string_view origin) { return origin == "Türkçe"_w1254; }

// Not Turkish, nor partly: such an entry is never split into a compound.
bool IsForeignOrigin(std::string_view origin) {
    return !origin.empty() && !IsTurkishOrigin(origin) && origin.find("Tr") == std::string_view::npos &&
           origin != "argo";
}

// A lexicon entry that may be a part of a compound.
bool IsPart(lexicon::Root r, std::string_view form) {
    using lexicon::PartOfSpeech;
    const PartOfSpeech pos = r.Pos();
    if (pos != PartOfSpeech::Noun && pos != PartOfSpeech::Adjective && pos != PartOfSpeech::Adverb &&
        pos != PartOfSpeech::Verb)
        return false;
    if (form.size() >= 3) return true;
    return VowelsIn(form) == 1 && (pos == PartOfSpeech::Noun || pos == PartOfSpeech::Adjective) &&
           IsTurkishOrigin(r.Origin());
}

// The last vowel of lower-cased text, or 0.
char LastVowel(std::string_view lowered) {
    for (std::size_t i = lowered.size(); i > 0; --i)
        if (IsVowel(lowered[i - 1]) || IsCircumflexed(lowered[i - 1])) return lowered[i - 1];
    return 0;
}

// A surface that dropped the root's last vowel (vakt of vakit) still takes
// the suffixes of that vowel: vakti.
char HarmonyVowel(lexicon::Root root, std::string_view stem) {
    const std::string_view written = root.Written();
    return LastVowel(written.size() > stem.size() ? written : stem);
}

// Whether rest reads as the suffixes of root, which stem (lower-cased) names.
bool SuffixesOfRoot(lexicon::Root root, std::string_view stem, std::string_view rest) {
    return lexicon::ReadsAsSuffixes(rest, lexicon::SuffixesOf(root.Pos()), HarmonyVowel(root, stem),
                                    root.Has(lexicon::InverseHarmony));
}

// The root of the lexicon that a word's start names, when what follows reads
// as its suffixes: no name nor abbreviation; uyum's own words, which give
// their parts, first.
std::uint16_t RootBefore(std::span<const std::uint16_t> roots, std::string_view stem, std::string_view rest) {
    std::uint16_t best = NoRoot;
    for (std::uint16_t r : roots) {
        const lexicon::Root root{r};
        const lexicon::PartOfSpeech pos = root.Pos();
        if (pos == lexicon::PartOfSpeech::Name || pos == lexicon::PartOfSpeech::Abbreviation) continue;
        if (!SuffixesOfRoot(root, stem, rest)) continue;
        if (root.Has(lexicon::GivenSplit)) return r;
        if (best == NoRoot) best = r;
    }
    return best;
}

// What the lexicon says of a word, found the first time a breach asks.
struct WordFacts {
    explicit WordFacts(std::string_view word) : w(word) {}

    std::string_view w;  // lower-cased
    bool searched = false;
    std::uint16_t root = NoRoot;  // the longest entry the word begins with, suffixes after it
    std::size_t rootLength = 0;
    struct Joint {
        std::size_t at;           // where the second part begins
        std::size_t end;          // where it ends
        std::uint16_t first, second;  // lexicon roots; second NoRoot for a given split
        std::uint8_t part;
    };
    std::array<Joint, 8> joints;
    std::size_t jointCount = 0;

    void Search(ForeignWords* foreign) {
        if (searched) return;
        searched = true;
        std::array<lexicon::Prefix, MaxInputLength> starts;
        const std::size_t startCount = lexicon::Prefixes(w, starts);
        for (std::size_t k = startCount; k > 0 && root == NoRoot; --k) {
            const std::size_t length = starts[k - 1].length;
            const std::uint16_t r = RootBefore(starts[k - 1].roots, w.substr(0, length), w.substr(length));
            if (r != NoRoot) {
                root = r;
                rootLength = starts[k - 1].length;
            }
        }
        const auto add = [&](Joint joint) {
            if (jointCount < joints.size()) joints[jointCount++] = joint;
        };
        if (root != NoRoot && lexicon::Root{root}.Has(lexicon::GivenSplit)) {
            // One of uyum's own words: its joints as given, in the word as written.
            const lexicon::GivenRecord& given = lexicon::Root{root}.Parts();
            const std::string_view split = lexicon::Text(given.split, given.splitLength);
            std::size_t letters = 0;
            std::uint8_t part = 0;
            for (char c : split) {
                if (c == '|') add({letters, rootLength, root, NoRoot, part++});
                else ++letters;
            }
            return;
        }
        // A foreign word is one word; so is a word of another language that
        // no Turkish entry covers (label is not la + bel).
        if (root != NoRoot && IsForeignOrigin(lexicon::Root{root}.Origin())) return;
        if (root == NoRoot && foreign && foreign->Knows(w)) return;
        // Nor is a foreign entry split where the word reads as it and its
        // suffixes, though a longer entry covers more (paket + ler, beside
        // paketle + r).
        std::size_t foreignEnd = 0;
        for (std::size_t k = 0; k < startCount; ++k) {
            const std::size_t length = starts[k].length;
            for (std::uint16_t r : starts[k].roots)
                if (IsForeignOrigin(lexicon::Root{r}.Origin()) &&
                    SuffixesOfRoot(lexicon::Root{r}, w.substr(0, length), w.substr(length)))
                    foreignEnd = length;
        }
        std::array<lexicon::Prefix, MaxInputLength> seconds;
        for (std::size_t k = 0; k < startCount; ++k) {
            const std::size_t a = starts[k].length;
            if (a + 1 >= w.size()) break;
            if (a < foreignEnd) continue;
            std::uint16_t first = NoRoot;
            for (std::uint16_t r : starts[k].roots)
                if (IsPart(lexicon::Root{r}, w.substr(0, a))) first = r;
            if (first == NoRoot) continue;
            const std::size_t secondCount = lexicon::Prefixes(w.substr(a), seconds);
            for (std::size_t s = secondCount; s > 0; --s) {
                const std::size_t b = a + seconds[s - 1].length;
                const std::string_view second = w.substr(a, b - a), rest = w.substr(b);
                if (lexicon::IsSuffix(second)) continue;
                // Where the root covers the joint, the parts lie within it:
                // bilgi + say(-ar) in bilgisayar, but anne is not an + nem in annem.
                if (root != NoRoot && rootLength > a && b > rootLength) continue;
                std::uint16_t part = NoRoot;
                for (std::uint16_t r : seconds[s - 1].roots) {
                    const lexicon::Root root{r};
                    // A verb stem ends a compound only with a suffix of verbs after it.
                    const bool verb = root.Pos() == lexicon::PartOfSpeech::Verb;
                    if (IsPart(root, second) && (!verb || !rest.empty()) && SuffixesOfRoot(root, second, rest))
                        part = r;
                }
                if (part == NoRoot) continue;
                add({a, b, first, part, 0});
                break;
            }
        }
    }
};

}  // namespace

std::string_view ReasonName(Reason reason) {
    switch (reason) {
        case Reason::Yor: return "yor";
        case Reason::Suffix: return "ek";
        case Reason::Compound: return "bilesik";
        case Reason::Root: return "kok";
        case Reason::Name: return "ozel";
        case Reason::Foreign: return "yabanci";
        case Reason::Listed: return "liste";
        case Reason::Loan: return "alinti";
        case Reason::None: break;
    }
    return "";
}

std::string TurkishLower(std::string_view typed) {
    std::string lowered(typed);
    for (char& c : lowered) c = static_cast<char>(Lower[static_cast<unsigned char>(c)]);
    return lowered;
}

void ExceptionList::Add(std::string_view word) {
    while (!word.empty() && (word.back() == '-' || word.back() == ' ')) word.remove_suffix(1);
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    if (word.empty()) return;
    words_.push_back(TurkishLower(word));
}

void ExceptionList::AddListed(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    std::string_view rest = line.substr(colon + 1);
    if (!rest.empty() && rest.back() == '.') rest.remove_suffix(1);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        Add(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

std::size_t ExceptionList::Stem(std::string_view lowered) const {
    std::size_t best = 0;
    for (const std::string& entry : words_) {
        if (entry.size() > lowered.size() || entry.size() <= best) continue;
        const std::string_view head = lowered.substr(0, entry.size());
        if (head == entry) {
            best = entry.size();
            continue;
        }
        const char soft = Softened(entry.back());
        if (soft && head.substr(0, entry.size() - 1) == std::string_view(entry).substr(0, entry.size() - 1) &&
            head.back() == soft)
            best = entry.size();
    }
    return best;
}

namespace {
// Whether a line of a rule information text lists words the rule does not
// hold for: what stands before its colon says the rule is not looked for in
// them (... aranmaz:) or that they break it (aykırı bazı Türkçe kelimeler).
// Lines of examples that obey, and of suffixes, say neither.
bool ListsExceptions(std::string_view line) {
    const std::string_view lead = line.substr(0, line.find(':'));
    if (lead.size() == line.size()) return false;
    constexpr std::string_view NotLookedFor = "aranmaz", Breaking = "aykırı bazı Türkçe kelimeler"_w1254;
    return lead.ends_with(NotLookedFor) || lead.find(Breaking) != std::string_view::npos;
}
}  // namespace

ExceptionList BuiltInExceptions() {
    ExceptionList list;
    for (const auto* text : {&RuleInformationText, &MajorRuleInformationText})
        for (std::string_view line : *text)
            if (ListsExceptions(line)) list.AddListed(line);
    return list;
}

bool Explained::All(const CheckResult& result) const {
    for (std::size_t i = 0; i < result.breachCount; ++i)
        if (of[i].reason == Reason::None) return false;
    return true;
}

namespace {



char LowerOf(char c) { return static_cast<char>(Lower[static_cast<unsigned char>(c)]); }
bool IsUpper(char c) { return LowerOf(c) != c; }

// Written like code: a capital after a small letter (getValue), a small
// letter after two capitals (SELinux; Turkish puts an apostrophe there), a
// digit or an underscore.
bool IsCodeLike(std::string_view typed) {
    const auto isSmall = [](char c) { return IsLetter(c) && !IsUpper(c); };
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if ((c >= '0' && c <= '9') || c == '_') return true;
        if (i > 0 && IsUpper(c) && isSmall(typed[i - 1])) return true;
        if (i > 1 && isSmall(c) && IsUpper(typed[i - 1]) && IsUpper(typed[i - 2])) return true;
    }
    return false;
}

// Where an apostrophe ends a name (Paris'te, TDK'ye), or npos.
std::size_t NameEnd(std::string_view typed) {
    for (std::size_t i = 1; i < typed.size(); ++i)
        if (typed[i] == '\'' || typed[i] == '\x92') return i;  // ' or the right single quotation mark
    return std::string_view::npos;
}

// Whether a capitalised word begins with a name of the lexicon that holds place p.
bool InListedName(std::string_view typed, std::string_view w, std::size_t p) {
    if (typed.empty() || !IsUpper(typed[0])) return false;
    for (std::size_t length = w.size(); length > p; --length)
        for (std::uint16_t r : lexicon::Find(w.substr(0, length))) {
            const lexicon::PartOfSpeech pos = lexicon::Root{r}.Pos();
            if ((pos == lexicon::PartOfSpeech::Name || pos == lexicon::PartOfSpeech::Abbreviation) &&
                lexicon::ReadsAsSuffixes(w.substr(length), lexicon::AfterNoun, LastVowel(w.substr(0, length))))
                return true;
        }
    return false;
}

// Explains the breaches of one word: every sign, root and name it finds is this word's.
void ExplainWord(std::string_view typed, const CheckResult& result, const ExceptionList& list, Explained& out,
                 ForeignWords* foreign) {
    const std::string w = TurkishLower(typed);
    // Places of the vowels in the text, as the check numbers them.
    std::array<std::uint8_t, MaxInputLength> place{};
    std::size_t vowels = 0;
    for (std::size_t i = 0; i < w.size(); ++i)
        if (IsVowel(typed[i])) place[vowels++] = static_cast<std::uint8_t>(i);

    // The signs of a loanword, first found first.
    LoanSign sign = LoanSign::None;
    const auto note = [&](LoanSign s) {
        if (sign == LoanSign::None) sign = s;
    };
    for (std::size_t v = 1; v < vowels; ++v) {
        const char c = w[place[v]];
        if ((c == 'o' || c == OUmlaut) && !IsYor(w, place[v])) note(LoanSign::LateRoundedWide);
        if (place[v] == place[v - 1] + 1) note(LoanSign::VowelPair);
    }
    const auto isVowelLike = [&](std::size_t i) { return IsVowel(typed[i]) || IsCircumflexed(w[i]); };
    if (w.size() >= 2 && IsLetter(w[0]) && IsLetter(w[1]) && !isVowelLike(0) && !isVowelLike(1))
        note(LoanSign::ConsonantStart);
    if (w.find('j') != std::string::npos) note(LoanSign::LetterJ);
    if (std::any_of(w.begin(), w.end(), IsCircumflexed)) note(LoanSign::Circumflex);

    const std::size_t stem = list.Stem(w);
    const std::size_t nameEnd = NameEnd(typed);
    // What follows an apostrophe is the suffixes of a name; the root is before
    // it, unless capitals make it an abbreviation (NATO'ya), which has none.
    const std::string_view beforeName = typed.substr(0, nameEnd);
    const bool abbreviation = nameEnd != std::string_view::npos && beforeName.size() >= 2 &&
                              std::all_of(beforeName.begin(), beforeName.end(), IsUpper);
    WordFacts facts(std::string_view(w).substr(0, abbreviation ? 0 : nameEnd));
    int english = -1;  // not asked yet
    for (std::size_t i = 0; i < result.breachCount; ++i) {
        const Breach& b = result.breaches[i];
        const std::size_t first = place[b.j - 1], p = place[b.j];  // the vowels j and j + 1
        Explanation& e = out.of[i];
        e = {};
        if (IsYor(w, p)) {
            e.reason = Reason::Yor;
            continue;
        }
        if ((e.suffix = InvariableSuffix(w, p)) != SuffixKind::None) {
            e.reason = Reason::Suffix;
            continue;
        }
        facts.Search(foreign);
        // Of the joints between the two vowels, the one whose parts cover the
        // most of the word: ilk + okul, not il + kok + -ul.
        const WordFacts::Joint* best = nullptr;
        for (std::size_t k = 0; k < facts.jointCount; ++k) {
            const WordFacts::Joint& joint = facts.joints[k];
            if (first < joint.at && joint.at <= p && p < joint.end && (!best || joint.end > best->end)) best = &joint;
        }
        if (best) {
            e.reason = Reason::Compound;
            e.root = best->first;
            e.second = best->second;
            e.part = best->part;
            continue;
        }
        if (facts.root != NoRoot) {
            const lexicon::Root root{facts.root};
            const bool inside = p < facts.rootLength;
            // A root with inverse harmony: its first suffix takes front vowels.
            const bool firstSuffix = first < facts.rootLength && facts.rootLength <= p &&
                                     VowelsIn(w.substr(facts.rootLength, p - facts.rootLength)) == 0;
            const bool afterInverse = firstSuffix && root.Has(lexicon::InverseHarmony);
            // The first suffix after a dropped vowel follows that vowel, as the root does.
            const std::string_view surface = std::string_view(w).substr(0, facts.rootLength);
            const bool afterDropped = firstSuffix && HarmonyVowel(root, surface) != LastVowel(surface);
            if (inside || afterInverse || afterDropped) {
                e.reason = Reason::Root;
                e.root = facts.root;
                e.inverse = afterInverse;
                continue;
            }
        }
        // Inside one part of a compound that no root covers, when that part breaks the rule itself: alt + rutin.
        for (std::size_t k = 0; k < facts.jointCount && e.reason == Reason::None; ++k) {
            const WordFacts::Joint& joint = facts.joints[k];
            if (joint.second == NoRoot) continue;
            if (p < joint.at) e.root = joint.first;
            else if (first >= joint.at && p < joint.end) e.root = joint.second;
            else continue;
            e.reason = Reason::Root;
        }
        if (e.reason != Reason::None) continue;
        // A name before an apostrophe, and the suffix after it, which follows the name as it is said.
        if ((nameEnd != std::string_view::npos && first < nameEnd) || InListedName(typed, w, p)) {
            e.reason = Reason::Name;
            continue;
        }
        if (facts.root == NoRoot) {
            if (IsCodeLike(typed)) {
                e.reason = Reason::Foreign;
                e.codeLike = true;
                continue;
            }
            if (english < 0) english = foreign && foreign->Knows(w) ? 1 : 0;
            if (english == 1) {
                e.reason = Reason::Foreign;
                continue;
            }
        }
        if (p < stem) e.reason = Reason::Listed;
        else if (sign != LoanSign::None && facts.root == NoRoot) e = {Reason::Loan, sign};
    }
}

}  // namespace

// A text of several words is explained word by word: a breach is explained
// by the word that holds both its vowels, and one between two words by none.
void Explain(std::string_view typed, const CheckResult& result, const ExceptionList& list, Explained& out,
             ForeignWords* foreign) {
    typed = typed.substr(0, MaxInputLength);
    if (std::none_of(typed.begin(), typed.end(), EndsWord)) {
        ExplainWord(typed, result, list, out, foreign);
        return;
    }
    for (std::size_t i = 0; i < result.breachCount; ++i) out.of[i] = {};
    std::size_t vowelsBefore = 0;  // the vowels of the text before the word
    for (std::size_t start = 0; start < typed.size();) {
        std::size_t end = start;
        while (end < typed.size() && !EndsWord(typed[end])) ++end;
        const std::string_view word = typed.substr(start, end - start);
        const auto vowels = static_cast<std::size_t>(std::count_if(word.begin(), word.end(), IsVowel));
        // The breaches whose two vowels are both of this word, numbered within it.
        CheckResult own;
        own.harmony = result.harmony;
        std::array<std::uint8_t, MaxInputLength - 1> index{};
        for (std::size_t i = 0; i < result.breachCount; ++i) {
            const Breach& b = result.breaches[i];
            if (b.j > vowelsBefore && b.j + 1u <= vowelsBefore + vowels) {
                index[own.breachCount] = static_cast<std::uint8_t>(i);
                own.breaches[own.breachCount++] = {b.rule, static_cast<std::uint8_t>(b.j - vowelsBefore)};
            }
        }
        if (own.breachCount > 0) {
            Explained explained;
            ExplainWord(word, own, list, explained, foreign);
            for (std::size_t k = 0; k < own.breachCount; ++k) out.of[index[k]] = explained.of[k];
        }
        vowelsBefore += vowels;
        start = end;
        while (start < typed.size() && EndsWord(typed[start])) ++start;  // no vowel ends a word
    }
}

void Explainer::Add(std::string_view word) {
    list_.Add(word);
    remembered_[0].clear();
    remembered_[1].clear();
}

void Explainer::Explain(std::string_view typed, const CheckResult& result, Explained& out) {
    if (result.breachCount == 0) return;  // nothing to explain
    auto& remembered = remembered_[result.harmony == Harmony::Minor ? 0 : 1];
    key_.assign(typed.substr(0, MaxInputLength));
    if (const auto found = remembered.find(key_); found != remembered.end()) {
        std::copy(found->second.begin(), found->second.end(), out.of.begin());
        return;
    }
    uyum::Explain(typed, result, list_, out, foreign_);
    if (remembered.size() >= MostRemembered) remembered.clear();
    remembered.emplace(key_, std::vector<Explanation>(out.of.begin(), out.of.begin() + result.breachCount));
}

std::string RootsOf(const CheckResult& result, const Explained& explained) {
    std::string roots;
    const auto named = [](std::uint16_t index) {
        const lexicon::Root r{index};
        return std::string(r.Written()) + "/" + std::string(r.Origin());
    };
    for (std::size_t i = 0; i < result.breachCount && roots.empty(); ++i) {
        const Explanation& e = explained.of[i];
        if (e.reason == Reason::Compound) {
            if (e.second == NoRoot) {
                const lexicon::GivenRecord& r = lexicon::Root{e.root}.Parts();
                roots = lexicon::Text(r.parts, r.partsLength);
            } else {
                roots = named(e.root) + "+" + named(e.second);
            }
        }
    }
    for (std::size_t i = 0; i < result.breachCount && roots.empty(); ++i)
        if (explained.of[i].reason == Reason::Root) roots = named(explained.of[i].root);
    return roots;
}

namespace report {

namespace {
// ROOT (ORIGIN), or ROOT (kökeni bilinmiyor).
void AppendRoot(std::uint16_t index, std::string& line) {
    const lexicon::Root r{index};
    line += r.Written();
    line += " (";
    line += r.Origin().empty() ? UnknownOrigin : r.Origin();
    line += ")";
}

// The names of the parts of a given compound, from ROOT/ORIGIN+ROOT/ORIGIN.
void AppendGivenParts(const lexicon::GivenRecord& given, std::uint8_t joint, std::string& line) {
    std::string_view parts = lexicon::Text(given.parts, given.partsLength);
    for (std::uint8_t i = 0; !parts.empty(); ++i) {
        const std::size_t plus = parts.find('+');
        const std::string_view part = parts.substr(0, plus);
        if (i == joint || i == joint + 1) {
            if (i == joint + 1) line += " + ";
            line += part.substr(0, part.find('/'));
        }
        parts.remove_prefix(plus == std::string_view::npos ? parts.size() : plus + 1);
    }
}
}  // namespace

void ExplanationLine(Explanation e, std::string& line) {
    line.clear();
    switch (e.reason) {
        case Reason::Yor: line = YorLine; return;
        case Reason::Suffix:
            line = SuffixLineStart;
            line += SuffixNames[static_cast<std::size_t>(e.suffix)];
            line += SuffixLineEnd;
            return;
        case Reason::Compound:
            line = CompoundLineStart;
            if (e.second == NoRoot) {
                AppendGivenParts(lexicon::Root{e.root}.Parts(), e.part, line);
            } else {
                line += lexicon::Root{e.root}.Written();
                line += " + ";
                line += lexicon::Root{e.second}.Written();
            }
            line += CompoundLineEnd;
            return;
        case Reason::Root:
            line = RootLineStart;
            AppendRoot(e.root, line);
            line += e.inverse ? InverseRootLineEnd : RootLineEnd;
            return;
        case Reason::Name: line = NameLine; return;
        case Reason::Foreign: line = e.codeLike ? CodeLikeLine : EnglishLine; return;
        case Reason::Listed: line = ListedLine; return;
        case Reason::Loan: break;
        case Reason::None: return;
    }
    switch (e.sign) {
        case LoanSign::LateRoundedWide: line = LateRoundedWideLine; return;
        case LoanSign::VowelPair: line = VowelPairLine; return;
        case LoanSign::ConsonantStart: line = ConsonantStartLine; return;
        case LoanSign::LetterJ: line = LetterJLine; return;
        case LoanSign::Circumflex: line = CircumflexLine; return;
        case LoanSign::None: return;
    }
}

}  // namespace report

void WriteExplainedReport(const CheckResult& result, const Explained& explained, ReportLines& lines) {
    if (!result.Broken()) {
        WriteReport(result, lines);
        return;
    }
    std::array<char, report::MaxRuleLineLength> buffer;
    std::string line;
    for (std::size_t i = 0; i < result.breachCount; ++i) {
        lines.Append(FormatRuleLine(result.breaches[i].rule, result.breaches[i].j, buffer));
        if (explained.of[i].reason == Reason::None) continue;
        report::ExplanationLine(explained.of[i], line);
        lines.Append(line);
    }
    lines.Append(report::Separator);
    const bool minor = result.harmony == Harmony::Minor;
    if (explained.All(result)) lines.Append(minor ? report::ExceptionVerdict : report::MajorExceptionVerdict);
    else lines.Append(minor ? report::ViolationVerdict : report::MajorViolationVerdict);
}

Verdict VerdictOf(const CheckResult& result, const Explained* explained) {
    if (result.Broken() && explained && explained->All(result)) return Verdict::Exception;
    return result.verdict;
}

Verdict Overall(const RuleResults& r) {
    const Verdict first = r.minor ? VerdictOf(*r.minor, r.minorExplained) : VerdictOf(*r.major, r.majorExplained);
    const Verdict second = r.minor && r.major ? VerdictOf(*r.major, r.majorExplained) : first;
    if (first == Verdict::Breaks || second == Verdict::Breaks) return Verdict::Breaks;
    if (first == Verdict::Exception || second == Verdict::Exception) return Verdict::Exception;
    return first;
}

std::string_view VerdictName(Verdict outcome) { return VerdictNames[static_cast<std::size_t>(outcome)]; }

namespace {
void WriteOne(const CheckResult& result, const Explained* explained, ReportLines& lines) {
    if (explained) WriteExplainedReport(result, *explained, lines);
    else WriteReport(result, lines);
}
}  // namespace

void WriteReports(const RuleResults& r, ReportLines& lines) {
    if (r.minor) WriteOne(*r.minor, r.minorExplained, lines);
    else WriteOne(*r.major, r.majorExplained, lines);
    if (r.minor && r.major && r.major->vowelCount >= 2) {
        lines.Append(report::Separator);
        WriteOne(*r.major, r.majorExplained, lines);
    }
}

}  // namespace uyum
