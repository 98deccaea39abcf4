#include "rows.h"

#include <charconv>

namespace uyum {

namespace {

template <bool Field>
void AppendEscaped(std::string_view text, std::string& out) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::size_t run = 0;  // start of the stretch that needs no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != 0x7F && c != '\\') continue;  // letters, and every byte of a non-ASCII character
        char escape[4] = {'\\', 0, 0, 0};
        std::size_t length = 2;
        if (Field && (c == '\t' || c == '\n' || c == '\r' || c == '\\')) {
            escape[1] = c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
        } else if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) {
            escape[1] = 'x';
            escape[2] = Hex[c >> 4];
            escape[3] = Hex[c & 15];
            length = 4;
        } else {
            continue;
        }
        out.append(text.substr(run, i - run));
        out.append(escape, length);
        run = i + 1;
    }
    out.append(text.substr(run));
}

}  // namespace

void AppendField(std::string_view text, std::string& out) { AppendEscaped<true>(text, out); }
void AppendHeading(std::string_view text, std::string& out) { AppendEscaped<false>(text, out); }

void AppendNumber(unsigned long long number, std::string& out) {
    char digits[20];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

namespace {

// RULE:J-K, after a comma unless it is the first.
void AppendPair(const Breach& breach, std::string& out, bool& first) {
    if (!first) out.push_back(',');
    first = false;
    AppendNumber(static_cast<unsigned>(breach.rule), out);
    out.push_back(':');
    AppendNumber(breach.j, out);
    out.push_back('-');
    AppendNumber(breach.j + 1u, out);
}

void AppendExplained(const CheckResult& result, const Explained& explained, std::string& out, bool& first) {
    for (std::size_t i = 0; i < result.breachCount; ++i) {
        const Explanation e = explained.of[i];
        if (e.reason == Reason::None) continue;
        AppendPair(result.breaches[i], out, first);
        out.push_back('=');
        out.append(ReasonName(e.reason));
    }
}

void AppendVerdictAndPairs(const CheckResult& result, const Explained* explained, std::string& out) {
    out.push_back('\t');
    out.append(VerdictName(VerdictOf(result, explained)));
    out.push_back('\t');
    bool first = true;
    AppendPairs(result, out, first);
}

}  // namespace

void AppendPairs(const CheckResult& result, std::string& out, bool& first) {
    for (const Breach& breach : result.Breaches()) AppendPair(breach, out, first);
}

void AppendExplainedPairs(const RuleResults& r, std::string& out, bool& first) {
    if (r.minor && r.minorExplained) AppendExplained(*r.minor, *r.minorExplained, out, first);
    if (r.major && r.majorExplained) AppendExplained(*r.major, *r.majorExplained, out, first);
}

void AppendRuleColumns(const RuleResults& r, std::string& out) {
    if (r.minor) AppendVerdictAndPairs(*r.minor, r.minorExplained, out);
    if (r.major) AppendVerdictAndPairs(*r.major, r.majorExplained, out);
    if (!r.minorExplained && !r.majorExplained) return;
    out.push_back('\t');
    bool first = true;
    AppendExplainedPairs(r, out, first);
    out.push_back('\t');
}

std::string RootsColumn(const RuleResults& r) {
    std::string roots;
    if (r.minor && r.minorExplained) roots = RootsOf(*r.minor, *r.minorExplained);
    if (roots.empty() && r.major && r.majorExplained) roots = RootsOf(*r.major, *r.majorExplained);
    return roots;
}

std::string SuggestionsColumn(const RuleResults& results, std::string_view separator) {
    return CorrectionsOf(results).Joined(separator);
}

}  // namespace uyum
