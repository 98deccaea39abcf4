#include "syllables.h"

#include "letters.h"
#include "vowels.h"

namespace uyum {

namespace {

bool IsSyllableVowel(char c) {
    return IsBackVowel(c) || IsFrontVowel(c) || vowels::Circumflexed.find(c) != std::string_view::npos ||
           vowels::CircumflexedCapitals.find(c) != std::string_view::npos;
}

}  // namespace

SyllableStarts Syllabify(std::string_view typed) {
    SyllableStarts starts;
    const std::string_view kept = typed.substr(0, MaxInputLength);
    if (kept.empty()) return starts;
    const auto begin = [&](std::size_t at, bool joined) {
        starts.at[starts.count] = static_cast<std::uint8_t>(at);
        starts.joined[starts.count++] = joined;
    };
    begin(0, false);
    std::size_t previous = kept.size();  // the last vowel of this word; none yet
    std::size_t wordEnd = kept.size();   // the last character that ended a word
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (EndsWord(kept[i])) {
            wordEnd = i;
            previous = kept.size();
            continue;
        }
        if (!IsSyllableVowel(kept[i])) continue;
        if (previous != kept.size()) {
            // Two vowels side by side part between them; else the consonant just before begins the syllable.
            begin(i == previous + 1 ? i : i - 1, true);
        } else if (wordEnd != kept.size() && wordEnd + 1 > starts.at[starts.count - 1]) {
            begin(wordEnd + 1, false);  // the first syllable of a word after others
        }
        previous = i;
    }
    return starts;
}

}  // namespace uyum
