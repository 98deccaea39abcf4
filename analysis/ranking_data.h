// The tables data/make-ranking.py compiles in, sorted by key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace uyum::ranking::detail {
struct Count {
    std::string_view key;
    std::uint32_t count;
};
extern const Count RootCounts[];
extern const std::size_t RootCountsSize;
// By the FNV-1a hash of the key.
struct HashedCount {
    std::uint64_t hash;
    std::uint32_t count;
};
extern const HashedCount KindCounts[];
extern const std::size_t KindCountsSize;
extern const Count KindTotals[];  // by a root's kind alone: Noun, Verb
extern const std::size_t KindTotalsSize;
extern const Count Costs[];  // the order of reading kinds: what a reading of that kind adds
extern const std::size_t CostsSize;
}  // namespace uyum::ranking::detail
