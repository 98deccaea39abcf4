// What a check concludes, and why a breach does not count: the verdicts and
// reasons that every front end names. The library's interface shows these
// very types, so this header stands alone.
// The library installs a copy as uyum/outcomes.h: a guard, not #pragma once,
// lets the two meet in one translation unit.
#ifndef UYUM_OUTCOMES_H
#define UYUM_OUTCOMES_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace uyum {

// A rule's verdict on a text, or the verdict of several rules together.
// Exception and Unknown only with explanations: every breach is one that the
// rule does not look for, or every breach not explained lies in a word with
// no Turkish reading, which the rule cannot judge.
enum class Verdict : std::uint8_t { NoVowel, OneVowel, Obeys, Breaks, Exception, Unknown };

// Why a breach does not count: in the order they are tried, the first that
// holds names a breach. None: the breach is a real one; so is one of Apart,
// whose cause is told.
enum class Reason : std::uint8_t {
    None,
    Yor,       // the o of the progressive suffix -yor
    Suffix,    // an invariable suffix: -ki, -ken, -(y)Abil, ..., -leyin, -mtırak, -gil, -daş
    Compound,  // at the joint of the two parts of a compound (baş + kent)
    Root,      // inside a root that breaks the rule itself (kalem), or after one with inverse harmony (saat-i)
    Name,      // a name or an abbreviation
    Foreign,   // a word that is not Turkish: English, or written like code
    Listed,    // a listed exception or loanword, or a word that begins with one
    Loan,      // a sign that native words lack
    Apart,     // at the joint of two words that TDK writes apart, run together (yurt + dışı): it counts
};

// Every verdict, and every reason but None, in their order: for counts and lists.
inline constexpr std::array<Verdict, 6> EveryVerdict{Verdict::NoVowel, Verdict::OneVowel, Verdict::Obeys,
                                                     Verdict::Breaks, Verdict::Exception, Verdict::Unknown};
inline constexpr std::array<Reason, 9> EveryReason{Reason::Yor,  Reason::Suffix,  Reason::Compound, Reason::Root,
                                                   Reason::Name, Reason::Foreign, Reason::Listed,   Reason::Loan,
                                                   Reason::Apart};
// Whether a breach with this reason does not count: every reason but Apart.
constexpr bool Excuses(Reason reason) { return reason != Reason::None && reason != Reason::Apart; }
// AYKIRI, ISTISNA and BILINMIYOR: a word with a breach, which uyum-check
// names by its place and the page marks in running text.
constexpr bool IsMarked(Verdict v) { return v == Verdict::Breaks || v == Verdict::Exception || v == Verdict::Unknown; }
// How many reasons there are with None, for a count of each by its value.
inline constexpr std::size_t ReasonCount = EveryReason.size() + 1;
// The order in which counts of verdicts are given: the plain ones first.
inline constexpr std::array<Verdict, 6> CountOrder{Verdict::Obeys,   Verdict::Breaks,   Verdict::Exception,
                                                   Verdict::Unknown, Verdict::OneVowel, Verdict::NoVowel};

}  // namespace uyum

#endif  // UYUM_OUTCOMES_H
