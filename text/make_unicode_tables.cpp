// Writes the tables of the text layer from ICU's data, at build time: the
// native build and the page read the same tables, and ICU stays their
// authority. Usage: make_unicode_tables OUTPUT.cpp
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "unicode_properties.h"

namespace {

using namespace uyum::text::unicode;

// Values without a case of their own count as Other.
Grapheme GraphemeOf(UChar32 c) {
    switch (u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK)) {
        case U_GCB_CONTROL: return Grapheme::Control;
        case U_GCB_CR: return Grapheme::CR;
        case U_GCB_LF: return Grapheme::LF;
        case U_GCB_EXTEND: return Grapheme::Extend;
        case U_GCB_ZWJ: return Grapheme::ZWJ;
        case U_GCB_REGIONAL_INDICATOR: return Grapheme::RegionalIndicator;
        case U_GCB_PREPEND: return Grapheme::Prepend;
        case U_GCB_SPACING_MARK: return Grapheme::SpacingMark;
        case U_GCB_L: return Grapheme::L;
        case U_GCB_V: return Grapheme::V;
        case U_GCB_T: return Grapheme::T;
        case U_GCB_LV: return Grapheme::LV;
        case U_GCB_LVT: return Grapheme::LVT;
        default: return Grapheme::Other;
    }
}

// Whether an ICU iterator breaks anywhere inside text.
bool BreaksInside(UBreakIterator* words, const std::u16string& text) {
    UErrorCode error = U_ZERO_ERROR;
    // The iterator keeps pointing at text, often a temporary, after this returns, so each use must
    // set a new text first.
    ubrk_setText(words, text.data(), static_cast<int32_t>(text.size()), &error);
    ubrk_first(words);
    // The first boundary after 0 is the end only when nothing breaks before it: for two letters, 2
    // means whole and 1 a break. An ICU error counts as a break.
    return U_FAILURE(error) || ubrk_next(words) != static_cast<int32_t>(text.size());
}

// A code point above U+FFFF becomes two units, U+10400 giving D801 DC00. Sizes are thus in UTF-16
// units, as the iterator's offsets are.
std::u16string Utf16(std::initializer_list<UChar32> points) {
    std::u16string out;
    for (UChar32 c : points) {
        if (c < 0x10000) out.push_back(static_cast<char16_t>(c));
        else out += {static_cast<char16_t>(U16_LEAD(c)), static_cast<char16_t>(U16_TRAIL(c))};
    }
    return out;
}

// Packs all that the tables keep of a code point into one number, so that code points that behave
// alike give equal numbers and main can store each number once.
std::uint32_t PropertiesOf(UChar32 c, UBreakIterator* words, UBreakIterator* clusters) {
    const auto mask = U_GET_GC_MASK(c);
    Kind kind = Kind::Other;
    if (mask & U_GC_L_MASK) kind = Kind::Letter;
    else if (mask & U_GC_M_MASK) kind = Kind::Mark;
    else if (mask & U_GC_CF_MASK) kind = Kind::Format;

    const int word = u_getIntPropertyValue(c, UCHAR_WORD_BREAK);
    // ICU's word rules do not break before these: they stay with the character they follow.
    const bool clings = word == U_WB_EXTEND || word == U_WB_FORMAT || word == U_WB_ZWJ;
    // Where ICU's word rules may break between two letters, or between a
    // letter and a mark, only its iterator knows the words: letters outside
    // ALetter and Hebrew_Letter, the scripts it reads with a dictionary.
    bool needsSegmenter = false;
    if (kind == Kind::Letter) {
        UErrorCode error = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(c, &error);
        // One reason is enough. The property lookups come first, so the iterator is asked only
        // about letters that pass them.
        needsSegmenter = (word != U_WB_ALETTER && word != U_WB_HEBREW_LETTER) ||
                         u_getIntPropertyValue(c, UCHAR_LINE_BREAK) == U_LB_COMPLEX_CONTEXT ||
                         script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA ||
                         // and where the iterator itself breaks next to a Latin letter
                         BreaksInside(words, Utf16({'a', c})) || BreaksInside(words, Utf16({c, 'a'})) ||
                         BreaksInside(words, Utf16({c, c})) || BreaksInside(words, Utf16({c, '\'', c}));
    } else if (kind != Kind::Other) {
        // Marks and format characters: U+0301 clings and leaves a, U+0301, a in one piece, so it
        // needs no segmenter.
        needsSegmenter = !clings || u_getIntPropertyValue(c, UCHAR_LINE_BREAK) == U_LB_COMPLEX_CONTEXT ||
                         BreaksInside(words, Utf16({'a', c, 'a'}));
    }
    const int quick = u_getIntPropertyValue(c, UCHAR_NFC_QUICK_CHECK);
    // ICU joins Indic conjuncts into one cluster by a rule of its own (क्ष),
    // on a property its interface does not give: asked of the iterator.
    const Grapheme grapheme = GraphemeOf(c);
    // These join the character before them whatever it is, so the test below would tell nothing
    // about conjuncts.
    const bool joinsAnyway = grapheme == Grapheme::Extend || grapheme == Grapheme::ZWJ || grapheme == Grapheme::SpacingMark;
    // Whether c stays in one cluster after the letter KA and a virama. A Latin a breaks off there,
    // and so is not linking.
    const bool linking = !joinsAnyway && !BreaksInside(clusters, Utf16({0x0915, 0x094D, c}));
    // The reverse test: c stands between two KAs. U+0301 leaves a break before the second one, so
    // only a mark that binds them counts.
    const bool virama = grapheme == Grapheme::Extend && !BreaksInside(clusters, Utf16({0x0915, c, 0x0915}));
    return Pack(kind, needsSegmenter, clings, grapheme, u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC) != 0,
                u_getCombiningClass(c), quick == UNORM_YES ? Quick::Yes : quick == UNORM_NO ? Quick::No : Quick::Maybe,
                linking, virama);
}

std::vector<UChar32> CodePoints(const UChar* s, int32_t length) {
    std::vector<UChar32> out;
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        // Moves i on by one unit or by two for a surrogate pair, which is why the loop header has
        // no step.
        U16_NEXT(s, i, length, c);
        out.push_back(c);
    }
    return out;
}

}  // namespace

// Gathers everything in memory first and opens the output only at the end, so a failure in ICU or
// in the tables leaves an existing file untouched.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_unicode_tables OUTPUT.cpp\n");
        return 2;
    }
    // Each code point's properties, as an index into the distinct ones, in
    // blocks; equal blocks are stored once. The block size is the one that
    // makes the tables smallest.
    UErrorCode opened = U_ZERO_ERROR;
    // The empty name is the root locale, so the tables do not depend on the locale of the machine
    // that builds them. One error serves both calls, as ICU does nothing once it holds a failure.
    UBreakIterator* words = ubrk_open(UBRK_WORD, "", nullptr, 0, &opened);
    UBreakIterator* clusters = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &opened);
    if (U_FAILURE(opened)) return 1;
    std::vector<std::uint32_t> distinct;
    std::map<std::uint32_t, std::uint8_t> indexOf;
    std::vector<std::uint8_t> index(0x110000);
    for (UChar32 c = 0; c < 0x110000; ++c) {
        const std::uint32_t p = PropertiesOf(c, words, clusters);
        // A number seen for the first time gets the next free index; otherwise the old entry comes
        // back and the new index is dropped.
        auto [at, added] = indexOf.try_emplace(p, static_cast<std::uint8_t>(distinct.size()));
        if (added) {
            // An index is one byte. The 257th distinct number would wrap round to 0 and share the
            // first one's properties, so the build stops instead.
            if (distinct.size() == 256) {
                std::fprintf(stderr, "make_unicode_tables: more than 256 kinds of code point\n");
                return 1;
            }
            distinct.push_back(p);
        }
        index[static_cast<std::size_t>(c)] = at->second;
    }
    ubrk_close(words);
    ubrk_close(clusters);
    int bestShift = 0;
    std::size_t bestSize = SIZE_MAX;
    std::vector<std::uint16_t> stage1;
    std::vector<std::uint8_t> stage2;
    // Blocks of 16 to 512 code points. Each of these sizes divides 0x110000 evenly, so the last
    // block is full and the copy never runs past the end.
    for (int shift = 4; shift <= 9; ++shift) {
        const std::size_t block = std::size_t{1} << shift;
        std::map<std::vector<std::uint8_t>, std::uint16_t> blocks;
        std::vector<std::uint16_t> one;
        std::vector<std::uint8_t> two;
        for (std::size_t start = 0; start < index.size(); start += block) {
            std::vector<std::uint8_t> b(index.begin() + static_cast<long>(start), index.begin() + static_cast<long>(start + block));
            auto [at, added] = blocks.try_emplace(b, static_cast<std::uint16_t>(blocks.size()));
            // Blocks are numbered in the order they are added, so block n begins at n << shift in
            // two. With shift 7, U+0131 is in entry 2 of one, at place 0x31 of the block named
            // there.
            if (added) two.insert(two.end(), b.begin(), b.end());
            one.push_back(at->second);
        }
        // Two bytes for each entry of the first stage and one for each of the second. The distinct
        // numbers are left out, being the same for every shift.
        const std::size_t size = one.size() * 2 + two.size();
        if (size < bestSize) bestSize = size, bestShift = shift, stage1 = one, stage2 = two;
    }

    // Canonical decompositions, whole, and the pairs that compose (Hangul
    // goes by arithmetic, and is in neither).
    UErrorCode error = U_ZERO_ERROR;
    // ICU owns both normalizers; they must not be closed.
    const UNormalizer2* nfd = unorm2_getNFDInstance(&error);
    const UNormalizer2* nfc = unorm2_getNFCInstance(&error);
    if (U_FAILURE(error)) return 1;
    // The code points of c are length entries of pool, beginning at at.
    struct Decomposition { UChar32 c; std::size_t at, length; };
    std::vector<Decomposition> decompositions;
    std::vector<UChar32> pool;
    struct Composition { UChar32 first, second, composite; };
    std::vector<Composition> compositions;
    for (UChar32 c = 0; c < 0x110000; ++c) {
        if (c >= 0xAC00 && c <= 0xD7A3) continue;
        UChar buffer[32];
        error = U_ZERO_ERROR;
        // Negative when c has no decomposition. This one is taken down to the end: U+01D6 gives u,
        // U+0308, U+0304.
        const int32_t n = unorm2_getDecomposition(nfd, c, buffer, 32, &error);
        if (U_FAILURE(error) || n < 0) continue;
        const auto points = CodePoints(buffer, n);
        // pool.size() is read before the points go in, and so is where they begin.
        decompositions.push_back({c, pool.size(), points.size()});
        pool.insert(pool.end(), points.begin(), points.end());
        error = U_ZERO_ERROR;
        // Only one step down, as composing goes up one pair at a time: U+01D6 gives U+00FC and
        // U+0304 here.
        const int32_t raw = unorm2_getRawDecomposition(nfc, c, buffer, 32, &error);
        if (U_FAILURE(error) || raw < 0) continue;
        const auto pair = CodePoints(buffer, raw);
        // Not every decomposition may be undone. U+212B has a single code point and no pair;
        // U+0958 has a pair, but Unicode excludes it from composition. Listing either would give
        // text that is not NFC.
        if (pair.size() == 2 && unorm2_composePair(nfc, pair[0], pair[1]) == c)
            compositions.push_back({pair[0], pair[1], c});
    }
    // Found in order of the composite, the pairs are put in order of first and then second, so
    // that a binary search can find one.
    std::sort(compositions.begin(), compositions.end(), [](const Composition& a, const Composition& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });

    // Windows-1254 as ICU maps it: each byte's code point, and the code
    // points from U+0080 on that go to one byte, with no fallback.
    error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-1254", &error);
    if (U_FAILURE(error)) return 1;
    std::vector<UChar> decoded(256);
    for (unsigned b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        // Stays U+FFFD if ICU writes nothing for the byte.
        UChar unit = 0xFFFD;
        error = U_ZERO_ERROR;
        ucnv_reset(converter);
        // A room of one unit leaves none for the ending zero. ICU gives only a warning for that,
        // which is no failure; the same holds for ucnv_fromUChars below.
        ucnv_toUChars(converter, &unit, 1, &byte, 1, &error);
        decoded[b] = unit;
    }
    // Without this ICU would write a substitute byte for what the encoding lacks, and every code
    // point would seem to have a place in it.
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    std::vector<std::pair<UChar32, unsigned>> encoded;
    // Going upwards leaves the list sorted by code point; U+0131 goes in with byte 0xFD.
    // Surrogates are skipped, being no characters by themselves.
    for (UChar32 c = 0x80; c < 0x10000; ++c) {
        if (U_IS_SURROGATE(c)) continue;
        const UChar unit = static_cast<UChar>(c);
        char byte;
        error = U_ZERO_ERROR;
        ucnv_reset(converter);
        const int32_t n = ucnv_fromUChars(converter, &byte, 1, &unit, 1, &error);
        if (U_SUCCESS(error) && n == 1) encoded.emplace_back(c, static_cast<unsigned char>(byte));
    }
    ucnv_close(converter);

    std::ofstream out(argv[1]);
    out << "// Made by make_unicode_tables from ICU " << U_ICU_VERSION << " (Unicode " << U_UNICODE_VERSION
        << "); not to be edited.\n#include \"unicode_properties.h\"\n\nnamespace uyum::text::unicode::tables {\n\n";
    // A const at namespace scope is private to its source file unless it is declared extern, so
    // each definition written here says so.
    out << "extern const int BlockShift = " << bestShift << ";\n";
    // Writes one array, 16 values to a line; write puts down a single value in the form its type
    // needs.
    const auto list = [&](const char* type, const char* name, const auto& values, auto write) {
        out << "extern const " << type << ' ' << name << "[] = {";
        std::size_t i = 0;
        for (const auto& v : values) {
            out << (i % 16 ? " " : "\n    ");
            write(v);
            out << ',';
            ++i;
        }
        out << "\n};\n";
    };
    // The cast makes the stream print a number: a uint8_t would come out as a character.
    const auto number = [&](auto v) { out << static_cast<unsigned long>(v); };
    list("std::uint32_t", "kinds", distinct, number);
    list("std::uint16_t", "blocks", stage1, number);
    list("std::uint8_t", "points", stage2, number);
    list("char32_t", "decompositionPool", pool, number);
    list("Decomposition", "decompositions", decompositions, [&](const Decomposition& d) {
        out << '{' << d.c << ',' << d.at << ',' << d.length << '}';
    });
    // An array declared without its bound does not tell its length, so the count is written beside
    // it.
    out << "extern const std::size_t decompositionCount = " << decompositions.size() << ";\n";
    list("Composition", "compositions", compositions, [&](const Composition& c) {
        out << '{' << c.first << ',' << c.second << ',' << c.composite << '}';
    });
    out << "extern const std::size_t compositionCount = " << compositions.size() << ";\n";
    list("char16_t", "windows1254", decoded, number);
    list("Encoding", "windows1254Encodings", encoded, [&](const std::pair<UChar32, unsigned>& e) {
        out << '{' << e.first << ',' << e.second << '}';
    });
    out << "extern const std::size_t windows1254EncodingCount = " << encoded.size() << ";\n";
    out << "\n}  // namespace uyum::text::unicode::tables\n";
    // A stream remembers a failure, so this one test covers the opening and every write; flushing
    // first brings out errors still waiting in the buffer.
    if (!out.flush()) {
        std::fprintf(stderr, "make_unicode_tables: cannot write %s\n", argv[1]);
        return 1;
    }
    // bestSize counts the two stages only, without the kinds array.
    std::fprintf(stderr, "make_unicode_tables: %zu kinds, blocks of %d, %zu bytes of properties\n", distinct.size(),
                 1 << bestShift, bestSize);
}
