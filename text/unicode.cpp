/*
 * Works out Unicode normalisation, extended grapheme cluster boundaries and the Windows-1254
 * mapping from sorted tables and a little arithmetic. Text is decomposed and its marks put in
 * order, and composition then rewrites that same buffer in place. Cluster breaks come from a small
 * state machine that sees one code point at a time and carries what the rules need from those
 * before. Sorted tables are searched by bisection, so their order is a precondition.
 */
#include "unicode.h"

#include <algorithm>

namespace uyum::text::unicode {
namespace {

// Hangul syllables decompose and compose by arithmetic.
constexpr char32_t SBase = 0xAC00, LBase = 0x1100, VBase = 0x1161, TBase = 0x11A7;
constexpr char32_t LCount = 19, VCount = 21, TCount = 28, NCount = VCount * TCount, SCount = LCount * NCount;

// Hangul index s splits into lead, vowel and optional trail: U+AC01 gives s = 1, hence U+1100,
// U+1161, U+11A8. Any other code point without a table entry is appended unchanged.
void Decompose(char32_t c, std::u32string& out) {
    if (c >= SBase && c < SBase + SCount) {
        const char32_t s = c - SBase;
        out.push_back(LBase + s / NCount);
        out.push_back(VBase + (s % NCount) / TCount);
        // Remainder 0 means a syllable without a trailing consonant, so TBase itself is never
        // written.
        if (s % TCount) out.push_back(TBase + s % TCount);
        return;
    }
    const auto* begin = tables::decompositions;
    const auto* end = begin + tables::decompositionCount;
    const auto* at = std::lower_bound(begin, end, c, [](const tables::Decomposition& d, char32_t x) { return d.c < x; });
    if (at == end || at->c != c) {
        out.push_back(c);
        return;
    }
    // The pool's run is copied as it stands and not decomposed again, so each entry must already
    // be a full decomposition.
    out.append(tables::decompositionPool + at->at, at->length);
}

// The primary composite of two code points, or 0.
char32_t Compose(char32_t first, char32_t second) {
    if (first >= LBase && first < LBase + LCount && second >= VBase && second < VBase + VCount)
        return SBase + ((first - LBase) * VCount + (second - VBase)) * TCount;
    // Only a syllable that has no trail yet can take one: U+AC00 with U+11A8 gives U+AC01.
    if (first >= SBase && first < SBase + SCount && (first - SBase) % TCount == 0 && second > TBase &&
        second < TBase + TCount)
        return first + (second - TBase);
    const auto* begin = tables::compositions;
    const auto* end = begin + tables::compositionCount;
    const auto* at = std::lower_bound(begin, end, std::pair{first, second}, [](const tables::Composition& c, auto x) {
        return c.first != x.first ? c.first < x.first : c.second < x.second;
    });
    return at != end && at->first == first && at->second == second ? at->composite : 0;
}

std::uint8_t ClassOf(char32_t c) { return Of(c).combiningClass(); }

// Marks in the order of their combining classes; a starter never moves.
void Reorder(std::u32string& s) {
    for (std::size_t i = 1; i < s.size(); ++i) {
        const std::uint8_t cc = ClassOf(s[i]);
        if (cc == 0) continue;
        // The strict comparison keeps marks of equal class in their order, and stops at a starter,
        // whose class 0 is never greater.
        for (std::size_t j = i; j > 0 && ClassOf(s[j - 1]) > cc; --j) std::swap(s[j - 1], s[j]);
    }
}

}  // namespace

bool IsNfc(std::u32string_view text) {
    std::uint8_t last = 0;
    for (char32_t c : text) {
        const Properties p = Of(c);
        const std::uint8_t cc = p.combiningClass();
        // Marks out of order fail even if each alone passes the quick check: class 230 followed by
        // 220 returns false.
        if ((cc != 0 && last > cc) || p.quick() != Quick::Yes) return false;
        last = cc;
    }
    return true;
}

// out is cleared before text is read, so text must not be a view of out.
void ToNfd(std::u32string_view text, std::u32string& out) {
    out.clear();
    for (char32_t c : text) Decompose(c, out);
    // Runs over the whole output, because marks from neighbouring code points may have to change
    // places.
    Reorder(out);
}

void ToNfc(std::u32string_view text, std::u32string& out) {
    ToNfd(text, out);
    if (out.empty()) return;
    // Canonical composition: each mark joins the last starter unless a mark
    // of the same or a higher class stands between them.
    std::size_t starter = 0, kept = 1;
    int lastClass = ClassOf(out[0]) == 0 ? 0 : 256;
    for (std::size_t i = 1; i < out.size(); ++i) {
        const char32_t c = out[i];
        const int cc = ClassOf(c);
        const char32_t composite = lastClass < 256 ? Compose(out[starter], c) : 0;
        // A lastClass of 0 means nothing stands between, which lets two starters join, as Hangul
        // jamo do. After a join lastClass stays as it was, since the mark is gone: a, U+0323,
        // U+0302 becomes U+1EA1, then U+1EAD.
        if (composite && (lastClass < cc || lastClass == 0)) {
            out[starter] = composite;
            continue;
        }
        if (cc == 0) starter = kept;
        lastClass = cc;
        // kept never passes i, so this overwrites only what has been read.
        out[kept++] = c;
    }
    out.resize(kept);
}

// Each call also advances the state, so feed every code point once, in order, and use a fresh
// object for each text.
bool GraphemeBreaks::BreakBefore(Properties next) {
    const Grapheme g = next.grapheme();
    const Grapheme p = previous_;
    bool breaks;
    // The first rule that matches decides, so a mark after a control still begins a cluster,
    // although marks otherwise attach.
    if (!started_) breaks = true;
    else if (p == Grapheme::CR && g == Grapheme::LF) breaks = false;
    else if (p == Grapheme::Control || p == Grapheme::CR || p == Grapheme::LF) breaks = true;
    else if (g == Grapheme::Control || g == Grapheme::CR || g == Grapheme::LF) breaks = true;
    else if (p == Grapheme::L && (g == Grapheme::L || g == Grapheme::V || g == Grapheme::LV || g == Grapheme::LVT))
        breaks = false;
    else if ((p == Grapheme::LV || p == Grapheme::V) && (g == Grapheme::V || g == Grapheme::T)) breaks = false;
    else if ((p == Grapheme::LVT || p == Grapheme::T) && g == Grapheme::T) breaks = false;
    else if (g == Grapheme::Extend || g == Grapheme::ZWJ || g == Grapheme::SpacingMark || p == Grapheme::Prepend)
        breaks = false;
    else if (conjunct_ == Conjunct::Linked && next.linkingConsonant()) breaks = false;
    else if (pictographicJoined_ && next.pictographic()) breaks = false;
    else if (p == Grapheme::RegionalIndicator && g == Grapheme::RegionalIndicator && oddIndicators_) breaks = false;
    else breaks = true;

    const bool markOrJoiner = (g == Grapheme::Extend && next.combiningClass() != 0) || g == Grapheme::ZWJ;
    if (next.linkingConsonant()) conjunct_ = Conjunct::Consonant;
    else if (conjunct_ != Conjunct::None && next.virama()) conjunct_ = Conjunct::Linked;
    else if (!markOrJoiner) conjunct_ = Conjunct::None;
    // Must come before pictographic_ is updated, because a ZWJ clears that flag.
    pictographicJoined_ = g == Grapheme::ZWJ && pictographic_;
    pictographic_ = next.pictographic() || (pictographic_ && g == Grapheme::Extend);
    // Regional indicators pair up: the first sets this, the second joins and clears it, the third
    // begins a new cluster.
    oddIndicators_ = g == Grapheme::RegionalIndicator && !oddIndicators_;
    previous_ = g;
    started_ = true;
    return breaks;
}

std::size_t ClusterEnd(std::u32string_view text, std::size_t from) {
    GraphemeBreaks breaks;
    std::size_t i = from;
    // The first answer is always true and is dropped; the call is there to prime the state.
    if (i < text.size()) breaks.BreakBefore(Of(text[i++]));
    while (i < text.size() && !breaks.BreakBefore(Of(text[i]))) ++i;
    return i;
}

char16_t DecodeWindows1254(unsigned char byte) { return tables::windows1254[byte]; }

int EncodeWindows1254(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    const auto* begin = tables::windows1254Encodings;
    const auto* end = begin + tables::windows1254EncodingCount;
    // The table begins at U+0080, which is why ASCII is answered before the search.
    const auto* at = std::lower_bound(begin, end, c, [](const tables::Encoding& e, char32_t x) { return e.c < x; });
    return at != end && at->c == c ? at->byte : -1;
}

}  // namespace uyum::text::unicode
