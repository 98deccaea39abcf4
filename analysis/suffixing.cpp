/*
 * Adds suffixes to a Turkish word and tells, in Turkish, why each letter came out as it did.
 * AddSuffixes cuts off a question particle written apart. AddWithoutParticle then reads the
 * suffixes into pieces, Levels rates how well each piece names each transition of the grammar,
 * StartsOf gives the roots the word may be, Finder looks for the cheapest path that takes the
 * pieces in order, and Build spells that path letter by letter. Parsed suffixes and finished
 * searches are kept per thread. Text is Windows-1254 throughout, so one char is one letter. A step
 * given as undone is left out of the spelling, as a learner would who forgot it.
 */
#include "suffixing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <unordered_map>

#include "grammar.h"
#include "letters.h"
#include "lexicon.h"
#include "vowels.h"
#include "windows1254_literal.h"

namespace uyum::suffixing {
namespace {

using grammar::Arc;
using grammar::Before;
using grammar::Choice;
using grammar::Kind;
using grammar::State;
using literals::operator""_w1254;

// A converted literal holds one byte for a Turkish letter, so its first byte is the whole letter.
// The text must not be empty.
constexpr char L(std::string_view oneLetter) { return oneLetter[0]; }
const char SoftG = L("ğ"_w1254);
using grammar::Lowered;
using grammar::RightQuote;

// ---- The texts of the steps ------------------------------------------------
constexpr std::string_view InLexicon = ": sözlükte "_w1254;
// Read by a kind's number in RootLine, so the order must stay that of grammar::Kind. The empty
// text holds the place before the question particle.
constexpr std::array<std::string_view, 8> KindNames{
    "bir isim"_w1254, "bir sıfat"_w1254, "bir zarf"_w1254, "bir fiil"_w1254, "bir özel ad"_w1254, "bir zamir"_w1254, "",
    "bir soru eki"_w1254};
constexpr std::string_view NotInLexicon =
    ": sözlükte yok; kökün ses değişmeleri bilinmediğinden düzenli kurallar uygulanır."_w1254;
constexpr std::string_view NameLine = ": özel ad; ekler kesme işaretiyle ayrılır."_w1254;
// TDK: a name's derivational suffix is written bare (Ankaralı, Almanlık).
constexpr std::string_view NameBareLine = ": özel ad; yapım ekleri kesme işaretiyle ayrılmaz."_w1254;
constexpr std::string_view AbbreviationLetters = ": kısaltma; harfleriyle okunur ("_w1254;
constexpr std::string_view AbbreviationWord = ": kısaltma; bir kelime gibi okunur ("_w1254;
constexpr std::string_view AbbreviationEnd = "), ekler bu okunuşa uyar ve kesme işaretiyle ayrılır."_w1254;
constexpr std::string_view InverseNote =
    "; ekleri, son ünlüsüne göre değil ince ünlüyle alır (sözlükte işaretli bir istisna)"_w1254;
constexpr std::string_view Arrow = " > ";

// AppendReasons sets these fragments end to end without adding spaces, so the blanks at their ends
// belong to them. For kitap + -lAr they give: son ünlü a kalın olduğundan A, a olur.
constexpr std::string_view LastVowelIs = "son ünlü "_w1254;
constexpr std::string_view Back = " kalın"_w1254, Front = " ince"_w1254;
constexpr std::string_view Flat = " ve düz"_w1254, Rounded = " ve yuvarlak"_w1254;
constexpr std::string_view Because = " olduğundan "_w1254;
constexpr std::string_view Becomes = " olur"_w1254;
constexpr std::string_view FrontBecause = "kök ekleri ince ünlüyle aldığından "_w1254;
constexpr std::string_view NoVowelBefore = "önünde ünlü olmadığından "_w1254;
constexpr std::string_view Unchanging = " değişmez; bu ek ünlü uyumuna uymaz"_w1254;
constexpr std::string_view BeforeVowel = "önündeki ses ünlü olduğundan "_w1254;
constexpr std::string_view BeforeConsonant = "önündeki ses ünsüz olduğundan "_w1254;
constexpr std::string_view OnItsLeft = "önündeki "_w1254;
constexpr std::string_view BufferEnters = "kaynaştırma harfi "_w1254;
constexpr std::string_view Enters = " girer"_w1254;
constexpr std::string_view Drops = " düşer"_w1254;
constexpr std::string_view Stays = " kalır"_w1254;
constexpr std::string_view HardBefore = " sert ünsüz olduğundan "_w1254;
constexpr std::string_view SoftBefore = " sert ünsüz olmadığından "_w1254;
constexpr std::string_view HardYetC = " sert ünsüz olsa da c, ç olmaz; bu ek ünsüz benzeşmesine uymaz"_w1254;
constexpr std::string_view Assimilation = " (ünsüz benzeşmesi)"_w1254;
constexpr std::string_view PronominalN = "3. kişi iyelik ekinden sonra n girer (zamir n'si)"_w1254;
constexpr std::string_view ApostropheNote = "özel ada gelen ek kesme işaretiyle ayrılır"_w1254;
constexpr std::string_view AoristOne = "geniş zaman eki: tek heceli fiil -(A)r alır"_w1254;
constexpr std::string_view AoristListed = "geniş zaman eki: bu tek heceli fiil -(I)r alanlardandır"_w1254;
constexpr std::string_view AoristEt = "geniş zaman eki: et- ile kurulan fiil, et- gibi -(A)r alır"_w1254;
constexpr std::string_view AoristLonger = "geniş zaman eki: tek heceli olmayan fiil -(I)r alır"_w1254;

// In the lines for sound changes the step's name comes first and ends in a colon and a blank.
// Build cuts there to keep the reason without the name, so a new line needs the same shape.
constexpr std::string_view Softening = "ünsüz yumuşaması: ünlüyle başlayan ekten önce "_w1254;
constexpr std::string_view VowelDrop = "ünlü düşmesi: ünlüyle başlayan ekten önce son hecenin "_w1254;
constexpr std::string_view VowelDropEnd = " ünlüsü düşer: "_w1254;
constexpr std::string_view Doubling = "ünsüz türemesi: ünlüyle başlayan ekten önce son ünsüz ikizleşir: "_w1254;
constexpr std::string_view Narrowing = "ünlü daralması: -(I)yor'dan önce fiilin sonundaki "_w1254;
constexpr std::string_view NarrowingY = "ünlü daralması: y ile başlayan ekten önce fiilin "_w1254;  // then: e ünlüsü daralır
constexpr std::string_view Narrows = " daralır: "_w1254;
constexpr std::string_view VowelNarrows = " ünlüsü daralır: "_w1254;
constexpr std::string_view InTheSuffix = "ekteki "_w1254;
constexpr std::string_view SuffixSoftening = "ünsüz yumuşaması: ünlüyle başlayan ekten önce ekin sonundaki k, ğ olur: "_w1254;
constexpr std::string_view SuffixKDrops =
    "kaynaştırma harfi: ünlüyle başlayan ekten önce ekin sonundaki k düşer, yerine y girer: "_w1254;
constexpr std::string_view PronounN = "zamir n'si: bu zamir eklerden önce n alır: "_w1254;
constexpr std::string_view BanaLine = "istisna (sözlükte işaretli): -(y)A ile e, a olur: "_w1254;
constexpr std::string_view BenimLine = "istisna (sözlükte işaretli): ilgi hâli eki -Im biçimini alır: "_w1254;
constexpr std::string_view TakesYLine = "istisna (sözlükte işaretli): ek, n ya da s yerine y ile gelir: "_w1254;
constexpr std::string_view TakesYStem = "istisna (sözlükte işaretli): ünlüyle başlayan ekten önce y girer: "_w1254;
constexpr std::string_view KuLine = "istisna (sözlükte işaretli): -ki, bu kelimeden sonra -kü olur: "_w1254;

constexpr std::string_view QuestionName = "soru eki"_w1254;
constexpr std::string_view ParticleApart = "ayrı yazılır"_w1254;
// After the particle a person suffix is taken in exactly these notations: -(y)Im is found, -yum is
// not.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> PersonsAfterParticle{{
    {"(y)Im", "1. tekil kişi eki"_w1254},
    {"sIn", "2. tekil kişi eki"_w1254},
    {"(y)Iz", "1. çoğul kişi eki"_w1254},
    {"sInIz", "2. çoğul kişi eki"_w1254},
}};
constexpr std::string_view NoWordMessage = "Ek eklenecek bir kelime yazılmadı."_w1254;
constexpr std::string_view NotationMessage =
    ": ekler, her biri kısa çizgiyle başlayarak bitişik yazılır: -lAr-(I)m-DA ya da -ler-im-de."_w1254;
constexpr std::string_view UnknownStart = "-"_w1254;
constexpr std::string_view UnknownEnd =
    ": bilinen bir ek değil. Ekler ya bilinen bir biçimleriyle (-ler, -da) ya da şu gösterimle yazılır: "
    "A (a/e), I (ı/i/u/ü), D (d/t), C (c/ç), düşebilen harf ayraç içinde: -lAr, -DA, -(y)I, -(n)In, -(I)yor."_w1254;
constexpr std::string_view RefusedMiddle = " ekinden sonra -"_w1254;
constexpr std::string_view RefusedWord = " kelimesinden sonra -"_w1254;
constexpr std::string_view RefusedEnd = " gelemez. Onun yerine gelebilenler: "_w1254;
constexpr std::string_view Typed = "yazılan: "_w1254;
constexpr std::string_view Or = " ya da ";
constexpr std::string_view AskEnd = " mi?";
constexpr std::string_view RefusedNothing = " gelemez; ondan sonra ek gelmez."_w1254;

// The vowels that harmony chooses among, without the circumflexed ones.
constexpr std::string_view PlainVowels = vowels::Lower.substr(0, 8);

bool IsUpper(char c) {
    const auto b = static_cast<unsigned char>(c);
    return TurkishLowerTable[b] != b;
}

// A piece of the user's suffixes: in the notation, or one of its forms.
bool IsNotationLetter(char c) { return c == 'A' || c == 'I' || c == 'D' || c == 'C' || c == '(' || c == ')'; }

// Handles parentheses around one letter: (y)AcAk gives yAcAk when letters are kept, AcAk when not.
// Apostrophes go in both cases. Comparing both results lets Match see through a buffer letter that
// was typed bare or left out.
std::string WithoutParentheses(std::string_view notation, bool keepLetters) {
    std::string out;
    for (std::size_t k = 0; k < notation.size(); ++k) {
        if (notation[k] == '(' && k + 2 < notation.size() && notation[k + 2] == ')') {
            if (keepLetters) out += notation[k + 1];
            k += 2;
        } else if (notation[k] != '\'') {
            out += notation[k];
        }
    }
    return out;
}

// Gives what follows the last + or ^, or the whole tag when it has neither.
std::string_view LastTagPart(std::string_view tag) {
    const std::size_t cut = tag.find_last_of("+^");
    return cut == std::string_view::npos ? tag : tag.substr(cut + 1);
}

// The n of -nDA, -nA, -nI, -ncA, -nDAn after the third person's possessive.
bool HasPronominalN(Arc arc) {
    std::string_view notation = arc.Notation();
    if (!notation.empty() && notation[0] == '\'') notation.remove_prefix(1);
    if (notation.size() < 2 || notation[0] != 'n') return false;
    // The n alone is not proof, since it may be part of the suffix itself, so the tag must name
    // one of the cases that take it.
    const std::string_view last = LastTagPart(arc.Tag());
    return last == "DAT" || last == "LOC" || last == "ABL" || last == "ACC" || last == "EQU";
}

// The apostrophe belongs to the writing of names, not to the suffix: pieces are matched and
// messages shown without it.
std::string_view Bare(std::string_view notation) {
    if (!notation.empty() && notation[0] == '\'') notation.remove_prefix(1);
    return notation;
}

// Whether a concrete form is one the notation takes after some stem.
bool HasForm(std::string_view notation, std::string_view form) {
    // Eight vowels, each with three last letters, stand in for all stems: the vowel itself for a
    // stem that ends in one, t for a hard consonant, r for a soft one. For -DA, a with r gives da,
    // a with t gives ta, e with t gives te.
    for (char vowel : PlainVowels)
        for (char last : {vowel, 't', 'r'})
            if (grammar::Realise(notation, Before{vowel, last, false}).View() == form) return true;
    return false;
}

// Whether a piece is the notation with some of its letters as one form gives
// them, its dropping letters kept in parentheses: -(y)acak, -(y)ecek, -(y)Acak
// for -(y)AcAk; a C for a c that never changes (-CAğIz for -cAğIz).
bool IsTypedForm(std::string_view piece, std::string_view notation) {
    // Letter by letter first: only a letter of A, I, D or C may differ, so
    // most notations are passed over before any form is made.
    std::size_t place = 0;
    for (char c : notation) {
        if (c == '\'') continue;
        if (place == piece.size()) return false;
        const char typed = piece[place++];
        if (c != 'A' && c != 'I' && c != 'D' && c != 'C' && typed != c && !(c == 'c' && typed == 'C')) return false;
    }
    // The notation may have ended before the piece did.
    if (place != piece.size()) return false;
    for (char vowel : PlainVowels)
        for (char last : {vowel, 't', 'r'}) {
            // All letters must agree with one and the same form. -(y)Acak passes, since the form
            // after a has acak; -(y)acek fails, because no single vowel before it gives both a and
            // e.
            const grammar::Form form = grammar::Realise(notation, Before{vowel, last, false});
            std::size_t at = 0;
            bool same = true;
            for (std::size_t k = 0; k < form.letterCount && same; ++k) {
                const grammar::Letter letter = form.letters[k];
                // Checks the end of the piece first, so at may run past it in the branches below
                // and the next test simply fails.
                const auto next = [&](char c) { return at < piece.size() && piece[at] == c; };
                switch (letter.choice) {
                    case Choice::BufferKept:
                    case Choice::BufferDropped:
                        // A buffer letter must be typed in its parentheses whether this form keeps
                        // or drops it; the parentheses are what tells it from a plain letter.
                        if (!next('(')) { same = false; break; }
                        ++at;
                        // Inside them either the notation's letter or the form's own is accepted,
                        // so (i)yor is read as (I)yor. A form that drops the letter has 0 here,
                        // and then the notation's letter alone will do.
                        if (!next(letter.archiphoneme) && !(letter.letter != 0 && letter.letter != letter.archiphoneme && next(letter.letter))) {
                            same = false;
                            break;
                        }
                        ++at;
                        same = next(')');
                        ++at;
                        break;
                    case Choice::Apostrophe: break;
                    case Choice::Literal:
                        same = next(letter.letter) || (letter.letter == 'c' && next('C'));
                        ++at;
                        break;
                    default:
                        same = next(letter.letter) || next(letter.archiphoneme);
                        ++at;
                        break;
                }
            }
            if (same && at == piece.size()) return true;
        }
    return false;
}

// A notation whose dropping letter the learner put on the vowel after it:
// -(A) for -(y)A; -(I) may be -(s)I or -(y)I.
bool MisplacedBuffer(std::string_view piece, std::string_view notation) {
    if (piece.size() < 3 || piece[0] != '(' || piece[2] != ')' || !(piece[1] == 'A' || piece[1] == 'I')) return false;
    if (notation.size() < 4 || notation[0] != '(' || notation[2] != ')' || notation[1] == 'A' || notation[1] == 'I')
        return false;
    // Both are compared without their parentheses: -(A) becomes A, and -(y)A without its buffer is
    // also A. Different suffixes may match in this way, so Match rates it as a guess.
    return IsTypedForm(std::string(1, piece[1]) + std::string(piece.substr(3)), notation.substr(3));
}

// How well a piece names an arc: 0 best, -1 not at all; 4 a guess that may name others too.
int Match(std::string_view piece, Arc arc) {
    const std::string_view notation = Bare(arc.Notation());
    if (notation.empty()) return -1;
    const bool concrete = std::none_of(piece.begin(), piece.end(), IsNotationLetter);
    // Both aorist transitions answer to either notation here. Which one the verb really takes is
    // settled later, when the search asks AoristFits, so -(A)r typed after gel- still leads to
    // gelir.
    if (grammar::IsAorist(arc)) {
        for (std::string_view either : {"(A)r", "(I)r", "Ar", "Ir", "r"})
            if (piece == either) return 0;
        if (!concrete && (IsTypedForm(piece, "(A)r") || IsTypedForm(piece, "(I)r"))) return 2;
        return concrete && (HasForm("(A)r", piece) || HasForm("(I)r", piece)) ? 3 : -1;
    }
    const std::string_view withoutN = HasPronominalN(arc) ? notation.substr(1) : notation;
    // The pronominal n is the grammar's to add: -DA names -nDA as well as -DA.
    if (piece == notation || piece == withoutN) return 0;
    // With the n set aside, the usual case notations name the possessive's cases exactly: typed
    // -(y)A is A without its buffer, and so is -nA without its n, which gives 0.
    if (withoutN != notation && WithoutParentheses(piece, false) == WithoutParentheses(withoutN, false)) return 0;
    // Next come notations with the parentheses forgotten: yA for (y)A agrees with letters kept,
    // and A for (y)A, on the line below, with letters dropped.
    if (WithoutParentheses(piece, true) == WithoutParentheses(withoutN, true)) return 2;
    if (WithoutParentheses(piece, false) == WithoutParentheses(withoutN, false)) return 2;
    // A concrete form such as -ler ranks below a notation, because it may be the form of several
    // suffixes. Two forms are tried, so both -de and -nde name -nDA.
    if (concrete && (HasForm(withoutN, piece) || HasForm(notation, piece))) return 3;
    if (!concrete && (IsTypedForm(piece, withoutN) || IsTypedForm(piece, notation))) return 2;
    if (MisplacedBuffer(piece, withoutN)) return 4;
    return -1;
}

// How well each piece names each arc, found once for a run of words with the
// same suffixes, as uyum-check --suffix gives them.
class Levels {
public:
    explicit Levels(const std::vector<std::string>& pieces) : pieces_(pieces), known_(pieces.size()) {
        // One row for each piece, one column for each transition. A rating needs many trial forms,
        // so it is made once here, and the search reads it as a plain number.
        levels_.resize(pieces.size() * grammar::detail::ArcCount);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::uint16_t a = 0; a < grammar::detail::ArcCount; ++a) {
                const int level = Match(pieces[i], Arc{a});
                levels_[i * grammar::detail::ArcCount + a] = static_cast<std::int8_t>(level);
                if (level >= 0) known_[i] = true;
            }
        // Waits until the table is full, since FindGuesses reads the levels back from it.
        for (std::size_t i = 0; i < pieces.size(); ++i) guesses_.push_back(FindGuesses(i));
    }
    const std::vector<std::string>& Pieces() const { return pieces_; }
    int Of(std::size_t piece, std::uint16_t arc) const { return levels_[piece * grammar::detail::ArcCount + arc]; }
    bool Known(std::size_t piece) const { return known_[piece]; }
    // The notations a piece names only by a guess (level 4), when it names none exactly.
    const std::vector<std::string>& Guesses(std::size_t piece) const { return guesses_[piece]; }

private:
    std::vector<std::string> FindGuesses(std::size_t piece) const {
        std::vector<std::string> found;
        for (std::uint16_t a = 0; a < grammar::detail::ArcCount; ++a) {
            const int level = Of(piece, a);
            // One exact match makes guessing needless, so the list comes back empty. Levels 2 and
            // 3 do not stop the search for guesses.
            if (level == 0) return {};
            if (level != 4) continue;
            std::string notation(Bare(Arc{a}.Notation()));
            // Several transitions may share a notation; it is listed once, so that the count of
            // guesses is a count of different suffixes. The caller asks back from two upwards.
            if (std::find(found.begin(), found.end(), notation) == found.end()) found.push_back(notation);
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    std::vector<std::string> pieces_;
    std::vector<std::int8_t> levels_;
    std::vector<bool> known_;
    std::vector<std::vector<std::string>> guesses_;
};

// Where the word's suffixes start, and what it brings.
struct Start {
    Kind kind = Kind::Noun;
    int root = -1;  // a lexicon::Root, or none
    std::string stem;    // as its suffixes follow it
    std::string spoken;  // an abbreviation as it is read; else the stem
    bool name = false, abbreviation = false, readAsWord = false;
    bool capital = false;   // a common word written with a capital (Kitap at a sentence's start)
    bool timeWord = false;  // -ki may follow it bare (dünkü, yarınki)
};

using grammar::ReadsAsWord;

struct Path {
    std::vector<std::uint16_t> arcs;  // the arcs that carry a suffix, in order
    // Dearer than a path found in practice, so it stands for none found: the caller compares costs
    // with <, and a search without a result cannot win. length counts the empty transitions as
    // well and breaks ties.
    int cost = 1 << 30;
    std::size_t length = 0;
};

// A depth-first walk of the grammar from one start state. A transition with a suffix uses up one
// piece, an empty one uses none, and a path counts when all pieces are taken in a final state. The
// deepest point reached is remembered too, so that a refusal can say which suffix did not fit and
// what could have stood there.
class Finder {
public:
    Finder(const Levels& levels, std::uint16_t start, bool timeWord)
        : deepestState(start), levels_(levels), pieces_(levels.Pieces()), timeWord_(timeWord),
          name_(State{start}.Name() == "ProperRoot") {}

    Path best;
    std::size_t deepest = 0;     // the most pieces any path took
    std::uint16_t deepestState;  // where it stood then

    void From(std::uint16_t stateIndex, std::size_t taken, int zeros, int cost, std::string_view verb,
              std::size_t length = 0) {
        if (budget_-- == 0) return;
        // Costs only grow along a path: one dearer than the best found goes no further.
        if (cost > best.cost || (cost == best.cost && length >= best.length)) return;
        const State state{stateIndex};
        // Strictly deeper, so the first state reached at a depth stays the one reported.
        if (taken > deepest) {
            deepest = taken;
            deepestState = stateIndex;
        }
        if (taken == pieces_.size() && state.Final()) {
            if (cost < best.cost || (cost == best.cost && length < best.length)) best = {current_, cost, length};
        }
        // A state's transitions lie side by side in the grammar's table, so a first index and a
        // count describe them.
        for (std::uint16_t a = state.FirstArc(); a < state.FirstArc() + state.ArcCount(); ++a) {
            const Arc arc{a};
            if (arc.Empty()) {
                // Empty transitions cost nothing and so would not be stopped by the cost; the
                // limit of six in a row ends a circle of them. The count starts again at 0 after a
                // suffix.
                if (zeros < 6) From(arc.To(), taken, zeros + 1, cost, verb, length + 1);
                continue;
            }
            if (taken == pieces_.size()) continue;
            const int level = levels_.Of(taken, a);
            if (level < 0) continue;
            // After a suffix the stem has more than one syllable, and so takes -(I)r;
            // after the negative the aorist is -z: the machine reaches its -(A)r
            // through the stem that -mA shares with -(I)yor.
            if (grammar::IsAorist(arc) &&
                !grammar::AoristFits(arc, verb, !current_.empty() && grammar::IsNegative(Arc{current_.back()})))
                continue;
            // The first suffix may follow the verb's last letter, once narrowed
            // (data/grammar/after.tsv), as the analysis asks: -(I)yor after no o (elkoyor).
            if (taken == 0 && !verb.empty()) {
                // Asks about the letter that will really stand before the suffix. For başla- +
                // -(I)yor, the last a goes, the last vowel of başl is a, and the narrowed letter
                // is ı, so the test is made with ı and not with a.
                const bool narrowed = arc.Narrowing() && grammar::Narrows(verb.back());
                const char last = narrowed ? grammar::NarrowedVowel(grammar::LastVowelOf(verb.substr(0, verb.size() - 1)))
                                           : verb.back();
                if (!arc.Follows(last)) continue;
            }
            // -ki follows a word bare only where it tells a time: dünkü, not evki.
            if (taken == 0 && grammar::IsBareKi(arc) && !timeWord_) continue;
            // Prefer the inflections and the suffixes with a name to far derivations;
            // a name's apostrophe before its first suffix, and there alone, but for a
            // derivation that NameRoot gives bare (Ankaralı, Almanlık).
            const bool apostrophe = arc.Notation()[0] == '\'';
            const bool derivation = arc.Tag().find("^DB") != std::string_view::npos;
            // A level weighs 10, more than the 4 for a suffix without a name and the 1 for a
            // derivation together, so how well the piece fits comes first. From ProperRoot an
            // exactly named inflection costs 0 with its apostrophe and 10 without. A derivation
            // costs 3 with an apostrophe there, but 1 bare from another start state, so Ankaralı
            // wins over Ankara'lı.
            const int weight = level * 10 + (arc.Name().empty() ? 4 : 0) + (derivation ? 1 : 0) +
                               (apostrophe && taken > 0 ? 20 : 0) + (name_ && taken == 0 && !apostrophe ? 10 : 0) +
                               (name_ && taken == 0 && apostrophe && derivation ? 2 : 0);
            // current_ holds the path down to this point and is shared by the whole recursion:
            // what is pushed before going deeper must be popped after. best takes a copy.
            current_.push_back(a);
            // Only the first suffix after a verb's root sees the root as its stem.
            From(arc.To(), taken + 1, 0, cost + weight, {}, length + 1);
            current_.pop_back();
        }
    }

private:
    const Levels& levels_;
    const std::vector<std::string>& pieces_;
    bool timeWord_, name_;
    std::vector<std::uint16_t> current_;
    std::size_t budget_ = 400000;
};

// What a search from one start state found, kept with the levels: with the
// same suffixes, every noun's path is the same, and every verb's of one
// aorist.
struct Searched {
    Path best;
    std::size_t deepest = 0;
    std::uint16_t deepestState = 0;
};

// The levels for one list of pieces, with the searches made on them so far. Levels are built first
// and then stay as they are, which is why a search's result can be used again for another word.
struct Grammar {
    explicit Grammar(const std::vector<std::string>& pieces) : levels(pieces) {}
    Levels levels;
    std::unordered_map<std::uint64_t, Searched> searched;

    // verb is a verb's stem and empty for other kinds. The key packs the state with three answers
    // in places of their own: the aorist class (3 values), the time word (2) and the last letter
    // (256), so that two different sets of answers do not meet. Whatever else the search comes to
    // ask about a word must go into the key as well.
    const Searched& From(std::uint16_t state, std::string_view verb, bool timeWord) {
        // A verb's paths hang on its aorist and on the letter its first suffix follows.
        const std::uint64_t key =
            ((state * 3ull + (verb.empty() ? 0u : grammar::TakesAoristIr(verb) ? 1u : 2u)) * 2u + (timeWord ? 1u : 0u)) * 256u +
            (verb.empty() ? 0u : static_cast<unsigned char>(verb.back()));
        const auto found = searched.find(key);
        if (found != searched.end()) return found->second;
        Finder finder(levels, state, timeWord);
        finder.From(state, 0, 0, 0, verb);
        // Budgets and working paths go with the Finder; the path, its cost and the deepest point
        // are what is kept. The reference stays good while other entries are added, as
        // unordered_map does not move its elements.
        return searched[key] = {finder.best, finder.deepest, finder.deepestState};
    }
};

Grammar& GrammarOf(const std::vector<std::string>& pieces) {
    // A table runs through some hundred suffixes for each of its words: the
    // grammars of the last few hundred are kept.
    struct Hash {
        std::size_t operator()(const std::vector<std::string>& v) const {
            std::size_t h = 0;
            for (const std::string& p : v) h = h * 131 + std::hash<std::string>()(p);
            return h;
        }
    };
    // Held by pointer, so a Grammar keeps its address while the table grows. The reference given
    // back lasts until the table is cleared, so it should not be stored beyond the call.
    thread_local std::unordered_map<std::vector<std::string>, std::unique_ptr<Grammar>, Hash> kept;
    thread_local Grammar* last = nullptr;
    // A run of words with the same suffixes asks for the same grammar again.
    if (last != nullptr && last->levels.Pieces() == pieces) return *last;
    std::unique_ptr<Grammar>& found = kept[pieces];
    if (!found) {
        // The lookup above has already put an empty entry in the table, and clear() destroys it
        // together with the one last points at. So found may not be used from here on: the grammar
        // is entered anew, last is set to it, and the function leaves at once.
        if (kept.size() > 512) {
            kept.clear();
            last = (kept[pieces] = std::make_unique<Grammar>(pieces)).get();
            return *last;
        }
        found = std::make_unique<Grammar>(pieces);
    }
    last = found.get();
    return *found;
}

// Which step chose a letter of a suffix.
Step StepOfLetter(grammar::Letter letter, Before before) {
    const bool vowel = letter.archiphoneme == 'A' || letter.archiphoneme == 'I';
    switch (letter.choice) {
        // A root marked to take front vowels overrides its own last vowel, so the vowel of
        // saat-ler is put down to the exception and not to harmony.
        case Choice::Vowel: return before.front ? Step::Exception : Step::Harmony;
        case Choice::Consonant: return Step::Assimilation;
        case Choice::BufferKept:
            // A kept vowel such as the (I) of -(I)m still has its quality chosen by harmony, so it
            // counts there; a kept consonant counts as a buffer letter.
            if (vowel) return before.front ? Step::Exception : Step::Harmony;
            return Step::Buffer;
        case Choice::BufferDropped: return vowel ? Step::Literal : Step::Buffer;
        default: return Step::Literal;
    }
}

// A letter that is in neither list comes back as it is. The two lists must stay in step, place by
// place, since the index found in one is read in the other.
char FlippedBackness(char vowel) {
    // Each back vowel beside its front pair: a e, ı i, o ö, u ü.
    constexpr std::string_view BackVowels = vowels::Back.substr(0, 4), FrontVowels = vowels::Front.substr(0, 4);
    const std::size_t back = BackVowels.find(vowel), front = FrontVowels.find(vowel);
    if (back != std::string_view::npos) return FrontVowels[back];
    if (front != std::string_view::npos) return BackVowels[front];
    return vowel;
}

// The grammar's function gives 0 for a consonant without a voiced partner; here that letter stays
// itself. With assimilation undone, kitap-ta is thus written kitap-da.
char Voiced(char consonant) { return grammar::Voiced(consonant) != 0 ? grammar::Voiced(consonant) : consonant; }

// A suffix's letters as written, with the step that chose each, and as a
// learner who skipped one step writes them.
void Written(const grammar::Form& suffix, Before before, Step undone, std::string& letters, std::string& origins) {
    letters.clear();
    origins.clear();
    for (std::size_t k = 0; k < suffix.letterCount; ++k) {
        const grammar::Letter letter = suffix.letters[k];
        // The step is asked before the letter is added to what stands before it, since the letter
        // was chosen by what came earlier.
        const Step step = StepOfLetter(letter, before);
        char c = letter.choice == Choice::Apostrophe ? '\'' : letter.letter;
        // Goes on from the right letter even where a wrong one is written below. One skipped step
        // therefore shows in the letters it chose and does not lead the following ones astray.
        if (letter.letter != 0) before = grammar::Advance(before, {&letter.letter, 1});
        if (c == 0) continue;
        // Skipping the buffer step leaves the letter out, so its origin is left out too: letters
        // and origins must keep the same length.
        if (undone == step && undone == Step::Buffer) continue;
        if (undone == step && undone == Step::Assimilation) c = Voiced(c);
        if (undone == step && undone == Step::Harmony) c = FlippedBackness(c);
        letters += c;
        origins += static_cast<char>(step);
    }
    // With nothing undone the result has to be the form itself. Where the letter-by-letter account
    // differs from it, the form is taken and its letters are marked as plain ones.
    if (undone == Step::None && letters != suffix.View()) {
        letters = std::string(suffix.View());
        origins.assign(letters.size(), static_cast<char>(Step::Literal));
    }
}

void AppendFeatures(std::string& line, char vowel, char archiphoneme) {
    line += grammar::IsBack(vowel) ? Back : Front;
    if (archiphoneme == 'I') line += grammar::IsRounded(vowel) ? Rounded : Flat;
}

// The reasons for one suffix's form, from its letters.
// The reasons for one suffix's form, from its letters, appended to text.
void AppendReasons(const grammar::Form& form, Before before, bool pronominal, bool apostrophe, std::string& text,
                   std::vector<std::string>* reasons = nullptr) {
    // text may already hold the head of a line, so the start is remembered: the first clause is
    // the one that begins there, not the one in an empty string.
    const std::size_t start = text.size();
    // Each reason begins a new clause, after "; " unless it is the first.
    const auto clause = [&]() -> std::string& {
        if (text.size() > start) text += "; ";
        return text;
    };
    if (apostrophe) clause() += ApostropheNote;
    if (pronominal) clause() += PronominalN;
    bool firstVowel = true;
    char unchanging = 0;
    for (std::size_t k = 0; k < form.letterCount; ++k) {
        const grammar::Letter letter = form.letters[k];
        const bool vowelBuffer = letter.archiphoneme == 'A' || letter.archiphoneme == 'I';
        const std::size_t clauseStart = text.size();
        switch (letter.choice) {
            case Choice::Apostrophe: break;
            case Choice::Literal:
                // Keeps the first fixed vowel, such as the o of -(I)yor, for one closing clause
                // after the loop. The others are not told.
                if (grammar::IsVowel(letter.letter) && unchanging == 0) unchanging = letter.letter;
                // -cAğIz keeps its c where -CIk would harden: çocukcağız beside çocukçuk.
                if (letter.letter == 'c' && before.lastLetter != 0 && grammar::IsVoiceless(before.lastLetter)) {
                    clause() += OnItsLeft;
                    text += before.lastLetter;
                    text += HardYetC;
                }
                break;
            case Choice::BufferDropped:
                clause() += vowelBuffer ? BeforeVowel : BeforeConsonant;
                text += '(';
                text += letter.archiphoneme;
                text += ')';
                text += Drops;
                break;
            case Choice::BufferKept:
                if (!vowelBuffer) {
                    clause() += BeforeVowel;
                    text += BufferEnters;
                    text += letter.letter;
                    text += Enters;
                    break;
                }
                clause() += BeforeConsonant;
                text += letter.archiphoneme;
                text += Stays;
                [[fallthrough]];
            case Choice::Vowel:
                if (before.front) {
                    clause() += FrontBecause;
                } else if (before.lastVowel == 0) {
                    clause() += NoVowelBefore;
                } else {
                    clause() += firstVowel ? LastVowelIs : InTheSuffix;
                    text += before.lastVowel;
                    AppendFeatures(text, before.lastVowel, letter.archiphoneme);
                    text += Because;
                }
                text += letter.archiphoneme;
                text += ", ";
                text += letter.letter;
                text += Becomes;
                firstVowel = false;
                break;
            case Choice::Consonant:
                // After a vowel, D is d for want of a hard consonant, so the vowel is given as the
                // reason. After a consonant that letter is named: for kitap + -DA it is p, and D
                // becomes t.
                if (before.lastLetter == 0 || grammar::IsVowel(before.lastLetter)) {
                    clause() += BeforeVowel;
                } else {
                    clause() += OnItsLeft;
                    text += before.lastLetter;
                    text += grammar::IsVoiceless(before.lastLetter) ? HardBefore : SoftBefore;
                }
                text += letter.archiphoneme;
                text += ", ";
                text += letter.letter;
                text += Becomes;
                if (grammar::IsVoiceless(before.lastLetter)) text += Assimilation;
                break;
        }
        // Keeps the first clause told for each step, without the separator in front. It must come
        // before the advance below, because StepOfLetter depends on what stood before this letter.
        if (reasons && text.size() > clauseStart) {
            const Step step = StepOfLetter(letter, before);
            std::string& kept = (*reasons)[static_cast<std::size_t>(step)];
            if (kept.empty() && step != Step::Literal) {
                const std::size_t from = text.compare(clauseStart, 2, "; ") == 0 ? clauseStart + 2 : clauseStart;
                kept.assign(text, from);
            }
        }
        // Last in the loop, so that the reasons above speak of what came before the letter and not
        // of the letter itself.
        if (letter.letter != 0) before = grammar::Advance(before, {&letter.letter, 1});
    }
    if (unchanging != 0) {
        clause() += unchanging;
        text += Unchanging;
    }
}

// The pieces as the grammar reads them, and as they were typed, for the messages.
bool ParsePieces(std::string_view suffixes, std::vector<std::string>& pieces, std::vector<std::string>& typed) {
    if (suffixes.empty() || suffixes[0] != '-') return false;
    std::size_t k = 1;
    // Runs once more when a dash ends the text: -ler- then leaves an empty piece, which is refused
    // below instead of being passed over.
    while (k <= suffixes.size()) {
        // A dash inside parentheses is no separator; there is none in the notation anyway.
        const std::size_t next = suffixes.find('-', k);
        const std::string_view piece = suffixes.substr(k, next == std::string_view::npos ? std::string_view::npos : next - k);
        if (piece.empty()) return false;
        std::string normal;
        for (char c : piece) {
            // The notation's capitals stay; a form's letters are lower-cased (LER is -ler).
            if (IsNotationLetter(c)) normal += c;
            else if (c == '\'' || c == RightQuote) continue;
            else normal += static_cast<char>(TurkishLowerTable[static_cast<unsigned char>(c)]);
        }
        if (normal.empty()) return false;
        // Both lists grow together, so typed[i] is always the user's writing of pieces[i]. LER
        // becomes ler, a form, but LAR becomes lAr, since A is a letter of the notation.
        pieces.push_back(normal);
        typed.emplace_back(piece);
        if (next == std::string_view::npos) break;
        k = next + 1;
    }
    return !pieces.empty() && pieces.size() <= MaxSuffixes;
}

// Gives the readings of the word from which suffixes may start, the preferred one first, and at
// least one. Capitals alone make an abbreviation, a capital first letter a name unless the word is
// a common one, and the rest comes from the lexicon or, failing that, from a guess at noun or
// verb.
std::vector<Start> StartsOf(std::string_view word) {
    std::vector<Start> starts;
    const std::string lowered = Lowered(word);
    std::size_t capitals = 0, letters = 0;
    for (char c : word) {
        if (IsUpper(c)) ++capitals;
        if (TurkishLowerTable[static_cast<unsigned char>(c)] != static_cast<unsigned char>(c) ||
            grammar::IsVowel(c) || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0xC0)
            ++letters;
    }
    // At least two letters, all of them capitals; digits and signs are not counted as letters.
    // Such a word is not looked up in the lexicon.
    if (capitals >= 2 && capitals == letters) {
        Start s;
        s.kind = Kind::Name;
        s.name = s.abbreviation = true;
        s.stem = std::string(word);
        s.readAsWord = ReadsAsWord(lowered);
        // Harmony follows the sound: read as a word, the abbreviation is its own letters in lower
        // case, otherwise the names of its letters.
        s.spoken = s.readAsWord ? lowered : grammar::Spoken(lowered);
        starts.push_back(s);
        return starts;
    }
    // A capitalised word is a name, unless the lexicon knows it only as a common word.
    const bool capital = !word.empty() && IsUpper(word[0]);
    bool common = false;
    for (lexicon::RootIndex index : lexicon::Find(lowered)) {
        const Kind kind = grammar::KindOf(lexicon::Root{index});
        // A name in the lexicon settles it at once for a capitalised word, even where a common
        // word of the same letters was seen before.
        if (kind == Kind::Name && capital) {
            common = false;
            break;
        }
        // Find may also answer with a root whose changed stem has these letters; that alone does
        // not make the word a common one.
        common = common || (kind != Kind::None && kind != Kind::Name &&
                            Lowered(lexicon::Root{index}.Written()) == lowered);
    }
    if (capital && !common) {
        Start s;
        s.kind = Kind::Name;
        s.name = true;
        s.stem = s.spoken = std::string(word);
        for (lexicon::RootIndex index : lexicon::Find(lowered))
            if (grammar::KindOf(lexicon::Root{index}) == Kind::Name) s.root = index;
        starts.push_back(s);
        return starts;
    }
    for (lexicon::RootIndex index : lexicon::Find(lowered)) {
        const lexicon::Root root{index};
        const Kind kind = grammar::KindOf(root);
        // Names were dealt with above. Here the word is in lower case or known as a common word,
        // so a name of the same letters is passed over.
        if (kind == Kind::None || kind == Kind::Name) continue;
        if (Lowered(root.Written()) != lowered) continue;  // a key of a changed stem (kitab), not the word itself
        Start s;
        s.kind = kind;
        s.root = index;
        s.stem = s.spoken = lowered;
        s.capital = capital;
        s.timeWord = grammar::TakesBareKi(root);
        starts.push_back(s);
    }
    // A pronoun before the noun of the same letters (ben, not the mole), and
    // an entry that marks its sound changes before one that marks none
    // (ağız/ağzı beside a bare ağız).
    const auto rank = [](const Start& s) {
        if (s.root < 0) return 100;
        const lexicon::Root root{static_cast<lexicon::RootIndex>(s.root)};
        // The lower rank comes first: a pronoun starts at 0, others at 50, less one for each mark.
        // A noun with one mark gets 49 and goes before an unmarked one at 50. The question flag is
        // taken out of the count.
        const int marks = std::popcount(static_cast<unsigned>(root.Record().changes & ~lexicon::Question)) +
                          (root.Has(lexicon::InverseHarmony) ? 1 : 0);
        return (s.kind == Kind::Pronoun ? 0 : 50) - marks;
    };
    // The order matters: the caller lets a later start win only if its path is cheaper, so among
    // equals the first is used. A stable sort leaves ties in the lexicon's order.
    std::stable_sort(starts.begin(), starts.end(), [&](const Start& a, const Start& b) { return rank(a) < rank(b); });
    // For a word without a usable root both guesses are tried, and the suffixes decide between
    // them. The noun comes first and so wins a tie. No root is set, so Build applies no sound
    // change of the lexicon.
    if (starts.empty())
        for (Kind kind : {Kind::Noun, Kind::Verb}) {
            Start s;
            s.kind = kind;
            s.stem = s.spoken = lowered;
            starts.push_back(s);
        }
    return starts;
}

std::string RootLine(const Start& start, std::string_view word) {
    std::string line(word);
    // Must be asked before the name, because an abbreviation is marked as a name as well.
    if (start.abbreviation) {
        std::string shown;
        grammar::Spoken(Lowered(word), &shown);
        line += start.readAsWord ? AbbreviationWord : AbbreviationLetters;
        line += start.readAsWord ? Lowered(word) : shown;
        line += AbbreviationEnd;
        return line;
    }
    if (start.name) return line + std::string(NameLine);
    if (start.root < 0) return line + std::string(NotInLexicon);
    const lexicon::Root root{static_cast<lexicon::RootIndex>(start.root)};
    if (start.kind == Kind::Verb) line += '-';
    line += InLexicon;
    line += KindNames[static_cast<std::size_t>(start.kind)];
    if (root.Has(lexicon::InverseHarmony) || root.Has(lexicon::FrontCircumflex)) line += InverseNote;
    line += '.';
    return line;
}

bool FrontSuffixes(const Start& start) {
    // A name takes its suffixes by its own last vowel here, even where a root was found for it.
    if (start.root < 0 || start.name) return false;
    const lexicon::Root root{static_cast<lexicon::RootIndex>(start.root)};
    return root.Has(lexicon::InverseHarmony) || root.Has(lexicon::FrontCircumflex);
}

// Builds the form along a path, with its steps.
Result Build(const Start& start, std::string_view word, const std::vector<std::uint16_t>& arcs,
             const std::vector<std::string>& typed, Step undone, bool withReasons) {
    Result result;
    result.status = Status::Built;
    // A name whose first suffix has no apostrophe in its notation gets a line of its own, since
    // RootLine would say that suffixes are set off.
    const bool bare = start.name && !start.abbreviation && !arcs.empty() && Arc{arcs.front()}.Notation()[0] != '\'';
    result.steps.push_back(bare ? std::string(word) + std::string(NameBareLine) : RootLine(start, word));
    // A name keeps its letters as written. Other words are built in lower case, and a capital they
    // had is put back at the end.
    std::string form = start.name ? std::string(word) : start.stem;
    std::string& origins = result.origins;
    if (withReasons) result.reasons.resize(StepCount);
    // One byte for each letter of form, naming the step that made it. Whatever lengthens, shortens
    // or changes form below has to do the same to origins.
    origins.assign(form.size(), static_cast<char>(Step::Root));
    // Names are left out, so their spelling does not change before a suffix. Where this is false
    // root is merely a placeholder, and the tests below ask known before they read it.
    const bool known = start.root >= 0 && !start.name;
    const lexicon::Root root{static_cast<lexicon::RootIndex>(known ? start.root : 0)};
    const bool front = FrontSuffixes(start) && undone != Step::Exception;
    // Taken from the spoken form, so an abbreviation's suffixes follow its reading while form
    // keeps the written letters. Undoing the exception step drops the front mark, and saat then
    // gets -lar.
    Before before = grammar::BeforeOf(Lowered(start.spoken), front);
    bool rootChanged = false;
    std::size_t stemEnd = form.size();
    std::string letters, letterOrigins;
    // The first reason of a step, from its line: the text after the step's name.
    // Without reasons asked for there is no room for them.
    const auto keep = [&](Step step, std::string_view line) {
        if (!withReasons) return;
        std::string& kept = result.reasons[static_cast<std::size_t>(step)];
        const std::size_t colon = line.find(": ");
        if (kept.empty()) kept = std::string(colon == std::string_view::npos ? line : line.substr(colon + 2));
    };
    for (std::size_t k = 0; k < arcs.size(); ++k) {
        const Arc arc{arcs[k]};
        std::string notation(arc.Notation());
        const bool first = k == 0;
        // A lexicon entry's own exceptions before its first suffix.
        const std::string_view last = LastTagPart(arc.Tag());
        std::string_view exception;
        // These exceptions swap the notation before it is realised, so harmony still applies to
        // the new one: ben + -Im gives benim, su + -yIn gives suyun. They hold for the first
        // suffix after the root and fall away when the exception step is undone.
        if (first && known && undone != Step::Exception && root.Has(lexicon::Benim) && last == "GEN") {
            notation = "Im";
            exception = BenimLine;
        }
        if (first && known && undone != Step::Exception && root.Has(lexicon::TakesY) &&
            (last == "GEN" || (last == "P3SG" && !root.Is(lexicon::Pronoun)))) {
            notation = last == "GEN" ? "yIn" : "yI";
            exception = TakesYLine;
        }
        if (first && known && undone != Step::Exception && root.Has(lexicon::TakesKu) && notation == "ki") {
            notation = "k\xFC";  // kü
            exception = KuLine;
        }
        // A first try on the unchanged stem, which shows whether the suffix begins with a vowel;
        // the stem's changes below depend on that. If the stem does change, the suffix is realised
        // again.
        grammar::Form suffix = grammar::Realise(notation, before);
        std::string_view surface = suffix.View();
        const bool vowelNext = !surface.empty() && surface[0] != '\'' && grammar::IsVowel(surface[0]);
        if (first && known && !rootChanged) {
            const grammar::Stem changed = grammar::ChangedStem(root, form);
            const bool pronominal = root.Has(lexicon::PronominalN);
            const bool bana = root.Has(lexicon::Bana) && last == "DAT";
            // For verbs such as de-: -(y)AcAk after it begins with ye, so the stem becomes di- and
            // the word diyecek. A y followed by another vowel does not count here.
            const bool narrowsY = root.Has(lexicon::Narrows) && surface.size() >= 2 && surface[0] == 'y' &&
                                  (surface[1] == 'a' || surface[1] == 'e');
            // Softening, dropping and doubling need a vowel next, and the grammar may still refuse
            // for this root and suffix.
            const bool vowelChange = (root.SofteningOf() != 0 || root.Has(lexicon::DropsVowel) ||
                                      root.Has(lexicon::Doubles)) && vowelNext && grammar::ChangesBefore(root, arc, surface);
            const bool takesY = exception.empty() && grammar::TakesYBefore(root, arc, before);
            const Step change = pronominal || bana || takesY    ? Step::Exception
                                : narrowsY                       ? Step::Narrowing
                                : root.Has(lexicon::DropsVowel)  ? Step::Drop
                                : root.Has(lexicon::Doubles)     ? Step::Doubling
                                                                 : Step::Softening;
            if (changed.View() != form && (pronominal || bana || takesY || narrowsY || vowelChange) && change != undone) {
                std::string line;
                if (takesY) {
                    line = std::string(TakesYStem) + form + std::string(Arrow) + std::string(changed.View()) + "-";
                } else if (pronominal) {
                    line = std::string(PronounN) + form + std::string(Arrow) + std::string(changed.View()) + "-";
                } else if (bana) {
                    line = std::string(BanaLine) + form + std::string(Arrow) + std::string(changed.View()) + "a";
                } else if (narrowsY) {
                    line = std::string(NarrowingY) + "e" + std::string(VowelNarrows) + form + "-" + std::string(Arrow) +
                           std::string(changed.View()) + "-";
                } else if (root.Has(lexicon::DropsVowel)) {
                    line = std::string(VowelDrop);
                    // Looks from the end for the vowel to name in the line: in ağız that is ı, and
                    // ağz- remains. The first letter is not looked at.
                    for (std::size_t p = form.size(); p-- > 1;)
                        if (grammar::IsVowel(form[p])) {
                            line += form[p];
                            break;
                        }
                    line += VowelDrop.empty() ? "" : std::string(VowelDropEnd);
                    line += form + std::string(Arrow) + std::string(changed.View()) + "-";
                } else if (root.Has(lexicon::Doubles)) {
                    line = std::string(Doubling) + form + std::string(Arrow) + std::string(changed.View()) + "-";
                } else {
                    // Names the two last letters and then the stems, as in: p, b olur: kitap >
                    // kitab-.
                    line = std::string(Softening) + form.back() + ", " + changed.View().back() + std::string(Becomes) +
                           ": " + form + std::string(Arrow) + std::string(changed.View()) + "-";
                }
                keep(change, line);
                result.steps.push_back(line);
                // The letters the change made: from the first that differs.
                const std::string_view made = changed.View();
                std::size_t same = 0;
                while (same < form.size() && same < made.size() && form[same] == made[same]) ++same;
                const std::string base = form;
                form = std::string(made);
                // The letters both stems share keep their origin; the rest are marked with the
                // change. From kitap to kitab the first four stay and b is new; from ağız to ağz
                // the first two stay and z carries the mark, since a dropped vowel has no place of
                // its own.
                origins.resize(same);
                origins.append(form.size() - same, static_cast<char>(change));
                stemEnd = form.size();
                // What stands before the suffix is worked out from the old stem and the new one
                // together, and the suffix is realised again, because its first try looked at
                // letters that are gone.
                before = grammar::StemBefore(root, base, form, front);
                rootChanged = true;
                suffix = grammar::Realise(notation, before);
                surface = suffix.View();
            }
        }
        // The stem's last letter changed before this suffix (letter, or 0 when
        // it goes), with the step's line from its head; a vowel left last
        // gives the suffix its form again.
        const auto changeLast = [&](Step step, std::string line, char letter) {
            // With no suffix added yet, the letter belongs to the root. Otherwise it is also the
            // last letter of the newest piece, which must change with form, or the pieces would no
            // longer join up to it.
            if (letter != 0) {
                form.back() = letter;
                origins.back() = static_cast<char>(step);
                if (!result.pieces.empty()) result.pieces.back().back() = letter;
            } else {
                form.pop_back();
                origins.pop_back();
                if (!result.pieces.empty()) result.pieces.back().pop_back();
            }
            // The caller built the line while form was still the old one, so it already ends in
            // the old form and an arrow; the new form is added after the change.
            line += form + "-";
            keep(step, line);
            result.steps.push_back(line);
            // yapmak + -(y)A shows why: after k the suffix was a, but once the k is gone yapma
            // ends in a vowel and the suffix must be ya, giving yapmaya. Where a consonant is
            // left, as in geleceğ-, the suffix stands.
            if (grammar::IsVowel(form.back())) {
                before = grammar::BeforeOf(form);
                suffix = grammar::Realise(notation, before);
                surface = suffix.View();
            }
        };
        // -(I)yor narrows the a or e that ends a verb: başla- > başlı-.
        if (arc.Narrowing() && !form.empty() && grammar::Narrows(form.back()) && undone != Step::Narrowing) {
            // Kept for the line before it is replaced. The new vowel follows the vowel before it:
            // başla- leaves başl with a, so ı; söyle- leaves söyl with ö, so ü.
            const char was = form.back();
            changeLast(Step::Narrowing, std::string(Narrowing) + was + std::string(Narrows) + form + "-" + std::string(Arrow),
                       grammar::NarrowedVowel(grammar::LastVowelOf(std::string_view(form).substr(0, form.size() - 1))));
        }
        // A suffix's last k before a vowel: gelecek > geleceği, yapmak > yapmaya.
        const grammar::FinalK finalK = k > 0 && !surface.empty() && grammar::IsVowel(surface[0]) && form.size() >= 2 &&
                                               form.back() == 'k'
                                           ? Arc{arcs[k - 1]}.FinalKBeforeVowel()
                                           : grammar::FinalK::Stays;
        // Whether the k softens or drops is a matter of the suffix that ends in it, the one before
        // this, so it cannot arise at the first suffix.
        if (finalK == grammar::FinalK::Softens && undone != Step::Softening)
            changeLast(Step::Softening, std::string(SuffixSoftening) + form + std::string(Arrow), grammar::SoftenedK);
        if (finalK == grammar::FinalK::Drops && undone != Step::Buffer)
            changeLast(Step::Buffer, std::string(SuffixKDrops) + form + std::string(Arrow), 0);
        if (!exception.empty()) {
            // Told after the stem's changes, so that form and surface joined show the finished
            // word, as in benim.
            result.steps.push_back(std::string(exception) + form + std::string(Bare(surface)) + ".");
            keep(Step::Exception, result.steps.back());
        }
        // The step of the suffix itself.
        const std::string_view shownNotation = Bare(arc.Notation());
        std::string line = "-";
        line += shownNotation;
        // A notation of the learner's own is said back beside the usual one.
        const std::string_view own = k < typed.size() ? std::string_view(typed[k]) : std::string_view();
        // The learner's own notation is repeated when it holds letters of the notation and differs
        // from the usual one. A concrete -ler is not repeated, nor is -DA for -nDA, where the n is
        // added by the grammar.
        const bool echo = std::any_of(own.begin(), own.end(), IsNotationLetter) && own != shownNotation &&
                          !(HasPronominalN(arc) && own == shownNotation.substr(1));
        if (!arc.Name().empty() || echo) {
            line += " (";
            line += arc.Name();
            if (echo) {
                if (!arc.Name().empty()) line += "; ";
                line += Typed;
                line += '-';
                line += own;
            }
            line += ')';
        }
        line += Arrow;
        line += '-';
        line += Bare(surface);
        line += ": ";
        const std::size_t reasonsStart = line.size();
        // After a stem that ends in a vowel the aorist is a bare r and there is nothing to choose,
        // so the clause is left out.
        if (grammar::IsAorist(arc) && !form.empty() && !grammar::IsVowel(form.back())) {
            // The order of the tests counts: a verb made with et- may have several syllables and
            // would otherwise be told as a longer one. Of the others, çalış- is longer and takes
            // -ır, gel- is listed and takes -ir, and yap- takes -ar.
            line += grammar::MadeWithEt(form)         ? AoristEt
                    : grammar::VowelCount(form) > 1 ? AoristLonger
                    : grammar::TakesAoristIr(form)  ? AoristListed
                                                    : AoristOne;
        }
        // AppendReasons takes the end of this text as its own beginning and puts no separator
        // there, so one is put in afterwards when both parts are present.
        const std::size_t afterAorist = line.size();
        AppendReasons(suffix, before, HasPronominalN(arc), !arc.Notation().empty() && arc.Notation()[0] == '\'', line,
                      withReasons ? &result.reasons : nullptr);
        // The aorist's clause and the letters' are one list.
        if (afterAorist > reasonsStart && line.size() > afterAorist) line.insert(afterAorist, "; ");
        // A suffix that no rule changes (-m after -mA) has no reasons to give.
        if (line.size() == reasonsStart) line.resize(reasonsStart - 2);
        line += '.';
        result.steps.push_back(std::move(line));
        // Writes the suffix with the undone step left out, while the line above explains the right
        // form.
        Written(suffix, before, undone, letters, letterOrigins);
        form += letters;
        origins += letterOrigins;
        result.pieces.push_back(letters);
        // Goes on from the right surface and not from the letters written, so the next suffix is
        // chosen as if nothing had been skipped.
        before = grammar::Advance(before, surface);
    }
    // Cut at stemEnd, which follows a root whose length changed: for kitabı the stem is kitab, for
    // ağzım it is ağz.
    result.stem = form.substr(0, stemEnd);
    if (start.capital && !form.empty()) form[0] = grammar::Capital(form[0]);
    result.form = form;
    return result;
}

// What may follow a state: the notations of the suffixes it reaches first.
std::string Followers(std::uint16_t stateIndex) {
    // Walks the empty transitions from the state where the search got stuck and collects the
    // suffixes that could come next. It uses the same limit of six empty steps as Finder, so as
    // not to promise what the search would not reach.
    std::vector<std::string> found;
    const bool negative = State{stateIndex}.Name().substr(0, 8) == "Negative";
    std::vector<std::pair<std::uint16_t, int>> todo{{stateIndex, 0}};
    std::vector<std::uint16_t> seen;
    // The limit is looked at between states, so the list may pass forty by what the last state
    // adds.
    while (!todo.empty() && found.size() < 40) {
        const auto [index, depth] = todo.back();
        todo.pop_back();
        // Two ways may lead to one state; it is opened once, which also ends a circle.
        if (std::find(seen.begin(), seen.end(), index) != seen.end()) continue;
        seen.push_back(index);
        const State state{index};
        for (std::uint16_t a = state.FirstArc(); a < state.FirstArc() + state.ArcCount(); ++a) {
            const Arc arc{a};
            if (arc.Empty()) {
                if (depth < 6) todo.push_back({arc.To(), depth + 1});
                continue;
            }
            if (grammar::IsBareKi(arc)) continue;  // after words of time alone
            if (negative && grammar::IsAorist(arc)) continue;  // gelmez, as the search has it
            std::string notation = "-" + std::string(Bare(arc.Notation()));
            // Shown without the pronominal n, as the user would type it: -DA and not -nDA.
            if (HasPronominalN(arc)) notation = "-" + std::string(Bare(arc.Notation()).substr(1));
            if (std::find(found.begin(), found.end(), notation) == found.end()) found.push_back(notation);
        }
    }
    std::string text;
    for (const std::string& f : found) {
        if (!text.empty()) text += ", ";
        text += f;
    }
    return text;
}

}  // namespace

// The word with suffixes, up to a particle written apart; on the root of
// the lexicon given, when it is one of the word's.
Result AddWithoutParticle(std::string_view word, std::string_view suffixes, Step undone, bool withReasons,
                          std::int64_t onlyRoot = -1);

// Tests go from cheap to dear, each with its own status: the word, the notation, suffixes that are
// not known, guesses with two meanings, and last the search. The first that fails fills in the
// message and ends the call.
Result AddWithoutParticle(std::string_view word, std::string_view suffixes, Step undone, bool withReasons,
                          std::int64_t onlyRoot) {
    Result result;
    std::string written;
    // Reads at most 255 letters and turns the typographic apostrophe into the plain one, so one
    // test below covers both.
    for (char c : word.substr(0, 255)) written += c == RightQuote ? '\'' : c;
    while (!written.empty() && (written.back() == ' ' || written.back() == '\'')) written.pop_back();
    while (!written.empty() && written.front() == ' ') written.erase(written.begin());
    // Blanks around the word and an apostrophe at its end were taken off above. One left inside,
    // or a sign that ends words, means this is not a single word.
    if (written.empty() || std::any_of(written.begin(), written.end(), [](char c) { return EndsWord(c) || c == '\''; })) {
        result.status = Status::NoWord;
        result.message = NoWordMessage;
        return result;
    }
    // A run of words takes the same suffixes: they are read once.
    struct Parsed {
        std::string suffixes;
        std::vector<std::string> pieces, typed;
        bool good = false;
    };
    thread_local std::unordered_map<std::string, Parsed> kept;
    thread_local Parsed* last = nullptr;
    if (last == nullptr || last->suffixes != suffixes) {
        // Clearing also destroys the entry that last points at, so the next line must set it anew
        // before it is used.
        if (kept.size() > 512) kept.clear();
        last = &kept[std::string(suffixes)];
    }
    Parsed& parsed = *last;
    // True for an entry just made, which is then filled. One that gave no pieces is read again,
    // with the same outcome.
    if (parsed.suffixes != suffixes || parsed.pieces.empty()) {
        parsed.suffixes = std::string(suffixes);
        parsed.pieces.clear();
        parsed.typed.clear();
        parsed.good = ParsePieces(suffixes, parsed.pieces, parsed.typed);
    }
    const std::vector<std::string>& pieces = parsed.pieces;
    const std::vector<std::string>& typed = parsed.typed;
    if (!parsed.good) {
        result.status = Status::BadNotation;
        result.message = std::string(suffixes.substr(0, 64)) + std::string(NotationMessage);
        return result;
    }
    Grammar& grammarOfPieces = GrammarOf(pieces);
    const Levels& levels = grammarOfPieces.levels;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Stops at the first piece that names no suffix at all, and quotes it as it was typed.
        if (!levels.Known(i)) {
            result.status = Status::UnknownSuffix;
            result.message = std::string(UnknownStart) + typed[i] + std::string(UnknownEnd);
            return result;
        }
        // A guess that names two suffixes is asked back, not made.
        const std::vector<std::string>& guesses = levels.Guesses(i);
        // One guess alone is accepted and goes to the search at level 4, where it costs 40 and
        // loses to a better match. With two or more the message lists them as a question.
        if (guesses.size() >= 2) {
            result.status = Status::UnknownSuffix;
            result.message = std::string(UnknownStart) + typed[i] + ": ";
            for (std::size_t g = 0; g < guesses.size(); ++g) {
                if (g > 0) result.message += g + 1 == guesses.size() ? std::string(Or) : std::string(", ");
                result.message += "-" + guesses[g];
            }
            result.message += AskEnd;
            return result;
        }
    }
    std::vector<Start> starts = StartsOf(written);
    // Narrows to the wanted root when the word has it; otherwise all starts stay, so the list does
    // not become empty. This must be done before bestStart is set, as that points into the list.
    if (onlyRoot >= 0 && std::any_of(starts.begin(), starts.end(), [&](const Start& s) { return s.root == onlyRoot; }))
        std::erase_if(starts, [&](const Start& s) { return s.root != onlyRoot; });
    Path best;
    const Start* bestStart = nullptr;
    std::size_t deepest = 0;
    std::uint16_t deepestState = 0;
    bool deepestSet = false;
    for (const Start& start : starts) {
        for (std::uint16_t state : start.abbreviation ? grammar::AbbreviationStartStates() : grammar::StartStates(start.kind)) {
            // The stem is handed over for verbs alone, as it is needed for the aorist and for the
            // letter the first suffix follows.
            const Searched& found = grammarOfPieces.From(
                state, start.kind == Kind::Verb ? std::string_view(start.stem) : std::string_view(), start.timeWord);
            // Strictly cheaper, so the order given by StartsOf decides between equal paths.
            if (found.best.cost < best.cost) {
                best = found.best;
                bestStart = &start;
            }
            // The flag lets the first search be recorded even at depth 0, where no piece was
            // taken; otherwise the state to list followers from would remain unset.
            if (!deepestSet || found.deepest > deepest) {
                deepestSet = true;
                deepest = found.deepest;
                deepestState = found.deepestState;
            }
        }
    }
    if (bestStart == nullptr) {
        result.status = Status::Refused;
        // deepest counts the pieces taken, so it is also the index of the first that did not fit.
        // It equals the number of pieces when they were all taken without reaching a final state,
        // hence the bound.
        const std::string next = typed[std::min(deepest, pieces.size() - 1)];
        if (deepest == 0) {
            result.message = written + std::string(RefusedWord) + next;
        } else {
            result.message = "-" + typed[deepest - 1] + std::string(RefusedMiddle) + next;
        }
        const std::string followers = Followers(deepestState);
        result.message += followers.empty() ? std::string(RefusedNothing) : std::string(RefusedEnd) + followers + ".";
        return result;
    }
    return Build(*bestStart, written, best.arcs, typed, undone, withReasons);
}

std::string_view StepName(Step step) {
    // In the order of Step, whose number is the index; Step::None has an empty name.
    static constexpr std::array<std::string_view, StepCount> Names{
        "", "sözlükteki istisna"_w1254, "ünsüz yumuşaması"_w1254, "ünsüz türemesi"_w1254, "ünlü düşmesi"_w1254,
        "ünlü daralması"_w1254, "kaynaştırma harfi"_w1254, "ünsüz benzeşmesi"_w1254, "ünlü uyumu"_w1254,
        "kökün yazılışı"_w1254, "ekin harfleri"_w1254};
    return Names[static_cast<std::size_t>(step)];
}

Result BuildArcs(std::uint32_t root, std::span<const std::uint16_t> arcs) {
    const std::string written(lexicon::Root{root}.Written());
    std::vector<Start> starts = StartsOf(written);
    // StartsOf puts its favourite first, which may be another entry of the same letters, so the
    // one for this root is looked for. The fallback is sound because the list has at least one
    // start.
    const auto own = std::find_if(starts.begin(), starts.end(), [&](const Start& s) { return s.root == static_cast<int>(root); });
    const Start& start = own != starts.end() ? *own : starts.front();
    std::vector<std::string> typed;
    // The usual notations stand in for typed ones, so Build sees nothing to repeat. The path is
    // taken as given, without a search.
    for (std::uint16_t a : arcs) typed.emplace_back(Bare(Arc{a}.Notation()));
    return Build(start, written, std::vector<std::uint16_t>(arcs.begin(), arcs.end()), typed, Step::None, false);
}

Result AddSuffixesTo(std::uint32_t root, std::string_view suffixes) {
    // The root goes along as well as its spelling, or an entry with the same letters could be
    // chosen in its place.
    return AddWithoutParticle(lexicon::Root{root}.Written(), suffixes, Step::None, false, root);
}

// The question particle and the person suffixes after it, written apart:
// geliyor mu-yum, geldin mi. Its vowel follows the word before it.
Result AddSuffixes(std::string_view word, std::string_view suffixes, Step undone, bool withReasons) {
    // The first space parts the suffixes from the particle, as in -(I)yor mI-(y)Im. Without one
    // the call is passed straight on.
    const std::size_t space = suffixes.find(' ');
    if (space == std::string_view::npos) return AddWithoutParticle(word, suffixes, undone, withReasons);
    std::string_view rest = suffixes.substr(space + 1);
    Result result = AddWithoutParticle(word, suffixes.substr(0, space), undone, withReasons);
    if (result.status != Status::Built) return result;
    // The particle is accepted in its notation mI alone, not as mi or mu. The word built so far is
    // dropped, so a failed result carries no half-made form.
    if (rest.substr(0, 2) != "mI") {
        result = {};
        result.status = Status::BadNotation;
        result.message = std::string(suffixes.substr(0, 64)) + std::string(NotationMessage);
        return result;
    }
    rest.remove_prefix(2);
    // The particle follows the finished word: geliyor ends in o, so mI becomes mu, and after that
    // -(y)Im becomes yum: geliyor muyum.
    Before before = grammar::BeforeOf(Lowered(result.form));
    std::string letters, letterOrigins;
    if (withReasons) result.reasons.resize(StepCount);
    const auto add = [&](std::string_view notation, std::string_view name, bool apart) {
        const grammar::Form suffix = grammar::Realise(notation, before);
        const std::string dash = apart ? "" : "-";
        std::string line = dash + std::string(notation) + " (" + std::string(name) + ")" + std::string(Arrow) + dash +
                           std::string(suffix.View());
        const std::size_t reasonsStart = line.size() + 2;
        line += ": ";
        if (apart) line += ParticleApart;
        AppendReasons(suffix, before, false, false, line, withReasons ? &result.reasons : nullptr);
        // The note that the particle is written apart comes before the reasons, and AppendReasons
        // does not know of it, so the separator is put in here.
        if (apart && line.size() > reasonsStart + ParticleApart.size()) line.insert(reasonsStart + ParticleApart.size(), "; ");
        if (line.size() == reasonsStart) line.resize(reasonsStart - 2);
        line += '.';
        result.steps.push_back(std::move(line));
        Written(suffix, before, undone, letters, letterOrigins);
        if (apart) {
            // The blank is part of the piece and of the form, and gets an origin too, so that
            // letters and origins stay of one length.
            letters.insert(letters.begin(), ' ');
            letterOrigins.insert(letterOrigins.begin(), static_cast<char>(Step::Literal));
        }
        result.form += letters;
        result.origins += letterOrigins;
        result.pieces.push_back(letters);
        before = grammar::Advance(before, suffix.View());
    };
    add("mI", QuestionName, true);
    while (!rest.empty()) {
        if (rest[0] != '-') break;
        const std::size_t next = rest.find('-', 1);
        const std::string_view piece = rest.substr(1, next == std::string_view::npos ? std::string_view::npos : next - 1);
        const auto person = std::find_if(PersonsAfterParticle.begin(), PersonsAfterParticle.end(),
                                         [&](const auto& p) { return p.first == piece; });
        // Leaves the unread text in rest, which the test after the loop turns into an error.
        if (person == PersonsAfterParticle.end()) break;
        add(person->first, person->second, false);
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
    }
    if (!rest.empty()) {
        result = {};
        result.status = Status::UnknownSuffix;
        // Takes off one leading dash, because the message's own beginning supplies it.
        result.message = std::string(UnknownStart) + std::string(rest.substr(rest.empty() || rest[0] != '-' ? 0 : 1)) +
                         std::string(UnknownEnd);
    }
    return result;
}

}  // namespace uyum::suffixing
