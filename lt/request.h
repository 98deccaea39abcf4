// uyum-lt: what a LanguageTool client sends, decoded. No sockets and no
// checks here, so that the fuzzer and the tests reach it alone.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uyum::lt {

// The parameters of a form body or a query string, decoded (+ is a space,
// %XX a byte). Of a name given twice, the first counts, as in LanguageTool.
// LibreOffice 7.4 sends text=TEXT&language=TAG with TEXT as it is: a form
// that begins with text= and holds a byte no encoder leaves as it is has its
// text read whole, up to the last &language=.
using Parameters = std::map<std::string, std::string, std::less<>>;
Parameters ParseForm(std::string_view form);

// The UTF-16 code units of UTF-8 text: what a client's offsets count.
std::size_t Utf16Units(std::string_view utf8);

// A text to check, and where each of its bytes stands in what the client
// sent. For plain text, one piece; for annotated text (the data
// parameter), the text pieces as they are and each markup piece read as
// its interpretAs, while the client's offsets count the markup itself.
class Annotated {
public:
    struct Piece {
        std::size_t from = 0, to = 0;  // bytes of text()
        std::size_t units = 0;         // UTF-16 offset of the piece in the client's text
        std::size_t length = 0;        // its length there, in UTF-16 units
        bool markup = false;
    };

    static Annotated Plain(std::string text);
    // The data parameter: {"annotation":[{"text":"..."},{"markup":"<b>"},
    // {"markup":"<p>","interpretAs":"\n\n"}]}. Empty, with why in error,
    // when it is not of that shape or not valid JSON.
    static std::optional<Annotated> FromJson(std::string_view json, std::string& error);

    const std::string& text() const { return text_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    // Bytes of the client's text, markup included.
    std::size_t SentBytes() const { return sent_; }

    // The client's UTF-16 offset of a byte of text() where a word begins,
    // and of one where it ends: inside markup read as text, the start of
    // the markup and its end. Cheapest when called in the text's order.
    std::size_t Start(std::size_t byte) const { return Offset(byte, false); }
    std::size_t End(std::size_t byte) const { return Offset(byte, true); }

private:
    std::size_t Offset(std::size_t byte, bool end) const;
    void Add(std::string_view text, std::size_t units, bool markup);

    std::string text_;
    std::vector<Piece> pieces_;
    std::size_t sent_ = 0;
    // The last answer of Offset, to count on from.
    mutable std::size_t piece_ = 0, byte_ = 0, unitsAtByte_ = 0;
};

}  // namespace uyum::lt
