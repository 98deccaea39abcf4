/*
 * Builds a word's table by walking the grammar's cell records for its kind and having the suffix
 * builder make the form of each cell that has suffixes. An answer is graded by building the right
 * form first, then building it again with one step skipped at a time until a variant equals what
 * was given. The exercise words come from the same grammar data and take their counts from the
 * ranking of their roots. Nothing is kept between calls, and failures come back as messages in the
 * results.
 */
#include "exercises.h"

#include <algorithm>
#include <array>

#include "grammar.h"
#include "lexicon.h"
#include "ranking.h"
#include "windows1254_literal.h"

namespace uyum::exercises {
namespace {

using literals::operator""_w1254;
using suffixing::Step;

constexpr std::string_view NoWord = "Tablosu yapılacak bir kelime yazılmadı."_w1254;
constexpr std::string_view Plus = " + ";
constexpr std::string_view RightEnd = ": doğru."_w1254;
constexpr std::string_view RightFormIs = "doğrusu "_w1254;
// A builder's reason may end in this note. GradeAnswer cuts it off there, since it adds the step's
// name in parentheses itself and the note would be said twice.
constexpr std::string_view AssimilationNote = " (ünsüz benzeşmesi)"_w1254;

// The steps a learner may skip, in the order the builder takes them.
constexpr std::array<Step, 8> Skippable{Step::Exception, Step::Softening, Step::Doubling, Step::Drop,
                                        Step::Narrowing, Step::Buffer,    Step::Assimilation, Step::Harmony};

// Runs of spaces and tabs become one space, and those at either end go: "  ev \t de " gives "ev
// de". The typographic apostrophe becomes the plain one, so both compare equal.
std::string Trimmed(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c == grammar::RightQuote ? '\'' : c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// With alone, one noun-like root is enough to answer no, wherever it stands among the roots;
// without it, any verb root answers yes.
bool IsVerb(std::string_view lowered, bool alone) {
    bool verb = false;
    for (lexicon::RootIndex index : lexicon::Find(lowered)) {
        const lexicon::Root root{index};
        // Find may also give roots that are written otherwise than the text; they must not decide
        // its kind.
        if (grammar::Lowered(root.Written()) != lowered) continue;
        const grammar::Kind kind = grammar::KindOf(root);
        if (kind == grammar::Kind::Verb) verb = true;
        // A noun's table needs a root that takes a noun's suffixes.
        else if (alone && (kind == grammar::Kind::Noun || kind == grammar::Kind::Adjective ||
                           kind == grammar::Kind::Pronoun || kind == grammar::Kind::Number))
            return false;
    }
    return verb;
}

}  // namespace

// Empty text and text of several words give no table, only the message. The stem keeps the case as
// typed: Gelmek gives Gel.
Table TableOf(std::string_view word) {
    Table table;
    const std::string written = Trimmed(word);
    if (written.empty() || written.find(' ') != std::string::npos) {
        table.message = NoWord;
        return table;
    }
    const std::string lowered = grammar::Lowered(written);
    table.stem = written;
    // An infinitive names the verb; a stem that is only a verb's is one too.
    const std::string_view ending = std::string_view(lowered).substr(lowered.size() >= 3 ? lowered.size() - 3 : 0);
    // More than three letters are asked for, so that a stem is left before the ending. The ending
    // already tells of a verb, so a noun of the same letters as the stem does not count against it
    // here.
    if (lowered.size() > 3 && (ending == "mak" || ending == "mek") && IsVerb(lowered.substr(0, lowered.size() - 3), false)) {
        table.kind = TableKind::Verb;
        table.stem = written.substr(0, written.size() - 3);
    } else if (IsVerb(lowered, true)) {
        table.kind = TableKind::Verb;
    }
    // The cell records number their tables 0 for nouns and 1 for verbs.
    const std::uint8_t kind = table.kind == TableKind::Verb ? 1 : 0;
    for (std::size_t k = 0; k < grammar::detail::TableCellCount; ++k) {
        const grammar::detail::TableCellRecord& record = grammar::detail::TableCells[k];
        if (record.table != kind) continue;
        Cell& cell = table.cells.emplace_back();
        cell.row = grammar::detail::Text(record.row);
        cell.column = grammar::detail::Text(record.column);
        cell.suffixes = grammar::detail::Text(record.suffixes);
        if (cell.suffixes.empty()) {
            cell.form = table.stem;
            continue;
        }
        suffixing::Result built = suffixing::AddSuffixes(table.stem, cell.suffixes);
        if (built.status != suffixing::Status::Built) {
            // A cell the grammar cannot make is shown empty, with the reason.
            cell.steps.push_back(std::move(built.message));
            continue;
        }
        cell.form = std::move(built.form);
        cell.steps = std::move(built.steps);
    }
    // True even where some cells have no form, so a reader of the table must check each cell's
    // form.
    table.built = true;
    return table;
}

Grade GradeAnswer(std::string_view word, std::string_view suffixes, std::string_view answer) {
    Grade grade;
    const suffixing::Result right = suffixing::AddSuffixes(word, suffixes, Step::None, true);
    if (right.status != suffixing::Status::Built) {
        grade.message = right.message;
        return grade;
    }
    grade.built = true;
    grade.form = right.form;
    // Case, outer blanks and the kind of apostrophe are no mistakes; a blank inside the word is.
    const std::string given = grammar::Lowered(Trimmed(answer));
    const std::string form = grammar::Lowered(right.form);
    std::string explanation = Trimmed(word) + std::string(Plus) + std::string(suffixes);
    if (given == form) {
        grade.right = true;
        grade.explanation = explanation + " = " + right.form + std::string(RightEnd);
        return grade;
    }
    // The first step whose skipping gives the answer, else the step that
    // chose the first letter it gets wrong.
    Step found = Step::None;
    // For kitap + -DA answered kitapda, the variant without assimilation is the one that matches,
    // so that step is named. Where two steps would give the same answer, the earlier in Skippable
    // wins.
    for (Step step : Skippable) {
        const suffixing::Result variant = suffixing::AddSuffixes(word, suffixes, step);
        if (variant.status == suffixing::Status::Built && variant.form != right.form &&
            grammar::Lowered(variant.form) == given) {
            found = step;
            break;
        }
    }
    if (found == Step::None && !right.origins.empty()) {
        std::size_t at = 0;
        while (at < given.size() && at < form.size() && given[at] == form[at]) ++at;
        // The first differing place picks the origin: kitaptı against kitapta differs at 6, the
        // last vowel. An answer that runs past the right form, as kitaptan, has no such place and
        // takes the last origin.
        found = static_cast<Step>(right.origins[std::min(at, right.origins.size() - 1)]);
    }
    grade.step = found;
    grade.stepName = suffixing::StepName(found);
    std::string reason = static_cast<std::size_t>(found) < right.reasons.size() ? right.reasons[static_cast<std::size_t>(found)] : "";
    if (reason.size() > AssimilationNote.size() &&
        std::string_view(reason).substr(reason.size() - AssimilationNote.size()) == AssimilationNote)
        reason.resize(reason.size() - AssimilationNote.size());
    explanation += ": ";
    // A step without a reason still gets an explanation, which then only gives the right form.
    explanation += reason.empty() ? std::string(RightFormIs) + right.form : reason + ": " + right.form;
    if (!grade.stepName.empty()) explanation += " (" + grade.stepName + ")";
    grade.explanation = std::move(explanation);
    return grade;
}

std::vector<ExerciseWord> ExerciseWords() {
    std::vector<ExerciseWord> words;
    for (std::size_t k = 0; k < grammar::detail::ExerciseWordCount; ++k) {
        const grammar::detail::ExerciseWordRecord& record = grammar::detail::ExerciseWords[k];
        const TableKind kind = record.kind == 1 ? TableKind::Verb : TableKind::Noun;
        const std::string_view word = grammar::detail::Text(record.word);
        std::uint32_t count = 0;
        for (lexicon::RootIndex index : lexicon::Find(word)) {
            const grammar::Kind of = grammar::KindOf(lexicon::Root{index});
            // Only roots of the exercise's own kind count, so a noun does not borrow the frequency
            // of a verb spelt alike. A word with no such root keeps 0 and sorts last in its level.
            if ((of == grammar::Kind::Verb) == (kind == TableKind::Verb)) count = std::max(count, ranking::RootCount(index));
        }
        words.push_back({word, kind, record.level, count});
    }
    // Stable, so words equal in level and count keep the order of the data.
    std::stable_sort(words.begin(), words.end(), [](const ExerciseWord& a, const ExerciseWord& b) {
        return a.level != b.level ? a.level < b.level : a.count > b.count;
    });
    return words;
}

}  // namespace uyum::exercises
