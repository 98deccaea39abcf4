// The Turkish root lexicon that --explain consults: roots with their part
// of speech, origin and rules, names and abbreviations, and the surfaces of
// suffixes. Compiled in from data/ (make-lexicon.py); every text is
// Windows-1254, keys in Turkish lower case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace uyum::lexicon {

// A prefix (mega, tele) stands only before another root.
enum class PartOfSpeech : std::uint8_t { Other, Noun, Adjective, Adverb, Verb, Name, Abbreviation, Prefix };

enum Flag : std::uint8_t {
    InverseHarmony = 1,  // saat-i, alkol-ü: suffixes take the front vowels
    TimeWord = 2,        // dün, yarın, akşam: -ki after them
    GivenSplit = 4,      // one of uyum's own words, with its parts given
    ForeignOrigin = 8,   // wholly foreign: never split into a compound
    TurkishOrigin = 16,
};

// The sound changes an entry marks, which the grammar applies: the kind of
// softening of the last consonant in the low three bits, then one bit each.
enum Change : std::uint16_t {
    SoftensKToGh = 1,  // çocuk/çocuğu
    SoftensKToG = 2,   // renk/rengi
    SoftensTToD = 3,   // kaybet-/kaybediyor
    SoftensCToJ = 4,   // ağaç/ağacı
    SoftensPToB = 5,   // kitap/kitabı
    SoftensGToGh = 6,  // psikolog/psikoloğu
    Softening = 7,
    DropsVowel = 8,        // karın/karnı
    Doubles = 16,          // hak/hakkı
    PronominalN = 32,      // o/onu, bu/bunlar: n before every suffix
    Bana = 64,             // ben/bana, sen/sana
    Benim = 128,           // ben/benim, biz/bizim
    TakesY = 256,          // su/suyu, ne/neyin
    Narrows = 512,         // de-/diyecek, ye-/yiyecek
    TakesKu = 1024,        // dün/dünkü
    FrontCircumflex = 2048,  // hâl/hâli
    Pronoun = 4096,
    Number = 8192,  // bir, iki: its suffixes are a noun's
    // Begins several of the words that people meant to write, by a list of
    // misspellings and their right forms: a root people write.
    Common = 16384,
    // Only in Starlang's list of words, with no origin: read, but never a
    // part of a compound, as rare roots would split many a word (far + ket),
    // nor a name that a capitalised word begins with (Öniz-le for Önizle).
    ListedOnly = 32768,
};

// A root by its place in Roots.
using RootIndex = std::uint32_t;

// Offsets into Strings carry the length in their low byte.
// Eight bytes a root, as the page carries every one.
struct RootRecord {
    std::uint32_t text;  // the root as written
    std::uint16_t changes;  // Change bits
    std::uint8_t origin;  // into Origins
    std::uint8_t kind;    // a PartOfSpeech in the low three bits, the Flag bits above them
};

// One of uyum's own words: the word with | at its joints, and its parts as
// ROOT/ORIGIN+ROOT/ORIGIN.
struct GivenRecord {
    RootIndex root;  // the records are in the order of their roots
    std::uint32_t split, splitLength, parts, partsLength;
};

struct KeyRecord {
    std::uint32_t text;
    std::uint32_t links;  // the roots this key names: the first in Links, and their count in the low byte
};

// What a suffix follows; Invariable marks a form whose vowel follows no harmony.
enum SuffixClass : std::uint8_t { AfterNoun = 1, AfterVerb = 2, AfterAny = 3, Invariable = 4 };

struct SuffixRecord {
    std::uint32_t text, length;
    std::uint8_t classes;  // SuffixClass bits
};

extern const RootRecord Roots[];
extern const std::size_t RootCount;
extern const GivenRecord Given[];
extern const std::size_t GivenCount;
extern const KeyRecord Keys[];  // sorted by their bytes
extern const std::size_t KeyCount;
extern const RootIndex Links[];
extern const SuffixRecord Suffixes[];  // the surfaces of suffixes, sorted
extern const std::size_t SuffixCount;
extern const std::string_view Origins[];
extern const char Strings[];

inline std::string_view Text(std::uint32_t offset, std::uint32_t length) { return {Strings + offset, length}; }
inline std::string_view Text(std::uint32_t packed) { return Text(packed >> 8, packed & 0xFF); }

// A root of the lexicon, by its index.
struct Root {
    RootIndex index = 0;

    const RootRecord& Record() const { return Roots[index]; }
    std::string_view Written() const { return Text(Record().text); }
    const GivenRecord& Parts() const;  // of a GivenSplit root
    std::string_view Origin() const { return Origins[Record().origin]; }
    PartOfSpeech Pos() const { return static_cast<PartOfSpeech>(Record().kind & 7); }
    bool Has(Flag flag) const { return ((Record().kind >> 3) & flag) != 0; }
    bool Has(Change change) const { return (Record().changes & change) != 0; }
    Change SofteningOf() const { return static_cast<Change>(Record().changes & Softening); }
};

// The roots whose key is exactly key (lower-cased), or none.
std::span<const RootIndex> Find(std::string_view key);

// The keys that begin text, lower-cased, shortest first, into found as
// (length, roots); gives how many. The search stops where no key goes on.
struct Prefix {
    std::size_t length;
    std::span<const RootIndex> roots;
};
std::size_t Prefixes(std::string_view text, std::span<Prefix> found);

// Whether text, lower-cased, is made wholly of suffix surfaces (or is
// empty), the first of them one that follows a word of the class given,
// each in harmony with the vowel before it: previousVowel is the last vowel of what
// the suffixes follow (0: none), front makes it count as front whatever it
// is (a root with inverse harmony).
bool ReadsAsSuffixes(std::string_view lowered, SuffixClass first = AfterAny, char previousVowel = 0, bool front = false);

// The suffixes a root takes first: a verb stem's, or a noun's.
SuffixClass SuffixesOf(PartOfSpeech pos);

// Whether text is one suffix surface (de, ler, ki).
bool IsSuffix(std::string_view lowered);

}  // namespace uyum::lexicon
