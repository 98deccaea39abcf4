#include "morphology.h"

#include <algorithm>

#include "letters.h"
#include "ranking.h"

namespace uyum::morphology {
namespace {

using grammar::Arc;
using grammar::Before;
using grammar::State;
using literals::operator""_w1254;

constexpr char L(std::string_view oneLetter) { return oneLetter[0]; }
const char SoftG = L("ğ"_w1254);
using grammar::Lowered;
using grammar::RightQuote;

// What the first suffix after a changed stem must begin with.
enum class Needs : std::uint8_t { Nothing, Vowel, Y, Dative };

class Search {
public:
    Search(std::string_view word, std::span<Analysis> found) : w_(word), found_(found) {}

    std::size_t Count() const { return count_; }

    void Root(lexicon::RootIndex root, std::size_t end, Before before, Needs needs, bool mustYor) {
        timeWord_ = grammar::TakesBareKi(lexicon::Root{root});
        current_ = {};
        current_.root = root;
        current_.rootEnd = static_cast<std::uint8_t>(end);
        needs_ = needs;
        mustYor_ = mustYor;
        const lexicon::Root entry{root};
        const grammar::Kind kind = grammar::KindOf(entry);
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

    bool Allowed(std::string_view surface) const {
        switch (needs_) {
            case Needs::Nothing: return true;
            case Needs::Vowel: return grammar::IsVowel(surface[0]);
            case Needs::Y: return surface[0] == 'y';
            case Needs::Dative: return surface == "a";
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
            if (mustYor_ && arc.Notation() != "(I)yor") continue;
            if (current_.count == 0 && grammar::IsBareKi(arc) && !timeWord_) continue;
            if (pos == w_.size() || current_.count == MaxMorphemes) continue;
            if (pos > 0 && !arc.Follows(w_[pos - 1])) continue;
            const grammar::Form form = grammar::Realise(arc.Notation(), before);
            const std::string_view surface = form.View();
            if (surface.empty() || !Allowed(surface)) continue;
            const std::size_t end = pos + surface.size();
            if (end > w_.size()) continue;
            const std::string_view there = w_.substr(pos, surface.size());
            // A suffix's last k softens before a vowel: -lIk, -DIk, -(y)AcAk.
            const bool softened = surface.size() > 1 && surface.back() == 'k' && there.back() == SoftG &&
                                  end < w_.size() && grammar::IsVowel(w_[end]) &&
                                  there.substr(0, there.size() - 1) == surface.substr(0, surface.size() - 1);
            // Before -Iyor a suffix's last a or e drops, as a root's does
            // (yaz-m-ıyor, al-ın-am-ıyor): what is left must be followed by it.
            const std::size_t kept = surface.size() - 1;  // the letters left, then -Iyor's yor after its I
            const bool narrows = !mustYor_ && kept >= 1 && (surface.back() == 'a' || surface.back() == 'e') &&
                                 w_.size() >= pos + kept + 4 && w_.compare(pos + kept + 1, 3, "yor") == 0 &&
                                 w_.compare(pos, kept, surface, 0, kept) == 0;
            if (there != surface && !softened && !narrows) continue;
            const Needs needs = needs_;
            const bool mustYor = mustYor_;
            needs_ = Needs::Nothing;
            for (const bool narrowed : {false, true}) {
                if (narrowed ? !narrows : (there != surface && !softened)) continue;
                const std::size_t to = narrowed ? end - 1 : end;
                mustYor_ = narrowed;
                current_.morphemes[current_.count++] = {a, static_cast<std::uint8_t>(pos), static_cast<std::uint8_t>(to)};
                From(arc.To(), to, grammar::Advance(before, w_.substr(pos, to - pos)), 0);
                --current_.count;
            }
            needs_ = needs;
            mustYor_ = mustYor;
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

std::size_t Analyse(std::string_view word, std::span<Analysis> found) {
    const std::string w = Lowered(word.substr(0, 255));
    Search search(w, found);
    std::array<lexicon::Prefix, 255> starts;
    const std::size_t startCount = lexicon::Prefixes(w, starts);
    for (std::size_t k = 0; k < startCount; ++k) {
        const std::string_view key = std::string_view(w).substr(0, starts[k].length);
        for (lexicon::RootIndex index : starts[k].roots) {
            const lexicon::Root root{index};
            const std::string base = Lowered(root.Written());
            const grammar::Stem changed = grammar::ChangedStem(root, base);
            Needs needs = Needs::Nothing;
            const bool changedStem = key != base && key == changed.View();
            if (changedStem) {
                needs = root.Has(lexicon::Narrows) ? Needs::Y
                        : root.Has(lexicon::Bana)  ? Needs::Dative
                        : root.Has(lexicon::PronominalN) || root.Has(lexicon::TakesY) ? Needs::Nothing
                                                                                       : Needs::Vowel;
            }
            const bool front = FrontSuffixes(root);
            const Before before = SaidByLetters(root) ? grammar::AbbreviationBefore(key)
                                  : changedStem       ? grammar::StemBefore(root, base, key, front)
                                                      : grammar::BeforeOf(key, front);
            search.Root(index, key.size(), before, needs, false);
        }
    }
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

std::vector<std::string> Parts(std::string_view word, const Analysis& analysis) {
    std::vector<std::string> parts{std::string(word.substr(0, analysis.rootEnd))};
    for (const Morpheme& m : analysis.Morphemes()) {
        std::string_view part = word.substr(m.begin, m.end - m.begin);
        if (!part.empty() && (part[0] == '\'' || part[0] == RightQuote)) part.remove_prefix(1);
        parts.push_back("-" + std::string(part));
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

}  // namespace uyum::morphology
