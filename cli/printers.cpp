/*
 * Turns checked words into the text of each output format, appended to the buffer of an Output
 * that all the printers but the quiet one share. MakePrinter picks the class from the options; the
 * caller then hands words to Print and ends with Finish, which matters for the counts, since they
 * are written only there. Printers that write rows call MaybeFlush after a whole row, so a failed
 * write, such as BrokenPipe, can leave Print as an exception. They hold the Output by reference,
 * so it must outlive them.
 */
#include "printers.h"

#include <algorithm>
#include <array>

#include "windows1254_text.h"
#include "words.h"

namespace uyum::cli {

namespace {

// FILE, LINE and COLUMN of a word, each followed by separator.
void AppendPlace(const Checked& c, char separator, std::string& out) {
    AppendField(c.file, out);
    out.push_back(separator);
    AppendNumber(c.line, out);
    out.push_back(separator);
    AppendNumber(c.column, out);
    out.push_back(separator);
}

// Reports of several lines each, parted by a blank line. lines_ is built on the same buffer that
// Print appends to, so a report lands right behind its heading.
class ReportPrinter final : public Printer {
public:
    ReportPrinter(Output& output, bool headed) : output_(output), headed_(headed), lines_(output.Buffer()) {}

    void Print(const Checked& c) override {
        std::string& out = output_.Buffer();
        // The blank line goes before every report but the first, so none trails after the last.
        if (printed_++ > 0) out.push_back('\n');
        if (headed_) {
            AppendHeading(c.text, out);
            out.push_back('\n');
        }
        WriteReports(c, lines_);
        output_.MaybeFlush();
    }

private:
    Output& output_;
    bool headed_;
    std::uint64_t printed_ = 0;
    text::Utf8Lines lines_;
};

// One row of tab-separated columns a word; FILE, LINE and COLUMN come first only in word mode.
class TsvPrinter final : public Printer {
public:
    TsvPrinter(Output& output, bool words, bool explain, bool suggest)
        : output_(output), words_(words), explain_(explain), suggest_(suggest) {}

    void Print(const Checked& c) override {
        std::string& out = output_.Buffer();
        // placeFile_ is a copy of its own, so the comparison holds after the earlier word is gone.
        // The number is compared first, being the cheaper test. Outside word mode place_ stays
        // empty and adds nothing to the room below.
        if (words_ && (c.line != placeLine_ || c.file != placeFile_)) {
            // FILE and LINE, written once for all the words of a line.
            placeFile_.assign(c.file);
            placeLine_ = c.line;
            place_.clear();
            AppendField(c.file, place_);
            place_.push_back('\t');
            AppendNumber(c.line, place_);
            place_.push_back('\t');
        }
        // The row up to its explanations is written in place, in room made for
        // the longest it may be, then cut to what it took.
        const std::size_t room = place_.size() + NumberRoom + 1 + FieldRoom(c.text.size()) + RuleColumnsRoom(c) + 1;
        // at is an offset because resize may move the buffer; row and p are taken only afterwards,
        // and nothing may grow out until the cut below. The room must be an upper bound, since the
        // writes through p are not checked: a column added to the row needs its share there.
        const std::size_t at = out.size();
        out.resize(at + room);
        char* const row = out.data() + at;
        char* p = row;
        if (words_) {
            p = std::copy(place_.begin(), place_.end(), p);
            p = WriteNumber(c.column, p);
            *p++ = '\t';
        }
        p = WriteField(c.text, p);
        p = WriteRuleColumns(c, p);
        const bool ends = !explain_ && !suggest_;
        if (ends) *p++ = '\n';
        // If the row began at 1000 with room for 300 bytes and took 40, the buffer is cut back to
        // 1040.
        out.resize(at + static_cast<std::size_t>(p - row));
        if (explain_) {
            std::string utf8;
            text::AppendUtf8(RootsColumn(c), utf8);
            AppendField(utf8, out);
        }
        if (suggest_) {
            out.push_back('\t');
            std::string utf8;
            text::AppendUtf8(SuggestionsColumn(c), utf8);
            AppendField(utf8, out);
        }
        if (!ends) out.push_back('\n');
        output_.MaybeFlush();
    }

private:
    Output& output_;
    bool words_;
    bool explain_;
    bool suggest_;
    std::string placeFile_, place_;
    std::uint64_t placeLine_ = 0;
};

// FILE:LINE:COLUMN: WORD: AYKIRI PAIRS, for words that break a rule; with
// --explain, ISTISNA and BILINMIYOR words too, and the explained pairs in
// parentheses; with --suggest, the corrections after an arrow. With --only,
// the words of the verdicts it names, which the session has chosen.
class LocationPrinter final : public Printer {
public:
    LocationPrinter(Output& output, bool chosen) : output_(output), chosen_(chosen) {}

    void Print(const Checked& c) override {
        const Verdict outcome = c.overall;
        if (!chosen_ && !IsMarked(outcome)) return;
        std::string& out = output_.Buffer();
        AppendPlace(c, ':', out);
        out.push_back(' ');
        AppendField(c.text, out);
        out.append(": ");
        out.append(VerdictName(outcome));
        // Taken before the space is added, so that cutting back to it removes the space too and
        // the line ends right after the verdict.
        const std::size_t verdictEnd = out.size();
        out.push_back(' ');
        // Shared by the calls for both vowel rules and the consonants, so it tells whether any of
        // them has written a pair yet.
        bool first = true;
        for (const CheckResult* result : {c.minor, c.major})
            if (result) AppendPairs(*result, out, first);
        if (c.consonants) AppendConsonantPairs(*c.consonants, out, first);
        if (first) out.resize(verdictEnd);  // no pairs: a word that --only asked for
        if (c.minorExplained || c.majorExplained) {
            // The opening parenthesis is written before it is known whether an explained pair
            // follows; with none, the cut takes it back.
            const std::size_t at = out.size();
            out.append(" (");
            bool none = true;
            AppendExplainedPairs(c, out, none);
            if (none) out.resize(at);
            else out.push_back(')');
        }
        // There is no flag for suggestions here: an empty column means no arrow.
        if (const std::string suggestions = SuggestionsColumn(c, ", "); !suggestions.empty()) {
            out.append(" \xE2\x86\x92 ");  // →
            std::string utf8;
            text::AppendUtf8(suggestions, utf8);
            AppendField(utf8, out);
        }
        out.push_back('\n');
        output_.MaybeFlush();
    }

private:
    Output& output_;
    bool chosen_;
};

// Writes nothing for each word, only adds it up; the table comes out in Finish.
class CountPrinter final : public Printer {
public:
    CountPrinter(Output& output, bool explain) : output_(output), explain_(explain) {}

    void Print(const Checked& c) override {
        ++counts_[static_cast<std::size_t>(c.overall)];
        const auto count = [&](const CheckResult* result, const Explained* explained) {
            if (!result || !explained) return;
            // Each breach counts, not each word: one with two minor breaches and one major, all
            // explained, adds three to the reasons but one to its verdict. The explanations stand
            // in the order of the breaches, under the same index.
            for (std::size_t i = 0; i < result->breachCount; ++i) ++reasons_[static_cast<std::size_t>(explained->of[i].reason)];
        };
        count(c.minor, c.minorExplained);
        count(c.major, c.majorExplained);
    }

    void Finish() override {
        std::string& out = output_.Buffer();
        std::uint64_t total = 0;
        for (Verdict v : CountOrder) {
            // Skipped before the sum, so the total always equals the rows shown above it.
            if ((v == Verdict::Exception || v == Verdict::Unknown) && !explain_) continue;
            const std::uint64_t n = counts_[static_cast<std::size_t>(v)];
            total += n;
            out.append(VerdictName(v));
            out.push_back('\t');
            AppendNumber(n, out);
            out.push_back('\n');
        }
        out.append("TOPLAM\t");
        AppendNumber(total, out);
        out.push_back('\n');
        // With --explain, how many breaches each reason explained.
        if (!explain_) return;
        for (Reason reason : EveryReason) {
            out.append(ReasonName(reason));
            out.push_back('\t');
            AppendNumber(reasons_[static_cast<std::size_t>(reason)], out);
            out.push_back('\n');
        }
    }

private:
    Output& output_;
    bool explain_;
    // Indexed by the enum's value, so the verdicts must number from 0 without gaps; the braces
    // start every count at zero.
    std::array<std::uint64_t, EveryVerdict.size()> counts_{};
    std::array<std::uint64_t, ReasonCount> reasons_{};
};

// Each text in syllables, one a line: the core divides the characters it
// checks, and each syllable is written as the text has it.
class SyllablePrinter final : public Printer {
public:
    explicit SyllablePrinter(Output& output) : output_(output) {}

    void Print(const Checked& c) override {
        std::string& out = output_.Buffer();
        places_.Syllables(c.text, c.check, spans_);
        std::string syllables;
        for (const text::SyllableSpan& span : spans_) {
            // A span covers the bytes from its start up to, not including, its end: 2 to 5 is
            // three bytes. The hyphen goes before a span marked joined; others follow on directly.
            if (span.joined) syllables.push_back('-');
            syllables.append(c.text.substr(span.from, span.to - span.from));
        }
        AppendField(syllables, out);
        out.push_back('\n');
        output_.MaybeFlush();
    }

private:
    Output& output_;
    text::CharacterPlaces places_;
    std::vector<text::SyllableSpan> spans_;
};

// Gives the quiet format a printer like the rest, so the caller needs no special case.
class QuietPrinter final : public Printer {
public:
    void Print(const Checked&) override {}
};

}  // namespace

// headed reaches only the report printer.
std::unique_ptr<Printer> MakePrinter(const Options& options, Output& output, bool headed) {
    switch (options.format) {
        case Format::Tsv: return std::make_unique<TsvPrinter>(output, options.mode == Mode::Words, options.explain,
                                                              options.suggest);
        case Format::Count: return std::make_unique<CountPrinter>(output, options.explain);
        case Format::Quiet: return std::make_unique<QuietPrinter>();
        case Format::Syllables: return std::make_unique<SyllablePrinter>(output);
        // Report is the one format whose printer depends on the mode, so it leaves the switch to
        // be settled below.
        case Format::Report: break;
    }
    // A nonzero set of verdicts turns off the printer's own filter, which would drop words that
    // break no rule.
    if (options.mode == Mode::Words) return std::make_unique<LocationPrinter>(output, options.only != 0);
    return std::make_unique<ReportPrinter>(output, headed);
}

}  // namespace uyum::cli
