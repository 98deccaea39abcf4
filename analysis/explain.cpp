#include "explain.h"

#include <algorithm>
#include <optional>

#include "letters.h"
#include "forms.h"
#include "grammar.h"
#include "lexicon.h"
#include "morphology.h"
#include "suffixing.h"
#include "suggest.h"
#include "vowels.h"

namespace uyum {
namespace {

constexpr char L(std::string_view oneLetter) { return oneLetter[0]; }
const char DotlessI = L("ı"_w1254), OUmlaut = L("ö"_w1254), UUmlaut = L("ü"_w1254);

bool IsVowel(char c) { return IsBackVowel(c) || IsFrontVowel(c); }
bool IsVowelLower(char c) { return vowels::Lower.find(c) != std::string_view::npos; }
bool IsCircumflexed(char lowered) { return vowels::Circumflexed.find(lowered) != std::string_view::npos; }
bool IsLetter(char lowered) {
    const auto c = static_cast<unsigned char>(lowered);
    return (c >= 'a' && c <= 'z') || std::string_view("çğıöşüâîû"_w1254).find(lowered) != std::string_view::npos;
}

bool At(std::string_view word, std::size_t at, std::string_view piece) {
    return at <= word.size() && word.substr(at, piece.size()) == piece;
}

bool EndsIn(std::string_view stem, std::string_view piece) { return stem.ends_with(piece); }

// A word of time or place that -ki follows (dünkü, yarınki, öteki): the
// lexicon build marks them.
bool IsTimeOrPlaceWord(std::string_view stem) {
    for (lexicon::RootIndex root : lexicon::Find(stem))
        if (lexicon::Root{root}.Has(lexicon::TimeWord)) return true;
    return false;
}

// Whether what stands before an invariable suffix reads as a word: a root
// and its suffixes; the y that joins a suffix to a vowel is left out.
bool AcceptsSuffix(std::string_view stem) {
    if (IsKnownForm(stem)) return true;
    // A name and its suffixes after the apostrophe (Ankara'da-ki): the suffixes must read as such.
    const std::size_t apostrophe = stem.find_last_of("'\x92");
    if (apostrophe != std::string_view::npos && apostrophe > 0)
        return lexicon::ReadsAsSuffixes(stem.substr(apostrophe + 1), lexicon::AfterNoun);
    return stem.size() >= 2 && stem.back() == 'y' && IsVowelLower(stem[stem.size() - 2]) &&
           IsKnownForm(stem.substr(0, stem.size() - 1));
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
        if ((locative || genitive || EndsIn(stem, "benim") || EndsIn(stem, "bizim") || IsTimeOrPlaceWord(stem)) &&
            AcceptsSuffix(stem))
            return SuffixKind::Ki;
    }
    // -ken, -yken (çalışırken, hastayken), with suffixes after it or none.
    if (v == 'e' && before == 'k' && At(rest, 0, "n") && p >= 2 &&
        lexicon::ReadsAsSuffixes(rest.substr(1), lexicon::AfterNoun, 'e') && AcceptsSuffix(stem))
        return SuffixKind::Ken;
    // The auxiliary verbs, after the A or I that joins them: -(y)Abil,
    // -(y)Iver, -(y)Agel, -(y)Adur, -(y)Akal, -(y)Ayaz, -(y)Akoy.
    if (p >= 3) {
        const char joiner = w[p - 2];
        const bool stemmed = AcceptsSuffix(w.substr(0, p - 2));
        const auto verb = [&](char consonant, char vowel, char last) {
            return stemmed && before == consonant && v == vowel && At(w, p + 1, std::string_view(&last, 1));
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
    if (v == 'e' && before == 'l' && rest == "yin" && AcceptsSuffix(stem)) return SuffixKind::Leyin;
    // -mtırak (ekşimtırak), or its softened -mtırağ-.
    if (v == DotlessI && p >= 2 && w.substr(p - 2, 2) == "mt" && (At(w, p + 1, "rak") || At(w, p + 1, "rağ"_w1254)) &&
        AcceptsSuffix(w.substr(0, p - 2)))
        return SuffixKind::Mtirak;
    // -gil (baklagiller).
    if (v == 'i' && before == 'g' && At(rest, 0, "l") && lexicon::ReadsAsSuffixes(rest.substr(1), lexicon::AfterNoun, 'i') &&
        AcceptsSuffix(stem))
        return SuffixKind::Gil;
    // -daş, -taş (meslektaş, dindaş), before suffixes or at the end.
    if (v == 'a' && (before == 'd' || before == 't') && p >= 2 && At(rest, 0, "ş"_w1254) &&
        lexicon::ReadsAsSuffixes(rest.substr(1), lexicon::AfterNoun, 'a') && AcceptsSuffix(stem))
        return SuffixKind::Das;
    return SuffixKind::None;
}

std::size_t VowelsIn(std::string_view w) {
    return static_cast<std::size_t>(std::count_if(w.begin(), w.end(), [](char c) { return IsVowel(c); }));
}

// A word that begins with a root whose suffixes take front vowels, given
// back ones (saat-lar): the root, the pair of the word's vowels where they
// meet, and the word with its suffixes as the root takes them.
struct FrontFault {
    lexicon::RootIndex root = NoRoot;
    std::size_t rootEnd = 0;
    std::uint8_t j = 0;  // the pair j, j + 1
    std::string form;    // in the word's case: Saatlar, Saatler
    bool Found() const { return root != NoRoot; }
};

// Whether a word's first letters (up to three), in any case, begin some key
// of a root whose suffixes take front vowels: most words' do not, and the
// judge asks of every word. Hashed: a letter pair or triple that begins none
// may pass, never the other way round.
bool MayBeginWithFrontRoot(std::string_view typed) {
    constexpr std::size_t Bits = 1 << 16;
    using Table = std::vector<bool>;
    const auto lower = [](char c) { return TurkishLowerTable[static_cast<unsigned char>(c)]; };
    const auto code = [](unsigned a, unsigned b, unsigned c) { return ((a * 131u + b) * 131u + c) % Bits; };
    static const std::array<Table, 2> tables = [&] {
        std::array<Table, 2> made{Table(Bits), Table(Bits)};
        for (std::size_t k = 0; k < lexicon::KeyCount; ++k) {
            const std::string_view key = lexicon::Text(lexicon::Keys[k].text);
            const std::uint32_t links = lexicon::Keys[k].links;
            const bool front = std::any_of(lexicon::Links + (links >> 8), lexicon::Links + (links >> 8) + (links & 0xFF),
                                           [](lexicon::RootIndex r) {
                                               return lexicon::Root{r}.Has(lexicon::InverseHarmony) ||
                                                      lexicon::Root{r}.Has(lexicon::FrontCircumflex);
                                           });
            if (!front || key.size() < 2) continue;
            const auto a = static_cast<unsigned char>(key[0]), b = static_cast<unsigned char>(key[1]);
            if (key.size() == 2) made[0][code(a, b, 0)] = true;
            else made[1][code(a, b, static_cast<unsigned char>(key[2]))] = true;
        }
        return made;
    }();
    if (typed.size() < 3) return false;  // a root and a suffix's vowel
    const unsigned a = lower(typed[0]), b = lower(typed[1]), c = lower(typed[2]);
    return tables[0][code(a, b, 0)] || tables[1][code(a, b, c)];
}

bool BeginsWithFrontRoot(std::string_view lowered) {
    std::array<lexicon::Prefix, MaxInputLength> starts;
    const std::size_t count = lexicon::Prefixes(lowered, starts);
    for (std::size_t k = 0; k < count; ++k)
        for (lexicon::RootIndex r : starts[k].roots)
            if (lexicon::Root{r}.Has(lexicon::InverseHarmony) || lexicon::Root{r}.Has(lexicon::FrontCircumflex))
                return true;
    return false;
}

std::size_t VowelsOf(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsVowel));
}

// A word whose suffixes after the longest such root it begins with are back
// in part, the first of them back (fullari; not saatlerı): each suffix
// vowel made to follow the root as its suffixes do, the o of -yor aside,
// where the grammar reads that on the root and nothing reads the word.
FrontFault MixedFrontFault(std::string_view typed, const std::string& lowered) {
    FrontFault fault;
    std::array<lexicon::Prefix, MaxInputLength> starts;
    const std::size_t count = lexicon::Prefixes(lowered, starts);
    for (std::size_t k = count; k > 0 && fault.root == NoRoot; --k)
        for (lexicon::RootIndex r : starts[k - 1].roots)
            if (lexicon::Root{r}.Has(lexicon::InverseHarmony) && IsWordRoot(lexicon::Root{r}) &&
                starts[k - 1].length < lowered.size()) {
                fault.root = r;
                fault.rootEnd = starts[k - 1].length;
                break;
            }
    if (fault.root == NoRoot) return {};
    const std::size_t end = fault.rootEnd;
    // A root of the same letters and another origin takes back suffixes (the
    // Turkish bol, sol): the word may be its, which the corrector weighs.
    for (lexicon::RootIndex r : lexicon::Find(std::string_view(lowered).substr(0, end)))
        if (!lexicon::Root{r}.Has(lexicon::InverseHarmony) && IsWordRoot(lexicon::Root{r}) &&
            lexicon::Root{r}.Origin() != lexicon::Root{fault.root}.Origin())
            return {};
    const std::size_t first = lowered.find_first_of(vowels::Lower, end);
    if (VowelsOf(typed.substr(0, end)) == 0 || first == std::string::npos || !IsBackVowel(lowered[first])) return {};
    std::string form(typed);
    char previous = HarmonyVowel(lexicon::Root{fault.root}, std::string_view(lowered).substr(0, end));
    for (std::size_t i = end; i < form.size(); ++i) {
        const char c = lowered[i];
        if (!IsVowelLower(c)) continue;
        if (IsYor(lowered, i)) {
            previous = c;
            continue;
        }
        if (c == 'o' || c == OUmlaut || IsCircumflexed(c)) return {};  // no other suffix has them
        const char made = grammar::Harmonised(IsNarrow(c) ? 'I' : 'A', previous, i == first);
        if (made != c) form[i] = form[i] == c ? made : grammar::Capital(made);
        previous = made;
    }
    const std::string made = TurkishLower(form);
    std::array<morphology::Analysis, 16> readings;
    const std::size_t n = morphology::Analyse(made, readings);
    const bool read = std::any_of(readings.begin(), readings.begin() + n, [&](const morphology::Analysis& a) {
        return a.rootEnd == end && lexicon::Root{a.root}.Has(lexicon::InverseHarmony);
    });
    if (!read || made == lowered || morphology::ReadAgainstFront(lowered, fault.root, end)) return {};
    fault.j = static_cast<std::uint8_t>(VowelsOf(typed.substr(0, end)));
    fault.form = std::move(form);
    return fault;
}

FrontFault FindFrontFault(std::string_view typed) {
    FrontFault fault;
    // Not after an apostrophe: a name's suffixes are the names' to judge (Kemal'den).
    if (typed.size() >= MaxInputLength || typed.find_first_of("'\x92") != std::string_view::npos) return fault;
    const std::string lowered = TurkishLower(typed);
    if (!BeginsWithFrontRoot(lowered)) return fault;
    morphology::Analysis reading;
    if (!morphology::BackSuffixedFront(lowered, reading)) return MixedFrontFault(typed, lowered);
    const std::size_t end = reading.rootEnd;
    const std::size_t before = VowelsOf(typed.substr(0, end));
    if (before == 0 || VowelsOf(typed.substr(end)) == 0) return fault;
    std::array<std::uint16_t, morphology::MaxMorphemes> arcs;
    std::size_t arcCount = 0;
    for (const morphology::Morpheme& m : reading.Morphemes()) arcs[arcCount++] = m.arc;
    const suffixing::Result built = suffixing::BuildArcs(reading.root, std::span(arcs.data(), arcCount));
    if (built.status != suffixing::Status::Built || built.form.size() < built.stem.size()) return fault;
    // The root as typed, and the suffixes as built, in the case of those typed.
    std::string suffixes = built.form.substr(built.stem.size());
    const std::string_view typedSuffixes = typed.substr(end);
    const bool capitals = std::none_of(typedSuffixes.begin(), typedSuffixes.end(), [](char c) {
        return static_cast<char>(TurkishLowerTable[static_cast<unsigned char>(c)]) == c && grammar::Capital(c) != c;
    });
    for (std::size_t i = 0; i < suffixes.size(); ++i) {
        const bool capital = i < typedSuffixes.size() && suffixes.size() == typedSuffixes.size()
                                 ? TurkishLowerTable[static_cast<unsigned char>(typedSuffixes[i])] !=
                                       static_cast<unsigned char>(typedSuffixes[i])
                                 : capitals;
        if (capital) suffixes[i] = grammar::Capital(suffixes[i]);
    }
    std::string form(typed.substr(0, end));
    form += suffixes;
    if (TurkishLower(form) == lowered) return fault;
    fault.root = reading.root;
    fault.rootEnd = end;
    fault.j = static_cast<std::uint8_t>(before);
    fault.form = std::move(form);
    return fault;
}

// Not Turkish, nor partly: such an entry is never split into a compound.
bool IsForeign(lexicon::Root r) { return r.Has(lexicon::ForeignOrigin); }

// A lexicon entry that may be a part of a compound.
bool IsPart(lexicon::Root r, std::string_view form) {
    using lexicon::PartOfSpeech;
    const PartOfSpeech pos = r.Pos();
    if (pos != PartOfSpeech::Noun && pos != PartOfSpeech::Adjective && pos != PartOfSpeech::Adverb &&
        pos != PartOfSpeech::Verb)
        return false;
    if (r.Has(lexicon::ListedOnly)) return false;
    if (form.size() >= 3) return true;
    return VowelsIn(form) == 1 && (pos == PartOfSpeech::Noun || pos == PartOfSpeech::Adjective) &&
           r.Has(lexicon::TurkishOrigin);
}

// The first part of a compound is bare: an entry as it stands, no verb stem,
// or a prefix (mega + piksel), which stands nowhere else.
bool IsFirstPart(lexicon::Root r, std::string_view form) {
    const lexicon::PartOfSpeech pos = r.Pos();
    return pos == lexicon::PartOfSpeech::Prefix || (pos != lexicon::PartOfSpeech::Verb && IsPart(r, form));
}

// A verb that a noun or adjective before it makes a compound verb of.
bool IsLightVerb(lexicon::Root r) {
    return r.Pos() == lexicon::PartOfSpeech::Verb && LightVerbAt(r.Written()) == r.Written().size();
}

// Whether the reading of text on root, whose surface is its first length
// letters, may begin its suffixes with a possessive (reng-i, liste-niz-de).
bool PossessiveAfter(lexicon::Root root, std::string_view text, std::size_t length) {
    if (length >= text.size()) return false;
    std::array<morphology::Analysis, 8> found;
    const std::size_t n = morphology::Analyse(text, found);
    for (std::size_t k = 0; k < n; ++k) {
        if (found[k].root != root.index || found[k].rootEnd != length) continue;
        for (const morphology::Morpheme& m : found[k].Morphemes()) {
            if (m.begin == m.end) continue;
            const std::string_view tag = grammar::Arc{m.arc}.Tag();
            if (tag.find("P1") != std::string_view::npos || tag.find("P2") != std::string_view::npos ||
                tag.find("P3") != std::string_view::npos)
                return true;
            break;
        }
    }
    return false;
}

// What the lexicon says of a word, found the first time a breach asks.
struct WordFacts {
    explicit WordFacts(std::string_view word) : w(word) {}

    std::string_view w;  // lower-cased
    bool searched = false, rootFound = false;
    lexicon::RootIndex root = NoRoot;  // the longest entry the word begins with, suffixes after it
    std::size_t rootLength = 0;
    struct Joint {
        std::size_t at;           // where the second part begins
        std::size_t end;          // where it ends
        lexicon::RootIndex first, second;  // lexicon roots; second NoRoot for a given split
        std::uint8_t part;
        bool light = false;  // the second part is a light verb
    };
    std::array<Joint, 8> joints;
    std::size_t jointCount = 0;
    struct Entry {
        std::size_t length;
        lexicon::RootIndex root;
    };
    std::array<Entry, 16> smallest;  // entries within the root, shortest first
    std::size_t smallCount = 0;

    // The smallest entry within the root that holds place p.
    lexicon::RootIndex Holding(std::size_t p) const {
        for (std::size_t k = 0; k < smallCount; ++k)
            if (smallest[k].length > p) return smallest[k].root;
        return root;
    }

    // A root whose suffixes take front vowels that the word gives back ones
    // (alkol of alkollar): it reads the word before a shorter root, or a
    // compound (al + kolla).
    lexicon::RootIndex frontRoot = NoRoot;
    std::size_t frontLength = 0;

    // The root alone, found once.
    bool FindRoot() {
        if (!rootFound) {
            rootFound = true;
            const RootReading reading = ReadRoot(w);
            root = reading.root;
            rootLength = reading.length;
            if (frontRoot != NoRoot && (root == NoRoot || frontLength > rootLength)) {
                root = frontRoot;
                rootLength = frontLength;
            }
        }
        return root != NoRoot;
    }

    // english: whether the English dictionary knows the word, asked only
    // when no root covers it.
    template <typename English>
    void Search(English&& english) {
        if (searched) return;
        searched = true;
        FindRoot();
        std::array<lexicon::Prefix, MaxInputLength> starts;
        const std::size_t startCount = lexicon::Prefixes(w, starts);
        // The smallest entry in the root that holds each place: the entry a
        // derived one is built on (hesap in hesapla-r), whose origin is known.
        for (std::size_t k = 0; k < startCount && root != NoRoot; ++k) {
            const std::size_t length = starts[k].length;
            if (length > rootLength) break;
            for (lexicon::RootIndex r : starts[k].roots) {
                if (!IsWordRoot(lexicon::Root{r})) continue;
                if (smallCount < smallest.size()) smallest[smallCount++] = {length, r};
                break;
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
        if (root != NoRoot && IsForeign(lexicon::Root{root})) return;
        if (root == NoRoot && english()) return;
        // Nor is a foreign entry split where the word reads as it and its
        // suffixes, though a longer entry covers more (paket + ler, beside
        // paketle + r).
        std::size_t foreignEnd = 0;
        for (std::size_t k = 0; k < startCount; ++k) {
            const std::size_t length = starts[k].length;
            for (lexicon::RootIndex r : starts[k].roots)
                if (IsForeign(lexicon::Root{r}) &&
                    SuffixesOfRoot(lexicon::Root{r}, w.substr(0, length), w.substr(length)))
                    foreignEnd = length;
        }
        // A compound verb written as one word, the bare stem too (gözat,
        // boşver, farkettim): before the other joints, which fill the room.
        for (std::size_t a = 2; a + 2 <= w.size(); ++a) {
            if (a < foreignEnd || (root != NoRoot && rootLength > a)) continue;
            const std::string_view tail = w.substr(a);
            const std::size_t length = LightVerbAt(tail);
            if (length == 0) continue;
            const std::string_view verb = tail.substr(0, length);
            for (lexicon::RootIndex r : lexicon::Find(verb)) {
                if (!IsLightVerb(lexicon::Root{r}) || !SuffixesOfRoot(lexicon::Root{r}, verb, tail.substr(length)))
                    continue;
                // What stands before it is a noun or adjective that people
                // write, as it stands; before a bare stem of two letters, of
                // three letters or more (göz + at, ön + izle, but not öz + at
                // for özet).
                if (length == tail.size() && a < 3 && length < 4) continue;
                Joint joint{a, a + length, NoRoot, r, 0, true};
                for (lexicon::RootIndex f : lexicon::Find(w.substr(0, a))) {
                    const lexicon::Root first{f};
                    if (first.Pos() != lexicon::PartOfSpeech::Prefix && first.Has(lexicon::Common) &&
                        IsFirstPart(first, w.substr(0, a)) && (joint.first == NoRoot || first.Has(lexicon::TurkishOrigin)))
                        joint.first = f;
                }
                if (joint.first != NoRoot) add(joint);
                break;
            }
        }
        std::array<lexicon::Prefix, MaxInputLength> seconds;
        for (std::size_t k = 0; k < startCount; ++k) {
            const std::size_t a = starts[k].length;
            if (a + 1 >= w.size()) break;
            if (a < foreignEnd) continue;
            lexicon::RootIndex first = NoRoot;
            for (lexicon::RootIndex r : starts[k].roots)
                if (IsFirstPart(lexicon::Root{r}, w.substr(0, a))) first = r;
            if (first == NoRoot) continue;
            const std::size_t secondCount = lexicon::Prefixes(w.substr(a), seconds);
            for (std::size_t s = secondCount; s > 0; --s) {
                const std::size_t b = a + seconds[s - 1].length;
                const std::string_view second = w.substr(a, b - a), rest = w.substr(b);
                if (lexicon::IsSuffix(second)) continue;
                // Where the root covers the joint, the parts lie within it:
                // bilgi + say(-ar) in bilgisayar, but anne is not an + nem in annem.
                if (root != NoRoot && rootLength > a && b > rootLength) continue;
                lexicon::RootIndex part = NoRoot;
                for (lexicon::RootIndex r : seconds[s - 1].roots) {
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

bool InInvariableSuffix(std::string_view lowered, std::size_t p) {
    return p < lowered.size() && InvariableSuffix(lowered, p) != SuffixKind::None;
}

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
        case Reason::Apart: return "ayri";
        case Reason::None: break;
    }
    return "";
}

bool Explained::All(const CheckResult& result) const {
    for (std::size_t i = 0; i < result.breachCount; ++i)
        if (!Excuses(of[i].reason)) return false;
    return true;
}

bool Explained::OnlyUnknown(const CheckResult& result) const {
    for (std::size_t i = 0; i < result.breachCount; ++i)
        if (!Excuses(of[i].reason) && !of[i].unknown) return false;
    return true;
}

namespace {



char LowerOf(char c) { return static_cast<char>(TurkishLowerTable[static_cast<unsigned char>(c)]); }
bool IsUpper(char c) { return LowerOf(c) != c; }

// A capital first, and small letters after it: Vattu, not VATTU nor vattu.
bool IsCapitalised(std::string_view typed) {
    const auto small = [](char c) { return IsLetter(c) && !IsUpper(c); };
    return !typed.empty() && IsUpper(typed[0]) && std::any_of(typed.begin() + 1, typed.end(), small) &&
           std::none_of(typed.begin() + 1, typed.end(), IsUpper);
}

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
        for (lexicon::RootIndex r : lexicon::Find(w.substr(0, length))) {
            const lexicon::PartOfSpeech pos = lexicon::Root{r}.Pos();
            if (lexicon::Root{r}.Has(lexicon::ListedOnly)) continue;
            if ((pos == lexicon::PartOfSpeech::Name || pos == lexicon::PartOfSpeech::Abbreviation) &&
                lexicon::ReadsAsSuffixes(w.substr(length), lexicon::AfterNoun, LastVowel(w.substr(0, length))))
                return true;
        }
    return false;
}

// Whether a word in capitals, all ASCII, is an acronym: each I in it read
// as i (EXIF, EFI, EDID), as acronyms are spelt, and not as Turkish ı.
bool IsAcronym(std::string_view typed) {
    if (typed.size() < 2 || typed.find('I') == std::string_view::npos) return false;
    return std::all_of(typed.begin(), typed.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A form in small letters as typed is written: in capitals, or with its first capital.
std::string InCaseOf(std::string_view typed, std::string_view lowered) {
    std::string written(lowered);
    const bool capitals = typed.size() >= 2 && std::none_of(typed.begin(), typed.end(), [](char c) {
                              return IsLetter(c) && !IsUpper(c);
                          });
    for (std::size_t i = 0; i < written.size(); ++i)
        if (capitals || (i == 0 && !typed.empty() && IsUpper(typed[0]))) written[i] = grammar::Capital(written[i]);
    return written;
}

// One word and what is known of it: its vowels, its signs and its readings,
// each found once, then tried for each breach in the order of the reasons.
class Word {
public:
    Word(std::string_view typed, const ExceptionList& list, Dictionary* english)
        : typed_(typed), w_(TurkishLower(typed)), english_(english), facts_(std::string_view(w_)) {
        for (std::size_t i = 0; i < w_.size(); ++i)
            if (IsVowel(typed[i])) place_[vowels_++] = static_cast<std::uint8_t>(i);
        FindSign();
        stem_ = list.Stem(w_);
        userStem_ = stem_ > 0 ? list.Stem(w_, true) : 0;
        nameEnd_ = NameEnd(typed);
        // What follows an apostrophe is the suffixes of a name; the root is before
        // it, unless capitals make it an abbreviation (NATO'ya), which has none.
        const std::string_view beforeName = typed.substr(0, nameEnd_);
        const bool abbreviation = nameEnd_ != std::string_view::npos && beforeName.size() >= 2 &&
                                  std::all_of(beforeName.begin(), beforeName.end(), IsUpper);
        facts_ = WordFacts(std::string_view(w_).substr(0, abbreviation ? 0 : nameEnd_));
        listedName_ = nameEnd_ == std::string_view::npos && InListedName(typed, w_, 0);
    }

    // The first reason that holds for the breach, in the order of the reasons.
    Explanation Explain(const Breach& b) {
        const std::size_t first = place_[b.j - 1], p = place_[b.j];  // the vowels j and j + 1
        Explanation e;
        if (SuffixReason(b, e)) return e;
        // A capitalised word that reads as a listed name is one (Kemal, Kopenhag), compounds aside.
        if (listedName_) return {Reason::Name};
        // A known name's suffix that does not follow it is a fault, whatever else the name is (NATO'ye).
        if (nameEnd_ != std::string_view::npos && first < nameEnd_ && p > nameEnd_ && !SaidLikeItsName()) return e;
        Facts();
        if (!(Compound(first, p, e) || Root(first, p, e) || Name(first, p, e) || Foreign(e) || Listed(p, e) || Loan(e)))
            e = {};  // none holds: the breach is not explained
        return e;
    }

    // -yor or an invariable suffix, which come before every other reason.
    bool SuffixReason(const Breach& b, Explanation& e) const {
        const std::size_t p = place_[b.j];
        return Yor(p, e) || Suffix(p, e);
    }

    // Whether the word reads as Turkish, as a name or as code, the English
    // dictionary aside.
    bool HasLexicalReading() {
        return nameEnd_ != std::string_view::npos || listedName_ || IsCodeLike(typed_) || IsAcronym(typed_) ||
               facts_.FindRoot() || Identifier();
    }

    // A word in capitals that runs two known words together, Turkish or
    // English, is an identifier (MIMETÜRÜ, ATSECURE), asked once.
    bool Identifier() {
        if (identifier_ < 0) identifier_ = RunsWordsTogether() ? 1 : 0;
        return identifier_ == 1;
    }

    // Whether the word reads as Turkish, or as a name, or as foreign: then a
    // breach is no fault, and no correction is sought.
    bool HasReading() { return HasLexicalReading() || English(); }
    // A suffix after a name's apostrophe that does not follow the name as it is said.
    bool WrongNameSuffix() { return nameEnd_ != std::string_view::npos && !SaidLikeItsName(); }
    // Whether the word begins with one the user listed: then it is no fault.
    bool IsListed() const { return userStem_ > 0; }
    // Whether it is capitalised and begins with a name of the lexicon that
    // holds place p, its suffixes after it.
    bool ListedNameHolds(std::size_t p) const { return listedName_ && InListedName(typed_, w_, p); }
    // The root of a fault of front suffixes (FindFrontFault), which reads the word.
    void ReadOnFrontRoot(lexicon::RootIndex root, std::size_t length) {
        facts_.frontRoot = root;
        facts_.frontLength = length;
    }
    // Compounds, invariable suffixes or a listed word read it too, but less surely.
    bool HasWeakReading(const CheckResult& result, const Explained& out) const {
        if (facts_.jointCount > 0 || stem_ > 0) return true;
        for (std::size_t i = 0; i < result.breachCount; ++i)
            if (out.of[i].reason == Reason::Yor || out.of[i].reason == Reason::Suffix) return true;
        return false;
    }

    // Whether a compound reading stands against a correction whose root is
    // rootLength long. A sure part has four letters or more, or three and is
    // not foreign (alt + rutin), or is a Turkish first part (ön + ayar); with
    // sure parts the compound stands unless the correction's root is longer
    // than both (sıra + lame, sırala-ma). A
    // short part gives way to a longer root (dem + ak, demek), a short
    // foreign one to one as long (arala + run, ara-larında); ön + tanımlı
    // stands against on-tanımlı.
    // english: the compounds as the English dictionary allows them (label is
    // not la + bel); without it, as the lexicon alone finds them.
    // space: where the correction puts a space, or npos; a phrase's joint
    // gives way to it.
    bool CompoundStands(std::size_t rootLength, bool english, std::size_t space) {
        if (english) {
            Facts();
            return CompoundStands(facts_, rootLength, space);
        }
        WordFacts lexical(facts_.w);
        lexical.Search([] { return false; });
        return CompoundStands(lexical, rootLength, space);
    }

    std::size_t Place(std::size_t vowel) const { return place_[vowel - 1]; }  // 1-based

    // Whether the English dictionary knows the word as written, asked once.
    bool English() {
        if (isEnglish_ < 0) isEnglish_ = english_ && english_->Knows(typed_) ? 1 : 0;
        return isEnglish_ == 1;
    }

private:
    static bool CompoundStands(const WordFacts& facts, std::size_t rootLength, std::size_t space) {
        for (std::size_t k = 0; k < facts.jointCount; ++k) {
            const WordFacts::Joint& joint = facts.joints[k];
            if (joint.second == NoRoot) return true;  // one of uyum's own words
            // Where the correction puts a space at the joint, a second part with
            // a possessive after it makes two words of a phrase (mesaj + reng-i),
            // unless the lexicon holds the compound (masa|üst-ü); a short one
            // is mostly a pronoun (tor + o-n-a) or a suffix. Asked only then,
            // as the grammar reads the part again.
            if (joint.at == space && !joint.light && joint.end - joint.at >= 3 &&
                PossessiveAfter(lexicon::Root{joint.second}, facts.w.substr(joint.at), joint.end - joint.at))
                continue;
            // A light verb stands after a sure noun or adjective: göz + at, not gözet.
            if (joint.light && (joint.at >= 3 || lexicon::Root{joint.first}.Has(lexicon::TurkishOrigin))) return true;
            bool stands = true, sure = true, firstPart = true;
            for (const auto& [length, index] : {std::pair{joint.at, joint.first}, std::pair{joint.end - joint.at, joint.second}}) {
                const lexicon::Root root{index};
                const bool foreign = root.Has(lexicon::ForeignOrigin);
                // A short Turkish first part is as sure: ön + ayar, göz + at.
                const bool shortTurkish = firstPart && root.Has(lexicon::TurkishOrigin);
                firstPart = false;
                if (length >= 4 || (length == 3 && !foreign) || shortTurkish) continue;
                sure = false;
                if (rootLength > length || (foreign && rootLength >= length)) stands = false;
            }
            if (sure) stands = rootLength <= std::max(joint.at, joint.end - joint.at);
            if (stands) return true;
        }
        return false;
    }

    void Facts() {
        facts_.Search([this] { return English(); });
    }

    void FindSign() {
        const auto note = [&](LoanSign s) {
            if (sign_ == LoanSign::None) sign_ = s;
        };
        for (std::size_t v = 1; v < vowels_; ++v) {
            const char c = w_[place_[v]];
            if ((c == 'o' || c == OUmlaut) && !IsYor(w_, place_[v])) note(LoanSign::LateRoundedWide);
            if (place_[v] == place_[v - 1] + 1) note(LoanSign::VowelPair);
        }
        const auto isVowelLike = [&](std::size_t i) { return IsVowel(typed_[i]) || IsCircumflexed(w_[i]); };
        if (w_.size() >= 2 && IsLetter(w_[0]) && IsLetter(w_[1]) && !isVowelLike(0) && !isVowelLike(1))
            note(LoanSign::ConsonantStart);
        if (w_.find('j') != std::string::npos) note(LoanSign::LetterJ);
        if (std::any_of(w_.begin(), w_.end(), IsCircumflexed)) note(LoanSign::Circumflex);
    }

    bool Yor(std::size_t p, Explanation& e) const {
        if (!IsYor(w_, p)) return false;
        e.reason = Reason::Yor;
        return true;
    }
    bool Suffix(std::size_t p, Explanation& e) const {
        if ((e.suffix = InvariableSuffix(w_, p)) == SuffixKind::None) return false;
        e.reason = Reason::Suffix;
        return true;
    }
    // Of the joints between the two vowels, the one whose parts cover the
    // most of the word (ilk + okul, not il + kok + -ul); a light verb first
    // (fark + et-tim, not far + ket-tim).
    bool Compound(std::size_t first, std::size_t p, Explanation& e) const {
        const WordFacts::Joint* best = nullptr;
        for (std::size_t k = 0; k < facts_.jointCount; ++k) {
            const WordFacts::Joint& joint = facts_.joints[k];
            if (first < joint.at && joint.at <= p && p < joint.end &&
                (!best || (joint.light && !best->light) || (joint.light == best->light && joint.end > best->end)))
                best = &joint;
        }
        if (!best) return false;
        e.reason = Reason::Compound;
        e.root = best->first;
        e.second = best->second;
        e.part = best->part;
        return true;
    }
    // kok, in the one place it is made: inside the root (named by the
    // smallest entry that holds the pair), the first suffix after a root with
    // inverse harmony, a dropped vowel or a circumflex, or inside one part of
    // a compound that no root covers.
    bool Root(std::size_t first, std::size_t p, Explanation& e) const {
        if (facts_.root != NoRoot) {
            const lexicon::Root root{facts_.root};
            const std::size_t length = facts_.rootLength;
            const bool inside = p < length;
            const bool firstSuffix = first < length && length <= p && VowelsIn(w_.substr(length, p - length)) == 0;
            const std::string_view surface = std::string_view(w_).substr(0, length);
            // A root with inverse harmony: its first suffix takes front vowels.
            const bool afterInverse = firstSuffix && root.Has(lexicon::InverseHarmony);
            // The first suffix after a dropped vowel follows that vowel, as the
            // root does; after â, î, û it follows that vowel, which no check counts.
            const bool afterHidden = firstSuffix && (HarmonyVowel(root, surface) != LastVowel(surface) ||
                                                     IsCircumflexed(LastVowel(surface)));
            if (inside || afterInverse || afterHidden) {
                e.reason = Reason::Root;
                // A derived entry with no origin is named by the entry it is built on.
                e.root = inside && root.Origin().empty() ? facts_.Holding(p) : facts_.root;
                e.inverse = afterInverse;
                return true;
            }
        }
        // Inside one part of a compound that no root covers, when that part breaks the rule itself: alt + rutin.
        for (std::size_t k = 0; k < facts_.jointCount; ++k) {
            const WordFacts::Joint& joint = facts_.joints[k];
            if (joint.second == NoRoot) continue;
            if (p < joint.at) e.root = joint.first;
            else if (first >= joint.at && p < joint.end) e.root = joint.second;
            else continue;
            e.reason = Reason::Root;
            return true;
        }
        return false;
    }
    // A name before an apostrophe, and the suffix after it, which follows the name as it is said.
    // Across the apostrophe only where the word reads so (ABD'ye, Paris'te), or where the
    // saying of what stands before it is not known: no name, root or stem the analyser reads
    // (Shakespeare'e), a common word that English has too (file'dan), capitals that are no
    // abbreviation of the lexicon and no word (RAM'e), one written otherwise than said
    // (Google); or where no suffix follows (Mi'kmaq). So Ankara'ye, DOSYA'nin and Sekme'ya
    // are faults.
    bool Name(std::size_t first, std::size_t p, Explanation& e) {
        if (nameEnd_ == std::string_view::npos || first >= nameEnd_) return false;
        if (p > nameEnd_ && !SaidLikeItsName()) return false;
        e.reason = Reason::Name;
        return true;
    }
    bool SaidLikeItsName() {
        if (saidLikeName_ < 0) saidLikeName_ = SaidUnknownOrAsRead() ? 1 : 0;
        return saidLikeName_ == 1;
    }
    bool SaidUnknownOrAsRead() {
        std::array<morphology::Analysis, 16> found;
        if (morphology::Analyse(w_, found) > 0) return true;
        const std::string_view head = std::string_view(w_).substr(0, nameEnd_), typedHead = typed_.substr(0, nameEnd_);
        if (!lexicon::ReadsAsSuffixes(std::string_view(w_).substr(nameEnd_ + 1), lexicon::AfterNoun)) return true;
        const bool english = english_ != nullptr && (english_->Knows(typedHead) || english_->Knows(head));
        const bool capitals = typedHead.size() >= 2 && std::none_of(typedHead.begin(), typedHead.end(), [](char c) {
                                  return IsLetter(c) && !IsUpper(c);
                              });
        const std::size_t heads = morphology::Analyse(head, found);
        const auto known = [&](const morphology::Analysis& a) {
            const lexicon::Root root{a.root};
            const std::string_view written = root.Written();
            const bool inCapitals = std::none_of(written.begin(), written.end(), [](char c) { return IsLetter(c) && !IsUpper(c); });
            if (root.Pos() == lexicon::PartOfSpeech::Abbreviation) return inCapitals;
            // A name only with its capital: tail'ın is no Tail's.
            if (root.Pos() == lexicon::PartOfSpeech::Name) return a.count == 0 && IsUpper(typedHead[0]);
            // A common word, unless English has it too (file'dan) or it is capitals said by their letters.
            return morphology::IsStem(a) && !english && (!capitals || grammar::ReadsAsWord(head));
        };
        return std::none_of(found.begin(), found.begin() + heads, known);
    }
    bool Foreign(Explanation& e) {
        if (facts_.root != NoRoot) return false;
        if (IsCodeLike(typed_) || Identifier()) {
            e.reason = Reason::Foreign;
            e.codeLike = true;
            return true;
        }
        if (English()) {
            e.reason = Reason::Foreign;
            return true;
        }
        if (!IsAcronym(typed_)) return false;
        e.reason = Reason::Foreign;
        e.codeLike = true;  // written as acronyms are, in capitals
        return true;
    }
    bool Listed(std::size_t p, Explanation& e) const {
        if (p >= stem_) return false;
        e.reason = Reason::Listed;
        return true;
    }
    bool Loan(Explanation& e) const {
        if (sign_ == LoanSign::None || facts_.root != NoRoot) return false;
        e = {Reason::Loan, sign_};
        return true;
    }

    std::string_view typed_;
    std::string w_;
    Dictionary* english_;
    std::array<std::uint8_t, MaxInputLength> place_{};
    std::size_t vowels_ = 0;
    LoanSign sign_ = LoanSign::None;
    std::size_t stem_ = 0, userStem_ = 0;
    std::size_t nameEnd_ = std::string_view::npos;
    bool listedName_ = false;
    int isEnglish_ = -1;  // not asked yet
    int saidLikeName_ = -1;
    int identifier_ = -1;
    WordFacts facts_;

    bool RunsWordsTogether() const {
        const std::size_t n = typed_.size();
        if (n < 6 || !std::all_of(typed_.begin(), typed_.end(), [](char c) { return IsUpper(c); })) return false;
        const auto english = [&](std::size_t from, std::size_t length) {
            return english_ && english_->Knows(typed_.substr(from, length));
        };
        const auto turkish = [&](std::size_t from, std::size_t length) {
            std::array<morphology::Analysis, 1> one;
            return morphology::Analyse(std::string_view(w_).substr(from, length), one) > 0;
        };
        // Two English words (AT SECURE), or two of three letters or more, each
        // Turkish or English (MIME TÜRÜ): a short part is mostly a suffix or a
        // letter (OKUL-DE, KI-TAPLER).
        for (std::size_t at = 2; at + 2 <= n; ++at) {
            if (english(0, at) && english(at, n - at)) return true;
            if (at >= 3 && n - at >= 3 && (english(0, at) || turkish(0, at)) && (english(at, n - at) || turkish(at, n - at)))
                return true;
            // A metavariable: a bare word before a word (NEZAMAN, HERSATIR),
            // or a word before an abbreviation of code (DOSYANUM, SATIRNO).
            const std::string_view lowered(w_);
            if (n - at >= 4 && grammar::IsBareWord(lowered.substr(0, at)) && turkish(at, n - at)) return true;
            if (at >= 4 && grammar::IsCodePart(lowered.substr(at)) && turkish(0, at)) return true;
        }
        return false;
    }
};

// Two words run together that TDK writes apart, split at at: a noun,
// adjective or number as it stands, then a form of a noun, adjective or
// number (yurt + dışı, veri + yolu, bir + araya); not a light verb after it,
// whose compound verbs are compounds (fark + ettim), nor a word with
// suffixes before it (kitabını + okudum). Their roots, or NoRoot for both.
struct ApartWords {
    lexicon::RootIndex first = NoRoot, second = NoRoot;
    // The first is a word that stands bare before others (bir araya, pek
    // çok): two words of a phrase, which no glossary joins.
    bool phrase = false;
    bool Found() const { return first != NoRoot && second != NoRoot; }
};

bool NounLike(lexicon::RootIndex root) {
    const grammar::Kind kind = grammar::KindOf(lexicon::Root{root});
    return kind == grammar::Kind::Noun || kind == grammar::Kind::Adjective || kind == grammar::Kind::Number;
}

ApartWords ApartAt(std::string_view lowered, std::size_t at) {
    ApartWords words;
    if (at < 2 || at >= lowered.size()) return words;
    for (lexicon::RootIndex r : lexicon::Find(lowered.substr(0, at)))
        if (NounLike(r)) {
            words.first = r;
            break;
        }
    if (words.first == NoRoot) return words;
    const std::string_view tail = lowered.substr(at);
    std::array<morphology::Analysis, 16> found;
    const std::size_t n = morphology::Analyse(tail, found);
    const std::size_t light = LightVerbAt(tail);
    std::size_t longest = 0;  // the root the word is read on: kalem, not kale-m
    for (std::size_t k = 0; k < n; ++k) {
        const lexicon::Root root{found[k].root};
        if (light > 0 && root.Pos() == lexicon::PartOfSpeech::Verb && root.Written().size() == light) return {};
        if (NounLike(found[k].root) && found[k].rootEnd > longest) {
            words.second = found[k].root;
            longest = found[k].rootEnd;
        }
    }
    if (words.second == NoRoot) return {};
    words.phrase = grammar::IsBareWord(lowered.substr(0, at));
    return words;
}

// Where a word that the lexicon holds joined splits into a compound that
// TDK writes apart (hava|yolu, hafta|sonlarında): data/grammar/apart.txt,
// the second word on the root it has there. npos when none.
std::size_t ListedApartAt(std::string_view lowered) {
    std::array<morphology::Analysis, 16> listed, found;
    for (std::string_view compound : grammar::ApartCompounds()) {
        const std::size_t space = compound.find(' ');
        const std::string_view first = compound.substr(0, space), second = compound.substr(space + 1);
        if (lowered.size() <= first.size() || !lowered.starts_with(first)) continue;
        // The same root first (yol of yolu), before the grammar is asked.
        if (lowered.substr(first.size(), 2) != second.substr(0, 2)) continue;
        const std::size_t m = morphology::Analyse(second, listed);
        const std::size_t n = morphology::Analyse(lowered.substr(first.size()), found);
        for (std::size_t i = 0; i < m; ++i)
            for (std::size_t k = 0; k < n; ++k)
                if (listed[i].root == found[k].root && NounLike(found[k].root)) return first.size();
    }
    return std::string_view::npos;
}

// Explains the breaches of one word: every sign, root and name it finds is
// this word's. A word that is no known form as written but a correction of
// which is has a fault where the correction mends it; a word with no
// reading at all cannot be judged.
void ExplainWord(std::string_view typed, const CheckResult& result, const ExceptionList& list, Explained& out,
                 Dictionary* english, WordContext context, const Sense& sense, bool joinedCompounds) {
    // A capital that begins a sentence, a line or a heading tells nothing:
    // where the word as typed is a name by its capital alone, it is read as
    // in small letters (Formulü: formülü, its corrections keeping the
    // capital), unless the lexicon or the document names it, or only a
    // letter's edit would make a word of it, as of many a name (Ahmet: Zahmet).
    if (context.beginsSentence && !sense.name && IsCapitalised(typed) && NameEnd(typed) == std::string_view::npos) {
        const std::string lowered = TurkishLower(typed);
        // A name of the lexicon as it stands (Kopenhag); one with suffixes
        // would take an apostrophe.
        const auto found = lexicon::Find(lowered);
        const bool listed = std::any_of(found.begin(), found.end(), [](lexicon::RootIndex r) {
            const lexicon::Root root{r};
            return !root.Has(lexicon::ListedOnly) && (root.Pos() == lexicon::PartOfSpeech::Name ||
                                                      root.Pos() == lexicon::PartOfSpeech::Abbreviation);
        });
        if (!listed) {
            WordContext plain = context;
            plain.beginsSentence = plain.inSentence = false;
            // As typed first: only a breach that it gives to a name hangs on the capital.
            ExplainWord(typed, result, list, out, english, plain, sense, joinedCompounds);
            if (std::none_of(out.of.begin(), out.of.begin() + result.breachCount,
                             [](const Explanation& e) { return e.reason == Reason::Name; }))
                return;
            Explained small;
            ExplainWord(lowered, result, list, small, english, plain, sense, joinedCompounds);
            if (small.All(result) || small.corrections.count == 0 || !small.corrections.letterEdited) {
                for (std::string& correction : small.corrections.text)
                    if (!correction.empty()) correction[0] = grammar::Capital(correction[0]);
                std::copy(small.of.begin(), small.of.begin() + result.breachCount, out.of.begin());
                out.corrections = std::move(small.corrections);
            }
            return;
        }
    }
    Word word(typed, list, english);
    const FrontFault front = FindFrontFault(typed);
    if (front.Found()) word.ReadOnFrontRoot(front.root, front.rootEnd);
    out.corrections = {};
    // Only -yor and the invariable suffixes stand before a fault: a word whose
    // every breach is one of them is a known form or has none.
    bool onlySuffixes = true;
    for (std::size_t i = 0; i < result.breachCount; ++i) {
        out.of[i] = {};
        if (!word.SuffixReason(result.breaches[i], out.of[i])) onlySuffixes = false;
    }
    // The reason of the pair at places a and b of typed as the correction
    // best reads it, the letters kept; a space that the correction puts at
    // space (npos: none) makes two words of it, and the pair lies in one.
    const auto asCorrected = [&](std::string_view best, std::size_t space, std::size_t a, std::size_t b,
                                 Breach breach) -> Explanation {
        std::size_t from = 0;  // where the word of the pair begins in best
        if (space != std::string_view::npos) {
            if (a < space) best = best.substr(0, space);
            else from = space + 1;
        }
        const std::string_view piece = best.substr(from);
        // Past the space, a place of typed is one less than in best.
        const std::size_t first = from > 0 ? a - space : a, second = from > 0 ? b - space : b;
        breach.j = static_cast<std::uint8_t>(VowelsIn(piece.substr(0, first)) + 1);
        Word corrected(piece, list, english);
        if (corrected.Place(breach.j) != first || corrected.Place(breach.j + 1u) != second) return {};
        return corrected.Explain(breach);
    };
    // The breaches a correction mends are the fault; where it mends none
    // (sinyalı: sinyal takes front vowels), every one but the suffixes' is;
    // the others keep their reasons, which explained tells are found already.
    const auto fault = [&](const Corrections& lexical, bool explained) {
        out.corrections = lexical;
        const std::string_view best = lexical.Best();
        const bool spaced = best.size() == typed.size() + 1;
        std::size_t space = 0;
        while (spaced && space < typed.size() && best[space] == typed[space]) ++space;
        for (std::size_t i = 0; i < result.breachCount; ++i) {
            if (out.of[i].reason == Reason::Yor || out.of[i].reason == Reason::Suffix) continue;
            const std::uint8_t j = result.breaches[i].j;
            const std::size_t a = word.Place(j), b = word.Place(j + 1);
            // A letter dropped or added moves the vowels: every breach counts as mended.
            const bool moved = !spaced && best.size() != typed.size();
            const bool mended = spaced ? (a < space && space <= b)
                                       : moved || best[a] != typed[a] || best[b] != typed[b];
            if (!lexical.mends || mended) {
                out.of[i] = {};
                continue;
            }
            // A pair the correction keeps is read as the correction reads it:
            // inside paket of paketlar (paketler) it is the root's, though the
            // word as typed has no root.
            const Explanation kept =
                moved ? Explanation{}
                      : asCorrected(best, spaced ? space : std::string_view::npos, a, b, result.breaches[i]);
            if (kept.reason != Reason::None) out.of[i] = kept;
            else if (!explained) out.of[i] = word.Explain(result.breaches[i]);
        }
    };
    const auto rootOf = [](const Corrections& c) { return ReadRoot(TurkishLower(c.Best())).length; };
    // Where the best correction puts a space (mesaj rengi), or npos.
    const auto spaceOf = [&](const Corrections& c) {
        const std::string_view best = c.Best();
        if (best.size() != typed.size() + 1) return std::string_view::npos;
        const std::size_t space = best.find(' ');
        return space != std::string_view::npos && best.substr(0, space) == typed.substr(0, space) &&
                       best.substr(space + 1) == typed.substr(space)
                   ? space
                   : std::string_view::npos;
    };
    // Every breach but those of -yor and the invariable suffixes, as one reason.
    const auto allAs = [&](Explanation e) {
        for (std::size_t i = 0; i < result.breachCount; ++i)
            if (out.of[i].reason != Reason::Yor && out.of[i].reason != Reason::Suffix) out.of[i] = e;
    };
    // All the searches' corrections, searched once: they judge a word whose
    // cheap corrections are far, and are shown for a fault.
    std::optional<Corrections> dearer;
    const auto all = [&]() -> const Corrections& {
        if (!dearer) dearer = Correct(typed, true);
        return *dearer;
    };
    // The corrections shown of a word judged a fault: all the searches'.
    const auto shown = [&] {
        if (all().count > 0) out.corrections = all();
    };
    // Where a sentence or an entry begins, a capitalised word is a name too
    // (Yauca, Zandece, Karnten in a list of languages and places), unless its
    // best correction is a common word, or on a root of four letters or more
    // changes one vowel, or only the suffixes after it; its unexplained
    // breaches are the name's. So is the rest of a word with no reading when
    // its correction is as far, or more than one letter from it on a root of
    // four letters: code and foreign words (util: utul, uname: unama) are
    // unknown. A name is one letter from many words (Harezm: Harem).
    // The dearer searches are asked when the cheap one is far: a fault
    // typed without Turkish letters is seldom near (tasimak: taşımak).
    const bool capitalised = IsCapitalised(typed);
    const auto near = [&](const Corrections& c) {
        return (c.common && !(capitalised && c.letterEdited)) || (c.oneVowelToAWord && (!capitalised || c.pairFlipped)) ||
               c.suffixesMended ||
               (!capitalised && (c.oneLetterToAWord || c.marksToAWord));
    };
    // A consonant for another (but its other voice or its mark) makes a word
    // of many a loanword the lexicon lacks: that is no near word of the
    // dearer searches (akrilik: aksilik).
    const auto consonantForAnother = [&](const Corrections& c) {
        const std::string best = TurkishLower(c.Best()), lowered = TurkishLower(typed);
        if (best.size() != lowered.size()) return false;
        std::size_t at = 0, differ = 0;
        for (std::size_t i = 0; i < best.size(); ++i)
            if (best[i] != lowered[i]) {
                at = i;
                ++differ;
            }
        return differ == 1 && !IsVowel(lowered[at]) && !IsVowel(best[at]) && !ConsonantPair(lowered[at], best[at], true);
    };
    const auto farFetched = [&](const Corrections& c) {
        return !near(c) && !(near(all()) && !consonantForAnother(all()));
    };
    const auto capitalisedName = [&](const Corrections& c) { return capitalised && farFetched(c); };
    const auto unexplainedAsName = [&] {
        for (std::size_t i = 0; i < result.breachCount; ++i)
            if (out.of[i].reason == Reason::None) out.of[i] = {Reason::Name};
    };
    // Two words that TDK writes apart, run together: the split mends the
    // breaches at their joint, which count with the reason ayri (yurtdışı:
    // yurt dışı), or, joined, are a compound's (bilesik); the others are read
    // as the split reads them.
    const auto apart = [&](const Corrections& split, ApartWords words) {
        const std::size_t space = split.Best().find(' ');
        const bool joined = joinedCompounds && !words.phrase;
        fault(split, false);
        for (std::size_t i = 0; i < result.breachCount; ++i) {
            const std::uint8_t j = result.breaches[i].j;
            if (out.of[i].reason != Reason::None || !(word.Place(j) < space && space <= word.Place(j + 1))) continue;
            out.of[i] = {joined ? Reason::Compound : Reason::Apart};
            out.of[i].root = words.first;
            out.of[i].second = words.second;
        }
        if (joined) out.corrections = {};
        else if (all().count > 0 && all().Best() == split.Best()) out.corrections = all();
    };
    // The split of a word, where it is two words that TDK writes apart.
    const auto apartOf = [&](const Corrections& c) {
        const std::size_t space = spaceOf(c);
        return space == std::string_view::npos ? ApartWords{} : ApartAt(TurkishLower(typed), space);
    };
    // A translation's word that its original holds too was left as it is, a
    // source word (popen, GnuPG, alnum of [:alnum:]), whatever it may read as.
    if (context.untranslated && !onlySuffixes && !word.IsListed()) {
        Explanation untranslated{Reason::Foreign};
        untranslated.untranslated = true;
        allAs(untranslated);
        return;
    }
    // A word of an address with no reading of its own is code (gorkem@kde.org).
    if (context.inAddress && !onlySuffixes && !word.IsListed() && !word.HasLexicalReading()) {
        Explanation code{Reason::Foreign};
        code.inAddress = true;
        allAs(code);
        return;
    }
    // Back suffixes after a root whose suffixes take front vowels (saatlar):
    // the pair where they meet is the fault, and the front form the
    // correction; the root reads the word, and its own breaches are its
    // (alkollar: alkol, not al + kolla).
    if (front.Found() && !word.IsListed() && !word.ListedNameHolds(front.rootEnd - 1)) {
        bool hidden = false;
        for (std::size_t i = 0; i < result.breachCount; ++i) {
            if (out.of[i].reason == Reason::Yor || out.of[i].reason == Reason::Suffix) continue;
            if (result.breaches[i].j != front.j) {
                out.of[i] = word.Explain(result.breaches[i]);
                continue;
            }
            out.of[i] = {};
            out.of[i].frontSuffixes = true;
            out.of[i].root = front.root;
            hidden = true;
        }
        if (hidden) {
            out.corrections.text[0] = front.form;
            out.corrections.count = 1;
            out.corrections.sure = out.corrections.mends = out.corrections.suffixesMended = true;
        }
        return;
    }
    const bool lexicallyRead = onlySuffixes || word.IsListed() || word.HasLexicalReading();
    // A word with no reading one letter from a known form that the document
    // writes is a slip for it (Otomaik beside Otomatik), unless the document
    // surely names it.
    // A compound that explains a breach stands (sözdizim beside sözdizimi).
    const auto compoundExplains = [&] {
        for (std::size_t i = 0; i < result.breachCount; ++i)
            if (word.Explain(result.breaches[i]).reason == Reason::Compound) return true;
        return false;
    };
    if (!sense.surely && !sense.near.empty() && !lexicallyRead && !word.English() && !compoundExplains())
        for (const std::string& form : sense.near) {
            if (!IsKnownForm(form)) continue;
            // A vowel changed to a word the grammar reads still comes first
            // (başarısızi: başarısızı before başarısız).
            const Corrections cheap = Correct(typed);
            const bool vowelFirst = cheap.count > 0 && (cheap.suffixesMended || cheap.oneVowelToAWord);
            Corrections& c = out.corrections;
            c = {};
            if (vowelFirst) c.text[c.count++] = cheap.text[0];
            if (TurkishLower(c.Best()) != form) c.text[c.count++] = InCaseOf(typed, form);
            for (const std::string& other : all().All())
                if (c.count < c.text.size() && TurkishLower(other) != form && other != c.text[0]) c.text[c.count++] = other;
            c.mends = true;
            for (std::size_t i = 0; i < result.breachCount; ++i)
                if (out.of[i].reason != Reason::Yor && out.of[i].reason != Reason::Suffix) out.of[i] = {};
            return;
        }
    // The document names it (Karolina'da, Bay Kume, or with a capital inside
    // a sentence elsewhere and never in small letters).
    const bool named = sense.name && capitalised;
    if (named && !lexicallyRead) {
        allAs({Reason::Name});
        return;
    }
    // A compound that the lexicon holds joined and TDK writes apart (havayolu),
    // where a breach lies at its joint.
    if (!onlySuffixes && !word.IsListed()) {
        const std::string lowered = TurkishLower(typed);
        const std::size_t at = ListedApartAt(lowered);
        const auto atJoint = [&](const Breach& b) { return word.Place(b.j) < at && at <= word.Place(b.j + 1u); };
        const auto breaches = result.Breaches();
        const ApartWords words = at != std::string_view::npos ? ApartAt(lowered, at) : ApartWords{};
        if (words.Found() && std::any_of(breaches.begin(), breaches.end(), atJoint)) {
            Corrections split;
            split.text[0] = std::string(typed.substr(0, at)) + ' ' + std::string(typed.substr(at));
            split.count = 1;
            split.sure = split.mends = split.common = true;
            apart(split, words);
            return;
        }
    }
    // A correction the lexicon reads surely, for a word with no reading of its
    // own and no English one (not Debian: Debien, nor range: renge): a fault.
    Corrections lexical;
    bool corrected = false;
    if (!onlySuffixes && !word.IsListed() && !word.HasLexicalReading() && !word.English()) {
        lexical = Correct(typed);
        corrected = true;
        // Inside a sentence such a word with a capital is a name, unless
        // changing one vowel makes it a word the grammar reads (Kapatilacak
        // Dosyalar: Kapatılacak).
        if (context.inSentence && capitalised && !(lexical.oneVowelToAWord && lexical.pairFlipped) &&
            !lexical.suffixesMended) {
            allAs({Reason::Name});
            return;
        }
        // Where the dearer searches find no better first (araligi: aralığı, not ara ligi).
        if (lexical.count > 0 && !farFetched(lexical)) {
            if (const ApartWords words = apartOf(lexical); words.Found() && all().Best() == lexical.Best()) {
                apart(lexical, words);
                return;
            }
        }
        if (lexical.count > 0 && lexical.sure && !farFetched(lexical) &&
            (lexical.bareSplit || !word.CompoundStands(rootOf(lexical), false, spaceOf(lexical)))) {
            fault(lexical, false);
            shown();
            return;
        }
    }
    bool explainedAll = true;
    for (std::size_t i = 0; i < result.breachCount; ++i) {
        if (out.of[i].reason == Reason::None) out.of[i] = word.Explain(result.breaches[i]);
        if (out.of[i].reason == Reason::None) explainedAll = false;
    }
    if (onlySuffixes || word.IsListed()) return;
    if (word.HasReading()) {
        // A fault in a word the lexicon reads loosely (başlangıçtıki) still
        // gets its corrections.
        if (explainedAll) return;
        if (named && !word.WrongNameSuffix()) {
            unexplainedAsName();
            return;
        }
        if (!corrected) lexical = Correct(typed);
        // Not a known name's wrong suffix (Ankara'ye), which stays a fault.
        if (capitalisedName(lexical) && !word.WrongNameSuffix()) {
            unexplainedAsName();
            return;
        }
        if (!corrected) shown();
        return;
    }
    if (!corrected) lexical = Correct(typed);
    if (capitalisedName(lexical)) {
        unexplainedAsName();
        return;
    }
    if (lexical.count > 0 && !farFetched(lexical) && !word.CompoundStands(rootOf(lexical), true, spaceOf(lexical))) {
        fault(lexical, true);
        shown();
        return;
    }
    if (explainedAll || word.HasWeakReading(result, out)) return;
    // Where only a dearer edit reads the word, one letter from a long root
    // of a common word, that is its fault (sadeve: sadece).
    if (lexical.count == 0 && !capitalised && all().count > 0 && all().common && all().oneLetterToAWord) {
        fault(all(), true);
        return;
    }
    for (std::size_t i = 0; i < result.breachCount; ++i)
        if (out.of[i].reason == Reason::None) out.of[i].unknown = true;
}

}  // namespace

// A text of several words is explained word by word: a breach is explained
// by the word that holds both its vowels, and one between two words by none.
namespace {
void ExplainText(std::string_view typed, const CheckResult& result, const ExceptionList& list, Explained& out,
                 Dictionary* english, WordContext context, const Sense* sense, bool joinedCompounds) {
    typed = typed.substr(0, MaxInputLength);
    if (std::none_of(typed.begin(), typed.end(), EndsWord)) {
        if (sense) ExplainWord(typed, result, list, out, english, context, *sense, joinedCompounds);
        else if (context.document)
            ExplainWord(typed, result, list, out, english, context, context.document->Of(typed, context.inSentence),
                        joinedCompounds);
        else ExplainWord(typed, result, list, out, english, context, {}, joinedCompounds);
        return;
    }
    for (std::size_t i = 0; i < result.breachCount; ++i) out.of[i] = {};
    out.corrections = {};
    struct Corrected {
        std::size_t start, end;
        Corrections corrections;
    };
    std::vector<Corrected> corrected;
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
            ExplainWord(word, own, list, explained, english, {}, {}, joinedCompounds);
            for (std::size_t k = 0; k < own.breachCount; ++k) out.of[index[k]] = explained.of[k];
            if (explained.corrections.count > 0) corrected.push_back({start, end, std::move(explained.corrections)});
        }
        vowelsBefore += vowels;
        start = end;
        while (start < typed.size() && EndsWord(typed[start])) ++start;  // no vowel ends a word
    }
    // The text with its faulty words corrected: each correction of the one
    // such word, or the best of each when there are several.
    const auto corrected_text = [&](std::size_t choice) {
        std::string text;
        std::size_t from = 0;
        for (const Corrected& c : corrected) {
            text.append(typed.substr(from, c.start - from));
            text.append(c.corrections.text[corrected.size() == 1 ? choice : 0]);
            from = c.end;
        }
        text.append(typed.substr(from));
        return text;
    };
    // Not where the text was cut, or holds a character the code page lacks:
    // the correction could not give the text back whole.
    if (corrected.empty() || typed.size() >= MaxInputLength || typed.find('\x1A') != std::string_view::npos) return;
    const std::size_t count = corrected.size() == 1 ? corrected[0].corrections.count : 1;
    for (std::size_t k = 0; k < count; ++k) out.corrections.text[k] = corrected_text(k);
    out.corrections.count = count;
}
}  // namespace

void Explain(std::string_view typed, const CheckResult& result, const ExceptionList& list, Explained& out,
             Dictionary* english, WordContext context, bool joinedCompounds) {
    ExplainText(typed, result, list, out, english, context, nullptr, joinedCompounds);
}

void Explainer::AddFrontSuffixBreaches(std::string_view typed, CheckResult& result) {
    if (result.harmony != Harmony::Major || result.vowelCount < 2) return;
    typed = typed.substr(0, MaxInputLength);
    // Most texts are words that begin with no such root: no memory needed.
    bool may = false;
    for (std::size_t start = 0; start < typed.size() && !may;) {
        may = MayBeginWithFrontRoot(typed.substr(start));
        while (start < typed.size() && !EndsWord(typed[start])) ++start;
        while (start < typed.size() && EndsWord(typed[start])) ++start;
    }
    if (!may) return;
    std::string& pairs = [&]() -> std::string& {
        if (const auto found = frontPairs_.find(std::string(typed)); found != frontPairs_.end()) return found->second;
        if (frontPairs_.size() >= MostRemembered) frontPairs_.clear();
        std::string found;
        std::size_t vowelsBefore = 0;
        for (std::size_t start = 0; start < typed.size();) {
            std::size_t end = start;
            while (end < typed.size() && !EndsWord(typed[end])) ++end;
            const std::string_view word = typed.substr(start, end - start);
            if (const FrontFault fault = FindFrontFault(word); fault.Found())
                found.push_back(static_cast<char>(vowelsBefore + fault.j));
            vowelsBefore += static_cast<std::size_t>(std::count_if(word.begin(), word.end(), IsVowel));
            start = end;
            while (start < typed.size() && EndsWord(typed[start])) ++start;
        }
        return frontPairs_.emplace(std::string(typed), std::move(found)).first->second;
    }();
    for (const char pair : pairs) {
        const auto j = static_cast<std::uint8_t>(pair);
        std::size_t at = 0;
        while (at < result.breachCount && result.breaches[at].j < j) ++at;
        if (at < result.breachCount && result.breaches[at].j == j) continue;
        std::copy_backward(result.breaches.begin() + at, result.breaches.begin() + result.breachCount,
                           result.breaches.begin() + result.breachCount + 1);
        result.breaches[at] = {Rule::FrontThenBack, j};
        ++result.breachCount;
        result.verdict = Verdict::Breaks;
    }
}

void Explainer::Add(std::string_view word) {
    list_.Add(word);
    for (auto& remembered : remembered_) remembered.clear();
}

void Explainer::Explain(std::string_view typed, const CheckResult& result, Explained& out, WordContext context) {
    out.corrections = {};
    if (result.breachCount == 0) return;  // nothing to explain
    auto& remembered = remembered_[result.harmony == Harmony::Minor ? 0 : 1];
    key_.assign(typed.substr(0, MaxInputLength));
    // Where the context may change the reading, remembered apart.
    context.inSentence = context.inSentence && IsCapitalised(typed);
    context.beginsSentence = context.beginsSentence && IsCapitalised(typed);
    // What the document says of the word, and so its key.
    Sense sense;
    if (context.document && std::none_of(typed.begin(), typed.end(), EndsWord)) {
        const DocumentEvidence& document = *context.document;
        if (sensesOf_ != &document || sensesGeneration_ != document.Generation() || senses_.size() >= MostRemembered) {
            senses_.clear();
            sensesOf_ = &document;
            sensesGeneration_ = document.Generation();
        }
        key_.push_back(context.inSentence ? '\1' : '\0');
        auto found = senses_.find(key_);
        if (found == senses_.end())
            found = senses_.emplace(key_, document.Of(typed.substr(0, MaxInputLength), context.inSentence)).first;
        sense = found->second;
        key_.pop_back();
    }
    if (context.inSentence || context.untranslated || context.inAddress || context.beginsSentence || sense.name ||
        !sense.near.empty() || joined_) {
        key_.push_back(static_cast<char>((context.inSentence ? 1 : 0) | (context.untranslated ? 2 : 0) |
                                         (context.inAddress ? 4 : 0) | (context.beginsSentence ? 8 : 0) |
                                         (sense.name ? 16 : 0) | (sense.surely ? 32 : 0) | (joined_ ? 64 : 0)));
        for (const std::string& form : sense.near) (key_ += '\n') += form;
    }
    if (const auto found = remembered.find(key_); found != remembered.end()) {
        std::copy(found->second.of.begin(), found->second.of.end(), out.of.begin());
        out.corrections = found->second.corrections;
        return;
    }
    ExplainText(typed, result, list_, out, english_, context, &sense, joined_);
    if (remembered.size() >= MostRemembered) remembered.clear();
    remembered.emplace(key_, Remembered{std::vector<Explanation>(out.of.begin(), out.of.begin() + result.breachCount),
                                        out.corrections});
}

std::string RootsOf(const CheckResult& result, const Explained& explained) {
    std::string roots;
    const auto named = [](lexicon::RootIndex index) {
        const lexicon::Root r{index};
        return std::string(r.Written()) + "/" + std::string(r.Origin());
    };
    for (std::size_t i = 0; i < result.breachCount && roots.empty(); ++i) {
        const Explanation& e = explained.of[i];
        if (e.reason == Reason::Compound || e.reason == Reason::Apart) {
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
void AppendRoot(lexicon::RootIndex index, std::string& line) {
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

void ExplanationLine(Explanation e, std::string& line, std::string_view correction) {
    line.clear();
    if (e.reason == Reason::None && e.frontSuffixes) {
        line = FrontSuffixesLineStart;
        AppendRoot(e.root, line);
        line += FrontSuffixesLineEnd;
        if (!correction.empty()) {
            line += ": ";
            line += correction;
        }
        line += ".";
        return;
    }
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
        case Reason::Apart:
            line = ApartLineStart;
            line += lexicon::Root{e.root}.Written();
            line += " + ";
            line += lexicon::Root{e.second}.Written();
            line += ApartLineEnd;
            return;
        case Reason::Root:
            line = RootLineStart;
            AppendRoot(e.root, line);
            line += e.inverse ? InverseRootLineEnd : RootLineEnd;
            return;
        case Reason::Name: line = NameLine; return;
        case Reason::Foreign:
            line = e.untranslated ? UntranslatedLine : e.inAddress ? AddressLine : e.codeLike ? CodeLikeLine : EnglishLine;
            return;
        case Reason::Listed: line = ListedLine; return;
        case Reason::Loan: break;
        case Reason::None:
            if (e.unknown) line = UnknownLine;
            return;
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

}  // namespace uyum
