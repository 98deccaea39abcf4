#include "morphology.h"

#include <algorithm>
#include <string>
#include <vector>

#include "letters.h"
#include "ranking.h"
#include "vowels.h"

namespace uyum::morphology {
namespace {

using grammar::Arc;
using grammar::Before;
using grammar::State;
using literals::operator""_w1254;

using grammar::Lowered;
using grammar::RightQuote;

// What the first suffix after a changed stem must begin with (Change: one
// the change comes before, grammar::ChangesBefore); after a
// suffix's dropped k (yapma-ya), a vowel where the k stood; any suffix
// after on, suy (not the word on as o).
enum class Needs : std::uint8_t { Nothing, Vowel, Change, Y, Dative, VowelAfterK, Suffix };

class Search {
public:
    Search(std::string_view word, std::span<Analysis> found) : w_(word), found_(found) {}

    std::size_t Count() const { return count_; }

    void Root(lexicon::RootIndex root, std::size_t end, Before before, Needs needs, bool mustYor) {
        const lexicon::Root entry{root};
        timeWord_ = grammar::TakesBareKi(entry);
        current_ = {};
        current_.root = root;
        current_.rootEnd = static_cast<std::uint8_t>(end);
        needs_ = needs;
        mustYor_ = mustYor;
        const grammar::Kind kind = grammar::KindOf(entry);
        // The stems the grammar gives a root, told by their length: the root
        // as written, which an o or su does not keep before a suffix (onu,
        // suyum), or with the y of su.
        const std::string_view written = entry.Written();
        first_ = First::Any;
        if (entry.Has(lexicon::PronominalN) && end == written.size()) first_ = First::None;
        if (entry.Has(lexicon::TakesY)) {
            first_ = end == written.size() ? First::NoY : end == written.size() + 1 ? First::Y : First::Any;
            plainBefore_ = grammar::BeforeOf(w_.substr(0, written.size()));
        }
        // A root that drops its vowel keeps it only where the drop does not
        // come (ağız-da, ağz-ı; çevir-ir, çevr-il-).
        if (entry.Has(lexicon::DropsVowel) && end == written.size() && grammar::VowelCount(written) >= 2)
            first_ = First::Consonant;
        verb_ = kind == grammar::Kind::Verb ? written : std::string_view();
        // A verb's a or e narrowed (başlı-, bulu-) stands only before -(I)yor.
        if (kind == grammar::Kind::Verb && !entry.Has(lexicon::Narrows) && end == written.size() && end > 0 &&
            grammar::Narrows(written.back()) && w_[end - 1] != written.back() &&
            w_[end - 1] == grammar::NarrowedVowel(grammar::LastVowelOf(w_.substr(0, end - 1))))
            mustYor_ = true;
        if (kind == grammar::Kind::None) {
            if (end == w_.size() && needs == Needs::Nothing && !mustYor) Record();
            return;
        }
        const bool abbreviation = entry.Pos() == lexicon::PartOfSpeech::Abbreviation;
        for (std::uint16_t state : abbreviation ? grammar::AbbreviationStartStates() : grammar::StartStates(kind))
            From(state, end, before, 0);
    }

    // A reading of the letters before end, then a name's suffixes after it.
    void Label(const Analysis& head, std::size_t end, Before before) {
        if (head.count >= MaxMorphemes) return;
        timeWord_ = false;
        current_ = head;
        needs_ = Needs::Nothing;
        mustYor_ = false;
        for (std::uint16_t state : grammar::AbbreviationStartStates()) From(state, end, before, 0);  // after an apostrophe
    }

private:
    bool Full() const { return count_ == found_.size() || budget_ == 0; }

    void Record() {
        if (count_ == found_.size()) return;
        for (std::size_t k = 0; k < count_; ++k)
            if (SameParts(found_[k], current_)) return;
        found_[count_++] = current_;
    }

    bool SameParts(const Analysis& a, const Analysis& b) const {
        if (a.root != b.root || a.rootEnd != b.rootEnd || a.count != b.count) return false;
        for (std::size_t k = 0; k < a.count; ++k) {
            const Morpheme x = a.morphemes[k], y = b.morphemes[k];
            if (x.begin != y.begin || x.end != y.end || Arc{x.arc}.Notation() != Arc{y.arc}.Notation()) return false;
        }
        return true;
    }

    bool Allowed(std::string_view surface, Arc arc) const {
        switch (needs_) {
            case Needs::Nothing:
            case Needs::Suffix: return true;
            case Needs::Vowel: return grammar::IsVowel(surface[0]);
            case Needs::Change: return grammar::ChangesBefore(lexicon::Root{current_.root}, arc, surface);
            case Needs::Y: return surface[0] == 'y';
            case Needs::Dative: return surface == "a";
            case Needs::VowelAfterK: {
                const grammar::Form afterK = grammar::Realise(arc.Notation(), beforeK_);
                return afterK.length > 0 && grammar::IsVowel(afterK.chars[0]);
            }
        }
        return true;
    }

    void From(std::uint16_t stateIndex, std::size_t pos, Before before, int zeros) {
        if (Full()) return;
        --budget_;
        const State state{stateIndex};
        // Only morphemes with letters count: an analysis ends after its last one.
        if (pos == w_.size() && state.Final() && !mustYor_ && needs_ == Needs::Nothing) Record();
        for (std::uint16_t a = state.FirstArc(); a < state.FirstArc() + state.ArcCount() && !Full(); ++a) {
            const Arc arc{a};
            if (arc.Empty()) {
                if (zeros < 6) From(arc.To(), pos, before, zeros + 1);
                continue;
            }
            if (mustYor_ && !arc.Narrowing()) continue;
            if (current_.count == 0 && first_ != First::Any && first_ != First::Consonant) {
                if (first_ == First::None) continue;
                const bool y = grammar::TakesYBefore(lexicon::Root{current_.root}, arc,
                                                     first_ == First::Y ? plainBefore_ : before);
                if (y != (first_ == First::Y)) continue;
            }
            if (current_.count == 0 && grammar::IsBareKi(arc) && !timeWord_) continue;
            if (pos == w_.size() || current_.count == MaxMorphemes) continue;
            if (pos > 0 && !arc.Follows(w_[pos - 1])) continue;
            const grammar::Form form = grammar::Realise(arc.Notation(), before);
            const std::string_view surface = form.View();
            if (surface.empty() || !Allowed(surface, arc)) continue;
            if (current_.count == 0 && first_ == First::Consonant &&
                grammar::ChangesBefore(lexicon::Root{current_.root}, arc, surface))
                continue;
            const std::size_t end = pos + surface.size();
            if (end > w_.size()) continue;
            const std::string_view there = w_.substr(pos, surface.size());
            const std::size_t kept = surface.size() - 1;  // the letters before the last
            // A suffix's last k before a vowel, as the grammar's list has it:
            // softened (güzelliği, geleceği), or gone (yapmaya).
            const grammar::FinalK finalK =
                kept > 0 && surface.back() == 'k' ? arc.FinalKBeforeVowel() : grammar::FinalK::Stays;
            // Before -(I)yor a suffix's last a or e narrows, as a root's does
            // (yaz-m-ıyor, al-ın-am-ıyor): what is left must be followed by it.
            const bool yorNext = !mustYor_ && kept >= 1 && grammar::Narrows(surface.back()) &&
                                 w_.size() >= pos + kept + 4 && w_.compare(pos + kept + 1, 3, "yor") == 0;
            const bool keptSame = (finalK != grammar::FinalK::Stays || yorNext) && w_.compare(pos, kept, surface, 0, kept) == 0;
            const bool softened = finalK == grammar::FinalK::Softens && end < w_.size() &&
                                  there.back() == grammar::SoftenedK && keptSame;
            const bool dropped = finalK == grammar::FinalK::Drops && end - 1 < w_.size() && keptSame;
            const bool narrows = yorNext && keptSame;
            if (there != surface && !softened && !dropped && !narrows) continue;
            if (grammar::IsAorist(arc) &&
                !grammar::AoristFits(arc, current_.count == 0 ? verb_ : std::string_view(),
                                     current_.count > 0 && grammar::IsNegative(Arc{current_.morphemes[current_.count - 1].arc})))
                continue;
            const Needs needs = needs_;
            const bool mustYor = mustYor_;
            const Before beforeK = beforeK_;
            enum Way { Written, Narrowed, KGone };
            for (const Way way : {Written, Narrowed, KGone}) {
                if (way == Written && there != surface && !softened) continue;
                if (way == Narrowed && !narrows) continue;
                if (way == KGone && !dropped) continue;
                const std::size_t to = way == Written ? end : end - 1;
                mustYor_ = way == Narrowed;
                needs_ = way == KGone ? Needs::VowelAfterK : way == Written && softened ? Needs::Vowel : Needs::Nothing;
                if (way == KGone) beforeK_ = grammar::Advance(before, surface);
                current_.morphemes[current_.count++] = {a, static_cast<std::uint8_t>(pos), static_cast<std::uint8_t>(to)};
                From(arc.To(), to, grammar::Advance(before, w_.substr(pos, to - pos)), 0);
                --current_.count;
            }
            needs_ = needs;
            mustYor_ = mustYor;
            beforeK_ = beforeK;
        }
    }

    std::string_view w_;
    std::span<Analysis> found_;
    std::size_t count_ = 0;
    std::size_t budget_ = 200000;
    Analysis current_;
    Needs needs_ = Needs::Nothing;
    bool mustYor_ = false;
    bool timeWord_ = false;
    Before beforeK_;  // what a dropped k's suffix would have followed
    // What the first suffix may be after the stem: any, none (o), one the y
    // of su is due before (suy-um), one it is not (su-lar), one that begins
    // with a consonant (ağız-da).
    enum class First : std::uint8_t { Any, None, NoY, Y, Consonant } first_ = First::Any;
    std::string_view verb_;  // the root of a verb, whose aorist it decides
    Before plainBefore_;  // of su, without its y
};

bool SameTags(const Analysis& a, const Analysis& b) {
    for (std::size_t m = 0; m < a.count; ++m)
        if (Arc{a.morphemes[m].arc}.Tag() != Arc{b.morphemes[m].arc}.Tag()) return false;
    return true;
}

bool FrontSuffixes(lexicon::Root root) {
    return root.Has(lexicon::InverseHarmony) || root.Has(lexicon::FrontCircumflex);
}

// An abbreviation written in capitals takes its suffixes as it is said
// (ABD'ye, TV'nin; NATO'ya); one that is not (Google) as it is written.
bool SaidByLetters(lexicon::Root root) {
    if (root.Pos() != lexicon::PartOfSpeech::Abbreviation) return false;
    const std::string_view written = root.Written();
    return std::none_of(written.begin(), written.end(), [](char c) {
        return static_cast<char>(TurkishLowerTable[static_cast<unsigned char>(c)]) == c && grammar::Capital(c) != c;
    });
}

// What must follow a root's changed stem.
Needs ChangedNeeds(lexicon::Root root) {
    return root.Has(lexicon::Narrows)                                      ? Needs::Y
           : root.Has(lexicon::Bana)                                       ? Needs::Dative
           : root.Has(lexicon::PronominalN) || root.Has(lexicon::TakesY) ? Needs::Suffix
                                                                           : Needs::Change;
}

// The changed stems that the lexicon holds no key for (o's on, hal's hall,
// a root that marks a change its surfaces do not give), by their letters:
// the grammar's rule finds them all the same.
struct Unkeyed {
    std::string stem;
    lexicon::RootIndex root;
    bool operator<(const Unkeyed& other) const { return stem < other.stem; }
};
const std::vector<Unkeyed>& UnkeyedStems() {
    static const std::vector<Unkeyed> stems = [] {
        std::vector<Unkeyed> found;
        for (lexicon::RootIndex index = 0; index < lexicon::RootCount; ++index) {
            const lexicon::Root root{index};
            if ((root.Record().changes & ~(lexicon::Question | lexicon::Common | lexicon::ListedOnly)) == 0) continue;
            const std::string base = Lowered(root.Written());
            const grammar::Stem changed = grammar::ChangedStem(root, base);
            if (changed.View() == base || changed.length == 0) continue;
            const std::span<const lexicon::RootIndex> keyed = lexicon::Find(changed.View());
            if (std::find(keyed.begin(), keyed.end(), index) == keyed.end())
                found.push_back({std::string(changed.View()), index});
        }
        std::sort(found.begin(), found.end());
        return found;
    }();
    return stems;
}

}  // namespace

bool Inflects(const Morpheme& m) {
    static constexpr std::string_view Endings[] = {"DAT",  "LOC",  "ABL",  "GEN",  "ACC",  "INS",  "EQU",
                                                   "P1SG", "P2SG", "P3SG", "P1PL", "P2PL", "P3PL", "A1SG",
                                                   "A2SG", "A1PL", "A2PL"};
    std::string_view tag = Arc{m.arc}.Tag();
    tag.remove_prefix(std::min(tag.size(), tag.find_last_of("+^") + 1));
    return std::find(std::begin(Endings), std::end(Endings), tag) != std::end(Endings);
}

bool IsStem(const Analysis& analysis) {
    return std::none_of(analysis.Morphemes().begin(), analysis.Morphemes().end(), Inflects);
}

namespace {

// The readings of w on the roots of the lexicon that it begins with, and on
// their changed stems; asBack: only on roots whose suffixes take front
// vowels, given the back ones that their last vowel would.
void ReadRoots(const std::string& w, Search& search, bool asBack) {
    std::array<lexicon::Prefix, 255> starts;
    const std::size_t startCount = lexicon::Prefixes(w, starts);
    for (std::size_t k = 0; k < startCount; ++k) {
        const std::string_view key = std::string_view(w).substr(0, starts[k].length);
        for (lexicon::RootIndex index : starts[k].roots) {
            const lexicon::Root root{index};
            if (asBack && !FrontSuffixes(root)) continue;
            const std::string base = Lowered(root.Written());
            const grammar::Stem changed = grammar::ChangedStem(root, base);
            const bool changedStem = key != base && key == changed.View();
            const Needs needs = changedStem ? ChangedNeeds(root) : Needs::Nothing;
            const bool front = FrontSuffixes(root) && !asBack;
            const Before before = SaidByLetters(root) ? grammar::AbbreviationBefore(key)
                                  : changedStem       ? grammar::StemBefore(root, base, key, front)
                                                      : grammar::BeforeOf(key, front);
            search.Root(index, key.size(), before, needs, false);
        }
    }
    const std::vector<Unkeyed>& unkeyed = UnkeyedStems();
    // Their stems begin with the word's first letter, or none does.
    const auto byStem = [](const Unkeyed& u, std::string_view key) { return std::string_view(u.stem) < key; };
    auto from = std::lower_bound(unkeyed.begin(), unkeyed.end(), std::string_view(w).substr(0, 1), byStem);
    for (; from != unkeyed.end() && !w.empty() && from->stem[0] == w[0]; ++from) {
        const std::string_view stem = from->stem;
        if (stem.size() > w.size() || w.compare(0, stem.size(), stem) != 0) continue;
        const lexicon::Root root{from->root};
        if (asBack && !FrontSuffixes(root)) continue;
        search.Root(from->root, stem.size(),
                    grammar::StemBefore(root, Lowered(root.Written()), stem, FrontSuffixes(root) && !asBack),
                    ChangedNeeds(root), false);
    }
}

}  // namespace

std::size_t Analyse(std::string_view word, std::span<Analysis> found) {
    const std::string w = Lowered(word.substr(0, 255));
    Search search(w, found);
    ReadRoots(w, search, false);
    // -(I)yor narrows a verb's last a or e: başla-, başlıyor.
    for (std::size_t p = w.find("yor"); p != std::string::npos; p = w.find("yor", p + 1)) {
        if (p < 2 || grammar::LastVowelOf(std::string_view(w).substr(0, p - 1)) == 0) continue;
        for (char vowel : {'a', 'e'}) {
            const std::string key = w.substr(0, p - 1) + vowel;
            for (lexicon::RootIndex index : lexicon::Find(key))
                if (grammar::KindOf(lexicon::Root{index}) == grammar::Kind::Verb)
                    search.Root(index, p - 1, grammar::BeforeOf(std::string_view(w).substr(0, p - 1)), Needs::Nothing, true);
        }
    }
    // A common word or a form before an apostrophe is read as a name or a
    // label (Dosya'yı, Dolar'a, Sekme'ye, Kaydet'e): what follows is a name's.
    const std::size_t apostrophe = w.find('\'');
    if (apostrophe != std::string::npos && apostrophe > 0 && apostrophe + 1 < w.size()) {
        const std::string_view head = std::string_view(w).substr(0, apostrophe);
        std::array<Analysis, 16> heads;
        const std::size_t headCount = Analyse(head, heads);
        for (std::size_t k = 0; k < headCount; ++k) {
            const lexicon::Root root{heads[k].root};
            // A name's own suffixes were read from its root above.
            if (heads[k].count == 0 && grammar::KindOf(root) == grammar::Kind::Name) continue;
            // A label is a stem (Sekme, Yazdır, Kitaplar), with no case, possessive or person (ham-a'ma).
            if (!IsStem(heads[k])) continue;
            const Before before = heads[k].count == 0 ? grammar::BeforeOf(head, FrontSuffixes(root)) : grammar::BeforeOf(head);
            search.Label(heads[k], apostrophe, before);
        }
    }
    return search.Count();
}

bool BackSuffixedFront(std::string_view word, Analysis& reading) {
    const std::string w = Lowered(word.substr(0, 255));
    std::array<Analysis, 16> back;
    Search search(w, back);
    ReadRoots(w, search, true);
    // The longest root whose first suffix vowel is back: a suffix's own
    // vowel (-ki) or one with none is the same either way.
    std::size_t longest = 0;
    for (std::size_t k = 0; k < search.Count(); ++k) {
        const Analysis& a = back[k];
        const std::size_t vowel = w.find_first_of(vowels::Lower, a.rootEnd);
        if (a.count == 0 || a.rootEnd <= longest || vowel == std::string::npos || !grammar::IsBack(w[vowel])) continue;
        reading = a;
        longest = a.rootEnd;
    }
    return longest > 0 && !ReadAgainstFront(w, reading.root, longest);
}

bool ReadAgainstFront(std::string_view word, lexicon::RootIndex root, std::size_t rootEnd) {
    // A reading as written on a root as long stands (halı, sol-da), but not
    // a name's, which takes its suffixes after an apostrophe (Hayal'ler, not
    // hayallar), nor one on the same word listed again without its mark: an
    // entry of the same letters and origin (hal, kalp). One on a shorter root
    // stands unless that root is rare and the other common: a rare root is
    // the less likely (ora-lı, baza-lı; but hayal-ı, not haya-lı).
    const lexicon::Root faulty{root};
    const auto stands = [&](const Analysis& a) {
        const lexicon::Root r{a.root};
        if (r.Pos() == lexicon::PartOfSpeech::Name || r.Pos() == lexicon::PartOfSpeech::Abbreviation) return false;
        if (a.rootEnd > rootEnd) return true;
        if (a.rootEnd == rootEnd) return r.Written() != faulty.Written() || r.Origin() != faulty.Origin();
        return r.Has(lexicon::Common) || !faulty.Has(lexicon::Common);
    };
    std::array<Analysis, 16> found;
    const std::size_t count = Analyse(word, found);
    return std::any_of(found.begin(), found.begin() + count, stands);
}

bool BestAnalysis(std::string_view word, Analysis& best) {
    std::array<Analysis, 64> found;
    const std::size_t count = Analyse(word, found);
    if (count == 0) return false;
    if (count == 1) {
        best = found[0];
        return true;
    }
    std::array<ranking::Weight, 64> weights;
    for (std::size_t k = 0; k < count; ++k) weights[k] = ranking::WeightOf(word, found[k]);
    // Readings that split the word alike on one root are one to the reader
    // (dosya + -lar + -ı, the plural's accusative or its possessive): their
    // likelihoods add up, and the cheapest kind of them speaks for them.
    const auto alike = [&](const Analysis& a, const Analysis& b) {
        if (a.root != b.root || a.rootEnd != b.rootEnd || a.count != b.count) return false;
        for (std::size_t m = 0; m < a.count; ++m)
            if (a.morphemes[m].begin != b.morphemes[m].begin || a.morphemes[m].end != b.morphemes[m].end) return false;
        return true;
    };
    std::array<bool, 64> merged{};
    for (std::size_t k = 0; k < count; ++k) {
        if (merged[k]) continue;
        for (std::size_t j = k + 1; j < count; ++j) {
            if (merged[j] || !alike(found[k], found[j])) continue;
            merged[j] = true;
            // The same reading twice, by two ways through the grammar, counts once.
            if (!SameTags(found[k], found[j])) weights[k] = ranking::Joined(weights[k], weights[j]);
        }
    }
    best = found[ranking::Likeliest(std::span(weights).first(count), std::span(merged).first(count))];
    return true;
}

namespace {

// The root of a reading as the word writes it, and as the lexicon does.
struct RootSpelling {
    std::string key, base;
};
RootSpelling SpellingOf(std::string_view word, const Analysis& analysis) {
    return {Lowered(word.substr(0, analysis.rootEnd)), Lowered(lexicon::Root{analysis.root}.Written())};
}

}  // namespace

suffixing::Step RootChange(std::string_view word, const Analysis& analysis) {
    using suffixing::Step;
    const lexicon::Root root{analysis.root};
    const RootSpelling s = SpellingOf(word, analysis);
    if (s.key == s.base) return Step::None;
    if (s.key == grammar::ChangedStem(root, s.base).View()) {
        if (root.Has(lexicon::PronominalN) || root.Has(lexicon::Bana) || root.Has(lexicon::TakesY)) return Step::Exception;
        if (root.Has(lexicon::Narrows)) return Step::Narrowing;
        if (root.Has(lexicon::DropsVowel)) return Step::Drop;
        if (root.Has(lexicon::Doubles)) return Step::Doubling;
        return root.SofteningOf() != 0 ? Step::Softening : Step::None;
    }
    // A verb's a or e that -(I)yor narrows: başl-ıyor or başlı-yor for başla-.
    const std::size_t kept = s.base.size() - 1;
    const bool narrowed = !s.base.empty() && (s.key.size() == kept || s.key.size() == s.base.size()) &&
                          s.key.compare(0, kept, s.base, 0, kept) == 0 && grammar::Narrows(s.base.back()) &&
                          analysis.count > 0 && Arc{analysis.morphemes[0].arc}.Narrowing();
    return narrowed ? Step::Narrowing : Step::None;
}

std::vector<std::string> Parts(std::string_view word, const Analysis& analysis) {
    const suffixing::Step change = RootChange(word, analysis);
    std::string root(word.substr(0, analysis.rootEnd));
    std::string carried;  // the letters a root takes before its suffix: o-n-u, su-y-u
    if (change != suffixing::Step::None) {
        const RootSpelling s = SpellingOf(word, analysis);
        std::size_t same = 0;
        while (same < s.key.size() && same < s.base.size() && s.key[same] == s.base[same]) ++same;
        // The n of o-n-u and the y of su-y-u go with the suffix; the doubled k of hakk-ı is the root's change.
        if (same == s.base.size() && change == suffixing::Step::Exception) carried = root.substr(same);
        std::string rest = s.base.substr(same);
        // A root written in capitals (KİTABI) keeps them.
        bool capitals = root.size() >= 2;
        for (std::size_t k = 0; k < root.size(); ++k) capitals = capitals && root[k] != s.key[k];
        if (capitals)
            for (char& c : rest) c = grammar::Capital(c);
        root = root.substr(0, same) + rest;
    }
    std::vector<std::string> parts{root};
    for (const Morpheme& m : analysis.Morphemes()) {
        std::string_view part = word.substr(m.begin, m.end - m.begin);
        if (!part.empty() && (part[0] == '\'' || part[0] == RightQuote)) part.remove_prefix(1);
        parts.push_back("-" + carried + std::string(part));
        carried.clear();
    }
    return parts;
}

std::string PartsText(std::string_view word, const Analysis& analysis) {
    std::string text;
    for (const std::string& part : Parts(word, analysis)) {
        if (!text.empty()) text += " + ";
        text += part;
    }
    return text;
}

std::string PartsLine(std::string_view word, const Analysis& analysis) {
    std::string line = PartsText(word, analysis);
    const suffixing::Step change = RootChange(word, analysis);
    if (change != suffixing::Step::None) {
        line += " (";
        line += suffixing::StepName(change);
        line += ')';
    }
    return line;
}

}  // namespace uyum::morphology
