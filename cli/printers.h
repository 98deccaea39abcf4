// The ways uyum-check writes out what it checked: reports, TSV rows, word
// locations, counts, or nothing at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "explain.h"
#include "harmony.h"
#include "options.h"
#include "output.h"

namespace uyum::cli {

// A verdict, and with --explain the one for a text whose breaches are all explained.
enum class Outcome : std::uint8_t { NoVowel, OneVowel, Obeys, Breaks, Exception };

// A verdict is the outcome of the same name, so one cast turns one into the other.
static_assert(static_cast<int>(Outcome::NoVowel) == static_cast<int>(Verdict::NoVowel) &&
              static_cast<int>(Outcome::OneVowel) == static_cast<int>(Verdict::OneVowel) &&
              static_cast<int>(Outcome::Obeys) == static_cast<int>(Verdict::Obeys) &&
              static_cast<int>(Outcome::Breaks) == static_cast<int>(Verdict::Breaks));

// One checked text and what each rule found; a rule not checked is null, and
// so are the explanations without --explain.
struct Checked {
    std::string_view text;  // UTF-8, as read
    std::string_view file;  // word mode: where it stands
    std::uint64_t line = 0, column = 0;
    const CheckResult* minor = nullptr;
    const CheckResult* major = nullptr;
    const Explained* minorExplained = nullptr;
    const Explained* majorExplained = nullptr;

    static Outcome Of(const CheckResult& result, const Explained* explained) {
        if (result.Broken() && explained && explained->All(result)) return Outcome::Exception;
        return static_cast<Outcome>(result.verdict);
    }
    // Breaks when a rule checked has a breach that is not explained; an
    // exception when every breach of every rule is.
    Outcome Overall() const {
        const Outcome first = minor ? Of(*minor, minorExplained) : Of(*major, majorExplained);
        const Outcome second = minor && major ? Of(*major, majorExplained) : first;
        if (first == Outcome::Breaks || second == Outcome::Breaks) return Outcome::Breaks;
        if (first == Outcome::Exception || second == Outcome::Exception) return Outcome::Exception;
        return first;
    }
    bool Broken() const { return Overall() == Outcome::Breaks; }
};

class Printer {
public:
    virtual ~Printer() = default;
    virtual void Print(const Checked& checked) = 0;
    // After the last text.
    virtual void Finish() {}
};

std::unique_ptr<Printer> MakePrinter(const Options& options, Output& output, bool headed);

// UYAR, AYKIRI, TEK, YOK or ISTISNA.
std::string_view VerdictName(Outcome outcome);

}  // namespace uyum::cli
