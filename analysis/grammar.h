// The Turkish suffix grammar: which suffix may follow which, as a machine of
// states and transitions compiled in from data/ (make-grammar.py), and the
// rules that give a suffix its form after a stem. Analysis and generation
// both read it; every text is Windows-1254, letters in Turkish lower case.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lexicon.h"

namespace uyum::grammar {

// What the letters of a typed word tell of its keyboard: none of the
// Turkish, ı alone of them (a capital I lowered), or any of ç ğ ö ş ü.
enum class Keyboard : std::uint8_t { Plain, Dotless, Marked };

// What the edits of a correction cost, -log of their probability learnt from
// misspellings (a unit is a factor of e), and what a reading on a rare root
// adds (data/grammar/costs.tsv).
struct EditCosts {
    std::size_t mark, asciiMark, space, letter, nearLetter, loanVowel, rare;
    // A letter meant and not typed, one typed and not meant, typed twice, two swapped.
    std::size_t dropped, added, doubled, swapped;
    std::size_t voice;   // a suffix's d for t, t for d
    // How far above the first's a correction's cost may be, to be listed; one
    // the dearer searches found.
    std::size_t listed, listedDearer;
    // By the keyboard the typed word's letters tell of (Keyboard): a vowel
    // typed (a e ı i o ö u ü) that meant its pair, and c, g, s that meant ç, ğ, ş.
    std::array<std::array<std::size_t, 8>, 3> pair;
    std::array<std::array<std::size_t, 3>, 3> consonantMark;
};

namespace detail {
struct StateRecord {
    std::uint32_t name;  // offsets into Strings, length in the low byte
    std::uint16_t first;
    std::uint8_t count;
    std::uint8_t flags;  // 1 a root may start here, 2 a word may end here
};
struct ArcRecord {
    std::uint16_t to;
    std::uint32_t tag, notation, name;
    // The letters it may follow, 0 for any: bit 0 any vowel, bit 1 + k the
    // letter AfterLetters[k].
    std::uint32_t after;
    std::uint8_t finalK;  // a FinalK: what its last k does before a vowel
};
struct KindRange {
    std::uint16_t first, count;
};
// A cell of uyum-check --table (data/grammar/tables.tsv), and a word of the exercises.
struct TableCellRecord {
    std::uint8_t table;  // 0 a noun's, 1 a verb's
    std::uint32_t row, column, suffixes;
};
struct ExerciseWordRecord {
    std::uint32_t word;
    std::uint8_t kind;   // 0 a noun, 1 a verb
    std::uint8_t level;  // 1 common .. 3 harder
};
extern const TableCellRecord TableCells[];
extern const std::size_t TableCellCount;
extern const ExerciseWordRecord ExerciseWords[];
extern const std::size_t ExerciseWordCount;
extern const StateRecord States[];
extern const std::size_t StateCount;
extern const ArcRecord Arcs[];
extern const std::size_t ArcCount;
extern const std::uint16_t KindStates[];
extern const KindRange KindRanges[];
extern const std::uint16_t AbbreviationStates[];
extern const std::size_t AbbreviationStateCount;
extern const std::string_view AoristIr[];
extern const std::size_t AoristIrCount;
struct ParticleRecord {
    std::string_view word;
    std::uint8_t kind;  // a Kind
};
extern const ParticleRecord Particles[];  // sorted by word
extern const std::size_t ParticleCount;
extern const std::string_view BareWords[];
extern const std::size_t BareWordCount;
extern const std::string_view SaidAsWords[];
extern const std::size_t SaidAsWordCount;
extern const std::string_view CodeParts[];
extern const std::size_t CodePartCount;
struct TitleRecord {
    std::string_view title;
    bool before;  // stands before the name
};
extern const TitleRecord Titles[];
extern const std::size_t TitleCount;
extern const std::string_view ApartCompounds[];
extern const std::size_t ApartCompoundCount;
extern const std::string_view AfterLetters;
extern const EditCosts Costs;
extern const char Strings[];
inline std::string_view Text(std::uint32_t packed) { return {Strings + (packed >> 8), packed & 0xFF}; }
}  // namespace detail

// What a suffix's last k does before a suffix that begins with a vowel
// (data/grammar/final-k.tsv): güzelliği, geleceği; yapmaya; geldik stays.
enum class FinalK : std::uint8_t { Stays, Softens, Drops };

// A transition: one suffix, or none (an empty notation), to the next state.
struct Arc {
    std::uint16_t index;

    const detail::ArcRecord& Record() const { return detail::Arcs[index]; }
    std::uint16_t To() const { return Record().to; }
    // In the usual notation: A, I, D, C, a dropping letter in parentheses, -(y)A.
    std::string_view Notation() const { return detail::Text(Record().notation); }
    std::string_view Tag() const { return detail::Text(Record().tag); }  // the machine's: A3PL, P1SG, LOC ...
    std::string_view Name() const { return detail::Text(Record().name); }  // çokluk eki, or empty
    bool Empty() const { return Notation().empty(); }
    // Whether it may follow a stem that ends in letter (lower case).
    bool Follows(char letter) const;
    FinalK FinalKBeforeVowel() const { return static_cast<FinalK>(Record().finalK); }
    // -(I)yor, which narrows the a or e before it (NarrowedVowel).
    bool Narrowing() const { return Notation() == NarrowingNotation; }
    static constexpr std::string_view NarrowingNotation = "(I)yor";
};

struct State {
    std::uint16_t index;

    const detail::StateRecord& Record() const { return detail::States[index]; }
    std::string_view Name() const { return detail::Text(Record().name); }
    bool Final() const { return (Record().flags & 2) != 0; }
    std::uint16_t FirstArc() const { return Record().first; }
    std::uint16_t ArcCount() const { return Record().count; }
};

// Where a lexicon entry's suffixes start, by its kind.
// Postposition and Copula: roots of no part of speech that data/grammar/particles.tsv names.
enum class Kind : std::uint8_t { Noun, Adjective, Adverb, Verb, Name, Pronoun, Number, Question, Postposition, Copula, None };
inline constexpr std::size_t KindCount = static_cast<std::size_t>(Kind::None) + 1;
Kind KindOf(lexicon::Root root);
std::span<const std::uint16_t> StartStates(Kind kind);
// An abbreviation's: a name's, but none where a suffix follows it bare.
std::span<const std::uint16_t> AbbreviationStartStates();

// ---- Sounds ----------------------------------------------------------------

// Text in Turkish lower case, with ’ as the apostrophe ' that names take.
std::string Lowered(std::string_view text);
inline constexpr char RightQuote = '\x92';  // ’ in the code page

bool IsVowel(char lowered);  // circumflexed ones too
bool IsBack(char vowel);
bool IsRounded(char vowel);
// f s t k ç ş h p: after them D is t and C is ç.
bool IsVoiceless(char lowered);
// A stop's pair in the other voice: b c d g and p ç t k; 0 for another letter.
char Devoiced(char voiced);
char Voiced(char voiceless);
// The vowel that harmony makes of A (a, e) or I (ı, i, u, ü) after lastVowel;
// front counts it as front whatever it is (saat-i, alkol-ü). The one
// statement of the two harmonies for suffixes.
char Harmonised(char archiphoneme, char lastVowel, bool front);
char LastVowelOf(std::string_view lowered);

// What a suffix's form depends on in what stands before it.
struct Before {
    char lastVowel = 0;  // 0: none
    char lastLetter = 0;
    bool front = false;  // the root takes front suffixes against its vowels
    bool EndsInVowel() const { return lastLetter != 0 && IsVowel(lastLetter); }
};
Before BeforeOf(std::string_view stem, bool front = false);
// What stands before the next suffix once letters follow: a vowel among
// them decides, and the root's front suffixes end there. A name's
// apostrophe changes nothing.
Before Advance(Before before, std::string_view letters);
// The vowels of lower-cased text, circumflexed ones too.
std::size_t VowelCount(std::string_view lowered);

// The vowel that the a or e ending a stem narrows to before -(I)yor, after
// the vowel before it (başla- başlı-, yaz-ma- yazmı-, de- di-): the I
// that harmony makes of it.
inline char NarrowedVowel(char vowelBefore) { return Harmonised('I', vowelBefore, false); }
// Whether a stem's last letter narrows before -(I)yor.
inline bool Narrows(char last) { return last == 'a' || last == 'e'; }
// The letter a suffix's last k softens to before a vowel (FinalK::Softens).
inline constexpr char SoftenedK = '\xF0';  // ğ

// What made each letter of a suffix's form.
enum class Choice : std::uint8_t { Literal, Vowel, Consonant, BufferKept, BufferDropped, Apostrophe };
struct Letter {
    Choice choice;
    char archiphoneme;  // A, I, D, C, or the letter in parentheses
    char letter;        // what it became; 0 when dropped
};

inline constexpr std::size_t MaxSuffixLength = 16;
struct Form {
    std::array<char, MaxSuffixLength> chars{};
    std::uint8_t length = 0;
    std::array<Letter, MaxSuffixLength> letters{};
    std::uint8_t letterCount = 0;
    std::string_view View() const { return {chars.data(), length}; }
};

// The form a notation takes after what stands before it.
Form Realise(std::string_view notation, Before before);

// What stands before the first suffix on a root's stem as written: the
// stem's last letter, and the vowel its base ends in, which a dropped vowel
// still gives its harmony (hacim > hacm-i, vakit > vakt-i).
Before StemBefore(lexicon::Root root, std::string_view base, std::string_view stem, bool front = false);

// An abbreviation as it is said: by the names of its letters (ABD: a-be-de,
// TV: te-ve), or as a word where it can be said as one (NATO, ASELSAN) or
// is (ROM, YÖK: data/grammar/said-as-words.txt).
// Its suffixes follow the last vowel and letter of that.
bool ReadsAsWord(std::string_view lowered);
std::string_view LetterName(char lowered);  // empty for a vowel
// The letters as said, each name after a - into shown when it is given.
std::string Spoken(std::string_view lowered, std::string* shown = nullptr);
// What the suffixes of an abbreviation follow: BeforeOf its spoken form.
Before AbbreviationBefore(std::string_view lowered);

// The stem a root's entry takes before a suffix: kitab, karn, hakk, on, suy,
// di; the root itself when it marks no change.
struct Stem {
    std::array<char, 64> chars{};
    std::uint8_t length = 0;
    std::string_view View() const { return {chars.data(), length}; }
};
Stem ChangedStem(lexicon::Root root, std::string_view base);

// Whether a root's softening, doubling or dropped vowel comes before a
// suffix whose form after the root is form: before a vowel; a verb's vowel
// drops before the passive alone (çevr-il-, çevir-ir).
bool ChangesBefore(lexicon::Root root, Arc arc, std::string_view form);

// Whether a root that takes y (su, ne: lexicon::TakesY) takes it before a
// suffix: one that brings no y of its own after the root (afterRoot) and
// begins with a vowel after the y (suyum, suyun, suyu, neyin); the
// pronoun's possessive keeps its s (nesi).
bool TakesYBefore(lexicon::Root root, Arc arc, Before afterRoot);

// Whether a verb of one syllable takes the aorist -(I)r (gelir): the list of
// data/; the rest of one syllable take -(A)r (yapar), all longer ones -(I)r.
bool TakesAoristIr(std::string_view verb);
// Whether a verb is made with et, whose t softens as et's does (affet-,
// kaydet-, affed-er): it takes et's aorist, -(A)r.
bool MadeWithEt(std::string_view verb);
bool IsAorist(Arc arc);
// Whether an aorist may stand: -(I)r or -(A)r as TakesAoristIr has it of
// verb, the root before it (empty after a suffix: -(I)r); none after the
// negative, whose aorist is -z (gelmez, not gelmer).
bool AoristFits(Arc aorist, std::string_view verb, bool afterNegative);
bool IsNegative(Arc arc);  // -mA

// -ki (-kü) straight after a word, which only a word of time takes bare (dünkü).
bool IsBareKi(Arc arc);
// Whether a root is such a word of time: the lexicon marks them.
bool TakesBareKi(lexicon::Root root);

// A lower-case letter's capital, in Turkish: i to İ, ı to I.
char Capital(char lowered);

// Whether a word, lower-cased, stands bare before another and is often run
// together with it (ne zaman, bir araya): the list of data/.
bool IsBareWord(std::string_view lowered);

// Whether a word, lower-cased, is an abbreviation that closes the name of
// a metavariable in capitals (num of DOSYANUM): the list of data/.
bool IsCodePart(std::string_view lowered);

// Whether a word, lower-cased, is a title that stands before a name (bay,
// dr) or, not before, after one (bey, hanım): the list of data/.
bool IsTitle(std::string_view lowered, bool before);
// The compounds that the lexicon holds joined and TDK writes apart, each as
// TDK writes it (hava yolu): the list of data/.
inline std::span<const std::string_view> ApartCompounds() {
    return {detail::ApartCompounds, detail::ApartCompoundCount};
}

inline const EditCosts& Costs() { return detail::Costs; }

}  // namespace uyum::grammar
