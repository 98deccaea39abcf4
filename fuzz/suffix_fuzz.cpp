// Any word and any suffixes, as bytes: a form with its steps or a message,
// never both; and any bytes read as a word give readings whose parts cover
// the word from its root to its end.
#include <cstddef>
#include <cstdint>
#include <array>
#include <cstdlib>
#include <string_view>

#include "require.h"
#include "morphology.h"
#include "suffixing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // WORD, a TAB, SUFFIXES.
    const std::size_t tab = input.find('\t');
    const std::string_view word = input.substr(0, tab);
    const std::string_view suffixes = tab == std::string_view::npos ? std::string_view() : input.substr(tab + 1);
    const uyum::suffixing::Result built = uyum::suffixing::AddSuffixes(word, suffixes);
    if (built.status == uyum::suffixing::Status::Built) {
        Require(!built.form.empty() && built.steps.size() >= 2 && built.message.empty());
    } else {
        Require(built.form.empty() && built.steps.empty() && !built.message.empty());
    }

    std::array<uyum::morphology::Analysis, 16> found;
    const std::size_t count = uyum::morphology::Analyse(word, found);
    Require(count <= found.size());
    const std::size_t length = word.size() < 255 ? word.size() : 255;
    for (std::size_t k = 0; k < count; ++k) {
        const uyum::morphology::Analysis& a = found[k];
        std::size_t at = a.rootEnd;
        Require(at > 0 && at <= length);
        for (const uyum::morphology::Morpheme& m : a.Morphemes()) {
            Require(m.begin == at && m.end > m.begin);
            at = m.end;
        }
        Require(at == length);
    }
    return 0;
}
