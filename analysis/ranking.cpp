/*
 * Weighs the readings of one word against each other and picks one. WeightOf turns a reading into
 * a likelihood from the counts and a cost from the table of reading kinds, Joined merges two
 * weights, and Likeliest compares a list of them and gives an index. The tables by root and by
 * suffix are searched once, when Tables() first builds its Lookup; after that they are arrays read
 * by index. The count of a whole reading kind is still searched by hash for each reading. A key
 * that a table lacks counts as 0.
 */
#include "ranking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "ranking_data.h"

namespace uyum::ranking {
namespace {

// What a unit of the table's cost weighs against the counts' likelihood, in natural logarithms.
constexpr double CostWeight = 0.5;

// Binary search, so the table must be sorted by key in the order of string_view's <. An absent key
// gives 0, the same as a count of 0, and callers do not tell the two apart.
std::uint32_t CountOf(const detail::Count* table, std::size_t size, std::string_view key) {
    const detail::Count* end = table + size;
    const detail::Count* at =
        std::lower_bound(table, end, key, [](const detail::Count& c, std::string_view k) { return c.key < k; });
    return at != end && at->key == key ? at->count : 0;
}

// FNV-1a, 64 bits, fed piece by piece: the key of a reading's kind, unwritten.
struct Hash {
    std::uint64_t value = 0xCBF29CE484222325u;
    Hash& operator<<(std::string_view text) {
        // Feeding pieces gives the same value as hashing the joined text: Noun, then +, then A3PL
        // hashes as Noun+A3PL. WeightOf relies on this to look up a kind without building a
        // string.
        for (unsigned char c : text) value = (value ^ c) * 0x100000001B3u;
        return *this;
    }
};

std::uint32_t CountOf(std::uint64_t hash) {
    const detail::HashedCount* end = detail::KindCounts + detail::KindCountsSize;
    const detail::HashedCount* at = std::lower_bound(detail::KindCounts, end, hash,
                                                     [](const detail::HashedCount& c, std::uint64_t h) { return c.hash < h; });
    return at != end && at->hash == hash ? at->count : 0;
}

int CostOf(std::string_view what) { return static_cast<int>(CountOf(detail::Costs, detail::CostsSize, what)); }

}  // namespace

// These names are also keys: they head the hashed kinds, follow the tab in RootCounts, and stand
// after "kind " in Costs. A name changed here alone finds no entry, and its counts and costs fall
// to 0.
std::string_view KindName(grammar::Kind kind) {
    switch (kind) {
        case grammar::Kind::Noun: return "Noun";
        case grammar::Kind::Adjective: return "Adjective";
        case grammar::Kind::Adverb: return "Adverb";
        case grammar::Kind::Verb: return "Verb";
        case grammar::Kind::Name: return "Name";
        case grammar::Kind::Pronoun: return "Pronoun";
        case grammar::Kind::Number: return "Number";
        case grammar::Kind::Question: return "Question";
        case grammar::Kind::Postposition: return "Postposition";
        case grammar::Kind::Copula: return "Copula";
        case grammar::Kind::None: break;
    }
    return "Other";
}

std::string_view KindName(lexicon::Root root) { return KindName(grammar::KindOf(root)); }

std::string TagsOf(const morphology::Analysis& analysis) {
    std::string tags;
    for (const morphology::Morpheme& m : analysis.Morphemes()) {
        if (!tags.empty()) tags += '+';
        tags += grammar::Arc{m.arc}.Tag();
    }
    return tags;
}

namespace {

// What the tables give by a root's index and a transition's, made once:
// looked up for every reading of every word.
struct Lookup {
    std::vector<std::uint32_t> rootCounts;  // by lexicon::RootIndex
    std::vector<std::uint16_t> arcCosts;    // by grammar::Arc
    std::array<std::uint32_t, grammar::KindCount> totals{};  // by grammar::Kind
    std::array<int, grammar::KindCount> kindCosts{};
    int suffix = 0, lowerCaseName = 0, changedStem = 0, uncommonRoot = 0;

    Lookup() : rootCounts(lexicon::RootCount), arcCosts(grammar::detail::ArcCount) {
        for (std::size_t k = 0; k < detail::RootCountsSize; ++k) {
            const std::string_view key = detail::RootCounts[k].key;
            const std::size_t tab = key.find('\t');
            const std::string_view text = key.substr(0, tab), kind = key.substr(tab + 1);
            // The lexicon is searched by the lowered text, which may bring several roots. The
            // count goes to those written exactly so and of the same kind, so a name and a noun of
            // the same letters keep separate counts, while two entries alike in both get the same
            // one.
            for (lexicon::RootIndex index : lexicon::Find(grammar::Lowered(text))) {
                const lexicon::Root root{index};
                if (root.Written() == text && KindName(root) == kind) rootCounts[index] = detail::RootCounts[k].count;
            }
        }
        for (std::uint16_t a = 0; a < arcCosts.size(); ++a) {
            int cost = CostOf("suffix");
            std::string_view tag = grammar::Arc{a}.Tag();
            // A transition costs one suffix plus the cost of each part of its tag, cut at + and ^.
            // For a tag X^DB+Y that is suffix + tag X + tag Y: DB and empty parts add nothing.
            while (!tag.empty()) {
                const std::size_t plus = tag.find_first_of("+^");
                const std::string_view part = tag.substr(0, plus);
                if (!part.empty() && part != "DB") cost += CostOf("tag " + std::string(part));
                tag = plus == std::string_view::npos ? std::string_view() : tag.substr(plus + 1);
            }
            arcCosts[a] = static_cast<std::uint16_t>(cost);
        }
        for (std::size_t kind = 0; kind < totals.size(); ++kind) {
            const std::string_view name = KindName(static_cast<grammar::Kind>(kind));
            totals[kind] = CountOf(detail::KindTotals, detail::KindTotalsSize, name);
            kindCosts[kind] = CostOf("kind " + std::string(name));
        }
        suffix = CostOf("suffix");
        lowerCaseName = CostOf("lower-case-name");
        changedStem = CostOf("changed-stem");
        uncommonRoot = CostOf("uncommon-root");
    }
};

const Lookup& Tables() {
    // Built at the first call and then shared; the language makes this safe when several threads
    // come first together.
    static const Lookup lookup;
    return lookup;
}

}  // namespace

std::uint32_t RootCount(lexicon::RootIndex root) { return Tables().rootCounts[root]; }

Weight WeightOf(std::string_view word, const morphology::Analysis& analysis) {
    const Lookup& tables = Tables();
    const lexicon::Root root{analysis.root};
    const grammar::Kind kind = grammar::KindOf(root);
    Hash key;
    key << KindName(kind);
    int cost = tables.kindCosts[static_cast<std::size_t>(kind)];
    for (const morphology::Morpheme& m : analysis.Morphemes()) {
        key << "+" << grammar::Arc{m.arc}.Tag();
        cost += tables.arcCosts[m.arc];
    }
    const int suffixCost = tables.suffix * analysis.count;
    const std::uint32_t rootCount = tables.rootCounts[analysis.root];
    const std::uint32_t kindCount = CountOf(key.value);
    const std::uint32_t total = tables.totals[static_cast<std::size_t>(kind)];
    Weight weight;
    weight.counted = rootCount > 0 || kindCount > 0;
    // The root's share of the text times its reading kind's share of its kind's readings.
    weight.likelihood = std::log(rootCount + 0.5) + std::log((kindCount + 0.5) / (total + 1.0));

    // A name is written with a capital: in lower case it is some other word, where one reads so.
    if (kind == grammar::Kind::Name && !word.empty() && grammar::Lowered(word.substr(0, 1)) == word.substr(0, 1))
        cost += tables.lowerCaseName;
    const std::string_view written = root.Written();
    // ben/bana, sen/sana, o/onu: a stem the lexicon marks is no guess.
    if (!root.Has(lexicon::Bana) && !root.Has(lexicon::PronominalN) &&
        (written.size() != analysis.rootEnd || grammar::Lowered(written) != grammar::Lowered(word.substr(0, analysis.rootEnd))))
        cost += tables.changedStem;
    // Compared in lower case and by length: kitab-ı shows kitab where the lexicon writes kitap, so
    // it pays for a changed stem, while Kitap-lar does not.
    if (!root.Has(lexicon::Common)) cost += tables.uncommonRoot;
    weight.cost = cost;
    weight.suffixCost = suffixCost;
    weight.rootLength = analysis.rootEnd;
    return weight;
}

Weight Joined(const Weight& a, const Weight& b) {
    Weight joined = a;
    const double high = std::max(a.likelihood, b.likelihood), low = std::min(a.likelihood, b.likelihood);
    // Adds two likelihoods given as logarithms, ln(e^a + e^b), without leaving the logarithm: two
    // of -2 give -2 + ln 2, about -1.31. The higher one is taken out first, so that exp gets a
    // number no greater than 0 and cannot overflow.
    joined.likelihood = high + std::log1p(std::exp(low - high));
    joined.counted = a.counted || b.counted;
    joined.cost = std::min(a.cost, b.cost);
    return joined;
}

// The cost holds one suffix cost for each suffix, which is taken off again here: a cost of 14, of
// which 4 is for suffixes, takes 0.5 * 10 = 5 from the likelihood.
double TablePenalty(const Weight& weight) { return CostWeight * (weight.cost - weight.suffixCost); }

// leftOut must be at least as long as weights. Where every weight is left out, or there are none,
// the result is weights.size(), which the caller must check before using it as an index.
std::size_t Likeliest(std::span<const Weight> weights, std::span<const bool> leftOut) {
    bool counted = false;
    for (std::size_t k = 0; k < weights.size(); ++k) counted = counted || (!leftOut[k] && weights[k].counted);
    // The table's order weighs in beside the counts, which come from a few
    // hundred thousand words of messages and tell close readings apart badly.
    const auto score = [&](const Weight& w) { return counted ? w.likelihood - TablePenalty(w) : 0.0; };
    std::size_t chosen = weights.size();
    for (std::size_t k = 0; k < weights.size(); ++k) {
        if (leftOut[k]) continue;
        if (chosen == weights.size()) {
            chosen = k;
            continue;
        }
        const Weight &a = weights[k], &b = weights[chosen];
        const double x = score(a), y = score(b);
        // Reads as score, then cost, then root length. Each test is strict, so of two equal
        // weights the earlier one stays chosen.
        if (x != y ? x > y : a.cost != b.cost ? a.cost < b.cost : a.rootLength > b.rootLength) chosen = k;
    }
    return chosen;
}

}  // namespace uyum::ranking
