// Any bytes, of any length, give a report of the right form.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "require.h"
#include "explain.h"
#include "forms.h"
#include "suggest.h"
#include "verdicts.h"
#include "lexicon.h"
#include "harmony.h"
#include "morphology.h"

namespace {

// Reads a plain decimal number at text's start, no sign, no leading zero.
unsigned TakeNumber(std::string_view& text) {
    Require(!text.empty() && text[0] >= '1' && text[0] <= '9');
    unsigned n = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = n * 10 + unsigned(text[i] - '0');
    Require(i <= 3);
    text.remove_prefix(i);
    return n;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    uyum::LineList report;
    uyum::AnalyseWord(typed, report);
    const auto& lines = report.lines;
    const unsigned vowels = uyum::CollectVowels(uyum::PrepareWord(typed).View()).count;
    Require(vowels <= 255 && vowels <= size);

    if (vowels < 2) {
        Require(lines.size() == 1);
        Require(lines[0] == (vowels == 0 ? uyum::report::NoVowelLine : uyum::report::OneVowelLine));
    } else {
        Require(lines.size() >= 2 && lines.size() <= vowels + 1);
        unsigned last = 0;
        for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
            std::string_view line = lines[i];
            bool opened = false;
            for (std::string_view opening : uyum::report::RuleOpenings) opened = opened || TakePrefix(line, opening);
            Require(opened);
            const unsigned j = TakeNumber(line);
            Require(TakePrefix(line, uyum::report::PositionJoiner));
            const unsigned k = TakeNumber(line);
            Require(line == uyum::report::RuleLineEnding);
            Require(k == j + 1 && j > last && k <= vowels);
            last = j;
        }
        Require(lines[lines.size() - 2] == uyum::report::Separator);
        const bool broken = lines.size() > 2;
        Require(lines.back() == (broken ? uyum::report::ViolationVerdict : uyum::report::AgreementVerdict));
    }

    // The one-pass minor check finds what the steps find: prepare, collect, test each pair.
    {
        const uyum::CheckResult minor = uyum::CheckMinor(typed);
        const uyum::VowelList collected = uyum::CollectVowels(uyum::PrepareWord(typed).View());
        Require(minor.vowelCount == collected.count);
        std::size_t n = 0;
        for (std::uint8_t j = 1; j < collected.count; ++j) {
            const uyum::Rule rule = uyum::BrokenRule(collected.At(j), collected.At(static_cast<std::uint8_t>(j + 1)));
            if (rule == uyum::Rule::None) continue;
            Require(n < minor.breachCount && minor.breaches[n].rule == rule && minor.breaches[n].j == j);
            ++n;
        }
        Require(n == minor.breachCount);
    }

    // The major check numbers the same vowels, and its report has the same form.
    const uyum::CheckResult major = uyum::CheckMajor(typed);
    Require(major.vowelCount == vowels);
    uyum::LineList majorReport;
    uyum::WriteReport(major, majorReport);
    const auto& m = majorReport.lines;
    if (vowels < 2) {
        Require(m == lines);
    } else {
        Require(m.size() == major.breachCount + 2u);
        unsigned last = 0;
        for (std::size_t i = 0; i + 2 < m.size(); ++i) {
            std::string_view line = m[i];
            const bool back = TakePrefix(line, uyum::report::MajorRuleOpenings[0]);
            Require(back || TakePrefix(line, uyum::report::MajorRuleOpenings[1]));
            const unsigned j = TakeNumber(line);
            Require(TakePrefix(line, uyum::report::PositionJoiner));
            const unsigned k = TakeNumber(line);
            Require(line == uyum::report::RuleLineEnding);
            Require(k == j + 1 && j > last && k <= vowels);
            // Breaches alternate: back to front, then front to back.
            if (i > 0) Require(back == (major.breaches[i - 1].rule == uyum::Rule::FrontThenBack));
            last = j;
        }
        Require(m[m.size() - 2] == uyum::report::Separator);
        Require(m.back() == (major.breachCount > 0 ? uyum::report::MajorViolationVerdict
                                                   : uyum::report::MajorAgreementVerdict));
    }

    // Explanations: a reason for some breaches, and the report grows by one line for each.
    static uyum::ExceptionList list = [] {
        uyum::ExceptionList l;
        l.Add("kabuk");
        l.Add("kavur-");
        l.Add("a");
        return l;
    }();
    for (const uyum::CheckResult& result : {uyum::CheckMinor(typed), major}) {
        uyum::Explained explained;
        uyum::Explain(typed, result, list, explained);
        std::size_t reasons = 0;
        for (std::size_t i = 0; i < result.breachCount; ++i) {
            const uyum::Explanation e = explained.of[i];
            reasons += e.reason != uyum::Reason::None || e.unknown;  // a reason, or the line of an unknown word
            Require(!(e.unknown && e.reason != uyum::Reason::None));
            Require((e.reason == uyum::Reason::Loan) == (e.sign != uyum::LoanSign::None));
            Require((e.reason == uyum::Reason::Suffix) == (e.suffix != uyum::SuffixKind::None));
            // A compound or a root names its roots of the lexicon.
            if (e.reason == uyum::Reason::Compound || e.reason == uyum::Reason::Root)
                Require(e.root < uyum::lexicon::RootCount &&
                        (e.second == uyum::NoRoot || e.second < uyum::lexicon::RootCount));
            // Two words written apart name both.
            if (e.reason == uyum::Reason::Apart)
                Require(e.root < uyum::lexicon::RootCount && e.second < uyum::lexicon::RootCount);
        }
        uyum::LineList withReasons, plain;
        uyum::WriteExplainedReport(result, explained, withReasons);
        uyum::WriteReport(result, plain);
        const bool suggested = uyum::VerdictOf(result, &explained) == uyum::Verdict::Breaks && explained.corrections.count > 0;
        Require(withReasons.lines.size() == plain.lines.size() + reasons + suggested);
        Require(uyum::RootsOf(result, explained).empty() || reasons > 0);
    }

    // A correction differs from the word, is a known form (each of its
    // words, where it has a space), and breaks neither rule at a pair that
    // broke and whose vowels it changed.
    {
        const uyum::Corrections corrections = uyum::Correct(typed);
        const std::string_view word = typed.substr(0, uyum::MaxInputLength);
        for (std::size_t k = 0; k < corrections.count; ++k) {
            const std::string& c = corrections.text[k];
            Require(c != word);
            const std::size_t space = c.find(' ');
            if (space != std::string::npos) {
                Require(c.size() == word.size() + 1 && c.substr(0, space) + c.substr(space + 1) == std::string(word));
                // Each word is the lexicon's, or the grammar's (iki ü'lü: a letter's name and its suffix).
                for (const std::string& part : {c.substr(0, space), c.substr(space + 1)}) {
                    const std::string lowered = uyum::TurkishLower(part);
                    std::array<uyum::morphology::Analysis, 1> one;
                    Require(uyum::IsKnownForm(lowered) || uyum::morphology::Analyse(lowered, one) > 0);
                }
                continue;
            }
            Require(c.size() == word.size() && uyum::IsKnownForm(uyum::TurkishLower(c)));
            for (const uyum::CheckResult& before : {uyum::CheckMinor(word), uyum::CheckMajor(word)}) {
                const uyum::CheckResult after =
                    before.harmony == uyum::Harmony::Minor ? uyum::CheckMinor(c) : uyum::CheckMajor(c);
                std::vector<std::size_t> place;
                for (std::size_t i = 0; i < word.size(); ++i)
                    if (uyum::IsBackVowel(word[i]) || uyum::IsFrontVowel(word[i])) place.push_back(i);
                for (const uyum::Breach& b : before.Breaches()) {
                    const std::size_t x = place[b.j - 1], y = place[b.j];
                    if (c[x] == word[x] && c[y] == word[y]) continue;  // not a pair it mended
                    // -yor's o follows no vowel, so its pair may stay broken (alınamıyor).
                    const std::string_view around = std::string_view(c).substr(y > 0 ? y - 1 : 0, 3);
                    if (y > 0 && around.size() == 3 && uyum::TurkishLower(around) == "yor") continue;
                    for (const uyum::Breach& still : after.Breaches()) Require(still.j != b.j);
                }
            }
        }
    }

    // What the explainer remembers is what a fresh explanation finds: the
    // same text twice, both rules, and past the memory's limit, which a
    // steady stream of other texts brings it to now and then.
    {
        static uyum::Explainer explainer(list);
        static std::size_t texts = 0;
        for (int round = 0; round < 2; ++round) {
            for (const uyum::CheckResult& result : {uyum::CheckMinor(typed), major}) {
                uyum::Explained remembered, fresh;
                explainer.Explain(typed, result, remembered);
                uyum::Explain(typed, result, list, fresh);
                for (std::size_t i = 0; i < result.breachCount; ++i) {
                    const uyum::Explanation &a = remembered.of[i], &b = fresh.of[i];
                    Require(a.reason == b.reason && a.sign == b.sign && a.suffix == b.suffix && a.root == b.root &&
                            a.second == b.second && a.part == b.part && a.inverse == b.inverse &&
                            a.codeLike == b.codeLike && a.unknown == b.unknown);
                }
                Require(remembered.corrections.count == fresh.corrections.count);
                for (std::size_t k = 0; k < fresh.corrections.count; ++k)
                    Require(remembered.corrections.text[k] == fresh.corrections.text[k]);
            }
        }
        // Fills the memory with made-up texts at the first input and then
        // seldom, so that it is dropped and the inputs after it meet a fresh one.
        if (++texts % (1u << 16) == 1) {
            uyum::CheckResult filler = uyum::CheckMinor("doktor");
            std::string text = "doktor";
            for (std::size_t i = 0; i < uyum::Explainer::MostRemembered; ++i) {
                text.resize(6);
                text += std::to_string(i);
                uyum::Explained ignored;
                explainer.Explain(text, filler, ignored);
            }
        }
    }

    // Nothing past the 255th character is read.
    if (size > uyum::MaxInputLength) {
        uyum::LineList cut;
        uyum::AnalyseWord(typed.substr(0, uyum::MaxInputLength), cut);
        Require(cut.lines == lines);
        const uyum::CheckResult majorCut = uyum::CheckMajor(typed.substr(0, uyum::MaxInputLength));
        Require(majorCut.breachCount == major.breachCount && majorCut.vowelCount == major.vowelCount);
    }
    return 0;
}
