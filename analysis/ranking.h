// Which reading of a word a reader would choose: the likeliest by the counts
// of data/counts/ (made from Debian's Turkish messages by
// data/make-counts.py), weighed with the order of reading kinds of
// data/grammar/reading-order.tsv, which alone decides where nothing was
// counted. docs/explanations.md gives the reasons.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "morphology.h"

namespace uyum::ranking {

// A root's kind as the counts name it: Noun, Verb, Name ...
std::string_view KindName(lexicon::Root root);
std::string_view KindName(grammar::Kind kind);
// The grammar's tags of a reading's suffixes, joined by +: A3PL+P3SG+LOC.
std::string TagsOf(const morphology::Analysis& analysis);

// What the ranking weighs of one reading of word.
struct Weight {
    double likelihood = 0;  // from the counts; comparable between readings of one word
    bool counted = false;   // its root or its kind is in the counts
    int cost = 0;           // from the table of reading kinds
    int suffixCost = 0;     // the part of it for the number of suffixes
    int rootLength = 0;
};
Weight WeightOf(std::string_view word, const morphology::Analysis& analysis);
// How often the counts saw the root, in readings of every kind.
std::uint32_t RootCount(lexicon::RootIndex root);
// What the table of reading kinds takes from a reading's likelihood, where
// the counts weigh it (the counts themselves are found with it, so that they
// agree with the ranking that reads them).
double TablePenalty(const Weight& weight);
// Two readings that the reader sees as one: their likelihoods added, the lower cost.
Weight Joined(const Weight& a, const Weight& b);
// Which of the weights comes first, leaving out those marked: the highest
// likelihood less the table's cost (not counting its suffixes), where any
// was counted; then the lowest cost; then the longest root.
std::size_t Likeliest(std::span<const Weight> weights, std::span<const bool> leftOut);

}  // namespace uyum::ranking
