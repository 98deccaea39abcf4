// For learners: a word's table of forms (a noun's cases and possessives, a
// verb's tenses and persons), a learner's answer graded with the step it
// breaks, and the words the exercises draw from. Every cell and every
// grade comes from the builder of suffixing.h; the tables' rows and
// columns are data (data/grammar/tables.tsv). Every text is Windows-1254.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "suffixing.h"

namespace uyum::exercises {

struct Cell {
    std::string row, column;  // bulunma -DA / tekil, benim -(I)m; görülen geçmiş -DI, olumsuz / ben
    std::string suffixes;     // -(I)m-DA; empty for the word itself
    std::string form;         // evimde
    std::vector<std::string> steps;  // the builder's, one sentence each
};

enum class TableKind : std::uint8_t { Noun, Verb };

struct Table {
    bool built = false;
    TableKind kind = TableKind::Noun;
    std::string stem;         // gel for gelmek
    std::vector<Cell> cells;  // in the order of the data, row by row
    std::string message;      // why nothing was built
};

// A noun's table, or a verb's: a verb as its stem (gel) or its infinitive
// (gelmek). A stem that is a noun too (yaz, at) gives the noun's table;
// its infinitive (yazmak) the verb's.
Table TableOf(std::string_view word);

struct Grade {
    bool built = false;  // false: the suffixes or the word give no form (message)
    bool right = false;
    std::string form;         // the right form
    suffixing::Step step = suffixing::Step::None;  // the first step the answer breaks
    std::string stepName;     // ünsüz benzeşmesi; empty when right
    std::string explanation;  // kitap + -DA: önündeki p sert ünsüz olduğundan D, t olur: kitapta (ünsüz benzeşmesi)
    std::string message;
};

// A learner's answer for word with suffixes (as suffixing::AddSuffixes
// reads them), graded: the first step whose skipping gives the answer,
// else the step that chose the first letter that differs.
Grade GradeAnswer(std::string_view word, std::string_view suffixes, std::string_view answer);

struct ExerciseWord {
    std::string_view word;
    TableKind kind;
    int level;  // 1 common .. 3 harder
    std::uint32_t count;  // how often the counts saw it: the common are drawn more often
};
// The words of data/grammar/exercise-words.tsv, by level, the most often counted first.
std::vector<ExerciseWord> ExerciseWords();

}  // namespace uyum::exercises
