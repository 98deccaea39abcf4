// The check alone, on a short word, a 30-character word and 255 vowels.
#include <benchmark/benchmark.h>

#include <string>

#include "harmony.h"

namespace {

// Takes the lines without keeping them, so only the check is measured.
class CountingLines final : public uyum::ReportLines {
public:
    std::size_t bytes = 0;
    void Append(std::string_view line) override { bytes += line.size(); }
};

void Analyse(benchmark::State& state, const std::string& word) {
    CountingLines lines;
    for (auto _ : state) {
        lines.bytes = 0;
        uyum::AnalyseWord(word, lines);
        benchmark::DoNotOptimize(lines.bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * word.size()));
}

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

}  // namespace

BENCHMARK_CAPTURE(Analyse, ShortWord_doktor, std::string("doktor"));
BENCHMARK_CAPTURE(Analyse, Word30_ao15, Repeat("ao", 15));
BENCHMARK_CAPTURE(Analyse, Vowels255_o, std::string(255, 'o'));
BENCHMARK_CAPTURE(Analyse, Vowels255_ao, Repeat("ao", 127) + "a");

BENCHMARK_MAIN();
