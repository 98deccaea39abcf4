// The rows that uyum-check writes, as far as they are the check's: the
// escapes that keep each row one line, the broken pairs, and the columns of
// a TSV row after its text. The page builds its rows with these as well.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "verdicts.h"
#include "harmony.h"

namespace uyum {

// For TSV columns and word-mode lines: TAB, CR, LF and backslash as \t \r \n
// \\, every other C0 control and DEL as \xNN. Any ASCII-based encoding.
void AppendField(std::string_view text, std::string& out);

// For report headings: only the controls other than TAB, CR and LF, as \xNN.
void AppendHeading(std::string_view text, std::string& out);

void AppendNumber(unsigned long long number, std::string& out);

// The same, written at p, which has room enough, for rows built in place;
// each gives the end of what it wrote.
inline constexpr std::size_t FieldRoom(std::size_t length) { return 4 * length; }  // every byte as \xNN
inline constexpr std::size_t NumberRoom = 20;
char* WriteField(std::string_view text, char* p);
char* WriteNumber(unsigned long long number, char* p);
std::size_t RuleColumnsRoom(const RuleResults& results);
char* WriteRuleColumns(const RuleResults& results, char* p);

// RULE:J-K for each breach, comma-separated after what out holds (first:
// nothing is there yet).
void AppendPairs(const CheckResult& result, std::string& out, bool& first);

// RULE:J-K for each broken joint of the consonant rules (6 to 8), J and K
// the places of the two letters in the text.
void AppendConsonantPairs(const ConsonantResult& result, std::string& out, bool& first);

// RULE:J-K=REASON for each explained breach of every rule checked.
void AppendExplainedPairs(const RuleResults& results, std::string& out, bool& first);

// The columns of a --tsv row after its text, each after a TAB: the verdict
// and the pairs of each rule checked, the consonant rules' last; with explanations, the explained pairs
// and then the roots, which are left to the caller, as RootsColumn gives
// them in Windows-1254.
void AppendRuleColumns(const RuleResults& results, std::string& out);

// The roots that explained a breach, of the first rule that has one.
std::string RootsColumn(const RuleResults& results);

// The corrections of a text that has a fault, best first, joined by
// separator; empty when there are none. Windows-1254.
std::string SuggestionsColumn(const RuleResults& results, std::string_view separator = ",");

}  // namespace uyum
