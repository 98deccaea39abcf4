/*
 * Gives suffixes and stems their written form, and answers which transitions of the compiled
 * suffix tables a root may take. Realise is the centre: it reads a notation from left to right and
 * carries a Before, the last vowel, last letter and front flag, which Advance renews after each
 * letter written. StemBefore and AbbreviationBefore supply the Before to start from, while
 * ChangedStem, ChangesBefore and TakesYBefore settle which shape of the root stands there. The
 * word lists are searched by halves, so they must stay sorted by byte value.
 */
#include "grammar.h"

#include <algorithm>

#include "letters.h"
#include "vowels.h"

namespace uyum::grammar {
namespace {

using literals::operator""_w1254;

constexpr char L(std::string_view oneLetter) { return oneLetter[0]; }
const char DotlessI = L("ı"_w1254), UUmlaut = L("ü"_w1254);
const char CCedilla = L("ç"_w1254), SoftG = SoftenedK;

// One bit a set, for each byte: the sets are asked of every letter.
enum SoundSet : std::uint8_t { VowelSet = 1, BackSet = 2, RoundedSet = 4, VoicelessSet = 8 };

// Lets one lookup answer each sound question; a letter in several lists gathers their bits, so u
// has 1 + 2 + 4 = 7. The cast to unsigned keeps letters above 127 from giving a negative index
// where char is signed.
constexpr std::array<std::uint8_t, 256> BuildSounds() {
    std::array<std::uint8_t, 256> sets{};
    const auto mark = [&](std::string_view letters, SoundSet set) {
        for (char c : letters) sets[static_cast<unsigned char>(c)] |= set;
    };
    mark(vowels::Lower, VowelSet);
    mark(vowels::LowerBack, BackSet);
    mark(vowels::LowerRounded, RoundedSet);
    mark("fstkçşhp"_w1254, VoicelessSet);
    return sets;
}
constexpr std::array<std::uint8_t, 256> Sounds = BuildSounds();

bool In(SoundSet set, char c) { return (Sounds[static_cast<unsigned char>(c)] & set) != 0; }

}  // namespace

std::string Lowered(std::string_view text) {
    std::string out(text);
    // One byte becomes one byte, so places in the lowered text are also places in the typed one.
    for (char& c : out) c = c == RightQuote ? '\'' : static_cast<char>(TurkishLowerTable[static_cast<unsigned char>(c)]);
    return out;
}

bool IsVowel(char lowered) { return In(VowelSet, lowered); }
bool IsBack(char vowel) { return In(BackSet, vowel); }
bool IsRounded(char vowel) { return In(RoundedSet, vowel); }
bool IsVoiceless(char lowered) { return In(VoicelessSet, lowered); }

// Whatever is not A is treated as I. After o the results are a and u; with front set they are e
// and ü, because front changes backness and leaves rounding as it is.
char Harmonised(char archiphoneme, char lastVowel, bool front) {
    // With no vowel before (a stem of consonants alone), the front flat forms.
    const bool back = lastVowel != 0 && IsBack(lastVowel) && !front;
    if (archiphoneme == 'A') return back ? 'a' : 'e';
    const bool rounded = lastVowel != 0 && IsRounded(lastVowel);
    if (back) return rounded ? 'u' : DotlessI;
    return rounded ? UUmlaut : 'i';
}

char LastVowelOf(std::string_view lowered) {
    for (std::size_t k = lowered.size(); k-- > 0;)
        if (IsVowel(lowered[k])) return lowered[k];
    return 0;
}

Before BeforeOf(std::string_view stem, bool front) {
    Before before;
    before.lastVowel = LastVowelOf(stem);
    before.lastLetter = stem.empty() ? 0 : stem.back();
    before.front = front;
    return before;
}

Before Advance(Before before, std::string_view letters) {
    for (char c : letters) {
        // Skipping the apostrophe keeps the name's last letter in force, so Ahmet' still hardens D
        // to t: Ahmet'te.
        if (c == '\'') continue;
        before.lastLetter = c;
        if (IsVowel(c)) {
            before.lastVowel = c;
            // The exception lasts until the first suffix vowel: in saat-ler-i the e is front by
            // the flag, and the i then follows from that e alone.
            before.front = false;
        }
    }
    return before;
}

std::size_t VowelCount(std::string_view lowered) {
    return static_cast<std::size_t>(std::count_if(lowered.begin(), lowered.end(), IsVowel));
}

namespace {
// The two strings pair by place, so they must keep the same length and order.
constexpr std::string_view VoicedStops = "bcdg", VoicelessStops = "p\xE7tk";  // p ç t k
char Paired(char letter, std::string_view from, std::string_view to) {
    const std::size_t at = from.find(letter);
    return at == std::string_view::npos ? 0 : to[at];
}
}  // namespace

char Devoiced(char voiced) { return Paired(voiced, VoicedStops, VoicelessStops); }
char Voiced(char voiceless) { return Paired(voiceless, VoicelessStops, VoicedStops); }

// A mask of 5 has bits 0 and 2 set, so it admits any vowel and AfterLetters[1]. A letter missing
// from AfterLetters is refused unless it is a vowel and bit 0 is set. The mask has 32 bits, so
// AfterLetters can hold 31 letters at most.
bool Arc::Follows(char letter) const {
    const std::uint32_t after = Record().after;
    if (after == 0) return true;
    if (IsVowel(letter) && (after & 1u)) return true;
    const std::size_t k = detail::AfterLetters.find(letter);
    return k != std::string_view::npos && (after >> (1 + k) & 1u);
}

// Works through the notation once, each choice resting on the letters already put. For (y)A after
// kapı, the y stays because ı is a vowel, and A becomes a: ya. After ev the y drops and A becomes
// e.
Form Realise(std::string_view notation, Before before) {
    Form form;
    const auto put = [&](Choice choice, char archiphoneme, char letter) {
        // A dropped letter is recorded with 0, so letters can hold more entries than chars. Both
        // stop at MaxSuffixLength, and a character that finds no room does not move before on
        // either.
        if (form.letterCount < form.letters.size()) form.letters[form.letterCount++] = {choice, archiphoneme, letter};
        if (letter == 0 || form.length == form.chars.size()) return;
        form.chars[form.length++] = letter;
        before = Advance(before, {&letter, 1});  // the suffix's own vowel decides what follows it
    };
    for (std::size_t k = 0; k < notation.size(); ++k) {
        const char c = notation[k];
        if (c == '(' && k + 2 < notation.size() && notation[k + 2] == ')') {
            const char buffer = notation[k + 1];
            const bool vowel = buffer == 'A' || buffer == 'I';
            // A vowel drops after a vowel, a consonant after a consonant.
            const bool drops = before.lastLetter != 0 && (vowel ? before.EndsInVowel() : !before.EndsInVowel());
            if (drops)
                put(Choice::BufferDropped, buffer, 0);
            else
                put(Choice::BufferKept, buffer,
                    vowel ? Harmonised(buffer, before.lastVowel, before.front) : buffer);
            k += 2;
        } else if (c == 'A' || c == 'I') {
            put(Choice::Vowel, c, Harmonised(c, before.lastVowel, before.front));
        } else if (c == 'D' || c == 'C') {
            // Looks at the letter just before, be it the stem's or the suffix's own: DA after
            // kitap gives ta, after ev de. With nothing before, the voiced form is taken.
            const bool hard = before.lastLetter != 0 && IsVoiceless(before.lastLetter);
            put(Choice::Consonant, c, c == 'D' ? (hard ? 't' : 'd') : (hard ? CCedilla : 'c'));
        } else if (c == '\'') {
            put(Choice::Apostrophe, c, c);  // what follows still takes its form from the name
        } else {
            put(Choice::Literal, c, c);
        }
    }
    return form;
}

Before StemBefore(lexicon::Root root, std::string_view base, std::string_view stem, bool front) {
    Before before = BeforeOf(stem, front);
    // The last letter stays the changed stem's and only the vowel comes from the base: vakt ends
    // in t, but its suffixes follow the i of vakit, giving vakti and not vaktı.
    if (stem != base && root.Has(lexicon::DropsVowel) && LastVowelOf(base) != 0) before.lastVowel = LastVowelOf(base);
    return before;
}

std::string_view LetterName(char lowered) {
    switch (static_cast<unsigned char>(lowered)) {
        case 'b': return "be"; case 'c': return "ce"; case 'd': return "de"; case 'f': return "fe";
        case 'g': return "ge"; case 'h': return "he"; case 'j': return "je"; case 'k': return "ke";
        case 'l': return "le"; case 'm': return "me"; case 'n': return "ne"; case 'p': return "pe";
        case 'r': return "re"; case 's': return "se"; case 't': return "te"; case 'v': return "ve";
        case 'y': return "ye"; case 'z': return "ze"; case 'w': return "ve";  // çift ve
        case 'x': return "iks";
        default: break;
    }
    if (lowered == 'q') return "k\xFC";  // kü
    // The literal is split because e is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    if (lowered == CCedilla) return "\xE7" "e";
    if (lowered == L("ş"_w1254)) return "\xFE" "e";
    if (lowered == SoftG) return "\xF0" "e";  // yumuşak ge
    return {};
}

// Two vowels or more, and no cluster at its ends or of three letters inside:
// NATO, ODTÜ, ASELSAN are said as words; ABD, TRT, İTÜ, AİHM by their letters.
bool ReadsAsWord(std::string_view lowered) {
    // The list is asked first, since a short word such as yök, with one vowel and three letters,
    // would fail the tests of shape below.
    if (std::binary_search(detail::SaidAsWords, detail::SaidAsWords + detail::SaidAsWordCount, lowered)) return true;
    const std::size_t vowelsIn = VowelCount(lowered);
    const auto consonant = [&](std::size_t k) { return !IsVowel(lowered[k]); };
    const std::size_t n = lowered.size();
    // The length test also makes sure that the places 1 and n - 2 read below exist.
    if (vowelsIn < 2 || n < 4) return false;
    if ((consonant(0) && consonant(1)) || (consonant(n - 1) && consonant(n - 2))) return false;
    for (std::size_t k = 2; k < n; ++k)
        if (consonant(k) && consonant(k - 1) && consonant(k - 2)) return false;
    return true;
}

// Letters without a name, vowels among them, stand for themselves: tv gives teve, and te-ve in
// shown. shown is appended to, so text already in it is joined to the first name by a hyphen.
std::string Spoken(std::string_view lowered, std::string* shown) {
    std::string spoken;
    for (char c : lowered) {
        const std::string_view name = LetterName(c);
        if (shown != nullptr && !shown->empty()) *shown += '-';
        if (name.empty()) {
            spoken += c;
            if (shown != nullptr) *shown += c;
        } else {
            spoken += name;
            if (shown != nullptr) *shown += name;
        }
    }
    return spoken;
}

Before AbbreviationBefore(std::string_view lowered) {
    // For abd the spoken form is abede, so suffixes follow a final e rather than the written d.
    // Before holds plain characters, so the temporary string need not outlive the call.
    return BeforeOf(ReadsAsWord(lowered) ? std::string(lowered) : Spoken(lowered));
}

Stem ChangedStem(lexicon::Root root, std::string_view base) {
    Stem stem;
    // Cuts a base to 62 letters, because steps below may append to the stem.
    const std::size_t n = std::min(base.size(), stem.chars.size() - 2);
    std::copy_n(base.begin(), n, stem.chars.begin());
    stem.length = static_cast<std::uint8_t>(n);
    if (n == 0) return stem;
    char& last = stem.chars[n - 1];
    // Softening must come first: last points at the base's final place, which is no longer the
    // stem's end once a vowel drops, and doubling has to copy the softened letter (p to b, then
    // bb). A root whose last letter is not the expected one stays as it is.
    switch (root.SofteningOf()) {
        case lexicon::SoftensKToGh: if (last == 'k') last = SoftG; break;
        case lexicon::SoftensKToG: if (last == 'k') last = 'g'; break;
        case lexicon::SoftensTToD: if (last == 't') last = 'd'; break;
        case lexicon::SoftensCToJ: if (last == CCedilla) last = 'c'; break;
        case lexicon::SoftensPToB: if (last == 'p') last = 'b'; break;
        case lexicon::SoftensGToGh: if (last == 'g') last = SoftG; break;
        default: break;
    }
    // The vowel of the last syllable: karın → karn, ağız → ağz; a root of
    // one syllable has none to lose (nezt).
    if (root.Has(lexicon::DropsVowel) && VowelCount(stem.View()) >= 2) {
        for (std::size_t k = stem.length; k-- > 1;)
            if (IsVowel(stem.chars[k])) {
                // In karın the ı at place 3 goes and n moves down, leaving karn. Copying towards
                // the front is allowed on overlapping ranges.
                std::copy(stem.chars.begin() + k + 1, stem.chars.begin() + stem.length, stem.chars.begin() + k);
                --stem.length;
                break;
            }
    }
    if (root.Has(lexicon::Doubles)) {
        stem.chars[stem.length] = stem.chars[stem.length - 1];
        ++stem.length;
    }
    if (root.Has(lexicon::PronominalN)) stem.chars[stem.length++] = 'n';
    if (root.Has(lexicon::TakesY)) stem.chars[stem.length++] = 'y';
    if (root.Has(lexicon::Bana) || root.Has(lexicon::Narrows)) {
        // Only the last e changes: ben becomes ban, de becomes di. Bana is preferred when a root
        // has both marks.
        for (std::size_t k = stem.length; k-- > 0;)
            if (stem.chars[k] == 'e') {
                stem.chars[k] = root.Has(lexicon::Bana) ? 'a' : 'i';
                break;
            }
    }
    return stem;
}

// A form that begins with a consonant leaves the root whole: kitap-lar, but kitab-ı. For a verb
// that drops its vowel, the passive test decides on every change of the stem, not on the drop
// alone.
bool ChangesBefore(lexicon::Root root, Arc arc, std::string_view form) {
    if (form.empty() || !IsVowel(form[0])) return false;
    const bool verbDrop = root.Has(lexicon::DropsVowel) && root.Pos() == lexicon::PartOfSpeech::Verb;
    return !verbDrop || arc.Tag().ends_with("+PASS");
}

// Realises the suffix twice, after the bare root and after the root with y. For su and (I)m the
// first gives m and the second um, so the y is taken: suyum. DA gives da both times and (y)A
// already begins with y, so neither takes it.
bool TakesYBefore(lexicon::Root root, Arc arc, Before afterRoot) {
    if (!root.Has(lexicon::TakesY) || arc.Empty()) return false;
    if (root.Is(lexicon::Pronoun) && arc.Tag().ends_with("P3SG")) return false;
    const Form plain = Realise(arc.Notation(), afterRoot);
    if (plain.length == 0 || plain.chars[0] == 'y') return false;
    const Form withY = Realise(arc.Notation(), Advance(afterRoot, "y"));
    return withY.length > 0 && IsVowel(withY.chars[0]);
}

Kind KindOf(lexicon::Root root) {
    using lexicon::PartOfSpeech;
    // These marks are asked before the part of speech, so a pronoun that is also entered as a noun
    // starts from the pronoun's states.
    if (root.Is(lexicon::Pronoun)) return Kind::Pronoun;
    if (root.Is(lexicon::Number)) return Kind::Number;
    if (root.Is(lexicon::Question)) return Kind::Question;
    switch (root.Pos()) {
        case PartOfSpeech::Noun: return Kind::Noun;
        case PartOfSpeech::Adjective: return Kind::Adjective;
        case PartOfSpeech::Adverb: return Kind::Adverb;
        case PartOfSpeech::Verb: return Kind::Verb;
        case PartOfSpeech::Name:
        case PartOfSpeech::Abbreviation: return Kind::Name;
        case PartOfSpeech::Other: {
            const std::string_view written = root.Written();
            const auto* end = detail::Particles + detail::ParticleCount;
            const auto* found = std::lower_bound(detail::Particles, end, written,
                                                 [](const detail::ParticleRecord& p, std::string_view w) { return p.word < w; });
            // lower_bound gives the first word not less than written, which may be another word,
            // so equality is checked. A root that the list does not name gets None and thus no
            // start states.
            return found != end && found->word == written ? static_cast<Kind>(found->kind) : Kind::None;
        }
        default: return Kind::None;
    }
}

std::span<const std::uint16_t> StartStates(Kind kind) {
    if (kind == Kind::None) return {};
    // The kind's number is the index, so the order of Kind and that of the generated ranges must
    // agree.
    const detail::KindRange range = detail::KindRanges[static_cast<std::size_t>(kind)];
    return {detail::KindStates + range.first, range.count};
}

std::span<const std::uint16_t> AbbreviationStartStates() {
    return {detail::AbbreviationStates, detail::AbbreviationStateCount};
}

bool MadeWithEt(std::string_view verb) {
    // Asking for two vowels keeps out et itself and short verbs such as git.
    if (VowelCount(verb) < 2 || !(verb.ends_with("et") || verb.ends_with("ed"))) return false;
    for (lexicon::RootIndex index : lexicon::Find(verb)) {
        const lexicon::Root root{index};
        // One softening verb among the roots of this spelling is enough, whatever else is spelled
        // the same.
        if (root.Pos() == lexicon::PartOfSpeech::Verb && root.SofteningOf() == lexicon::SoftensTToD) return true;
    }
    return false;
}

bool TakesAoristIr(std::string_view verb) {
    // Must come before the count of vowels, by which affet, having two, would take -(I)r.
    if (MadeWithEt(verb)) return false;
    // The count is tested first, so back() is not called on an empty verb. oku has two vowels and
    // de ends in one, so both take -(I)r; gel goes on to the list.
    if (VowelCount(verb) != 1 || IsVowel(verb.back())) return true;
    return std::binary_search(detail::AoristIr, detail::AoristIr + detail::AoristIrCount, verb);
}

bool IsBareWord(std::string_view lowered) {
    return std::binary_search(detail::BareWords, detail::BareWords + detail::BareWordCount, lowered);
}

bool IsBareKi(Arc arc) {
    const std::string_view notation = arc.Notation();
    // The notation alone does not settle it: the tag must also show the relative built straight on
    // a nominative.
    return (notation == "ki" || notation == "k\xFC") && arc.Tag().find("NOM^DB+ADJ+REL") != std::string_view::npos;
}

bool TakesBareKi(lexicon::Root root) { return root.Has(lexicon::TimeWord) || root.Has(lexicon::TakesKu); }

char Capital(char lowered) {
    // The strings pair by place. i has to be found here, since subtracting 32 would make it I, the
    // capital of ı.
    static constexpr std::string_view Small = "iıçğöşüâîû"_w1254, Capitals = "İIÇĞÖŞÜÂÎÛ"_w1254;
    const std::size_t at = Small.find(lowered);
    if (at != std::string_view::npos) return Capitals[at];
    return lowered >= 'a' && lowered <= 'z' ? static_cast<char>(lowered - 32) : lowered;
}

bool IsAorist(Arc arc) {
    const std::string_view notation = arc.Notation();
    return notation == "(A)r" || notation == "(I)r";
}

bool AoristFits(Arc aorist, std::string_view verb, bool afterNegative) {
    if (afterNegative) return false;
    // True when both sides agree: gel with -(I)r, or yap with -(A)r. Any notation other than (I)r
    // counts as -(A)r here, so the arc should already have passed IsAorist.
    return (aorist.Notation() == "(I)r") == (verb.empty() || TakesAoristIr(verb));
}

bool IsNegative(Arc arc) {
    const std::string_view tag = arc.Tag();
    // Matches NEG as the whole tag or as its last part after + or ^, not where more follows it.
    return tag == "NEG" || tag.ends_with("+NEG") || tag.ends_with("^NEG");
}

}  // namespace uyum::grammar
