/*
 * Decodes a client's form and lays its text out so that places in it can be told back in the
 * client's own UTF-16 offsets. ParseForm gives the parameters, whose text goes to Annotated::Plain
 * or whose data goes to Annotated::FromJson. Both record pieces that follow one another without
 * gaps, in bytes of the text and in client units. Offset finds the piece of a byte and counts on
 * from its last answer, which even const calls change, so one Annotated must not be used by two
 * threads at once.
 */
#include "request.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace uyum::lt {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The output is never longer than the input, so one reserve is enough. %2B gives 2 * 16 + 11 = 43,
// a plus sign, while the % of "100%" stays. Whether the bytes are UTF-8 is not looked at here.
std::string Decoded(std::string_view part) {
    std::string out;
    out.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < part.size() && HexValue(part[i + 1]) >= 0 &&
                   HexValue(part[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(part[i + 1]) * 16 + HexValue(part[i + 2]));
            i += 2;
        } else {
            // A % that begins no escape stands for itself, as browsers read it.
            out += c;
        }
    }
    return out;
}

// Whether no form encoder wrote this: a byte that each of them escapes, a
// space, a control or one past ASCII, stands as it is.
bool Unencoded(std::string_view form) {
    // The characters &, =, + and % are not in this list, since an encoded form holds them too.
    return std::any_of(form.begin(), form.end(), [](char c) {
        const unsigned char b = static_cast<unsigned char>(c);
        return b <= 0x20 || b >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
               c == '{' || c == '|' || c == '}';
    });
}

}  // namespace

Parameters ParseForm(std::string_view form) {
    Parameters parameters;
    // LibreOffice 7.4 sends text=TEXT&language=... with the paragraph as it
    // is: its & and % are the text's, up to the last &language=.
    if (form.substr(0, 5) == "text=" && Unencoded(form)) {
        // For "text=a & b&language=tr" the text is "a & b", undecoded, and "&language=tr" is left
        // for the loop, which skips the empty pair before its &.
        const std::size_t language = form.rfind("&language=");
        const std::size_t end = language == std::string_view::npos ? form.size() : language;
        parameters.emplace("text", std::string(form.substr(5, end - 5)));
        form.remove_prefix(end);
    }
    while (!form.empty()) {
        const std::size_t end = form.find('&');
        const std::string_view pair = form.substr(0, end);
        // The case of npos needs its own branch: npos + 1 is 0, which would remove nothing and
        // loop for ever.
        form.remove_prefix(end == std::string_view::npos ? form.size() : end + 1);
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        std::string name = Decoded(pair.substr(0, equals));
        if (name.empty()) continue;
        // emplace leaves a name already there alone, which makes the first value count, also for
        // the text taken above. A name without = gets an empty value.
        parameters.emplace(std::move(name), equals == std::string_view::npos ? std::string() : Decoded(pair.substr(equals + 1)));
    }
    return parameters;
}

std::size_t Utf16Units(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const unsigned char b = static_cast<unsigned char>(c);
        if ((b & 0xC0) == 0x80) continue;
        // A lead byte from 0xF0 up begins a character past U+FFFF, a surrogate pair in UTF-16. So
        // ı, two bytes, counts 1 and an emoji of four bytes counts 2.
        units += b >= 0xF0 ? 2 : 1;
    }
    return units;
}

void Annotated::Add(std::string_view text, std::size_t units, bool markup) {
    const std::size_t at = pieces_.empty() ? 0 : pieces_.back().units + pieces_.back().length;
    // Recorded before the append, while text_.size() is still where the piece begins. Text "a",
    // markup "<p>" read as two newlines and text "b" get the bytes 0-1, 1-3 and 3-4 and the unit
    // offsets 0, 1 and 4.
    pieces_.push_back({text_.size(), text_.size() + text.size(), at, units, markup});
    text_.append(text);
}

Annotated Annotated::Plain(std::string text) {
    Annotated annotated;
    annotated.sent_ = text.size();
    const std::size_t units = Utf16Units(text);
    annotated.text_ = std::move(text);
    annotated.pieces_.push_back({0, annotated.text_.size(), 0, units, false});
    return annotated;
}

std::optional<Annotated> Annotated::FromJson(std::string_view json, std::string& error) {
    using Json = nlohmann::json;
    const Json data = Json::parse(json, nullptr, false);
    if (data.is_discarded()) {
        error = "data is not valid JSON";
        return std::nullopt;
    }
    // The order matters: a const lookup of a missing key is undefined, so contains comes first.
    if (!data.is_object() || !data.contains("annotation") || !data["annotation"].is_array()) {
        error = "data holds no annotation array";
        return std::nullopt;
    }
    Annotated annotated;
    std::size_t index = 0;
    for (const Json& item : data["annotation"]) {
        const auto text = item.is_object() ? item.find("text") : Json::const_iterator();
        const auto markup = item.is_object() ? item.find("markup") : Json::const_iterator();
        const auto interpretAs = item.is_object() ? item.find("interpretAs") : Json::const_iterator();
        const bool hasText = item.is_object() && text != item.end();
        const bool hasMarkup = item.is_object() && markup != item.end();
        const bool hasInterpretation = item.is_object() && interpretAs != item.end();
        // Equal flags mean both keys or neither, and each is refused, as is an interpretAs beside
        // a text.
        if (hasText == hasMarkup || (hasText && !text->is_string()) || (hasMarkup && !markup->is_string()) ||
            (hasInterpretation && (hasText || !interpretAs->is_string()))) {
            error = "annotation " + std::to_string(index) +
                    " is neither {\"text\": ...} nor {\"markup\": ..., \"interpretAs\": ...} with strings";
            return std::nullopt;
        }
        if (hasText) {
            const std::string& piece = text->get_ref<const std::string&>();
            annotated.sent_ += piece.size();
            annotated.Add(piece, Utf16Units(piece), false);
        } else {
            const std::string& piece = markup->get_ref<const std::string&>();
            annotated.sent_ += piece.size();
            // Markup without interpretAs adds a piece of no bytes that still has its length in
            // units, so later offsets stay right.
            annotated.Add(hasInterpretation ? interpretAs->get_ref<const std::string&>() : std::string(),
                          Utf16Units(piece), true);
        }
        ++index;
    }
    return annotated;
}

// With "ev", "<b>" and "ler", byte 2 ends at unit 2, before the tag, but begins at unit 5, after
// it. A byte past the last piece gives the end of the client's text.
std::size_t Annotated::Offset(std::size_t byte, bool end) const {
    // The piece that holds the byte: for a start, the one it lies in; for
    // an end, the one it closes or lies in. Pieces follow one another.
    const auto found = end ? std::lower_bound(pieces_.begin(), pieces_.end(), byte,
                                              [](const Piece& p, std::size_t b) { return p.to < b; })
                           : std::upper_bound(pieces_.begin(), pieces_.end(), byte,
                                              [](std::size_t b, const Piece& p) { return b < p.to; });
    if (found == pieces_.end() || (end && found->from >= byte && byte > 0)) {
        if (pieces_.empty()) return 0;
        return pieces_.back().units + pieces_.back().length;
    }
    const Piece& piece = *found;
    if (piece.markup) return piece.units + (end ? piece.length : 0);
    const std::size_t index = static_cast<std::size_t>(found - pieces_.begin());
    // The kept count serves only the same piece and a byte not before the last one; otherwise
    // counting begins again at the piece's start.
    if (index != piece_ || byte < byte_ || byte_ < piece.from) {
        piece_ = index;
        byte_ = piece.from;
        unitsAtByte_ = piece.units;
    }
    unitsAtByte_ += Utf16Units(std::string_view(text_).substr(byte_, byte - byte_));
    byte_ = byte;
    return unitsAtByte_;
}

}  // namespace uyum::lt
