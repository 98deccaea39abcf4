// libuyum's Checker::Check per call, the figure the Python module's own cost
// is measured against.
#include <benchmark/benchmark.h>

#include <uyum/uyum.h>

namespace {

void Check(benchmark::State& state, const char* word, uyum::RuleSet rules, bool report) {
    uyum::Checker checker;
    for (auto _ : state) benchmark::DoNotOptimize(checker.Check(word, {rules, false, report}));
}

}  // namespace

// Without report lines, as the Python module checks.
BENCHMARK_CAPTURE(Check, doktor, "doktor", uyum::RuleSet::Minor, false);
BENCHMARK_CAPTURE(Check, kitap, "kitap", uyum::RuleSet::Minor, false);
BENCHMARK_CAPTURE(Check, doktor_report, "doktor", uyum::RuleSet::Minor, true);
BENCHMARK_CAPTURE(Check, televizyon_both_report, "televizyon", uyum::RuleSet::Both, true);

BENCHMARK_MAIN();
