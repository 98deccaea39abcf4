// The library: the command line's checks behind a UTF-8 interface.
#include "uyum/uyum.h"

#include <cstdlib>
#include <fstream>

#include "checker.h"
#include "documents.h"
#include "english.h"
#include "evidence_gatherer.h"
#include "exercises.h"
#include "letters.h"
#include "morphology.h"
#include "suffixing.h"
#include "texts.h"
#include "windows1254_text.h"
#include "words.h"

namespace uyum {

namespace {

// A valid text passes without effect. Where a conversion has already failed, this runs second,
// only to find the byte offset that the exception carries.
void RequireUtf8(std::string_view text) {
    const std::size_t invalid = text::FirstInvalidUtf8(text);
    if (invalid != std::string_view::npos) throw InvalidUtf8(invalid);
}

// Declared ahead of its definition further down, because Checker::Impl::Run calls it first.
std::vector<std::string> PartsOf(std::string_view check);

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Running text as a file holds it: a byte order mark at its start is no part of it.
bool ChecksMinor(RuleSet r) { return r == RuleSet::Minor || r == RuleSet::Both || r == RuleSet::All; }
bool ChecksMajor(RuleSet r) { return r == RuleSet::Major || r == RuleSet::Both || r == RuleSet::All; }
// Both stands for the two harmony rules only, so the consonant rules run under Consonants or All
// and not under Both.
bool ChecksConsonants(RuleSet r) { return r == RuleSet::Consonants || r == RuleSet::All; }

// Callers validate before they strip, so an offset in InvalidUtf8 still counts the mark's three
// bytes. Places found afterwards count from the first byte behind it.
std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) text.remove_prefix(ByteOrderMark.size());
    return text;
}

}  // namespace

InvalidUtf8::InvalidUtf8(std::size_t offset)
    : std::invalid_argument("not valid UTF-8 at byte " + std::to_string(offset)), offset_(offset) {}

std::size_t FirstInvalidUtf8(std::string_view text) noexcept { return text::FirstInvalidUtf8(text); }

namespace detail {
// What one Add must remember for the next. A line of 0 stands for no word before, which AddText
// and Clear restore.
struct EvidenceData {
    DocumentEvidence evidence;
    text::EvidenceGatherer gatherer;
    std::uint64_t line = 0;  // of the last word added
    std::size_t to = 0;      // where it ends in its line
};
}  // namespace detail

// The special members are defined here because unique_ptr needs EvidenceData complete to destroy
// it. A moved-from Evidence holds a null data_, so assign to it before any other use.
Evidence::Evidence() : data_(std::make_unique<detail::EvidenceData>()) {}
Evidence::~Evidence() = default;
Evidence::Evidence(Evidence&&) noexcept = default;
Evidence& Evidence::operator=(Evidence&&) noexcept = default;

// Words must come in the order of their document, since each is compared with the one added just
// before it. After a word that ends at byte 5, one that starts at byte 6 of the same line is
// joined to it, unless it begins a sentence.
void Evidence::Add(const DocumentWord& word) {
    RequireUtf8(word.text);
    // Only a space between it and the word before: one byte of the same line.
    const bool joined = !word.beginsSentence && word.line == data_->line && word.from == data_->to + 1;
    data_->gatherer.SeeWord(word.text, word.beginsSentence, joined, data_->evidence);
    // Set only after joined has been worked out, which needs the values of the word before.
    data_->line = word.line;
    data_->to = word.to;
}

void Evidence::AddText(std::string_view text) {
    RequireUtf8(text);
    text = WithoutByteOrderMark(text);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // At the last line find gives npos, and npos + 1 would wrap to 0: nothing would be removed
        // and the loop would never end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        data_->gatherer.SeeLine(line, data_->evidence);
    }
    // The lines read here have no numbers that Add could compare with, so a word added next must
    // not join one from before this text.
    data_->line = 0;
}

void Evidence::Clear() {
    data_->evidence.Clear();
    // With line at 0 the old value of to cannot join a word on a later line, so it may stay.
    data_->line = 0;
}

// Packs what the evidence says of a word into one string: a mark, then each near form behind a
// space. A word that is no name but has two near forms a and b gives "~ a b"; a name with none
// gives "=". Empty when the evidence has neither a name nor a near form.
std::string Evidence::Key(std::string_view word, bool inSentence) const {
    RequireUtf8(word);
    // Kept per thread, so that calls reuse the room while this const method writes to nothing that
    // threads share.
    thread_local text::TextConverter converter;
    thread_local std::string check;
    converter.Utf8ToCheckBytes(word, check);
    const Sense sense = data_->evidence.Of(check, inSentence);
    std::string key;
    if (!sense.name && sense.near.empty()) return key;
    // The order of the tests matters: surely outranks name, and "~" is left for words with near
    // forms alone.
    key = sense.surely ? "!" : sense.name ? "=" : "~";
    for (const std::string& form : sense.near) {
        key += ' ';
        text::AppendUtf8(form, key);
    }
    return key;
}

// The working state behind a Checker. Nearly every method converts its word into check and
// overwrites these buffers, so one Checker must not serve two threads at once, and nothing here
// outlasts the next call.
struct Checker::Impl {
    text::TextConverter converter;
    text::WordFinder finder;
    text::CharacterPlaces places;
    EnglishWords english;
    // Holds the address of english, which must therefore be declared before it. Impl lives on the
    // heap, so moving a Checker moves only the pointer and this address stays good.
    HarmonyChecker checker{&english};
    std::string check;
    std::vector<text::Place> characters;
    std::vector<std::size_t> vowels;  // the character of each vowel, by place
    std::vector<text::Word> words;

    // The characters of text, whose check's bytes are in check, and which of
    // them are vowels: both rules number the same vowels.
    void FindVowels(std::string_view text) {
        // check has one byte for each character, so an index into it is also an index into
        // characters. For kitap, vowels becomes 1 and 3.
        vowels.clear();
        for (std::size_t i = 0; i < check.size(); ++i)
            if (IsBackVowel(check[i]) || IsFrontVowel(check[i])) vowels.push_back(i);
        places.Find(text, check.size(), characters);
    }

    // Throws InvalidUtf8 unless text is valid UTF-8, which the conversion finds.
    void Run(std::string_view text, const CheckOptions& options, TextResult& out) {
        // The text is scanned for its first bad byte only once the conversion has failed. As out
        // is not yet touched, a throw leaves the caller's result as it was.
        if (!converter.Utf8ToCheckBytes(text, check)) RequireUtf8(text);
        // Suggestions switch the explanations on as well, even if the caller did not ask for them.
        // A null evidence pointer means that the word is judged without any.
        const RuleResults& results =
            checker.Check(check, {ChecksMinor(options.rules), ChecksMajor(options.rules),
                                  options.explain || options.suggest, options.suggest,
                                  {options.inSentence, options.untranslated, options.inAddress, options.beginsSentence,
                                   options.evidence ? &options.evidence->Data().evidence : nullptr},
                                  ChecksConsonants(options.rules), options.compounds == Compounds::Joined});
        // Cleared, not made anew, so that a result held by the caller keeps its room.
        out.breaches.clear();
        out.report.clear();
        out.suggestions.clear();
        out.parts.clear();
        if (options.parts) out.parts = PartsOf(check);
        out.minor.reset();
        out.major.reset();
        out.consonants.reset();
        out.verdict = Overall(results);
        // A rule that was not asked for has no result, and its verdict stays unset rather than
        // reading as a pass.
        if (results.minor) out.minor = VerdictOf(*results.minor, results.minorExplained);
        if (results.major) out.major = VerdictOf(*results.major, results.majorExplained);
        if (results.consonants) out.consonants = results.consonants->verdict;

        const std::size_t breaches = (results.minor ? results.minor->breachCount : 0u) +
                                     (results.major ? results.major->breachCount : 0u) +
                                     (results.consonants ? results.consonants->breaches.size() : 0u);
        // Character places are needed only to locate breaches, so a word without any skips the
        // search. The two lambdas below look places up only while going through breaches, when the
        // lists are filled.
        if (breaches > 0) {
            FindVowels(text);
            out.breaches.reserve(breaches);
        }
        // Turns a vowel's number, counted from 1, into its position in the caller's text. In kitap
        // vowel 2 is vowels[1], which is character 3, the a. A character beyond the list gives an
        // empty Place instead of a read past its end.
        const auto where = [&](std::uint8_t place) {
            const std::size_t character = vowels[place - 1];
            const text::Place p = character < characters.size() ? characters[character] : text::Place{};
            return Position{p.byte, p.codePoint};
        };
        // Adds the breaches of one harmony rule, each between vowel j and the next one. The
        // explanations run parallel to the breaches, so index i serves both; without them the
        // reason keeps its default.
        const auto add = [&](const CheckResult* result, const Explained* explained) {
            if (!result) return;
            for (std::size_t i = 0; i < result->breachCount; ++i) {
                const Breach& b = result->breaches[i];
                BreachInfo& info = out.breaches.emplace_back();
                info.rule = static_cast<int>(b.rule);
                info.j = b.j;
                info.k = b.j + 1;
                info.first = where(b.j);
                info.second = where(static_cast<std::uint8_t>(b.j + 1));
                if (explained) info.reason = explained->of[i].reason;
            }
        };
        add(results.minor, results.minorExplained);
        add(results.major, results.majorExplained);
        // Consonant breaches count letters, not vowels, so they index characters directly and
        // bring their own second place. Whoever reads j and k must look at the rule first to know
        // which of the two is counted.
        if (results.consonants)
            for (const ConsonantBreach& b : results.consonants->Breaches()) {
                BreachInfo& info = out.breaches.emplace_back();
                info.rule = b.rule;
                info.j = b.place;
                info.k = b.secondPlace;
                const auto at = [&](std::size_t place) {
                    const text::Place p = place - 1 < characters.size() ? characters[place - 1] : text::Place{};
                    return Position{p.byte, p.codePoint};
                };
                info.first = at(b.place);
                info.second = at(b.secondPlace);
            }
        for (const std::string& correction : CorrectionsOf(results).All())
            text::AppendUtf8(correction, out.suggestions.emplace_back());
        // Everything a caller gets without asking for a report must be filled in above this
        // return.
        if (!options.report) return;
        text::Utf8Lines lines(out.report);
        WriteReports(results, lines);
    }
};

Checker::Checker() : impl_(std::make_unique<Impl>()) {}
Checker::~Checker() = default;
Checker::Checker(Checker&&) noexcept = default;
Checker& Checker::operator=(Checker&&) noexcept = default;

void Checker::AddException(std::string_view word) {
    RequireUtf8(word);
    // The conversion's answer can be ignored here, as RequireUtf8 has already refused invalid
    // text.
    impl_->converter.Utf8ToCheckBytes(word, impl_->check);
    impl_->checker.AddException(impl_->check);
}

TextResult Checker::Check(std::string_view text, const CheckOptions& options) {
    TextResult result;
    impl_->Run(text, options, result);
    return result;
}

// For checking many words with one result: Run clears its lists instead of replacing them, so
// their room is used again.
void Checker::Check(std::string_view text, const CheckOptions& options, TextResult& result) {
    impl_->Run(text, options, result);
}

namespace {

// The way back from the check's bytes to the interface's UTF-8; nearly all text that the inner
// layers hand out passes through here or through AppendUtf8.
std::string Utf8(std::string_view windows1254) {
    std::string out;
    text::AppendUtf8(windows1254, out);
    return out;
}

// The parts of the check's bytes of one word, as UTF-8.
std::vector<std::string> PartsOf(std::string_view check) {
    // A word for which no analysis is found has no parts at all, not one part that is the whole
    // word.
    morphology::Analysis analysis;
    std::vector<std::string> parts;
    if (morphology::BestAnalysis(check, analysis))
        for (const std::string& part : morphology::Parts(check, analysis)) parts.push_back(Utf8(part));
    return parts;
}

}  // namespace

// The suffixes get a buffer of their own, since check holds the word at the same time. Invalid
// UTF-8 throws, but a form that cannot be built comes back with built false, so callers must test
// it before they use form.
SuffixedForm Checker::AddSuffixes(std::string_view word, std::string_view suffixes) {
    Impl& i = *impl_;
    std::string suffixBytes;
    if (!i.converter.Utf8ToCheckBytes(suffixes, suffixBytes)) RequireUtf8(suffixes);
    if (!i.converter.Utf8ToCheckBytes(word, i.check)) RequireUtf8(word);
    const suffixing::Result r = suffixing::AddSuffixes(i.check, suffixBytes);
    SuffixedForm form;
    form.built = r.status == suffixing::Status::Built;
    form.form = Utf8(r.form);
    for (const std::string& step : r.steps) form.steps.push_back(Utf8(step));
    form.message = Utf8(r.message);
    return form;
}

// Copies the table cell by cell in its own order, turning each string into UTF-8. As with
// AddSuffixes, failure shows in built and not as an exception.
FormTable Checker::Table(std::string_view word) {
    Impl& i = *impl_;
    if (!i.converter.Utf8ToCheckBytes(word, i.check)) RequireUtf8(word);
    exercises::Table table = exercises::TableOf(i.check);
    FormTable out;
    out.built = table.built;
    out.verb = table.kind == exercises::TableKind::Verb;
    out.stem = Utf8(table.stem);
    out.message = Utf8(table.message);
    out.cells.reserve(table.cells.size());
    for (const exercises::Cell& cell : table.cells) {
        TableCell& c = out.cells.emplace_back();
        c.row = Utf8(cell.row);
        c.column = Utf8(cell.column);
        c.notation = Utf8(cell.suffixes);
        c.form = Utf8(cell.form);
        for (const std::string& step : cell.steps) c.steps.push_back(Utf8(step));
    }
    return out;
}

// Converts the suffixes, then the answer, then the word, and the first invalid one throws. The
// exception's offset counts within that argument and does not tell which it was.
GradedAnswer Checker::Grade(std::string_view word, std::string_view suffixes, std::string_view answer) {
    Impl& i = *impl_;
    std::string suffixBytes, answerBytes;
    if (!i.converter.Utf8ToCheckBytes(suffixes, suffixBytes)) RequireUtf8(suffixes);
    if (!i.converter.Utf8ToCheckBytes(answer, answerBytes)) RequireUtf8(answer);
    if (!i.converter.Utf8ToCheckBytes(word, i.check)) RequireUtf8(word);
    const exercises::Grade graded = exercises::GradeAnswer(i.check, suffixBytes, answerBytes);
    GradedAnswer out;
    out.built = graded.built;
    out.right = graded.right;
    out.form = Utf8(graded.form);
    out.step = Utf8(graded.stepName);
    out.explanation = Utf8(graded.explanation);
    out.message = Utf8(graded.message);
    return out;
}

std::vector<ExerciseWord> ExerciseWords() {
    std::vector<ExerciseWord> words;
    for (const exercises::ExerciseWord& w : exercises::ExerciseWords())
        words.push_back({Utf8(w.word), w.kind == exercises::TableKind::Verb, w.level, w.count});
    return words;
}

std::vector<std::string> Checker::Parts(std::string_view word) {
    Impl& i = *impl_;
    if (!i.converter.Utf8ToCheckBytes(word, i.check)) RequireUtf8(word);
    return PartsOf(i.check);
}

// An empty string has two meanings that the caller cannot tell apart: no analysis was found, or
// the analysis changes nothing in the root.
std::string Checker::RootChange(std::string_view word) {
    Impl& i = *impl_;
    if (!i.converter.Utf8ToCheckBytes(word, i.check)) RequireUtf8(word);
    morphology::Analysis analysis;
    if (!morphology::BestAnalysis(i.check, analysis)) return {};
    const suffixing::Step change = morphology::RootChange(i.check, analysis);
    return change == suffixing::Step::None ? std::string() : Utf8(suffixing::StepName(change));
}

std::vector<std::string> Checker::Syllables(std::string_view text) {
    Impl& i = *impl_;
    if (!i.converter.Utf8ToCheckBytes(text, i.check)) RequireUtf8(text);
    std::vector<text::SyllableSpan> spans;
    i.places.Syllables(text, i.check, spans);
    std::vector<std::string> syllables;
    // The spans are byte ranges of the UTF-8 text, not of check, so the syllables are cut from the
    // caller's own spelling.
    for (const text::SyllableSpan& span : spans) syllables.emplace_back(text.substr(span.from, span.to - span.from));
    return syllables;
}

// Gives the vowels in the order by which harmony breaches number them: entry j - 1 is the place of
// a breach's vowel j.
std::vector<Position> Checker::Vowels(std::string_view text) {
    Impl& i = *impl_;
    if (!i.converter.Utf8ToCheckBytes(text, i.check)) RequireUtf8(text);
    i.FindVowels(text);
    std::vector<Position> vowels;
    for (const std::size_t c : i.vowels)
        if (c < i.characters.size()) vowels.push_back({i.characters[c].byte, i.characters[c].codePoint});
    return vowels;
}

// Goes over the text twice: once to gather evidence, so that a later line can bear on an earlier
// word, then line by line to check. Invalid UTF-8 throws before any word is looked at.
std::vector<WordResult> Checker::CheckText(std::string_view text, const CheckOptions& options) {
    RequireUtf8(text);
    text = WithoutByteOrderMark(text);
    std::vector<WordResult> results;
    std::uint64_t number = 0;
    std::string masked;
    // The whole text is read for its evidence first, unless the caller gives its own.
    Evidence evidence;
    if (!options.evidence) evidence.AddText(text);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Raised before the line is used, so lines count from 1, and empty ones count too.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A web address is code, as uyum-check -w reads it: a space for each
        // of its characters, so that the columns stay.
        if (text::MayHoldWebAddress(line)) {
            // The line is copied only if it may hold an address. After masking, line views masked,
            // which is declared outside the loop and must stay unchanged until this line's words
            // are done.
            masked.assign(line);
            if (text::MaskWebAddresses(masked, false)) line = masked;
        }
        // The check below does not touch the finder's words.
        impl_->finder.Find(line, impl_->words);
        std::size_t previousEnd = 0;
        CheckOptions each = options;
        for (const text::Word& word : impl_->words) {
            // The reference is good for this round only, as the next emplace_back may move the
            // results.
            WordResult& out = results.emplace_back();
            out.line = number;
            out.column = word.column;
            out.text = std::string(line.substr(word.offset, word.length));
            out.beginsSentence = text::BeginsSentence(line, previousEnd, word.offset);
            // Moved on only after BeginsSentence has looked at the stretch between the word before
            // and this one.
            previousEnd = word.offset + word.length;
            // Where the word stands decides these flags, so whatever the caller set in options for
            // them is overwritten.
            each.inSentence = !out.beginsSentence;
            each.beginsSentence = out.beginsSentence;
            each.inAddress = text::InAddress(line, word.offset, word.length);
            if (!options.evidence) each.evidence = &evidence;
            impl_->Run(out.text, each, out.result);
        }
    }
    return results;
}

// The interface's formats are the text layer's, in the same order.
static_assert(static_cast<int>(DocumentFormat::Plain) == static_cast<int>(text::DocumentFormat::Plain) &&
              static_cast<int>(DocumentFormat::Markdown) == static_cast<int>(text::DocumentFormat::Markdown) &&
              static_cast<int>(DocumentFormat::Po) == static_cast<int>(text::DocumentFormat::Po) &&
              static_cast<int>(DocumentFormat::Message) == static_cast<int>(text::DocumentFormat::Message));

// The plain cast is right only while both enums keep the same order, which the assertion above
// enforces at compile time.
DocumentFormat FormatOfName(std::string_view fileName) noexcept {
    return static_cast<DocumentFormat>(text::FormatOfName(fileName));
}

std::vector<DocumentProblem> Checker::FindWords(std::string_view text, const DocumentOptions& document,
                                                const std::function<void(const DocumentWord&)>& found) {
    // The whole text is validated first, so found is never called for a text that then turns out
    // to be invalid.
    RequireUtf8(text);
    text = WithoutByteOrderMark(text);
    text::DocumentOptions options;
    options.format = static_cast<text::DocumentFormat>(document.format);
    options.accelerators = document.accelerators;
    options.flags = document.flags;
    options.original = document.original;
    options.ignoreMarkedLines = document.ignoreMarkedLines;

    // Because it is reused, a callback that wants to keep a word must copy it, as the overload
    // below does with push_back.
    DocumentWord out;  // one, filled again for each word
    const auto each = [&](const text::PlacedWord& word) {
        out.line = word.line;
        out.column = word.column;
        out.from = word.span.from;
        out.to = word.span.to;
        out.text.assign(word.text);
        out.beginsSentence = word.beginsSentence;
        out.untranslated = word.untranslated;
        out.inAddress = word.inAddress;
        found(out);
    };
    std::vector<DocumentProblem> problems;
    for (const text::DocumentProblem& problem : text::FindDocumentWords(text, options, impl_->finder, each).problems)
        problems.push_back({problem.line, problem.message});
    return problems;
}

DocumentResult Checker::FindWords(std::string_view text, const DocumentOptions& document) {
    DocumentResult result;
    result.problems = FindWords(text, document, [&](const DocumentWord& word) { result.words.push_back(word); });
    return result;
}

// All words are collected before the first is checked, since the evidence must have seen the whole
// document. Evidence given by the caller is used as it is, and nothing is added to it.
DocumentResult Checker::CheckDocument(std::string_view text, const DocumentOptions& document,
                                      const CheckOptions& options) {
    DocumentResult result = FindWords(text, document);
    CheckOptions each = options;
    Evidence evidence;
    if (!options.evidence) {
        for (const DocumentWord& word : result.words) evidence.Add(word);
        each.evidence = &evidence;
    }
    for (DocumentWord& word : result.words) {
        each.inSentence = !word.beginsSentence;
        each.beginsSentence = word.beginsSentence;
        each.untranslated = word.untranslated;
        each.inAddress = word.inAddress;
        // The list of words no longer grows here, so each result is written straight into its
        // word.
        impl_->Run(word.text, each, word.result);
    }
    return result;
}

namespace {

// The vowels of the check's bytes, in lower case, as the check numbers them.
std::string LowerVowels(std::string_view check) {
    std::string vowels;
    // The cast to unsigned char keeps letters above 127 from giving a negative index where char is
    // signed. One byte is added for each vowel, so byte i belongs to vowel i + 1.
    for (const char c : check)
        if (IsBackVowel(c) || IsFrontVowel(c)) vowels += static_cast<char>(TurkishLowerTable[static_cast<unsigned char>(c)]);
    return vowels;
}

}  // namespace

// Builds one line: the word, an arrow with the first suggestion if there is one, and the text for
// a single breach. Without a breach to show, only the word and the suggestion remain.
std::string ShortMessage(std::string_view word, const TextResult& result) {
    // Its own converter, as no checker is at hand.
    thread_local text::TextConverter converter;
    thread_local std::string check, corrected;
    if (!converter.Utf8ToCheckBytes(word, check)) RequireUtf8(word);
    std::string message(word);
    std::string changed;  // the vowels of the word, with a mark where the correction changes one
    if (!result.suggestions.empty()) {
        message += brief::CorrectionArrowUtf8;
        message += result.suggestions.front();
        if (converter.Utf8ToCheckBytes(result.suggestions.front(), corrected)) {
            // For paketlar with the suggestion paketler the vowels are aea and aee, so changed is
            // two spaces and a star. If the correction has another number of vowels they cannot be
            // paired, and changed stays empty.
            const std::string before = LowerVowels(check), after = LowerVowels(corrected);
            if (before.size() == after.size())
                for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] == after[i] ? ' ' : '*';
        }
    }
    // True if the correction changes either vowel of the breach. In paketlar the breach of vowels
    // 2 and 3 touches the star, that of 1 and 2 does not. The length test comes first, so an empty
    // changed makes it false before anything is indexed.
    const auto mended = [&](const BreachInfo& b) {
        return static_cast<std::size_t>(b.k) <= changed.size() && (changed[b.j - 1] == '*' || changed[b.k - 1] == '*');
    };
    // The breach that counts first in the word, one that the correction mends
    // before any other (paketlar's e-a, not the a-e of its root paket); one
    // explained only when all are.
    const BreachInfo* first = nullptr;
    std::string line;
    // Pass 0 takes breaches that count and are mended, pass 1 those that count, pass 2 whatever is
    // left. A later pass runs only if the earlier ones found nothing, so a consonant breach shows
    // only when no harmony breach counts.
    for (const int pass : {0, 1, 2}) {
        // Before the explained breaches, a consonant rule's, whose places are letters'.
        if (pass == 2)
            for (const BreachInfo& b : result.breaches)
                if (b.rule > 5 && ShortConsonantLine(check, b.rule, b.j, b.k, line)) {
                    text::AppendUtf8(line, message);
                    return message;
                }
        for (const BreachInfo& b : result.breaches) {
            // Consonant breaches number letters, and mended would misread their places as vowels.
            if (b.rule > 5) continue;
            const bool counts = !Excuses(b.reason);
            // The strict comparison keeps the earlier entry on a tie, and Run lists the minor
            // rule's breaches before the major's.
            if ((pass == 0 ? counts && mended(b) : pass == 1 ? counts : true) && (!first || b.j < first->j)) first = &b;
        }
        if (first) break;
    }
    if (first && ShortBreachLine(check, first->rule, first->j, line)) {
        text::AppendUtf8(line, message);
    }
    return message;
}

std::vector<std::string> Information(RuleSet rules) {
    std::vector<std::string> lines;
    text::Utf8Lines out(lines);
    WriteInformation(ChecksMinor(rules), ChecksMajor(rules), out, ChecksConsonants(rules));
    return lines;
}

std::string_view Name(Verdict verdict) noexcept { return VerdictName(verdict); }
// None is answered here with an empty view and never reaches ReasonName.
std::string_view Name(Reason reason) noexcept { return reason == Reason::None ? std::string_view() : ReasonName(reason); }

// Joins the report's lines without their indent and drops blank ones. The lines "  a", "" and " b"
// give a and b with one line break between them and none at the end.
std::string ReportText(const std::vector<std::string>& report) {
    std::string text;
    for (const std::string& line : report) {
        const std::size_t from = line.find_first_not_of(' ');
        if (from == std::string::npos) continue;
        if (!text.empty()) text += '\n';
        text.append(line, from);
    }
    return text;
}

// A file that cannot be opened gives an empty list, the same as a file without words, since the
// first getline already fails.
std::vector<std::string> ReadWordList(const std::string& path) {
    std::vector<std::string> words;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        // Cuts a remark off: "ev # x" leaves "ev ". Without a # find gives npos, the largest size,
        // and min keeps the whole line.
        line.resize(std::min(line.size(), line.find('#')));
        // A byte order mark may open the file, and CR LF end its lines.
        const std::size_t from = line.find_first_not_of(" \t\r\xEF\xBB\xBF");
        if (from == std::string::npos) continue;
        // Cannot fail, because the character found at from is itself none of these.
        const std::size_t to = line.find_last_not_of(" \t\r");
        words.push_back(line.substr(from, to + 1 - from));
    }
    return words;
}

// Only absolute paths are accepted; an unset, empty or relative XDG_CONFIG_HOME falls through to
// HOME. The result is empty if neither serves, and whether the file exists is not looked at.
std::string UserWordList() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/uyum/words";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/uyum/words";
    return {};
}

const char* Version() noexcept { return UYUM_VERSION_STRING; }

}  // namespace uyum
