// The page's way into the core: plain C functions, compiled to WebAssembly,
// that take the check's bytes as the page makes them and give JSON. The
// page has no English dictionary, so no word counts as English here.
#include <emscripten/emscripten.h>

#include <array>
#include <string>
#include <string_view>

#include "checker.h"
#include "rows.h"
#include "syllables.h"
#include "texts.h"
#include "windows1254_literal.h"

namespace {

void AppendUtf8(std::string_view windows1254, std::string& out) {
    for (char byte : windows1254) {
        const char32_t c = uyum::windows1254::DecodeByte(static_cast<unsigned char>(byte));
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

// A JSON string of UTF-8 text.
void AppendJsonUtf8(std::string_view utf8, std::string& out) {
    static constexpr char Hex[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '"' || b == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (b < 0x20) {
            out += "\\u00";
            out.push_back(Hex[b >> 4]);
            out.push_back(Hex[b & 15]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

// A JSON string of Windows-1254 text.
void AppendJson(std::string_view windows1254, std::string& out) {
    std::string utf8;
    AppendUtf8(windows1254, utf8);
    AppendJsonUtf8(utf8, out);
}

class JsonLines final : public uyum::ReportLines {
public:
    explicit JsonLines(std::string& out) : out_(out) {}
    void Append(std::string_view line) override {
        out_.push_back(first_ ? '[' : ',');
        first_ = false;
        AppendJson(line, out_);
    }
    void Close() { out_ += first_ ? "[]" : "]"; }

private:
    std::string& out_;
    bool first_ = true;
};

uyum::HarmonyChecker& Checker() {
    static uyum::HarmonyChecker checker;
    return checker;
}

std::string& Answer() {
    static std::string answer;
    return answer;
}

uyum::CheckChoice Choice(int rules, bool explain) { return {rules != 1, rules != 0, explain}; }

void AppendBreaches(const uyum::CheckResult* result, const uyum::Explained* explained, std::string& out, bool& first) {
    if (!result) return;
    std::array<char, uyum::report::MaxRuleLineLength> buffer;
    for (std::size_t i = 0; i < result->breachCount; ++i) {
        const uyum::Breach& b = result->breaches[i];
        out += first ? "" : ",";
        first = false;
        out += "{\"rule\":" + std::to_string(static_cast<int>(b.rule)) + ",\"j\":" + std::to_string(b.j) + ",\"line\":";
        AppendJson(uyum::FormatRuleLine(b.rule, b.j, buffer), out);
        const uyum::Explanation e = explained->of[i];
        out += ",\"reason\":";
        AppendJson(uyum::ReasonName(e.reason), out);
        std::string because;
        if (e.reason != uyum::Reason::None) uyum::report::ExplanationLine(e, because);
        out += ",\"because\":";
        AppendJson(because, out);
        out += "}";
    }
}

}  // namespace

extern "C" {

// The check of one text of the check's bytes, for rules 0 minor, 1 major, 2
// both: its verdicts, the report as uyum-check prints it (and the one with
// explanations), each breach with its reason, the places of its vowels and
// syllables (character indices), and the columns of its --tsv row.
EMSCRIPTEN_KEEPALIVE const char* uyum_check(const char* bytes, int length, int rules) {
    const std::string_view text(bytes, static_cast<std::size_t>(length));
    std::string& out = Answer();
    out.clear();
    // The verdict and the report, plain (as the window and uyum-check without
    // --explain give them) and with explanations; the rest is of the latter.
    const auto verdictAndReport = [&](const uyum::RuleResults& r, const char* verdict, const char* report) {
        out += verdict;
        AppendJson(uyum::VerdictName(uyum::Overall(r)), out);
        out += report;
        JsonLines lines(out);
        uyum::WriteReports(r, lines);
        lines.Close();
    };
    verdictAndReport(Checker().Check(text, Choice(rules, false)), "{\"plainVerdict\":", ",\"report\":");
    const uyum::RuleResults& r = Checker().Check(text, Choice(rules, true));
    verdictAndReport(r, ",\"verdict\":", ",\"explainedReport\":");
    out += ",\"breaches\":[";
    bool first = true;
    AppendBreaches(r.minor, r.minorExplained, out, first);
    AppendBreaches(r.major, r.majorExplained, out, first);
    out += "],\"vowels\":[";
    first = true;
    for (std::size_t i = 0; i < text.size() && i < uyum::MaxInputLength; ++i) {
        if (!uyum::IsBackVowel(text[i]) && !uyum::IsFrontVowel(text[i])) continue;
        out += first ? "" : ",";
        first = false;
        out += std::to_string(i);
    }
    out += "],\"syllables\":[";
    const uyum::SyllableStarts starts = uyum::Syllabify(text);
    for (std::uint8_t i = 0; i < starts.count; ++i)
        out += (i ? ",[" : "[") + std::to_string(starts.at[i]) + (starts.joined[i] ? ",1]" : ",0]");
    out += "],\"columns\":";
    std::string columns;
    uyum::AppendRuleColumns(r, columns);
    std::string roots;
    AppendUtf8(uyum::RootsColumn(r), roots);
    uyum::AppendField(roots, columns);
    AppendJsonUtf8(columns, out);
    out += "}";
    return out.c_str();
}

// Many words at once, each a run of the check's bytes in bytes: lengths
// gives their sizes. For running text, with both rules and explanations, as
// uyum-check -w --tsv --rule both --explain: for each word its verdict and
// the columns of its row after the word, one word a line, then a last line
// with the breaches each reason explained, as -c --explain counts them.
EMSCRIPTEN_KEEPALIVE const char* uyum_check_words(const char* bytes, const int* lengths, int count) {
    std::string& out = Answer();
    out.clear();
    std::array<std::uint64_t, 9> reasons{};
    std::size_t at = 0;
    for (int w = 0; w < count; ++w) {
        const std::string_view text(bytes + at, static_cast<std::size_t>(lengths[w]));
        at += text.size();
        const uyum::RuleResults& r = Checker().Check(text, {true, true, true});
        out += uyum::VerdictName(uyum::Overall(r));
        uyum::AppendRuleColumns(r, out);
        std::string roots;
        AppendUtf8(uyum::RootsColumn(r), roots);
        uyum::AppendField(roots, out);
        out.push_back('\n');
        for (const auto& [result, explained] : {std::pair{r.minor, r.minorExplained}, std::pair{r.major, r.majorExplained}})
            for (std::size_t i = 0; i < result->breachCount; ++i) ++reasons[static_cast<std::size_t>(explained->of[i].reason)];
    }
    for (uyum::Reason reason : uyum::EveryReason) {
        out += uyum::ReasonName(reason);
        out.push_back('=');
        out += std::to_string(reasons[static_cast<std::size_t>(reason)]);
        out.push_back(' ');
    }
    return out.c_str();
}

// The information text of rules 0 minor, 1 major or 2 both, as uyum-check --info prints it.
EMSCRIPTEN_KEEPALIVE const char* uyum_info(int rules) {
    std::string& out = Answer();
    out.clear();
    JsonLines lines(out);
    uyum::WriteInformation(rules != 1, rules != 0, lines);
    lines.Close();
    return out.c_str();
}

}  // extern "C"
