// The ways uyum-check writes out what it checked: reports, TSV rows, word
// locations, counts, or nothing at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "verdicts.h"
#include "harmony.h"
#include "options.h"
#include "output.h"

namespace uyum::cli {

// One checked text and what each rule found.
struct Checked : RuleResults {
    std::string_view text;   // UTF-8, as read
    std::string_view check;  // the check's bytes, one a character
    std::string_view file;  // word mode: where it stands
    std::uint64_t line = 0, column = 0;

    Verdict overall = Verdict::NoVowel;  // of every rule checked, found once

    bool Broken() const { return overall == Verdict::Breaks; }
};

class Printer {
public:
    virtual ~Printer() = default;
    virtual void Print(const Checked& checked) = 0;
    // After the last text.
    virtual void Finish() {}
};

std::unique_ptr<Printer> MakePrinter(const Options& options, Output& output, bool headed);


}  // namespace uyum::cli
