// The command line of uyum-check, parsed once into one value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uyum::cli {

enum class Mode { Lines, Words };
enum class Format { Report, Tsv, Count, Quiet, Syllables };
// All: both vowel rules and the consonant rules; Consonants: those alone.
enum class Rules { Minor, Major, Both, Consonants, All };
// How word mode reads a file: Auto goes by its name (.po, .pot, .md).
enum class FileFormat { Auto, Text, Markdown, Po };

struct Options {
    Mode mode = Mode::Lines;
    Format format = Format::Report;
    Rules rules = Rules::Minor;
    std::optional<bool> heading;  // -H / --no-heading; unset: decided from the inputs
    bool info = false, help = false, version = false;
    bool explain = false;
    bool suggest = false;  // implies explain
    std::vector<std::string> exceptionFiles;  // --exceptions
    bool joinedCompounds = false;  // --compounds joined: those TDK writes apart are accepted
    // --only: a bit for each Verdict printed (1 << its value); 0: as the output has it.
    unsigned only = 0;
    std::string encoding = "UTF-8";
    FileFormat fileFormat = FileFormat::Auto;  // --format
    std::optional<std::string> accelerators;   // --accelerator
    std::string suffixes;  // --suffix: the form of each WORD with them
    bool withSuffixes = false;
    bool parts = false;    // --parts: each WORD's root and suffixes
    bool table = false;    // --table: each WORD's table of forms
    std::optional<std::string> answer;  // --answer: a learner's form of the WORD with --suffix, graded
    unsigned threads = 0;  // --threads; 0: one a core, at most 4
    std::vector<std::string> files;     // -f, line mode
    std::vector<std::string> operands;  // words in line mode, files in word mode

    bool ChecksMinor() const { return rules == Rules::Minor || rules == Rules::Both || rules == Rules::All; }
    bool ChecksMajor() const { return rules == Rules::Major || rules == Rules::Both || rules == Rules::All; }
    bool ChecksConsonants() const { return rules == Rules::Consonants || rules == Rules::All; }
};

struct Parsed {
    Options options;
    std::string error;  // a usage error, when not empty
};

Parsed ParseOptions(int argc, char** argv);

extern const std::string_view Usage;

}  // namespace uyum::cli
