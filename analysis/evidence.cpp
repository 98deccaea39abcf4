#include "evidence.h"

#include <algorithm>

#include "exceptions.h"
#include "grammar.h"
#include "harmony.h"
#include "letters.h"

namespace uyum {

namespace {

char LowerOf(char c) { return static_cast<char>(TurkishLowerTable[static_cast<unsigned char>(c)]); }
bool IsUpper(char c) { return LowerOf(c) != c; }
bool IsSmall(char c) { return grammar::Capital(c) != c; }

// A capital first, small letters after it: Karolina, not KDE nor karolina.
bool Capitalised(std::string_view word) {
    return word.size() >= 2 && IsUpper(word[0]) && std::any_of(word.begin() + 1, word.end(), IsSmall) &&
           std::none_of(word.begin() + 1, word.end(), IsUpper);
}

// Where an apostrophe ends a name (Karolina'da), or npos.
std::size_t NameEnd(std::string_view word) {
    const std::size_t at = word.find_first_of("'\x92");
    return at == 0 ? std::string_view::npos : at;
}

// Whether b is a one letter from a, dropped, added, changed or swapped
// with the next, the first letter kept.
bool OneLetterApart(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty() || a[0] != b[0] || a == b) return false;
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (a.size() == b.size())
        return a.substr(i + 1) == b.substr(i + 1) ||
               (i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2));
    if (a.size() + 1 == b.size()) return a.substr(i) == b.substr(i + 1);
    if (b.size() + 1 == a.size()) return a.substr(i + 1) == b.substr(i);
    return false;
}

bool BreaksHarmony(std::string_view word) {
    CheckResult result;
    CheckMinor(word, result);
    if (result.breachCount > 0) return true;
    CheckMajor(word, result);
    return result.breachCount > 0;
}

// The letters a slip may put in a word, in small letters.
constexpr std::string_view Letters = "abc\xE7" "defg\xF0" "h\xFDijklmno\xF6prs\xFEtu\xFCvyzqwx";

}  // namespace

void DocumentEvidence::Mark(const std::string& lowered, std::uint8_t marks) {
    auto found = forms_.find(lowered);
    if (found == forms_.end()) found = forms_.emplace(lowered, 0).first;
    std::uint8_t& held = found->second;
    if ((marks & CapitalOnce) && (held & CapitalOnce)) held |= CapitalTwice;
    held |= marks;
}

std::uint8_t DocumentEvidence::Marks(const std::string& lowered) const {
    const auto found = forms_.find(lowered);
    return found == forms_.end() ? 0 : found->second;
}

void DocumentEvidence::Clear() {
    ++generation_;
    forms_.clear();
    previous_.clear();
    previousCapital_ = false;
    previousBegins_ = true;
}

void DocumentEvidence::See(std::string_view word, bool beginsSentence, bool joined) {
    ++generation_;
    const std::size_t nameEnd = NameEnd(word);
    const std::string_view name = word.substr(0, nameEnd);
    const bool capital = Capitalised(name) || (name.size() == 1 && IsUpper(name[0]));
    lowered_.resize(word.size());
    std::transform(word.begin(), word.end(), lowered_.begin(), LowerOf);
    const std::string& lowered = lowered_;
    const std::string_view loweredName = std::string_view(lowered_).substr(0, name.size());
    if (word.size() >= 3) {
        std::uint8_t marks = Written;
        if (std::none_of(word.begin(), word.end(), IsUpper)) marks |= Small;
        if (!beginsSentence && capital && nameEnd == std::string_view::npos) marks |= CapitalOnce;
        Mark(lowered, marks);
    }
    if (capital) {
        // A name with its suffixes after an apostrophe, or after a title, or
        // the name of a place before one (Burkina Faso'da).
        const bool afterTitle = !previous_.empty() && grammar::IsTitle(previous_, true);
        if (nameEnd != std::string_view::npos || afterTitle) Mark(std::string(loweredName), SureName);
        if (nameEnd != std::string_view::npos && joined && previousCapital_ && !previousBegins_)
            Mark(previous_, SureName);
    }
    // A title after a name (Kume Bey).
    if (joined && previousCapital_ && grammar::IsTitle(loweredName, false)) Mark(previous_, SureName);
    previous_ = loweredName;
    previousCapital_ = capital && name.size() >= 2;
    previousBegins_ = beginsSentence;
}

Sense DocumentEvidence::Of(std::string_view word, bool inSentence) const {
    Sense sense;
    if (forms_.empty() || NameEnd(word) != std::string_view::npos || !BreaksHarmony(word)) return sense;
    std::string lowered = TurkishLower(word);
    const std::uint8_t marks = Marks(lowered);
    const bool capital = Capitalised(word);
    sense.surely = capital && (marks & SureName) != 0;
    // Its own capital inside a sentence is no evidence of its own.
    const std::uint8_t elsewhere = inSentence ? CapitalTwice : CapitalOnce;
    sense.name = sense.surely || (capital && (marks & Small) == 0 && (marks & elsewhere) != 0);
    // A slip keeps the first letter and the word long: a form one letter
    // from a short one, or one that differs at its start, is mostly another
    // word or code (udev: dev, esac: esas, eposta: posta).
    if (sense.surely || lowered.size() < 5) return sense;
    // Not a form written as a name (Moller beside Scott Miller).
    const auto named = [](std::uint8_t m) { return (m & (CapitalOnce | SureName)) != 0 && (m & Small) == 0; };
    const auto look = [&](const std::string& form) {
        const std::uint8_t m = Marks(form);
        if (sense.near.size() < 3 && form != lowered && (m & Written) && !named(m) &&
            std::find(sense.near.begin(), sense.near.end(), form) == sense.near.end())
            sense.near.push_back(form);
    };
    // A few forms (a line's) are each compared; many, each form one letter away looked up.
    if (forms_.size() <= 64) {
        for (const auto& [form, m] : forms_)
            if (OneLetterApart(lowered, form)) look(form);
        return sense;
    }
    std::string form;
    for (std::size_t i = 1; i < lowered.size(); ++i) {
        form = lowered;
        form.erase(i, 1);
        look(form);
        for (const char c : Letters) {
            form = lowered;
            form[i] = c;
            look(form);
            form = lowered;
            form.insert(form.begin() + static_cast<std::ptrdiff_t>(i), c);
            look(form);
        }
        if (i + 1 < lowered.size()) {
            form = lowered;
            std::swap(form[i], form[i + 1]);
            look(form);
        }
    }
    for (const char c : Letters) look(lowered + c);
    return sense;
}

}  // namespace uyum
