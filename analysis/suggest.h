// The corrections of a word that breaks the harmony and is no known form as
// written: the known forms nearest to it, by the fewest changed vowels or
// one space. Windows-1254, as the check's.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace uyum {

inline constexpr std::size_t MostSuggestions = 3;

struct Corrections {
    std::array<std::string, MostSuggestions> text;  // in the word's own case
    std::size_t count = 0;
    // Whether the lexicon alone read the best: a root and at most one suffix.
    bool sure = false;
    // Whether the best mends a pair that breaks either rule; one after a
    // root whose suffixes take front vowels may mend none (sinyalı: sinyali).
    bool mends = false;
    // Whether the best splits a bare word from a word that the grammar reads
    // (ne zaman, bir araya): two words run together, not a compound.
    bool bareSplit = false;
    // Whether the grammar reads the best on a root of four letters or more,
    // and it changes one vowel alone: a cheap edit to a common word.
    bool oneVowelToAWord = false;
    // Whether that vowel was made its pair (a to e, i to ı, o to ö, u to ü),
    // as a suffix's vowel or a mark is mistyped; a name is often another
    // vowel from a word (Elgun: elgin).
    bool pairFlipped = false;
    // Whether the grammar reads the best, each word of it on a common root.
    bool common = false;
    // Whether the grammar reads the best on a root of four letters or more
    // that the word begins with as typed: only its suffixes changed (İkincı:
    // İkinci, Çığırden: Çığırdan).
    bool suffixesMended = false;
    // Whether the grammar reads the best on a root of four letters or more,
    // one letter changed, dropped or added from the word (paramatresi:
    // parametresi, sadeve: sadece).
    bool oneLetterToAWord = false;
    // Whether the word was typed without Turkish letters and the best only
    // gives them back, read by the grammar on a root of four letters or more
    // (satirlari: satırları).
    bool marksToAWord = false;
    // Whether the best drops, adds or changes a letter other than a vowel's
    // or a mark's, or swaps two: the dearest edit, which makes a word of
    // many a name (Ahmet: Zahmet).
    bool letterEdited = false;

    std::string_view Best() const { return count ? std::string_view(text[0]) : std::string_view(); }
    std::span<const std::string> All() const { return {text.data(), count}; }
    // Each of them, separator between.
    std::string Joined(std::string_view separator) const;
};

// The corrections of one word, as typed, best first. A correction mends a
// pair that breaks a rule and breaks neither rule at a vowel it changed:
// - the suffixes after a root the word begins with, made to follow it
//   (evlar: ev-ler; after inverse harmony, front: sinyalı: sinyal-i);
// - the vowels from the first breach on, each made to follow the one
//   before it as a suffix's would;
// - one vowel changed to its pair, a/e, ı/i, o/ö, u/ü (ozellik: özellik);
// - where no vowel variant is surely read, a space between two vowels that
//   break a rule, where the word splits into two known forms, the first
//   with suffixes (kitabınıokudum).
// A known form is the lexicon's reading of a root and its suffixes; those it
// reads surely (a root and at most one suffix, the word five letters or
// more, a changed root four) come first, then by the vowels changed (sinyalı:
// sinyali before sın + yalı). None when the word is a known form itself.
// fault: the word is judged a fault already, and its corrections are to be
// shown: the dearer searches go on too (letters without their marks in the
// root, a suffix's D or C, a letter dropped, added, changed or swapped), and a
// form the lexicon alone reads, and the grammar does not, gets corrections.
// Without it, what is found may judge the word, and never by a dearer edit.
Corrections Correct(std::string_view typed, bool fault = false);

}  // namespace uyum
