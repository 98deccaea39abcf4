// uyum: the Turkish vowel harmony checks as a library. All text is UTF-8.
//
//   uyum::Checker checker;
//   const uyum::TextResult r = checker.Check("doktor");
//   // r.verdict == uyum::Verdict::Breaks, uyum::Name(r.verdict) == "AYKIRI";
//   // r.breaches[0]: rule 2, vowels 1 and 2, at bytes 1 and 4
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "uyum/outcomes.h"
#include "uyum/version.h"

#if defined(UYUM_BUILDING_LIBRARY)
#define UYUM_API __attribute__((visibility("default")))
#else
#define UYUM_API
#endif

namespace uyum {

// Verdict and Reason, with EveryVerdict and EveryReason, are given in
// uyum/outcomes.h. Their names are those that uyum-check prints (AYKIRI,
// kok, ...); Reason::None has "".
UYUM_API std::string_view Name(Verdict verdict) noexcept;
UYUM_API std::string_view Name(Reason reason) noexcept;

// Which harmony rules a check applies: the minor (küçük ünlü uyumu), the
// major (büyük ünlü uyumu), or both; the consonant rules at suffix joints
// alone (ünsüz benzeşmesi, yumuşaması, türemesi: kitapda, kitapı, hakı), or
// all of them: both vowel rules and the consonant rules.
enum class RuleSet { Minor, Major, Both, Consonants, All };

class Evidence;
// How a check takes two words that TDK writes apart, run together.
enum class Compounds { Apart, Joined };

struct CheckOptions {
    RuleSet rules = RuleSet::Minor;
    // Tell the breaches that the rules do not look for (the -yor suffix,
    // invariable suffixes, compounds, roots that break the rule, names,
    // foreign words, listed words, signs of a loanword) from real ones.
    bool explain = false;
    // Write the report lines; without them a check costs about half.
    bool report = true;
    // Explain, and give the corrections of each text that breaks a rule as
    // a fault (TextResult::suggestions). Last, so that {rules, explain,
    // report} reads as it did.
    bool suggest = false;
    // Give the parts of the text read as one word (TextResult::parts).
    bool parts = false;
    // The text is one word inside a sentence: with a capital and no Turkish
    // reading it is a name (ozel), as a word of running text that begins no
    // sentence is. CheckText and CheckDocument set it for each word.
    bool inSentence = false;
    // The text is a word of a PO translation whose original holds it too:
    // with no Turkish reading it was left as it is (yabanci). CheckDocument
    // sets it for each word.
    bool untranslated = false;
    // The text is a word of an e-mail or web address (gorkem@kde.org,
    // http://ornek.com): with no Turkish reading it is code (yabanci).
    // CheckText and CheckDocument set it for each word.
    bool inAddress = false;
    // The text is a word that begins a sentence, a line or a heading, where
    // a capital is no sign of a name: it is read as in small letters
    // (Formulü as formulü, a fault), unless the lexicon or the document
    // names it; its corrections keep its capital. CheckText and
    // CheckDocument set it for each word.
    bool beginsSentence = false;
    // What the whole document tells of its words (Evidence); null: nothing.
    // CheckText and CheckDocument gather it and give it to each word.
    const Evidence* evidence = nullptr;
    // With explain, two words that TDK writes apart, run together (veriyolu,
    // havayolu): Apart keeps the breach at their joint a fault (Reason::Apart,
    // ayri), the two words first of the suggestions; Joined takes them as a
    // compound (bilesik), for a glossary that joins them.
    Compounds compounds = Compounds::Apart;
};

// The options that CheckText and CheckDocument take by default: both rules,
// as most faults of running text (evlar, indirilecak) break the major one.
// Check's default, CheckOptions{}, is the minor rule alone: the window's
// report of a word.
inline CheckOptions TextCheckOptions() {
    CheckOptions options;
    options.rules = RuleSet::Both;
    return options;
}

// Where a character stands in the text given to the check.
struct Position {
    std::size_t byte = 0;       // offset in bytes of the UTF-8
    std::size_t codePoint = 0;  // index in code points
};

// A pair of neighbouring vowels that breaks a rule.
struct BreachInfo {
    // 1 to 3 the minor rule's, 4 and 5 the major rule's; 6 to 8 the
    // consonant rules': 6 ünsüz benzeşmesi, 7 yumuşaması, 8 türemesi.
    int rule = 0;
    int j = 0;     // the places of the two vowels among the vowels, from 1;
    int k = 0;     // k is j + 1; of a consonant rule, the places of the two letters among the characters
    Position first, second;  // where the two vowels (or letters) stand
    // With explain, why the breach does not count, or Apart (ayri), why it
    // does; else None. Excuses(reason) tells which.
    Reason reason = Reason::None;
};

// One text, as the command line checks it.
struct TextResult {
    // Exception and Unknown only with explain; with both rules, Breaks when
    // either rule breaks, else Unknown when either cannot judge.
    Verdict verdict = Verdict::NoVowel;
    std::optional<Verdict> minor, major;  // the verdict of each rule checked
    std::vector<BreachInfo> breaches;         // the minor rule's, then the major rule's, then the consonant rules''
    std::vector<std::string> report;          // the lines that uyum-check prints for this text alone
    // With suggest, when the text breaks a rule: up to three corrections,
    // best first, known forms by the fewest vowel changes or one space.
    std::vector<std::string> suggestions;
    // With parts: the root as the lexicon holds it and each suffix as
    // written (defter, -ler, -im, -de; kitap, -ı for kitabı), as uyum-check
    // --parts reads the text; empty when it has no reading.
    std::vector<std::string> parts;
    // Beside minor and major: the verdict of the consonant rules, when
    // checked (RuleSet::Consonants, RuleSet::All); Obeys or Breaks. With
    // suggest, the first suggestion of a text they break is the form the
    // grammar builds for its roots and suffixes.
    std::optional<Verdict> consonants;

    bool Broken() const { return verdict == Verdict::Breaks; }
};

// A word of running text, and its check.
struct WordResult {
    std::uint64_t line = 0;    // from 1
    std::uint64_t column = 0;  // from 1, in code points of the line
    std::string text;
    TextResult result;  // positions count from the start of the word
    bool beginsSentence = true;  // first on its line, or after . ! ? … or :
};

// What of a document is read for words.
enum class DocumentFormat {
    Plain,     // all of it
    Markdown,  // not code, front matter, URLs or HTML tags
    Po,        // gettext PO: the msgstr texts, escapes read
    Message,   // one translated message, as a translation tool gives it
};

struct DocumentOptions {
    DocumentFormat format = DocumentFormat::Plain;
    // Accelerator marks, taken out before a letter (Kay~det is Kaydet).
    // Unset: a PO file's X-Accelerator-Marker, else &, _ and ~ between
    // two letters; with the header's, also any of those three that an
    // entry's msgid has before a letter and its msgstr between letters.
    std::optional<std::string> accelerators;
    // The format flags of a Message (c-format, qt-format, ...), which give
    // the shapes of its placeholders.
    std::vector<std::string> flags;
    // What a Message translates (its msgid): a word it holds as a word is a
    // source word, DocumentWord::untranslated.
    std::string original;
    // Skip every line that holds uyum:ignore.
    bool ignoreMarkedLines = false;
};

// The format a file's name asks for: .po and .pot Po, .md and .markdown
// Markdown, else Plain.
UYUM_API DocumentFormat FormatOfName(std::string_view fileName) noexcept;

// A word of a document, at its place in the document's own lines.
struct DocumentWord {
    std::uint64_t line = 0;    // from 1
    std::uint64_t column = 0;  // from 1, in code points of the line, of its first letter
    std::size_t from = 0, to = 0;  // the bytes of the line it covers, marks and escapes included
    std::string text;  // as checked: escapes read, accelerator marks taken out
    TextResult result;  // positions count from the start of text
    bool beginsSentence = true;  // first in its piece of text, or after . ! ? … or :
    bool untranslated = false;   // of a PO translation, and its original holds it too, as a word
    bool inAddress = false;      // of an e-mail or web address
};

struct DocumentProblem {
    std::uint64_t line = 0;
    std::string message;  // such as "unterminated string"
};

struct DocumentResult {
    std::vector<DocumentWord> words;
    std::vector<DocumentProblem> problems;  // of a malformed PO file; the rest is still read
};

namespace detail {
struct EvidenceData;
}

// What a whole document tells of its words, gathered from all of them
// before any is judged, as CheckText and CheckDocument do: a word keeps one
// sense throughout. A form written with an apostrophe (Karolina'da), after
// a title (Bay Kume, Dr. Ateş) or with a capital inside a sentence
// elsewhere, and never in small letters, is a name wherever it stands; a
// form with no reading one letter from a word the document writes is a slip
// for it (Otomaik beside Otomatik): AYKIRI, that word first. For a caller
// that checks a document's words itself: Add each word in order, then give
// it in CheckOptions::evidence.
class UYUM_API Evidence {
public:
    Evidence();
    ~Evidence();
    Evidence(Evidence&&) noexcept;
    Evidence& operator=(Evidence&&) noexcept;

    // The next word of the document, as FindWords gives it. Throws InvalidUtf8.
    void Add(const DocumentWord& word);
    // Every word of running text, as CheckText finds them. Throws InvalidUtf8.
    void AddText(std::string_view text);
    // Forgets every word: for the next document.
    void Clear();
    // What it tells of a word found inSentence or not, as a short key, for a
    // caller that remembers the check of each word: a word with the same
    // key checks the same. Empty when it tells nothing. Throws InvalidUtf8.
    std::string Key(std::string_view word, bool inSentence) const;

    const detail::EvidenceData& Data() const { return *data_; }

private:
    std::unique_ptr<detail::EvidenceData> data_;
};

// A word with suffixes, as uyum-check --suffix builds it.
struct SuffixedForm {
    bool built = false;
    std::string form;                // masalarda
    std::vector<std::string> steps;  // one sentence each: where the word comes from, each change, each suffix
    std::string message;             // when nothing was built: an unknown suffix, or an order the grammar refuses
};

// A cell of a word's table of forms, as uyum-check --table prints it.
struct TableCell {
    std::string row;       // bulunma -DA; görülen geçmiş -DI, olumsuz
    std::string column;    // tekil, benim -(I)m; ben
    std::string notation;  // -(I)m-DA; empty for the word itself
    std::string form;      // kitabımda; empty when the grammar cannot make it (steps[0] says why)
    std::vector<std::string> steps;  // as SuffixedForm::steps
};

// A word's table: a noun's cases, singular and plural, with each
// possessive; a verb's tenses and moods by person, positive, negative and
// question (geliyor muyum).
struct FormTable {
    bool built = false;
    bool verb = false;
    std::string stem;  // gel for gelmek
    std::vector<TableCell> cells;
    std::string message;  // when nothing was built
};

// A learner's form of a word with suffixes, graded.
struct GradedAnswer {
    bool right = false;
    std::string form;         // the right form
    std::string step;         // the first step the answer breaks (ünsüz benzeşmesi); empty when right
    std::string explanation;  // kitap + -DA: önündeki p sert ünsüz olduğundan D, t olur: kitapta (ünsüz benzeşmesi)
    bool built = true;        // false when the suffixes give no form: message says why
    std::string message;
};

// A word the exercises draw from, by level: 1 common .. 3 harder.
struct ExerciseWord {
    std::string word;
    bool verb = false;
    int level = 1;
    // How often the counts of Debian's messages saw it: the page draws the common more often.
    unsigned count = 0;
};
// The words of data/grammar/exercise-words.tsv, by level, the most often counted first.
UYUM_API std::vector<ExerciseWord> ExerciseWords();

// Text that is not valid UTF-8.
class UYUM_API InvalidUtf8 : public std::invalid_argument {
public:
    explicit InvalidUtf8(std::size_t offset);
    // The offset of the first byte that is not valid.
    std::size_t Offset() const noexcept { return offset_; }

private:
    std::size_t offset_;
};

// The offset of the first byte of text that is not valid UTF-8 (an
// overlong form, a surrogate, past U+10FFFF, cut), or std::string_view::npos:
// what InvalidUtf8 would give, asked before any check.
UYUM_API std::size_t FirstInvalidUtf8(std::string_view text) noexcept;

// Holds the converters, the word finder and the exceptions. One per thread:
// a checker is not for use from two threads at once.
class UYUM_API Checker {
public:
    Checker();
    ~Checker();
    Checker(Checker&&) noexcept;
    Checker& operator=(Checker&&) noexcept;

    // A word whose breaches explain counts as a listed exception, as with
    // uyum-check --exceptions. Throws InvalidUtf8.
    void AddException(std::string_view word);

    // One text, spaces and all; only its first 255 characters are checked.
    // Throws InvalidUtf8.
    TextResult Check(std::string_view text, const CheckOptions& options = {});
    // The same into a result held by the caller, whose room is used again:
    // for many texts in a row.
    void Check(std::string_view text, const CheckOptions& options, TextResult& result);

    // The text in syllables, as uyum-check --syllables divides it: doktor
    // gives dok, tor. Joined, they give the text back; a syllable that
    // begins a word of its own after others holds the spaces before it.
    // Throws InvalidUtf8.
    std::vector<std::string> Syllables(std::string_view text);

    // The word with suffixes, in the usual notation (-lAr-(I)m-DA) or in
    // any of their forms (-ler-im-de), and the steps that chose their forms.
    // Throws InvalidUtf8.
    SuffixedForm AddSuffixes(std::string_view word, std::string_view suffixes);

    // The table of a noun, or of a verb given as its stem (gel) or its
    // infinitive (gelmek), as uyum-check --table prints it: a stem that is
    // a noun too (yaz) gives the noun's. Throws InvalidUtf8.
    FormTable Table(std::string_view word);

    // A learner's answer for the word with suffixes, as uyum-check --suffix
    // SUFFIXES --answer ANSWER grades it. Throws InvalidUtf8.
    GradedAnswer Grade(std::string_view word, std::string_view suffixes, std::string_view answer);

    // The parts of one word, as TextResult::parts gives them. Throws InvalidUtf8.
    std::vector<std::string> Parts(std::string_view word);
    // The sound change that the root of those parts shows in the word, by
    // the name uyum-check --parts gives it after them: "ünsüz yumuşaması"
    // for kitabı (kitap, -ı); empty when the word writes the root as the
    // lexicon does, or has no reading. Throws InvalidUtf8.
    std::string RootChange(std::string_view word);

    // Where the vowels of a text stand, as the check numbers them (the J
    // and K of a breach count them from 1). Throws InvalidUtf8.
    std::vector<Position> Vowels(std::string_view text);

    // Every word of running text, as uyum-check -w finds it; by default
    // against both rules, as uyum-check -w checks it. Throws InvalidUtf8.
    std::vector<WordResult> CheckText(std::string_view text, const CheckOptions& options = TextCheckOptions());

    // Every word of a document, read as its format asks; by default against
    // both rules. Throws InvalidUtf8.
    DocumentResult CheckDocument(std::string_view text, const DocumentOptions& document,
                                 const CheckOptions& options = TextCheckOptions());
    // The same words, found and not checked: for a caller that checks
    // them itself, each distinct word once.
    DocumentResult FindWords(std::string_view text, const DocumentOptions& document);
    // The same, each word handed to found as it is found, its result empty,
    // and no list made: for a large document. Gives the problems.
    std::vector<DocumentProblem> FindWords(std::string_view text, const DocumentOptions& document,
                                           const std::function<void(const DocumentWord&)>& found);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One short line that names a text's fault, for a list of them (an
// editor's diagnostics): the text, its first correction, and the rule of its
// first breach that counts with the two vowels, as in
// "evlar → evler (büyük ünlü uyumu: e'den sonra a gelmez)". With no
// correction "evlar (büyük ünlü uyumu: e'den sonra a gelmez)"; with no
// breach the text alone. result is the text's check. Throws InvalidUtf8.
UYUM_API std::string ShortMessage(std::string_view word, const TextResult& result);

// The explanation of a rule, as uyum-check --info prints it, a line each;
// both rules give the minor one's lines, an empty line, the major one's.
UYUM_API std::vector<std::string> Information(RuleSet rules);

// A text's report lines as one text, for a message: a line each, without
// their indentation, blank lines left out.
UYUM_API std::string ReportText(const std::vector<std::string>& report);

// The words of a word list in the format of uyum-check --exceptions: one a
// line, UTF-8, # begins a comment, spaces and tabs around a word are no
// part of it. Empty when the file cannot be read. Every front end reads the
// same lists this way.
UYUM_API std::vector<std::string> ReadWordList(const std::string& path);

// Where the user's word list lies: $XDG_CONFIG_HOME/uyum/words, else
// ~/.config/uyum/words; empty when neither variable holds an absolute path.
UYUM_API std::string UserWordList();

// The version of the library that runs, such as "1.0.0"; UYUM_VERSION_STRING
// is the one compiled against.
UYUM_API const char* Version() noexcept;

}  // namespace uyum
