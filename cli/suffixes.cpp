/*
 * Turns words given on the command line into output about their suffixes: forms built with them,
 * parts, whole tables of forms, or the grade of one answer. Arguments arrive as UTF-8, are
 * converted to the check's single bytes for the grammar calls, and results are converted back on
 * the way out. Rows collect in the Output's buffer, as tab-separated fields or as indented text,
 * and are flushed before a message about a single word. The returned status is 2 where a word or
 * the suffixes could not be handled; a graded answer gives 0 or 1.
 */
#include "suffixes.h"

#include <vector>

#include "exercises.h"
#include "morphology.h"
#include "rows.h"
#include "suffixing.h"
#include "windows1254_text.h"

namespace uyum::cli {
namespace {

std::string Utf8(std::string_view windows1254) {
    std::string out;
    text::AppendUtf8(windows1254, out);
    return out;
}

// Each WORD as the check's bytes; false, with a message, for one that is not UTF-8.
bool Words(const Options& options, Output& output, std::vector<std::string>& words) {
    text::TextConverter converter;
    bool valid = true;
    for (const std::string& operand : options.operands) {
        std::string check;
        if (!converter.Utf8ToCheckBytes(operand, check)) {
            Message(output, "a WORD is not valid UTF-8; it is skipped");
            valid = false;
            continue;
        }
        // Skipped operands leave no gap here, so an index into words need not match one into
        // options.operands; callers pair results with words.
        words.push_back(check);
    }
    return valid;
}

}  // namespace

// Works in two passes: the first builds a result for each word, the second prints. A fault of the
// suffixes found at any word can thus return before a row is written.
int RunSuffixes(const Options& options, Output& output) {
    text::TextConverter converter;
    std::string suffixes;
    if (!converter.Utf8ToCheckBytes(options.suffixes, suffixes)) {
        Message(output, "--suffix: the suffixes are not valid UTF-8");
        return 2;
    }
    std::vector<std::string> words;
    int status = Words(options, output, words) ? 0 : 2;
    std::vector<suffixing::Result> results;
    results.reserve(words.size());
    for (const std::string& word : words) {
        results.push_back(suffixing::AddSuffixes(word, suffixes));
        const suffixing::Status s = results.back().status;
        // A fault of the suffixes themselves is the same for every word: said once, and nothing is printed.
        if (s == suffixing::Status::UnknownSuffix || s == suffixing::Status::BadNotation) {
            Message(output, "--suffix: " + Utf8(results.back().message));
            return 2;
        }
    }
    std::string& out = output.Buffer();
    bool first = true;
    for (std::size_t k = 0; k < results.size(); ++k) {
        const suffixing::Result& r = results[k];
        if (r.status != suffixing::Status::Built) {
            // Rows of earlier words go out first, so that the message does not overtake them.
            output.Flush();
            Message(output, Utf8(words[k]) + ": " + Utf8(r.message));
            status = 2;
            continue;
        }
        if (options.format == Format::Tsv) {
            // One column a step follows the word, suffixes and form, so rows differ in width: a
            // form with two steps makes five fields.
            AppendField(Utf8(words[k]), out);
            out += '\t';
            AppendField(options.suffixes, out);
            out += '\t';
            AppendField(Utf8(r.form), out);
            for (const std::string& step : r.steps) {
                out += '\t';
                AppendField(Utf8(step), out);  // the steps hold no TAB, but a WORD may
            }
            out += '\n';
        } else {
            // The blank line goes between entries. first stays true past words that failed, so the
            // output never opens with one.
            if (!first) out += '\n';
            text::AppendUtf8(r.form, out);
            out += '\n';
            for (const std::string& step : r.steps) {
                out += "   ";
                text::AppendUtf8(step, out);
                out += '\n';
            }
        }
        first = false;
        output.MaybeFlush();
    }
    output.Flush();
    return status;
}

int RunParts(const Options& options, Output& output) {
    std::vector<std::string> words;
    const int status = Words(options, output, words) ? 0 : 2;
    std::string& out = output.Buffer();
    for (const std::string& word : words) {
        morphology::Analysis analysis;
        // A word with no analysis still gets its line, with an empty second field in TSV, and
        // leaves the status as it was.
        const bool found = morphology::BestAnalysis(word, analysis);
        // The TSV's column keeps its form; the line names the root's change.
        const std::string parts = !found                      ? std::string()
                                  : options.format == Format::Tsv ? Utf8(morphology::PartsText(word, analysis))
                                                                  : Utf8(morphology::PartsLine(word, analysis));
        if (options.format == Format::Tsv) {
            AppendField(Utf8(word), out);
            out += '\t';
            AppendField(parts, out);
        } else {
            AppendField(Utf8(word), out);
            out += found ? " = " + parts : std::string(": ekleri ayr\xC4\xB1lamad\xC4\xB1; s\xC3\xB6zl\xC3\xBCkte bir k\xC3\xB6k\xC3\xBC bulunmuyor.");
        }
        out += '\n';
        output.MaybeFlush();
    }
    output.Flush();
    return status;
}

int RunTable(const Options& options, Output& output) {
    std::vector<std::string> words;
    int status = Words(options, output, words) ? 0 : 2;
    std::string& out = output.Buffer();
    bool first = true;
    for (const std::string& word : words) {
        const exercises::Table table = exercises::TableOf(word);
        if (!table.built) {
            output.Flush();
            // An empty word has no name to show, so its message stands without the "word: "
            // prefix.
            Message(output, (word.empty() ? std::string() : Utf8(word) + ": ") + Utf8(table.message));
            status = 2;
            continue;
        }
        const std::string shown = Utf8(word);
        if (options.format != Format::Tsv) {
            if (!first) out += '\n';
            out += shown;
            out += table.kind == exercises::TableKind::Verb ? " (fiil: " + Utf8(table.stem) + "-)\n" : std::string(" (isim)\n");
        }
        // Views the row name of the last heading, inside table, which outlives the loop. A heading
        // is written when the name changes, so cells of one row must be adjacent or it would
        // appear twice.
        std::string_view row;
        for (const exercises::Cell& cell : table.cells) {
            if (options.format == Format::Tsv) {
                AppendField(shown, out);
                for (const std::string* field : {&cell.row, &cell.column, &cell.suffixes, &cell.form}) {
                    out += '\t';
                    AppendField(Utf8(*field), out);
                }
                out += '\t';
                // The steps share one field, so a row has six columns however many there are:
                // steps a and b give "a | b". They are joined as check bytes and converted once.
                std::string steps;
                for (const std::string& step : cell.steps) {
                    if (!steps.empty()) steps += " | ";
                    steps += step;
                }
                AppendField(Utf8(steps), out);
                out += '\n';
                continue;
            }
            if (cell.row != row) {
                row = cell.row;
                out += "  ";
                text::AppendUtf8(cell.row, out);
                out += ":\n";
            }
            out += "    ";
            text::AppendUtf8(cell.column, out);
            out += ": ";
            // A cell without a form shows "-" here; in TSV its field stays empty.
            text::AppendUtf8(cell.form.empty() ? std::string("-") : cell.form, out);
            if (!cell.suffixes.empty()) {
                out += "  (";
                text::AppendUtf8(cell.suffixes, out);
                out += ')';
            }
            out += '\n';
        }
        first = false;
        output.MaybeFlush();
    }
    output.Flush();
    return status;
}

// Needs options.answer set and at least one operand, as both are read unchecked; operands after
// the first are ignored. Returns 0 for a right answer, 1 for a wrong one, and 2 when nothing could
// be graded.
int RunAnswer(const Options& options, Output& output) {
    text::TextConverter converter;
    std::string suffixes, answer, word;
    if (!converter.Utf8ToCheckBytes(options.suffixes, suffixes) || !converter.Utf8ToCheckBytes(*options.answer, answer) ||
        !converter.Utf8ToCheckBytes(options.operands[0], word)) {
        Message(output, "--answer: the WORD, the suffixes or the answer is not valid UTF-8");
        return 2;
    }
    const exercises::Grade grade = exercises::GradeAnswer(word, suffixes, answer);
    if (!grade.built) {
        Message(output, "--suffix: " + Utf8(grade.message));
        return 2;
    }
    std::string& out = output.Buffer();
    const std::string verdict = grade.right ? "DO\xC4\x9ERU" : "YANLI\xC5\x9E";
    if (options.format == Format::Tsv) {
        // These three are still the UTF-8 the user typed, so they skip the conversion that the
        // grade's own texts need.
        for (const std::string* field : {&options.operands[0], &options.suffixes, &*options.answer}) {
            AppendField(*field, out);
            out += '\t';
        }
        AppendField(Utf8(grade.form), out);
        out += '\t' + verdict + '\t';
        AppendField(Utf8(grade.stepName), out);
        out += '\n';
    } else {
        out += verdict;
        if (!grade.right) out += ": " + Utf8(grade.form);
        out += '\n';
        if (!grade.right) out += "   " + Utf8(grade.stepName) + '\n';
        // The explanation follows either verdict; the correct form and the step's name are added
        // for a wrong answer only.
        out += "   " + Utf8(grade.explanation) + '\n';
    }
    output.Flush();
    return grade.right ? 0 : 1;
}

}  // namespace uyum::cli
