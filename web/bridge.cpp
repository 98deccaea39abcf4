// The page's way into the core and the text layer: plain C functions,
// compiled to WebAssembly, that take the page's text as UTF-16 (as the
// browser holds it) and give JSON. The words, the conversion, the English
// words and every name and limit are those of uyum-check.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checker.h"
#include "english.h"
#include "evidence_gatherer.h"
#include "exercises.h"
#include "grammar.h"
#include "labels.h"
#include "lexicon.h"
#include "morphology.h"
#include "outcomes.h"
#include "rows.h"
#include "suffixing.h"
#include "syllables.h"
#include "texts.h"
#include "utf8.h"
#include "verdicts.h"
#include "windows1254_text.h"
#include "words.h"

namespace {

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
    uyum::text::AppendUtf8(windows1254, utf8);
    AppendJsonUtf8(utf8, out);
}

void AppendJsonUtf16(std::u16string_view text, std::string& out) {
    std::string utf8;
    // A lone surrogate as U+FFFD.
    for (std::size_t i = 0; i < text.size();) uyum::text::utf8::Append(uyum::text::utf16::Next(text, i), utf8);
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

struct Core {
    uyum::EnglishWords english;
    uyum::HarmonyChecker checker{&english};
    uyum::text::TextConverter converter;
    uyum::text::WordFinder finder;
    uyum::text::EvidenceGatherer gatherer;
    std::string answer;
    // Two words that TDK writes apart, run together, taken as a compound (uyum_compounds).
    bool joinedCompounds = false;
};

Core& TheCore() {
    static Core core;
    return core;
}

// Rules 0 minor, 1 major, 2 both, 3 unsuz (the consonant rules), 4 all,
// as uyum-check --rule names them.
bool Minor(int rules) { return rules == 0 || rules == 2 || rules == 4; }
bool Major(int rules) { return rules == 1 || rules == 2 || rules == 4; }

// With explanations, the corrections too, as uyum-check --suggest gives them.
uyum::CheckChoice Choice(int rules, bool explain) {
    return {Minor(rules), Major(rules), explain, explain, {}, rules == 3 || rules == 4, TheCore().joinedCompounds};
}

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
        // A root's front suffixes given back ones is a fault with a reason too (saatlar: saatler).
        if (e.reason != uyum::Reason::None || e.frontSuffixes)
            uyum::report::ExplanationLine(e, because, explained->corrections.Best());
        out += ",\"because\":";
        AppendJson(because, out);
        // Whether the breach counts: with no reason, or one that says why it does (ayri).
        out += uyum::Excuses(e.reason) ? ",\"counts\":false}" : ",\"counts\":true}";
    }
}

// The columns of a word's row after the word, as uyum-check -w --tsv
// --explain --suggest writes them.
void AppendColumns(const uyum::RuleResults& r, std::string& out) {
    uyum::AppendRuleColumns(r, out);
    std::string utf8;
    uyum::text::AppendUtf8(uyum::RootsColumn(r), utf8);
    uyum::AppendField(utf8, out);
    out.push_back('\t');
    utf8.clear();
    uyum::text::AppendUtf8(uyum::SuggestionsColumn(r), utf8);
    uyum::AppendField(utf8, out);
}

// The names of the columns of the rows that AppendColumns ends, after the
// text's place, for the first line of the page's download.
constexpr std::string_view TsvHeader =
    "FILE\tLINE\tCOLUMN\tWORD\tMINOR\tMINOR_PAIRS\tMAJOR\tMAJOR_PAIRS\tEXPLAINED\tROOTS\tSUGGESTIONS\n";

// A JSON object of the Turkish label and gloss of each of items, by its code.
template <typename Items, typename Name>
void AppendLabels(const Items& items, Name name, std::string& out) {
    out.push_back('{');
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out.push_back(',');
        AppendJson(name(items[i]), out);
        out += ":{\"name\":";
        AppendJson(uyum::LabelOf(items[i]).name, out);
        out += ",\"gloss\":";
        AppendJson(uyum::LabelOf(items[i]).gloss, out);
        out.push_back('}');
    }
    out.push_back('}');
}

// A JSON list of the names of items.
template <typename Items, typename Name>
void AppendNames(const Items& items, Name name, std::string& out) {
    out.push_back('[');
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out.push_back(',');
        AppendJson(name(items[i]), out);
    }
    out.push_back(']');
}

// A JSON object of the count of each of items, by name, in their order.
template <typename Items, typename Name, typename Counts>
void AppendCounts(const Items& items, Name name, const Counts& counts, std::string& out) {
    out.push_back('{');
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out.push_back(',');
        AppendJson(name(items[i]), out);
        out += ":" + std::to_string(counts[static_cast<std::size_t>(items[i])]);
    }
    out.push_back('}');
}

// Running text being checked, a batch of lines at a time.
struct Text {
    std::u16string text;
    std::size_t at = 0;  // where the next line begins
    std::uint64_t line = 0;
    std::uint64_t words = 0;
    std::array<std::uint64_t, uyum::EveryVerdict.size()> verdicts{};
    std::array<std::uint64_t, uyum::ReasonCount> reasons{};
    // A line as UTF-8, and the UTF-16 offset of each of its bytes.
    std::string utf8;
    std::vector<std::uint32_t> offsets;
    std::vector<uyum::text::Word> found;
    std::string check;
    uyum::DocumentEvidence evidence;  // what the whole text tells of its words
};

Text& TheText() {
    static Text text;
    return text;
}

// A line of UTF-16 as UTF-8, with the offset of each byte; false when it
// holds a lone surrogate, which no UTF-8 can hold.
bool ToUtf8(std::u16string_view line, std::size_t base, Text& t) {
    t.utf8.clear();
    t.offsets.clear();
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t from = i;
        const char32_t c = uyum::text::utf16::Next(line, i);
        if (uyum::text::IsSurrogate(c)) return false;
        const std::size_t before = t.utf8.size();
        uyum::text::utf8::Append(c, t.utf8);
        t.offsets.insert(t.offsets.end(), t.utf8.size() - before, static_cast<std::uint32_t>(base + from));
    }
    t.offsets.push_back(static_cast<std::uint32_t>(base + line.size()));
    return true;
}

// A web address is code, as uyum-check -w reads it: a space for each of its
// characters, so that columns stay, each space at its character's offset.
void MaskWebAddresses(Text& t) {
    if (!uyum::text::MayHoldWebAddress(t.utf8)) return;
    std::string masked;
    std::vector<std::uint32_t> offsets;
    bool any = false;
    for (std::size_t i = 0; i < t.utf8.size();) {
        const std::size_t end = uyum::text::WebAddressEnd(t.utf8, i);
        if (end == i) {
            masked.push_back(t.utf8[i]);
            offsets.push_back(t.offsets[i++]);
            continue;
        }
        any = true;
        for (; i < end; ++i)
            if ((static_cast<unsigned char>(t.utf8[i]) & 0xC0) != 0x80) {
                masked.push_back(' ');
                offsets.push_back(t.offsets[i]);
            }
    }
    if (!any) return;
    offsets.push_back(t.offsets.back());
    t.utf8 = std::move(masked);
    t.offsets = std::move(offsets);
}


// ---- Exercises ------------------------------------------------------------------
std::string ToBytes(const char16_t* units, int length) {
    std::string bytes;
    TheCore().converter.ToCheckBytes(std::u16string_view(units, static_cast<std::size_t>(length)), bytes);
    return bytes;
}

void AppendSteps(const std::vector<std::string>& steps, std::string& out) {
    out.push_back('[');
    for (std::size_t i = 0; i < steps.size(); ++i) {
        out += i ? "," : "";
        AppendJson(steps[i], out);
    }
    out.push_back(']');
}

}  // namespace

extern "C" {

// What the page shows that the core defines: the most characters a word
// has, the verdicts in the order their counts are given, the reasons, the
// Turkish labels of both by their codes, and the header of the TSV rows.
EMSCRIPTEN_KEEPALIVE const char* uyum_facts() {
    std::string& out = TheCore().answer;
    out = "{\"maxCharacters\":" + std::to_string(uyum::text::MaxCharacters) + ",\"verdicts\":";
    AppendNames(uyum::CountOrder, uyum::VerdictName, out);
    out += ",\"reasons\":";
    AppendNames(uyum::EveryReason, uyum::ReasonName, out);
    out += ",\"verdictLabels\":";
    AppendLabels(uyum::CountOrder, uyum::VerdictName, out);
    out += ",\"reasonLabels\":";
    AppendLabels(uyum::EveryReason, uyum::ReasonName, out);
    out += ",\"tables\":true,\"tsvHeader\":";
    AppendJsonUtf8(TsvHeader, out);
    out += "}";
    return out.c_str();
}

// Whether the checks after this take two words that TDK writes apart, run
// together, as a compound (1), as uyum-check --compounds joined does, or
// as a fault (0, the default).
EMSCRIPTEN_KEEPALIVE void uyum_compounds(int joined) { TheCore().joinedCompounds = joined != 0; }

// The check of one word, UTF-16, for rules 0 to 4 (Choice): its
// verdicts, the report as uyum-check prints it (and the one with
// explanations and corrections), each breach with its reason, the line of
// corrections of a fault, its NFC text and where each
// character begins in it, the places of its vowels and syllables (character
// indices), and the columns of its --tsv row.
EMSCRIPTEN_KEEPALIVE const char* uyum_check(const char16_t* units, int length, int rules) {
    Core& core = TheCore();
    const std::u16string_view word(units, static_cast<std::size_t>(length));
    std::string text;
    core.converter.ToCheckBytes(word, text);
    std::u16string nfc;
    std::vector<std::size_t> starts;
    core.converter.Characters(word, nfc, starts);
    std::string& out = core.answer;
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
    verdictAndReport(core.checker.Check(text, Choice(rules, false)), "{\"plainVerdict\":", ",\"report\":");
    const uyum::RuleResults& r = core.checker.Check(text, Choice(rules, true));
    verdictAndReport(r, ",\"verdict\":", ",\"explainedReport\":");
    out += ",\"breaches\":[";
    bool first = true;
    AppendBreaches(r.minor, r.minorExplained, out, first);
    AppendBreaches(r.major, r.majorExplained, out, first);
    out += "],\"suggestion\":";
    std::string suggestion;
    if (uyum::Overall(r) == uyum::Verdict::Breaks) uyum::SuggestionLine(uyum::CorrectionsOf(r), suggestion);
    AppendJson(suggestion, out);
    out += ",\"nfc\":";
    AppendJsonUtf16(nfc, out);
    out += ",\"starts\":[";
    for (std::size_t i = 0; i < starts.size(); ++i) out += (i ? "," : "") + std::to_string(starts[i]);
    out += "],\"vowels\":[";
    first = true;
    for (std::size_t i = 0; i < text.size() && i < uyum::MaxInputLength; ++i) {
        if (!uyum::IsBackVowel(text[i]) && !uyum::IsFrontVowel(text[i])) continue;
        out += first ? "" : ",";
        first = false;
        out += std::to_string(i);
    }
    out += "],\"syllables\":[";
    const uyum::SyllableStarts syllables = uyum::Syllabify(text);
    for (std::uint8_t i = 0; i < syllables.count; ++i)
        out += (i ? ",[" : "[") + std::to_string(syllables.at[i]) + (syllables.joined[i] ? ",1]" : ",0]");
    out += "],\"parts\":[";
    uyum::morphology::Analysis analysis;
    const bool read = uyum::morphology::BestAnalysis(text, analysis);
    if (read) {
        first = true;
        for (const std::string& part : uyum::morphology::Parts(text, analysis)) {
            out += first ? "" : ",";
            first = false;
            AppendJson(part, out);
        }
    }
    // The root's change, named as uyum-check --parts names it: kitap + -ı (ünsüz yumuşaması).
    out += "],\"change\":";
    const uyum::suffixing::Step change = read ? uyum::morphology::RootChange(text, analysis) : uyum::suffixing::Step::None;
    AppendJson(change == uyum::suffixing::Step::None ? std::string_view() : uyum::suffixing::StepName(change), out);
    out += ",\"columns\":";
    std::string columns;
    AppendColumns(r, columns);
    AppendJsonUtf8(columns, out);
    out += "}";
    return out.c_str();
}

// Running text, UTF-16, checked as uyum-check -w --tsv --rule both
// --explain --suggest checks a file: begin with the text, then ask for the next batch
// until one says it is the last. A byte order mark at the start is dropped,
// as uyum-check drops it; places stay those of the text as given.
EMSCRIPTEN_KEEPALIVE void uyum_text_begin(const char16_t* units, int length) {
    Text& t = TheText();
    t = Text{};
    t.text.assign(units, static_cast<std::size_t>(length));
    if (!t.text.empty() && t.text[0] == 0xFEFF) t.at = 1;
    // The whole text is read for its evidence before a word is judged.
    for (std::size_t at = t.at; at < t.text.size();) {
        const std::size_t end = std::min(t.text.find(u'\n', at), t.text.size());
        if (ToUtf8(std::u16string_view(t.text).substr(at, end - at), at, t)) TheCore().gatherer.SeeLine(t.utf8, t.evidence);
        at = end + 1;
    }
}

// The next lines, until about maxWords words: {"done": where the next line
// begins, "rows": their TSV rows, "faults": [[offset, length, verdict]] of
// the marked words (UTF-16 places), "skipped": lines that hold a lone
// surrogate, "last": whether the text is done}, and with the last, the
// counts of verdicts and of the reasons of breaches, and of words.
EMSCRIPTEN_KEEPALIVE const char* uyum_text_next(int maxWords) {
    Core& core = TheCore();
    Text& t = TheText();
    std::string rows, faults, skipped;
    std::uint64_t batch = 0;
    while (t.at <= t.text.size() && batch < static_cast<std::uint64_t>(maxWords)) {
        if (t.at == t.text.size() && t.line > 0 && t.text.back() == u'\n') break;  // no line after the last LF
        const std::size_t end = std::min(t.text.find(u'\n', t.at), t.text.size());
        const std::u16string_view line = std::u16string_view(t.text).substr(t.at, end - t.at);
        ++t.line;
        if (!ToUtf8(line, t.at, t)) {
            skipped += (skipped.empty() ? "" : ",") + std::to_string(t.line);
        } else {
            MaskWebAddresses(t);
            core.finder.Find(t.utf8, t.found);
            std::size_t previousEnd = 0;
            for (const uyum::text::Word& w : t.found) {
                const std::string_view word = std::string_view(t.utf8).substr(w.offset, w.length);
                core.converter.Utf8ToCheckBytes(word, t.check);
                // As uyum-check -w reads it: a word that begins no sentence may be a name.
                const bool begins = uyum::text::BeginsSentence(t.utf8, previousEnd, w.offset);
                previousEnd = w.offset + w.length;
                const bool address = uyum::text::InAddress(t.utf8, w.offset, w.length);
                const uyum::RuleResults& r = core.checker.Check(
                    t.check, {true, true, true, true, {!begins, false, address, begins, &t.evidence}, false, core.joinedCompounds});
                const uyum::Verdict verdict = uyum::Overall(r);
                ++t.verdicts[static_cast<std::size_t>(verdict)];
                for (const auto& [result, explained] :
                     {std::pair{r.minor, r.minorExplained}, std::pair{r.major, r.majorExplained}})
                    for (std::size_t i = 0; i < result->breachCount; ++i)
                        ++t.reasons[static_cast<std::size_t>(explained->of[i].reason)];
                rows += "-\t" + std::to_string(t.line) + "\t" + std::to_string(w.column) + "\t";
                uyum::AppendField(word, rows);
                AppendColumns(r, rows);
                rows.push_back('\n');
                if (uyum::IsMarked(verdict)) {
                    const std::uint32_t from = t.offsets[w.offset], to = t.offsets[w.offset + w.length];
                    faults += (faults.empty() ? "[" : ",[") + std::to_string(from) + "," + std::to_string(to - from) + ",";
                    AppendJson(uyum::VerdictName(verdict), faults);
                    faults += "]";
                }
                ++batch;
                ++t.words;
            }
        }
        t.at = end + 1;
    }
    const bool last = t.at > t.text.size() || (t.at == t.text.size() && t.line > 0 && t.text.back() == u'\n');
    std::string& out = core.answer;
    out = "{\"done\":" + std::to_string(std::min(t.at, t.text.size())) + ",\"rows\":";
    AppendJsonUtf8(rows, out);
    out += ",\"faults\":[" + faults + "],\"skipped\":[" + skipped + "],\"last\":";
    out += last ? "true" : "false";
    if (last) {
        out += ",\"words\":" + std::to_string(t.words) + ",\"counts\":";
        AppendCounts(uyum::CountOrder, uyum::VerdictName, t.verdicts, out);
        out += ",\"reasons\":";
        AppendCounts(uyum::EveryReason, uyum::ReasonName, t.reasons, out);
        t = Text{};
    }
    out += "}";
    return out.c_str();
}

// A word with suffixes, both UTF-16, as uyum-check --suffix builds it:
// {"built", "form", "steps", "message"}.
EMSCRIPTEN_KEEPALIVE const char* uyum_suffix(const char16_t* word, int wordLength, const char16_t* suffixes,
                                             int suffixLength) {
    Core& core = TheCore();
    std::string wordBytes, suffixBytes;
    core.converter.ToCheckBytes(std::u16string_view(word, static_cast<std::size_t>(wordLength)), wordBytes);
    core.converter.ToCheckBytes(std::u16string_view(suffixes, static_cast<std::size_t>(suffixLength)), suffixBytes);
    const uyum::suffixing::Result r = uyum::suffixing::AddSuffixes(wordBytes, suffixBytes);
    std::string& out = core.answer;
    out = r.status == uyum::suffixing::Status::Built ? "{\"built\":true,\"form\":" : "{\"built\":false,\"form\":";
    AppendJson(r.form, out);
    out += ",\"steps\":[";
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
        out += i ? "," : "";
        AppendJson(r.steps[i], out);
    }
    out += "],\"message\":";
    AppendJson(r.message, out);
    out += "}";
    return out.c_str();
}

// An exercise drawn by pick from the exercise words of a level (1 to 3):
// kind 0 a word and the suffixes of one cell of its table, 1 a wrong word
// (that cell's form built as by a learner who skipped vowel harmony, which
// the checker finds AYKIRI), 2 a root that takes front suffixes against its
// vowels (saat) or one like it that follows the rule. {"word", "root",
// "suffix"}, and for kind 2 "exception" with the form and steps of the
// root with -(y)I, which say why.
namespace {
// Words to draw from, each weighed by how often the counts saw it, so that
// the common come up more often; a word never counted still comes up.
struct Drawn {
    std::vector<std::string_view> words;
    std::vector<unsigned> weights;
    void Add(const uyum::exercises::ExerciseWord& w) {
        words.push_back(w.word);
        weights.push_back(1 + static_cast<unsigned>(std::bit_width(w.count)));
    }
    bool empty() const { return words.empty(); }
    std::size_t size() const { return words.size(); }
    std::size_t Index(unsigned pick) const {
        unsigned total = 0;
        for (unsigned w : weights) total += w;
        unsigned at = pick % total;
        for (std::size_t k = 0; k < weights.size(); ++k) {
            if (at < weights[k]) return k;
            at -= weights[k];
        }
        return 0;
    }
    std::string_view operator[](std::size_t k) const { return words[k]; }
};
}  // namespace

EMSCRIPTEN_KEEPALIVE const char* uyum_exercise(int kind, int level, unsigned pick) {
    Drawn words, exceptions, regular;
    for (const uyum::exercises::ExerciseWord& w : uyum::exercises::ExerciseWords()) {
        const bool noun = w.kind == uyum::exercises::TableKind::Noun;
        if (kind == 0 ? w.level == level : noun && (kind == 2 || w.level <= level)) words.Add(w);
        if (!noun) continue;
        const auto found = uyum::lexicon::Find(w.word);
        const bool inverse = !found.empty() && uyum::lexicon::Root{found[0]}.Has(uyum::lexicon::InverseHarmony);
        const char last = uyum::grammar::LastVowelOf(w.word);
        if (inverse) exceptions.Add(w);
        else if (last == 'a' || last == 'o' || last == 'u' || last == '\xFD') regular.Add(w);
    }
    std::string word, root, suffix;
    bool exception = false;
    std::string extra;
    const auto cellOf = [](std::string_view of, unsigned n) -> std::string {
        const uyum::exercises::Table table = uyum::exercises::TableOf(of);
        std::vector<const uyum::exercises::Cell*> cells;
        for (const uyum::exercises::Cell& c : table.cells)
            if (!c.suffixes.empty()) cells.push_back(&c);
        return cells.empty() ? std::string() : cells[n % cells.size()]->suffixes;
    };
    if (kind == 0 && !words.empty()) {
        root = word = std::string(words[words.Index(pick)]);
        suffix = cellOf(word, pick / 97);
    } else if (kind == 1 && !words.empty()) {
        for (unsigned tries = 0; tries < 64 && word.empty(); ++tries) {
            root = std::string(words[(words.Index(pick) + tries) % words.size()]);
            suffix = cellOf(root, pick / 97 + tries * 31);
            if (suffix.find(' ') != std::string::npos) continue;
            const uyum::suffixing::Result r = uyum::suffixing::AddSuffixes(root, suffix, uyum::suffixing::Step::Harmony);
            if (r.status != uyum::suffixing::Status::Built) continue;
            const uyum::RuleResults& check = TheCore().checker.Check(r.form, {true, true, true, false});
            if (uyum::Overall(check) == uyum::Verdict::Breaks) word = r.form;
        }
    } else if (kind == 2) {
        const bool takeException = (pick & 1) != 0 && !exceptions.empty();
        const Drawn& from = takeException ? exceptions : regular;
        if (!from.empty()) {
            root = word = std::string(from[from.Index(pick >> 1)]);
            exception = takeException;
            const uyum::suffixing::Result r = uyum::suffixing::AddSuffixes(word, "-(y)I");
            extra = std::string(",\"exception\":") + (exception ? "true" : "false") + ",\"form\":";
            AppendJson(r.form, extra);
            extra += ",\"steps\":";
            AppendSteps(r.steps, extra);
        }
    }
    std::string& out = TheCore().answer;
    out = "{\"kind\":" + std::to_string(kind) + extra + ",\"word\":";
    AppendJson(word, out);
    out += ",\"root\":";
    AppendJson(root, out);
    out += ",\"suffix\":";
    AppendJson(suffix, out);
    out += "}";
    return out.c_str();
}

// A learner's form of a word with suffixes, all UTF-16, graded by the core:
// {"correct", "built", "form", "stepName", "explanation", "steps", "message"}.
EMSCRIPTEN_KEEPALIVE const char* uyum_grade_form(const char16_t* word, int wordLength, const char16_t* suffixes,
                                                 int suffixLength, const char16_t* given, int givenLength) {
    const std::string w = ToBytes(word, wordLength), s = ToBytes(suffixes, suffixLength);
    const uyum::exercises::Grade g = uyum::exercises::GradeAnswer(w, s, ToBytes(given, givenLength));
    std::string& out = TheCore().answer;
    out = g.right ? "{\"correct\":true" : "{\"correct\":false";
    out += g.built ? ",\"built\":true,\"form\":" : ",\"built\":false,\"form\":";
    AppendJson(g.form, out);
    out += ",\"stepName\":";
    AppendJson(g.stepName, out);
    out += ",\"explanation\":";
    AppendJson(g.explanation, out);
    out += ",\"steps\":";
    AppendSteps(g.built ? uyum::suffixing::AddSuffixes(w, s).steps : std::vector<std::string>{}, out);
    out += ",\"message\":";
    AppendJson(g.message, out);
    out += "}";
    return out.c_str();
}

// A word's tables as uyum-check --table gives them, grouped for the page:
// {"built", "verb", "stem", "columns", "rows": [{"name", "cells": [{"notation",
// "form", "steps"} or null]}], "message"}.
EMSCRIPTEN_KEEPALIVE const char* uyum_table(const char16_t* word, int wordLength) {
    const uyum::exercises::Table table = uyum::exercises::TableOf(ToBytes(word, wordLength));
    std::vector<std::string> columns, rows;
    const auto place = [](std::vector<std::string>& names, const std::string& name) {
        const auto at = std::find(names.begin(), names.end(), name);
        if (at != names.end()) return static_cast<std::size_t>(at - names.begin());
        names.push_back(name);
        return names.size() - 1;
    };
    std::vector<std::vector<const uyum::exercises::Cell*>> grid;
    for (const uyum::exercises::Cell& cell : table.cells) {
        const std::size_t r = place(rows, cell.row), c = place(columns, cell.column);
        if (grid.size() <= r) grid.resize(r + 1);
        grid[r].resize(std::max(grid[r].size(), c + 1), nullptr);
        grid[r][c] = &cell;
    }
    std::string& out = TheCore().answer;
    out = table.built ? "{\"built\":true" : "{\"built\":false";
    out += table.kind == uyum::exercises::TableKind::Verb ? ",\"verb\":true,\"stem\":" : ",\"verb\":false,\"stem\":";
    AppendJson(table.stem, out);
    out += ",\"columns\":[";
    for (std::size_t c = 0; c < columns.size(); ++c) {
        out += c ? "," : "";
        AppendJson(columns[c], out);
    }
    out += "],\"rows\":[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += r ? ",{\"name\":" : "{\"name\":";
        AppendJson(rows[r], out);
        out += ",\"cells\":[";
        for (std::size_t c = 0; c < columns.size(); ++c) {
            out += c ? "," : "";
            const uyum::exercises::Cell* cell = c < grid[r].size() ? grid[r][c] : nullptr;
            if (!cell) {
                out += "null";
                continue;
            }
            out += "{\"notation\":";
            AppendJson(cell->suffixes, out);
            out += ",\"form\":";
            AppendJson(cell->form, out);
            out += ",\"steps\":";
            AppendSteps(cell->steps, out);
            out += "}";
        }
        out += "]}";
    }
    out += "],\"message\":";
    AppendJson(table.message, out);
    out += "}";
    return out.c_str();
}

// The information text of rules 0 to 4 (Choice), as uyum-check --info prints it.
EMSCRIPTEN_KEEPALIVE const char* uyum_info(int rules) {
    std::string& out = TheCore().answer;
    out.clear();
    JsonLines lines(out);
    uyum::WriteInformation(Minor(rules), Major(rules), lines, rules == 3 || rules == 4);
    lines.Close();
    return out.c_str();
}

}  // extern "C"
