// The round trip between the builder and the analyser, counted: every
// sequence of tests/round_trip.h on every root of the lexicon, then every
// reading of each word on standard input (UTF-8, as bench/turkish-text
// writes it). Prints the forms tried, the disagreements and the first of
// them, and the time taken, wall and CPU.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <set>
#include <string>

#include "round_trip.h"
#include "windows1254_text.h"

namespace {

double Cpu() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Print(const char* what, const uyum::testing::RoundTrip& trip, double wall, double cpu) {
    std::printf("round trip, %s: %zu tried, %zu disagreements (%.2f s wall, %.2f s CPU user+system)\n", what, trip.tried,
                trip.disagreements, wall, cpu);
    if (trip.faults + trip.names > 0)
        std::printf("  passed over: %zu faults at a root's joint (the consonant check's), %zu on names and apostrophes\n",
                    trip.faults, trip.names);
    for (const std::string& e : trip.examples) {
        std::string utf8;
        uyum::text::AppendUtf8(e, utf8);
        std::printf("  %s\n", utf8.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool lexicon = !(argc > 1 && std::string(argv[1]) == "--words");
    using Clock = std::chrono::steady_clock;
    if (lexicon) {
        uyum::testing::RoundTrip trip;
        const auto start = Clock::now();
        const double cpu = Cpu();
        uyum::testing::FromLexicon(1, trip);
        Print("every root of the lexicon", trip, std::chrono::duration<double>(Clock::now() - start).count(), Cpu() - cpu);
    }
    uyum::text::TextConverter converter;
    std::set<std::string> words;
    std::string line, bytes;
    while (std::getline(std::cin, line))
        if (converter.Utf8ToCheckBytes(line, bytes))
            for (const std::string& word : uyum::testing::WordsOf(bytes)) words.insert(word);
    if (words.empty()) return 0;
    uyum::testing::RoundTrip trip;
    const auto start = Clock::now();
    const double cpu = Cpu();
    for (const std::string& word : words) uyum::testing::FromWord(word, trip);
    Print("the readings of the words given", trip, std::chrono::duration<double>(Clock::now() - start).count(), Cpu() - cpu);
    std::printf("  (%zu distinct words)\n", words.size());
    return 0;
}
