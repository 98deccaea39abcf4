#include "lexicon.h"

#include <algorithm>
#include <array>

namespace uyum::lexicon {
namespace {

std::string_view KeyOf(const KeyRecord& r) { return Text(r.text); }
std::string_view KeyOf(const SuffixRecord& r) { return Text(r.text, r.length); }

template <typename Record>
const Record* Lookup(const Record* begin, std::size_t count, std::string_view key) {
    const Record* end = begin + count;
    const Record* at = std::lower_bound(begin, end, key, [](const Record& r, std::string_view k) { return KeyOf(r) < k; });
    return at != end && KeyOf(*at) == key ? at : nullptr;
}

}  // namespace

std::span<const std::uint16_t> Find(std::string_view key) {
    const KeyRecord* found = Lookup(Keys, KeyCount, key);
    if (!found) return {};
    return {Links + (found->links >> 8), found->links & 0xFF};
}

std::size_t Prefixes(std::string_view text, std::span<Prefix> found) {
    std::size_t count = 0;
    const KeyRecord* lo = Keys;
    const KeyRecord* hi = Keys + KeyCount;
    for (std::size_t length = 1; length <= text.size() && lo != hi && count < found.size(); ++length) {
        const std::string_view prefix = text.substr(0, length);
        // The keys that begin with prefix lie together, within those that begin with the shorter one.
        lo = std::lower_bound(lo, hi, prefix, [](const KeyRecord& r, std::string_view k) { return KeyOf(r) < k; });
        hi = std::upper_bound(lo, hi, prefix, [&](std::string_view k, const KeyRecord& r) {
            return k < KeyOf(r).substr(0, length);
        });
        if (lo != hi && KeyOf(*lo).size() == length) found[count++] = {length, {Links + (lo->links >> 8), lo->links & 0xFF}};
    }
    return count;
}

bool IsSuffix(std::string_view lowered) { return Lookup(Suffixes, SuffixCount, lowered) != nullptr; }

SuffixClass SuffixesOf(PartOfSpeech pos) { return pos == PartOfSpeech::Verb ? AfterVerb : AfterNoun; }

bool ReadsAsSuffixes(std::string_view lowered, SuffixClass first) {
    // Which ends of the text a sequence of suffixes reaches, from its start.
    constexpr std::size_t Most = 256, Longest = 8;
    if (lowered.empty()) return true;
    if (lowered.size() >= Most) return false;
    std::array<bool, Most> reached{};
    reached[0] = true;
    for (std::size_t from = 0; from < lowered.size(); ++from) {
        if (!reached[from]) continue;
        for (std::size_t to = from + 1; to <= lowered.size() && to - from <= Longest; ++to) {
            const SuffixRecord* s = Lookup(Suffixes, SuffixCount, lowered.substr(from, to - from));
            if (s && (from > 0 || (s->classes & first) != 0)) reached[to] = true;
        }
    }
    return reached[lowered.size()];
}

}  // namespace uyum::lexicon
