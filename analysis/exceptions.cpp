#include "exceptions.h"

#include "letters.h"
#include "texts.h"
#include "windows1254_literal.h"

namespace uyum {
namespace {

using literals::operator""_w1254;

// The softened form of a stem's last consonant, or 0.
char Softened(char c) {
    if (c == 'k') return "ğ"_w1254[0];
    if (c == 'p') return 'b';
    if (c == 't') return 'd';
    if (c == "ç"_w1254[0]) return 'c';
    return 0;
}

}  // namespace

std::string TurkishLower(std::string_view typed) {
    std::string lowered(typed);
    for (char& c : lowered) c = static_cast<char>(TurkishLowerTable[static_cast<unsigned char>(c)]);
    return lowered;
}

void ExceptionList::Add(std::string_view word) {
    while (!word.empty() && (word.back() == '-' || word.back() == ' ')) word.remove_suffix(1);
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    if (word.empty()) return;
    words_.push_back(TurkishLower(word));
}

void ExceptionList::AddListed(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    std::string_view rest = line.substr(colon + 1);
    if (!rest.empty() && rest.back() == '.') rest.remove_suffix(1);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        Add(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    listed_ = words_.size();
}

std::size_t ExceptionList::Stem(std::string_view lowered, bool userOnly) const {
    std::size_t best = 0;
    for (std::size_t i = userOnly ? listed_ : 0; i < words_.size(); ++i) {
        const std::string& entry = words_[i];
        if (entry.size() > lowered.size() || entry.size() <= best) continue;
        const std::string_view head = lowered.substr(0, entry.size());
        if (head == entry) {
            best = entry.size();
            continue;
        }
        const char soft = Softened(entry.back());
        if (soft && head.substr(0, entry.size() - 1) == std::string_view(entry).substr(0, entry.size() - 1) &&
            head.back() == soft)
            best = entry.size();
    }
    return best;
}

namespace {
// Whether a line of a rule information text lists words the rule does not
// hold for: what stands before its colon says the rule is not looked for in
// them (... aranmaz:) or that they break it (aykırı bazı Türkçe kelimeler).
// Lines of examples that obey, and of suffixes, say neither.
bool ListsExceptions(std::string_view line) {
    const std::string_view lead = line.substr(0, line.find(':'));
    if (lead.size() == line.size()) return false;
    constexpr std::string_view NotLookedFor = "aranmaz", Breaking = "aykırı bazı Türkçe kelimeler"_w1254;
    return lead.ends_with(NotLookedFor) || lead.find(Breaking) != std::string_view::npos;
}
}  // namespace

ExceptionList BuiltInExceptions() {
    ExceptionList list;
    for (const auto* text : {&RuleInformationText, &MajorRuleInformationText})
        for (std::string_view line : *text)
            if (ListsExceptions(line)) list.AddListed(line);
    return list;
}

}  // namespace uyum
