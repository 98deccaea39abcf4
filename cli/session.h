// One run of uyum-check: reads its inputs, checks each text, hands the
// results to the printer and keeps the exit status.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "explain.h"
#include "harmony.h"
#include "options.h"
#include "output.h"
#include "printers.h"
#include "windows1254_text.h"
#include "words.h"

namespace uyum::cli {

class Session {
public:
    // Throws std::invalid_argument when the encoding is unknown.
    Session(const Options& options, Output& output, Printer& printer);

    // False when the encoding cannot be split into lines at the LF byte.
    bool InputIsAsciiCompatible() const { return input_.InputIsAsciiCompatible(); }

    // Reads the words of an --exceptions file; false when it cannot be read.
    bool AddExceptions(const std::string& file);

    // A WORD argument of line mode; index counts from 1.
    void CheckArgument(std::string_view word, std::size_t index);
    // Every line (or, in word mode, every word) of a file; "-" is standard input.
    void CheckSource(const std::string& name);

    // Quiet mode has seen a breach: nothing more needs reading.
    bool Done() const { return done_; }
    int Status() const { return status_; }

private:
    void CheckLine(std::string_view line, bool cut, const std::string& file, std::uint64_t number);
    void Check(std::string_view text, std::string_view check, std::string_view file, std::uint64_t line,
               std::uint64_t column);
    void Fail(const std::string& message);

    const Options& options_;
    Output& output_;
    Printer& printer_;
    text::TextConverter input_;  // the input encoding
    text::TextConverter utf8_;   // arguments, and words already decoded
    text::WordFinder finder_;
    std::vector<text::Word> words_;
    std::string check_;
    CheckResult minor_, major_;
    ExceptionList exceptions_;
    Explained minorExplained_, majorExplained_;
    int status_ = 0;
    bool done_ = false;
};

}  // namespace uyum::cli
