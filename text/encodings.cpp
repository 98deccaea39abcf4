// Input in encodings other than UTF-8, through ICU's converters: only the
// native build reads such input.
#include <stdexcept>
#include <string>

#include <unicode/ucnv.h>

#include "icu_handles.h"
#include "windows1254_text.h"

namespace uyum::text {
namespace {

// Opens a converter by an ICU name or alias and hands it to the caller, who must close it. ICU by
// default replaces invalid bytes with U+FFFD and goes on; the STOP callback makes them an error
// instead, which Decode and FeedValidation report as false.
UConverter* Open(const std::string& name) {
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &error);
    if (U_FAILURE(error) || converter == nullptr) throw std::invalid_argument("unknown encoding: " + name);
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    return converter;
}

// Converts from the converter's encoding into text, growing text as needed.
bool Decode(UConverter* converter, std::string_view input, bool flush, std::u16string& text) {
    // One unit a byte and 16 to spare is only a first guess: 3 bytes start with 19 units.
    text.resize(input.size() + 16);
    const char* source = input.data();
    const char* const sourceEnd = input.data() + input.size();
    std::size_t written = 0;
    for (;;) {
        UErrorCode error = U_ZERO_ERROR;
        // Worked out anew each round, since resize may have moved the text.
        char16_t* target = text.data() + written;
        ucnv_toUnicode(converter, &target, text.data() + text.size(), &source, sourceEnd, nullptr, flush, &error);
        written = static_cast<std::size_t>(target - text.data());
        if (error == U_BUFFER_OVERFLOW_ERROR) {
            text.resize(text.size() * 2);
            // ICU has moved source on and keeps the units that did not fit, so the next round
            // carries on from there.
            continue;
        }
        // Cut on failure too: text then holds what came before the error.
        text.resize(written);
        return U_SUCCESS(error);
    }
}

// Holds two converters of the same encoding, so that a Decode between two FeedValidation calls
// does not disturb the state that validation carries.
class IcuDecoder final : public InputDecoder {
public:
    explicit IcuDecoder(const std::string& name) : input_(Open(name)), validator_(Open(name)) {}

    bool IsUtf8() const { return ucnv_getType(input_.get()) == UCNV_UTF8; }

    bool Decode(std::string_view input, bool flush, std::u16string& out) override {
        // Each call starts afresh; a character cut off at the end of one input is not completed by
        // the next.
        ucnv_resetToUnicode(input_.get());
        return text::Decode(input_.get(), input, flush, out);
    }

    void BeginValidation() override { ucnv_resetToUnicode(validator_.get()); }

    // Checks a piece by converting it and throwing the result away. The state stays between calls,
    // so a character may be split over two pieces; last makes one that is still incomplete an
    // error.
    bool FeedValidation(std::string_view piece, bool last) override {
        char16_t scratch[1024];
        const char* source = piece.data();
        const char* const sourceEnd = piece.data() + piece.size();
        for (;;) {
            UErrorCode error = U_ZERO_ERROR;
            char16_t* target = scratch;
            ucnv_toUnicode(validator_.get(), &target, scratch + std::size(scratch), &source, sourceEnd, nullptr, last,
                           &error);
            // Only scratch is full: it is written over, and source has already moved on.
            if (error == U_BUFFER_OVERFLOW_ERROR) continue;
            return U_SUCCESS(error);
        }
    }

private:
    ConverterHandle input_, validator_;
};

}  // namespace

TextConverter::TextConverter(std::string_view inputEncoding) : TextConverter() {
    // An unknown name throws from here, out of the constructor.
    auto decoder = std::make_unique<IcuDecoder>(std::string(inputEncoding));
    // UTF-8 needs no converter: the text layer reads it itself.
    if (!decoder->IsUtf8()) decoder_ = std::move(decoder);
}

}  // namespace uyum::text
