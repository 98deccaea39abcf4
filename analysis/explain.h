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

#include "harmony.h"
#include "outcomes.h"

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

inline constexpr std::uint16_t NoRoot = 0xFFFF;

struct Explanation {
    Reason reason = Reason::None;
    LoanSign sign = LoanSign::None;
    SuffixKind suffix = SuffixKind::None;
    bool codeLike = false;  // Foreign: written like code rather than found in the English dictionary
    bool inverse = false;   // Root: the suffix after a root with inverse harmony (saat-i)
    // Root: the root; Compound: its two parts, or one of uyum's own words
    // whose parts are given (second is NoRoot); lexicon indices.
    std::uint16_t root = NoRoot, second = NoRoot;
    std::uint8_t part = 0;  // Compound of a given word: which joint, from 0
};

// yor, ek, bilesik, kok, ozel, yabanci, liste, alinti.
std::string_view ReasonName(Reason reason);

// Tells whether a word is in a language other than Turkish: the English
// dictionary, consulted only when no Turkish root covers a word.
class ForeignWords {
public:
    // lowered: the word in Turkish lower case.
    virtual bool Knows(std::string_view lowered) = 0;

protected:
    ~ForeignWords() = default;
};

// Words whose breaches the rule does not look for. Matching uses Turkish
// casing (İ and i, I and ı are pairs) and lets a word begin with an entry,
// with its last consonant softened (k ğ, p b, t d, ç c).
class ExceptionList {
public:
    // One word, in any case; a trailing - (a verb stem: kavur-) is dropped.
    void Add(std::string_view word);
    // The words of a line of the rule information: those after its colon,
    // comma-separated, up to the full stop.
    void AddListed(std::string_view informationLine);
    // How much of the word, lower-cased, an entry covers; 0 when none does.
    std::size_t Stem(std::string_view lowered) const;
    std::size_t Size() const { return words_.size(); }

private:
    std::vector<std::string> words_;  // lower-cased
};

// The exceptions and loanwords that the two rule information texts list.
ExceptionList BuiltInExceptions();

// The text in Turkish lower case, byte for byte.
std::string TurkishLower(std::string_view typed);

// The explanation of each breach of result, a check of typed; places past
// result.breachCount are never read.
struct Explained {
    std::array<Explanation, MaxInputLength - 1> of;
    bool All(const CheckResult& result) const;
};

// foreign may be null: then no word counts as English.
void Explain(std::string_view typed, const CheckResult& result, const ExceptionList& list, Explained& out,
             ForeignWords* foreign = nullptr);

// Explain, remembering what it found for each text and rule: running text
// repeats its words, and the lexicon is the slow part. Memory stays bounded:
// the memory is dropped whole when it grows past its limit. It owns its
// exception list, so that nothing it remembers outlives a change to it.
class Explainer {
public:
    explicit Explainer(ExceptionList list = BuiltInExceptions(), ForeignWords* foreign = nullptr)
        : list_(std::move(list)), foreign_(foreign) {}
    // A listed exception more (ExceptionList::Add); what was found before may no longer hold.
    void Add(std::string_view word);
    const ExceptionList& List() const { return list_; }
    void Explain(std::string_view typed, const CheckResult& result, Explained& out);

    // How many texts it remembers before it drops them all.
    static constexpr std::size_t MostRemembered = 1 << 16;

private:
    ExceptionList list_;
    ForeignWords* foreign_;
    std::unordered_map<std::string, std::vector<Explanation>> remembered_[2];  // by Harmony
    std::string key_;
};

// The roots that explained some breach of a text, as ROOT/ORIGIN, a
// compound's parts joined by +; empty when none did. Windows-1254.
std::string RootsOf(const CheckResult& result, const Explained& explained);

namespace report {
// Said after a rule line whose breach is explained, into line.
void ExplanationLine(Explanation explanation, std::string& line);
}  // namespace report

// The report of a check with the reason after each explained rule line, and
// the exception verdict when every breach is explained.
void WriteExplainedReport(const CheckResult& result, const Explained& explained, ReportLines& lines);

// One text as each rule found it; a rule not checked is null, and so are
// the explanations when none were asked for.
struct RuleResults {
    const CheckResult* minor = nullptr;
    const CheckResult* major = nullptr;
    const Explained* minorExplained = nullptr;
    const Explained* majorExplained = nullptr;
};

Verdict VerdictOf(const CheckResult& result, const Explained* explained);
// Breaks when a rule checked has a breach that is not explained; an
// exception when every breach of every rule is.
Verdict Overall(const RuleResults& results);
// UYAR, AYKIRI, TEK, YOK or ISTISNA.
std::string_view VerdictName(Verdict outcome);

// The reports of one text: the minor report, or the major one, or both, the
// second after a blank line, unless the text has too few vowels for either,
// which its one line has said.
void WriteReports(const RuleResults& results, ReportLines& lines);

}  // namespace uyum
