/*
 * Looks up keys and suffixes by binary search in constant tables, and decides whether a text can
 * be split wholly into suffixes. Find and Prefixes answer with spans into the shared Links array,
 * for a whole key or for each beginning of a text that is a key. ReadsAsSuffixes matches pieces
 * against the suffix table and tests their vowels through the grammar. The searches need Keys and
 * Suffixes sorted by text in std::string_view order, and Given sorted by root.
 */
#include "lexicon.h"
#include "grammar.h"

#include "vowels.h"

#include "windows1254_literal.h"

#include <algorithm>
#include <array>

namespace uyum::lexicon {

using uyum::literals::operator""_w1254;

namespace {

std::string_view KeyOf(const KeyRecord& r) { return Text(r.text); }
std::string_view KeyOf(const SuffixRecord& r) { return Text(r.text, r.length); }

// The search gives the first record not below key, which may be the end or a larger key, hence
// both tests.
template <typename Record>
const Record* Lookup(const Record* begin, std::size_t count, std::string_view key) {
    const Record* end = begin + count;
    const Record* at = std::lower_bound(begin, end, key, [](const Record& r, std::string_view k) { return KeyOf(r) < k; });
    return at != end && KeyOf(*at) == key ? at : nullptr;
}

}  // namespace

// The root must have a record in Given, since the place found is used without comparing its root.
const GivenRecord& Root::Parts() const {
    return *std::lower_bound(Given, Given + GivenCount, index,
                             [](const GivenRecord& g, RootIndex root) { return g.root < root; });
}

std::span<const RootIndex> Find(std::string_view key) {
    const KeyRecord* found = Lookup(Keys, KeyCount, key);
    if (!found) return {};
    // The low 8 bits of links hold the count and the rest the start: 0x503 means 3 entries from
    // Links[5].
    return {Links + (found->links >> 8), found->links & 0xFF};
}

// Gives the shortest prefix first and stops when found is full or no key is left. With keys a, ab
// and b, the text abc yields a, then ab, and the range is empty at length 3.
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
        // A key equal to the prefix sorts before its extensions, so looking at lo is enough.
        if (lo != hi && KeyOf(*lo).size() == length) found[count++] = {length, {Links + (lo->links >> 8), lo->links & 0xFF}};
    }
    return count;
}

bool IsSuffix(std::string_view lowered) { return Lookup(Suffixes, SuffixCount, lowered) != nullptr; }

SuffixClass SuffixesOf(PartOfSpeech pos) { return pos == PartOfSpeech::Verb ? AfterVerb : AfterNoun; }

namespace {

bool In(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// Whether vowel may follow previous in a suffix: as the grammar gives a
// suffix's A or I after it, or, for the o of -yor, front after front and
// back after back.
bool Follows(char previous, bool front, char vowel) {
    if (previous == 0) return true;
    if (In(vowels::LowerRounded, vowel) && !In(vowels::LowerNarrow, vowel))
        return (!front && grammar::IsBack(previous)) == grammar::IsBack(vowel);
    return grammar::Harmonised(In(vowels::LowerNarrow, vowel) ? 'I' : 'A', previous, front) == vowel;
}

}  // namespace

bool ReadsAsSuffixes(std::string_view lowered, SuffixClass first, char previousVowel, bool front) {
    // Which ends of the text a sequence of suffixes reaches, from its start,
    // with which last vowel (its place in vowels::Lower plus one, 0 none).
    constexpr std::string_view Vowels = vowels::Lower;
    constexpr std::size_t Most = 256, Longest = 8, LastVowels = Vowels.size() + 1;
    if (lowered.empty()) return true;
    if (lowered.size() >= Most) return false;
    std::array<std::array<bool, LastVowels>, Most> reached{};
    // A previousVowel outside Vowels makes find return npos, and adding one wraps to 0, the state
    // for no vowel.
    const std::size_t start = previousVowel ? Vowels.find(previousVowel) + 1 : 0;
    reached[0][start < LastVowels ? start : 0] = true;
    // Pieces only lead forward, so the states at from are complete when their turn comes. If ler
    // and de are suffixes that pass the tests, lerde reaches 3 and then 5, its end.
    for (std::size_t from = 0; from < lowered.size(); ++from) {
        for (std::size_t last = 0; last < LastVowels; ++last) {
            if (!reached[from][last]) continue;
            const char previous = last ? Vowels[last - 1] : 0;
            for (std::size_t to = from + 1; to <= lowered.size() && to - from <= Longest; ++to) {
                const std::string_view piece = lowered.substr(from, to - from);
                const SuffixRecord* s = Lookup(Suffixes, SuffixCount, piece);
                if (!s || (from == 0 && (s->classes & first) == 0)) continue;
                const std::size_t firstVowel = piece.find_first_of(Vowels);
                if (firstVowel != std::string_view::npos && !(s->classes & Invariable) &&
                    !Follows(previous, from == 0 && front, piece[firstVowel]))
                    continue;
                // A piece without a vowel hands on the last vowel from before it.
                const std::size_t lastVowel = piece.find_last_of(Vowels);
                reached[to][lastVowel == std::string_view::npos ? last : Vowels.find(piece[lastVowel]) + 1] = true;
            }
        }
    }
    for (bool any : reached[lowered.size()])
        if (any) return true;
    return false;
}

}  // namespace uyum::lexicon
