// The listed words whose breaches the rule does not look for: the
// exceptions and loanwords of the rule information, and the user's own.
// Windows-1254, as the check's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace uyum {

// Words whose breaches the rule does not look for. Matching uses Turkish
// casing (İ and i, I and ı are pairs) and lets a word begin with an entry,
// with its last consonant softened (k ğ, p b, t d, ç c).
class ExceptionList {
public:
    // One word, in any case; a trailing - (a verb stem: kavur-) is dropped.
    void Add(std::string_view word);
    // The words of a line of the rule information: those after its colon,
    // comma-separated, up to the full stop.
    void AddListed(std::string_view informationLine);
    // How much of the word, lower-cased, an entry covers; 0 when none does.
    // userOnly: of the entries Add gave, not the rule information's.
    std::size_t Stem(std::string_view lowered, bool userOnly = false) const;
    std::size_t Size() const { return words_.size(); }

private:
    std::vector<std::string> words_;  // lower-cased
    std::size_t listed_ = 0;  // the first words_, of the rule information
};

// The exceptions and loanwords that the two rule information texts list.
ExceptionList BuiltInExceptions();

// The text in Turkish lower case, byte for byte.
std::string TurkishLower(std::string_view typed);

}  // namespace uyum
