// Writes what the lexicon's build (data/make-lexicon.py) asks of the vowels,
// from the check's own rules, so that harmony is stated in one place: a line
// for each vowel the checks count, in Windows-1254, with TABs between
//   the vowel;
//   the narrow vowel that follows it in harmony, as a suffix's I takes it;
//   the vowels that break a rule, of either harmony, after it.
#include <cstdio>
#include <string>

#include "harmony.h"
#include "vowels.h"

namespace {

bool Breaks(char first, char second) {
    const char pair[] = {first, second};
    const std::string_view text(pair, 2);
    return uyum::CheckMinor(text).breachCount + uyum::CheckMajor(text).breachCount > 0;
}

bool Counted(char c) { return uyum::vowels::Circumflexed.find(c) == std::string_view::npos; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: uyum-vowel-table OUTPUT\n");
        return 2;
    }
    std::string table;
    for (const char first : uyum::vowels::Lower) {
        if (!Counted(first)) continue;
        std::string narrowed, breaking;
        for (const char n : uyum::vowels::LowerNarrow)
            if (Counted(n) && !Breaks(first, n)) narrowed += n;
        for (const char second : uyum::vowels::Lower)
            if (Counted(second) && Breaks(first, second)) breaking += second;
        if (narrowed.size() != 1) {
            std::fprintf(stderr, "uyum-vowel-table: %zu narrow vowels follow a vowel in harmony\n", narrowed.size());
            return 1;
        }
        table += std::string(1, first) + '\t' + narrowed + '\t' + breaking + '\n';
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(table.data(), 1, table.size(), out) != table.size() || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
