#include "explain.h"

#include <algorithm>

namespace uyum {
namespace {

constexpr std::array<unsigned char, 256> BuildLower() {
    std::array<unsigned char, 256> lower{};
    for (unsigned b = 0; b < 256; ++b) lower[b] = static_cast<unsigned char>(b);
    for (unsigned b = 'A'; b <= 'Z'; ++b) lower[b] = static_cast<unsigned char>(b + 32);
    const std::string_view upper = "IİÇĞÖŞÜÂÎÛ"_w1254, small = "ıiçğöşüâîû"_w1254;
    for (std::size_t i = 0; i < upper.size(); ++i)
        lower[static_cast<unsigned char>(upper[i])] = static_cast<unsigned char>(small[i]);
    return lower;
}
constexpr std::array<unsigned char, 256> Lower = BuildLower();

constexpr char L(std::string_view oneLetter) { return oneLetter[0]; }
const char DotlessI = L("ı"_w1254), OUmlaut = L("ö"_w1254), UUmlaut = L("ü"_w1254);

bool IsVowel(char c) { return IsBackVowel(c) || IsFrontVowel(c); }
bool IsCircumflexed(char lowered) { return std::string_view("âîû"_w1254).find(lowered) != std::string_view::npos; }
bool IsLetter(char lowered) {
    const auto c = static_cast<unsigned char>(lowered);
    return (c >= 'a' && c <= 'z') || std::string_view("çğıöşüâîû"_w1254).find(lowered) != std::string_view::npos;
}

// The softened form of a stem's last consonant, or 0.
char Softened(char c) {
    if (c == 'k') return L("ğ"_w1254);
    if (c == 'p') return 'b';
    if (c == 't') return 'd';
    if (c == L("ç"_w1254)) return 'c';
    return 0;
}

bool At(std::string_view word, std::size_t at, std::string_view piece) {
    return at <= word.size() && word.substr(at, piece.size()) == piece;
}

// Whether the o at place p, lower-cased word w, is that of -yor: ı, i, u or ü, then y, o, r.
bool IsYor(std::string_view w, std::size_t p) {
    if (p < 2 || w[p] != 'o' || w[p - 1] != 'y' || !At(w, p + 1, "r")) return false;
    const char before = w[p - 2];
    return before == DotlessI || before == 'i' || before == 'u' || before == UUmlaut;
}

// Whether the vowel at place p of w belongs to an invariable suffix where such a suffix stands.
bool IsInvariableSuffix(std::string_view w, std::size_t p) {
    const std::string_view after = w.substr(p + 1);
    const auto endsOr = [&](std::string_view rest, std::initializer_list<std::string_view> more) {
        if (rest.empty()) return true;
        for (std::string_view m : more)
            if (rest.substr(0, m.size()) == m) return true;
        return false;
    };
    // -ki of belonging: after the locative (duvardaki) or a word of time (akşamki).
    if (w[p] == 'i' && p >= 1 && w[p - 1] == 'k' && endsOr(after, {"ler", "ni", "ne", "nde"})) {
        const std::string_view stem = w.substr(0, p - 1);
        if (stem.size() >= 3 && (stem.substr(stem.size() - 2) == "da" || stem.substr(stem.size() - 2) == "ta")) return true;
        for (std::string_view time : {"akşam"_w1254, "sabah"_w1254, "yarın"_w1254})
            if (stem == time) return true;
    }
    // -ken (çalışırken), at the end of the word.
    if (w[p] == 'e' && p >= 1 && w[p - 1] == 'k' && after == "n") return true;
    // -leyin (akşamleyin), at the end.
    if (w[p] == 'e' && p >= 1 && w[p - 1] == 'l' && after == "yin") return true;
    // -mtırak (ekşimtırak), or its softened -mtırağ-.
    if (w[p] == DotlessI && p >= 2 && w.substr(p - 2, 2) == "mt" && (At(w, p + 1, "rak") || At(w, p + 1, "rağ"_w1254)))
        return true;
    // -gil (baklagiller).
    if (w[p] == 'i' && p >= 1 && w[p - 1] == 'g' && At(after, 0, "l") && endsOr(after.substr(1), {"ler"})) return true;
    return false;
}

}  // namespace

std::string_view ReasonName(Reason reason) {
    switch (reason) {
        case Reason::Yor: return "yor";
        case Reason::Suffix: return "ek";
        case Reason::Listed: return "liste";
        case Reason::Loan: return "alinti";
        case Reason::None: break;
    }
    return "";
}

std::string TurkishLower(std::string_view typed) {
    std::string lowered(typed);
    for (char& c : lowered) c = static_cast<char>(Lower[static_cast<unsigned char>(c)]);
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
}

std::size_t ExceptionList::Stem(std::string_view lowered) const {
    std::size_t best = 0;
    for (const std::string& entry : words_) {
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

bool Explained::All(const CheckResult& result) const {
    for (std::size_t i = 0; i < result.breachCount; ++i)
        if (of[i].reason == Reason::None) return false;
    return true;
}

void Explain(std::string_view typed, const CheckResult& result, const ExceptionList& list, Explained& out) {
    const std::string w = TurkishLower(typed.substr(0, MaxInputLength));
    // Places of the vowels in the text, as the check numbers them.
    std::array<std::uint8_t, MaxInputLength> place{};
    std::size_t vowels = 0;
    for (std::size_t i = 0; i < w.size(); ++i)
        if (IsVowel(typed[i])) place[vowels++] = static_cast<std::uint8_t>(i);

    // The signs of a loanword, first found first.
    LoanSign sign = LoanSign::None;
    const auto note = [&](LoanSign s) {
        if (sign == LoanSign::None) sign = s;
    };
    for (std::size_t v = 1; v < vowels; ++v) {
        const char c = w[place[v]];
        if ((c == 'o' || c == OUmlaut) && !IsYor(w, place[v])) note(LoanSign::LateRoundedWide);
        if (place[v] == place[v - 1] + 1) note(LoanSign::VowelPair);
    }
    const auto isVowelLike = [&](std::size_t i) { return IsVowel(typed[i]) || IsCircumflexed(w[i]); };
    if (w.size() >= 2 && IsLetter(w[0]) && IsLetter(w[1]) && !isVowelLike(0) && !isVowelLike(1))
        note(LoanSign::ConsonantStart);
    if (w.find('j') != std::string::npos) note(LoanSign::LetterJ);
    if (std::any_of(w.begin(), w.end(), IsCircumflexed)) note(LoanSign::Circumflex);

    const std::size_t stem = list.Stem(w);
    for (std::size_t i = 0; i < result.breachCount; ++i) {
        const Breach& b = result.breaches[i];
        const std::size_t p = place[b.j];  // the second vowel of the pair, place j + 1
        Explanation& e = out.of[i];
        e = {};
        if (IsYor(w, p)) e.reason = Reason::Yor;
        else if (result.harmony == Harmony::Major && IsInvariableSuffix(w, p)) e.reason = Reason::Suffix;
        else if (p < stem) e.reason = Reason::Listed;
        else if (sign != LoanSign::None) e = {Reason::Loan, sign};
    }
}

namespace report {

std::string_view ExplanationLine(Explanation e) {
    switch (e.reason) {
        case Reason::Yor: return YorLine;
        case Reason::Suffix: return SuffixLine;
        case Reason::Listed: return ListedLine;
        case Reason::Loan: break;
        case Reason::None: return {};
    }
    switch (e.sign) {
        case LoanSign::LateRoundedWide: return LateRoundedWideLine;
        case LoanSign::VowelPair: return VowelPairLine;
        case LoanSign::ConsonantStart: return ConsonantStartLine;
        case LoanSign::LetterJ: return LetterJLine;
        case LoanSign::Circumflex: return CircumflexLine;
        case LoanSign::None: break;
    }
    return {};
}

}  // namespace report

void WriteExplainedReport(const CheckResult& result, const Explained& explained, ReportLines& lines) {
    if (!result.Broken()) {
        WriteReport(result, lines);
        return;
    }
    std::array<char, report::MaxRuleLineLength> buffer;
    for (std::size_t i = 0; i < result.breachCount; ++i) {
        lines.Append(FormatRuleLine(result.breaches[i].rule, result.breaches[i].j, buffer));
        if (explained.of[i].reason != Reason::None) lines.Append(report::ExplanationLine(explained.of[i]));
    }
    lines.Append(report::Separator);
    const bool minor = result.harmony == Harmony::Minor;
    if (explained.All(result)) lines.Append(minor ? report::ExceptionVerdict : report::MajorExceptionVerdict);
    else lines.Append(minor ? report::ViolationVerdict : report::MajorViolationVerdict);
}

Outcome OutcomeOf(const CheckResult& result, const Explained* explained) {
    if (result.Broken() && explained && explained->All(result)) return Outcome::Exception;
    return static_cast<Outcome>(result.verdict);
}

Outcome Overall(const RuleResults& r) {
    const Outcome first = r.minor ? OutcomeOf(*r.minor, r.minorExplained) : OutcomeOf(*r.major, r.majorExplained);
    const Outcome second = r.minor && r.major ? OutcomeOf(*r.major, r.majorExplained) : first;
    if (first == Outcome::Breaks || second == Outcome::Breaks) return Outcome::Breaks;
    if (first == Outcome::Exception || second == Outcome::Exception) return Outcome::Exception;
    return first;
}

std::string_view OutcomeName(Outcome outcome) { return OutcomeNames[static_cast<std::size_t>(outcome)]; }

namespace {
void WriteOne(const CheckResult& result, const Explained* explained, ReportLines& lines) {
    if (explained) WriteExplainedReport(result, *explained, lines);
    else WriteReport(result, lines);
}
}  // namespace

void WriteReports(const RuleResults& r, ReportLines& lines) {
    if (r.minor) WriteOne(*r.minor, r.minorExplained, lines);
    else WriteOne(*r.major, r.majorExplained, lines);
    if (r.minor && r.major && r.major->vowelCount >= 2) {
        lines.Append(report::Separator);
        WriteOne(*r.major, r.majorExplained, lines);
    }
}

}  // namespace uyum
