// The native build's word segmenter: ICU's break iterator, with its
// dictionaries for the scripts written without spaces.
#include <stdexcept>
#include <string>

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include "icu_handles.h"
#include "words.h"

namespace uyum::text {
namespace {

class IcuWordSegmenter final : public WordSegmenter {
public:
    IcuWordSegmenter() {
        UErrorCode error = U_ZERO_ERROR;
        // The root locale: Turkish has no word rules of its own.
        words_.reset(ubrk_open(UBRK_WORD, "", nullptr, 0, &error));
        if (U_FAILURE(error)) throw std::runtime_error(std::string("ICU word break iterator: ") + u_errorName(error));
    }

    void Ends(std::string_view line, std::vector<std::size_t>& ends) override {
        ends.clear();
        UErrorCode error = U_ZERO_ERROR;
        text_.reset(utext_openUTF8(text_.release(), line.data(), static_cast<int64_t>(line.size()), &error));
        ubrk_setUText(words_.get(), text_.get(), &error);
        if (U_FAILURE(error)) throw std::runtime_error(std::string("ICU word break iterator: ") + u_errorName(error));
        ubrk_first(words_.get());
        for (int32_t end = ubrk_next(words_.get()); end != UBRK_DONE; end = ubrk_next(words_.get()))
            ends.push_back(static_cast<std::size_t>(end));
        // Let go of the line, which may not outlive this call.
        ubrk_setText(words_.get(), nullptr, 0, &error);
    }

private:
    BreakIteratorHandle words_;
    TextHandle text_;
};

}  // namespace

std::unique_ptr<WordSegmenter> MakeWordSegmenter() { return std::make_unique<IcuWordSegmenter>(); }

}  // namespace uyum::text
