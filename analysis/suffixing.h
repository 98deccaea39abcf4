// A word with suffixes: the form that the grammar gives, and the steps that
// chose it, for learners. The grammar of the analysis, run the other way.
// Every text is Windows-1254.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace uyum::suffixing {

enum class Status {
    Built,
    NoWord,         // the word is empty, or no word
    BadNotation,    // the suffixes are not -X-Y..., or one of them is empty
    UnknownSuffix,  // one suffix is no suffix of the grammar
    Refused,        // the grammar lets no such order follow this word
};

struct Result {
    Status status = Status::NoWord;
    std::string form;
    std::vector<std::string> steps;  // one sentence each, without indentation
    std::string message;             // what is wrong, when nothing was built
};

// The word with suffixes given in the usual notation, each with its leading
// dash: -lAr-(I)m-DA, or in any of their forms: -ler-im-de.
Result AddSuffixes(std::string_view word, std::string_view suffixes);

// The notation of suffixes and its letters, as a message tells it.
inline constexpr std::size_t MaxSuffixes = 12;

}  // namespace uyum::suffixing
