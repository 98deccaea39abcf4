// Any bytes, read as a form body and as the data of annotated text, decode
// without a crash, and every offset of the checked text falls within what
// was sent, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "require.h"
#include "request.h"
#include "windows1254_text.h"

namespace {

void Offsets(const uyum::lt::Annotated& annotated) {
    const std::string& text = annotated.text();
    std::size_t sent = 0;
    for (const auto& piece : annotated.pieces()) sent += piece.length;
    std::size_t last = 0;
    for (std::size_t byte = 0; byte <= text.size(); ++byte) {
        if (byte < text.size() && (static_cast<unsigned char>(text[byte]) & 0xC0) == 0x80) continue;
        const std::size_t start = annotated.Start(byte), end = annotated.End(byte);
        Require(start <= sent && end <= sent);
        Require(start >= last);  // in the text's order
        last = start;
    }
    // Asked again out of order, the same as in order.
    if (!text.empty()) {
        const std::size_t first = annotated.Start(0);
        annotated.End(text.size());
        Require(annotated.Start(0) == first);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const uyum::lt::Parameters parameters = uyum::lt::ParseForm(input);
    for (const auto& [name, value] : parameters) {
        Require(!name.empty() && name.size() <= size && value.size() <= size);
        if (name == "data") {
            std::string error;
            if (const auto annotated = uyum::lt::Annotated::FromJson(value, error)) {
                Require(uyum::text::FirstInvalidUtf8(annotated->text()) == std::string_view::npos);
                Offsets(*annotated);
            } else {
                Require(!error.empty());
            }
        }
    }
    // The bytes themselves as the data, and as plain text.
    std::string error;
    if (const auto annotated = uyum::lt::Annotated::FromJson(input, error)) Offsets(*annotated);
    if (uyum::text::FirstInvalidUtf8(input) == std::string_view::npos) {
        const auto plain = uyum::lt::Annotated::Plain(std::string(input));
        Require(plain.End(input.size()) == uyum::lt::Utf16Units(input));
        Offsets(plain);
    }
    return 0;
}
