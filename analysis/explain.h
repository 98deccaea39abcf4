// Breaches that the rule does not look for, and why: the -yor suffix,
// invariable suffixes, compounds, roots that break the rule themselves (from
// the lexicon), names, foreign words, listed words and the signs of a
// loanword. Every text here is Windows-1254, as the check's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dictionary.h"
#include "evidence.h"
#include "exceptions.h"
#include "forms.h"
#include "harmony.h"
#include "outcomes.h"
#include "suggest.h"

namespace uyum {


// The invariable suffixes, by the form the report names.
enum class SuffixKind : std::uint8_t { None, Ki, Ken, Abil, Iver, Agel, Adur, Akal, Ayaz, Akoy, Leyin, Mtirak, Gil, Das };

enum class LoanSign : std::uint8_t {
    None,
    LateRoundedWide,  // o or ö after the first syllable
    VowelPair,        // two vowels side by side
    ConsonantStart,   // two consonants at the start
    LetterJ,
    Circumflex,
};

struct Explanation {
    Reason reason = Reason::None;
    LoanSign sign = LoanSign::None;
    SuffixKind suffix = SuffixKind::None;
    bool codeLike = false;  // Foreign: written like code rather than found in the English dictionary
    bool untranslated = false;  // Foreign: a PO translation's word that its original holds too
    bool inAddress = false;  // Foreign: a word of an e-mail or web address
    bool inverse = false;   // Root: the suffix after a root with inverse harmony (saat-i)
    // None: back suffixes after a root whose suffixes take front vowels
    // (saatlar, kalbı), a fault that the letters hide; root names it.
    bool frontSuffixes = false;
    // Root: the root; Compound: its two parts, or one of uyum's own words
    // whose parts are given (second is NoRoot); Apart: the two words;
    // lexicon indices.
    lexicon::RootIndex root = NoRoot, second = NoRoot;
    std::uint8_t part = 0;  // Compound of a given word: which joint, from 0
    // None: the word has no Turkish reading at all, so the rule cannot judge it.
    bool unknown = false;
};

// Whether the vowel at place p of a lower-cased word is an invariable
// suffix's (-ki, -ken, -(y)Abil, ...), after a stem that reads as a word.
bool InInvariableSuffix(std::string_view lowered, std::size_t p);

// yor, ek, bilesik, kok, ozel, yabanci, liste, alinti, ayri.
std::string_view ReasonName(Reason reason);

// The explanation of each breach of result, a check of typed; places past
// result.breachCount are never read.
struct Explained {
    std::array<Explanation, MaxInputLength - 1> of;
    // Of a text with a word that is no known form but a correction of which
    // is: the text with its corrections, best first.
    Corrections corrections;
    bool All(const CheckResult& result) const;
    // Whether every breach not explained lies in a word with no Turkish reading.
    bool OnlyUnknown(const CheckResult& result) const;
};

// Where word mode found a word, as far as its reading depends on it.
struct WordContext {
    // Inside a sentence, where a capital and no Turkish reading make a name
    // (Vattu, in "Dün Vattu geldi.").
    bool inSentence = false;
    // In a PO translation whose original holds it too: a source word, a
    // name, command or term left as it is (popen), whatever it reads as.
    bool untranslated = false;
    // In an e-mail or web address: with no Turkish reading, code.
    bool inAddress = false;
    // First in a sentence, on a line or in a heading, where a capital is no
    // sign of a name: the word is read as in small letters, unless the
    // lexicon or the document names it.
    bool beginsSentence = false;
    // What the whole document tells of its words; null: nothing.
    const DocumentEvidence* document = nullptr;
};

// english may be null: then no word counts as English. joinedCompounds: a
// compound that TDK writes apart, run together (veriyolu), is a compound
// (bilesik), as a glossary that joins it has it; else a fault (ayri).
void Explain(std::string_view typed, const CheckResult& result, const ExceptionList& list, Explained& out,
             Dictionary* english = nullptr, WordContext context = {}, bool joinedCompounds = false);

// Explain, remembering what it found for each text and rule: running text
// repeats its words, and the lexicon is the slow part. Memory stays bounded:
// the memory is dropped whole when it grows past its limit. It owns its
// exception list, so that nothing it remembers outlives a change to it.
class Explainer {
public:
    explicit Explainer(ExceptionList list = BuiltInExceptions(), Dictionary* english = nullptr)
        : list_(std::move(list)), english_(english) {}
    // A listed exception more (ExceptionList::Add); what was found before may no longer hold.
    void Add(std::string_view word);
    const ExceptionList& List() const { return list_; }
    // Whether the compounds that TDK writes apart are taken joined, from now on.
    void JoinCompounds(bool joined) { joined_ = joined; }
    void Explain(std::string_view typed, const CheckResult& result, Explained& out, WordContext context = {});
    // Adds to result, the major check of typed, the breaches that its letters
    // hide: a root whose suffixes take front vowels given back ones (saatlar,
    // rolu, kalbı), rule 5 at the root's last vowel and the suffix's first,
    // as the root is said. Explain then finds them faults.
    void AddFrontSuffixBreaches(std::string_view typed, CheckResult& result);

    // How many texts it remembers before it drops them all.
    static constexpr std::size_t MostRemembered = 1 << 16;

private:
    ExceptionList list_;
    Dictionary* english_;
    bool joined_ = false;
    struct Remembered {
        std::vector<Explanation> of;
        Corrections corrections;
    };
    std::unordered_map<std::string, Remembered> remembered_[2];  // by Harmony
    // The pairs AddFrontSuffixBreaches found in each text, a byte each: most texts have none.
    std::unordered_map<std::string, std::string> frontPairs_;
    std::string key_;
    // What the document said of each word, while it stays as it was.
    std::unordered_map<std::string, Sense> senses_;
    const DocumentEvidence* sensesOf_ = nullptr;
    std::uint64_t sensesGeneration_ = 0;
};

// The roots that explained some breach of a text, as ROOT/ORIGIN, a
// compound's parts joined by +; empty when none did. Windows-1254.
std::string RootsOf(const CheckResult& result, const Explained& explained);

namespace report {
// Said after a rule line whose breach is explained, or is a fault that the
// letters hide, into line; correction, when given, ends the latter.
void ExplanationLine(Explanation explanation, std::string& line, std::string_view correction = {});
}  // namespace report

}  // namespace uyum
