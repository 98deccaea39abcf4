// Every reading of each word of standard input (UTF-8, one a line), with its
// root, the root's kind and the tags of its suffixes, for data/make-counts.py:
//   word TAB root TAB kind TAB tags TAB parts TAB penalty    (one line a reading)
// where penalty is what the table of reading kinds takes from its likelihood.
//   word TAB -                                   (no reading)
// Run by hand, not by the build; not installed.
#include <array>
#include <iostream>
#include <string>

#include "morphology.h"
#include "ranking.h"
#include "windows1254_text.h"

int main() {
    using namespace uyum;
    std::ios::sync_with_stdio(false);
    text::TextConverter converter;
    std::array<morphology::Analysis, 64> found;
    std::string line, word, out;
    while (std::getline(std::cin, line)) {
        if (!converter.Utf8ToCheckBytes(line, word) || word.empty()) continue;
        const std::size_t count = morphology::Analyse(word, found);
        out.clear();
        if (count == 0) {
            text::AppendUtf8(word, out);
            out += "\t-\n";
        }
        for (std::size_t k = 0; k < count; ++k) {
            const lexicon::Root root{found[k].root};
            for (const std::string& field : {word, std::string(root.Written()), std::string(ranking::KindName(root)),
                                             ranking::TagsOf(found[k]), morphology::PartsText(word, found[k])}) {
                if (!out.empty() && out.back() != '\n') out += '\t';
                text::AppendUtf8(field, out);
            }
            out += '\t' + std::to_string(ranking::TablePenalty(ranking::WeightOf(word, found[k]))) + '\n';
        }
        std::cout << out;
    }
    return 0;
}
