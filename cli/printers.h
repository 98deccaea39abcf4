// The ways uyum-check writes out what it checked: reports, TSV rows, word
// locations, counts, or nothing at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "harmony.h"
#include "options.h"
#include "output.h"

namespace uyum::cli {

// One checked text and what each rule found; a rule not checked is null.
struct Checked {
    std::string_view text;  // UTF-8, as read
    std::string_view file;  // word mode: where it stands
    std::uint64_t line = 0, column = 0;
    const CheckResult* minor = nullptr;
    const CheckResult* major = nullptr;

    // Broken when any rule checked is broken.
    bool Broken() const { return (minor && minor->Broken()) || (major && major->Broken()); }
    Verdict Overall() const { return Broken() ? Verdict::Breaks : (minor ? minor : major)->verdict; }
};

class Printer {
public:
    virtual ~Printer() = default;
    virtual void Print(const Checked& checked) = 0;
    // After the last text.
    virtual void Finish() {}
};

std::unique_ptr<Printer> MakePrinter(const Options& options, Output& output, bool headed);

// UYAR, AYKIRI, TEK or YOK.
std::string_view VerdictName(Verdict verdict);

}  // namespace uyum::cli
