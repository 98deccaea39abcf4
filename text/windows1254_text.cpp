#include "windows1254_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "unicode.h"
#include "utf8.h"

namespace uyum::text {

namespace {
// Each Windows-1254 byte as UTF-16 and as UTF-8 (length first).
struct DecodeTables {
    std::array<char16_t, 256> utf16{};
    std::array<std::array<char, 4>, 256> utf8{};

    DecodeTables() {
        for (unsigned b = 0; b < 256; ++b) {
            utf16[b] = unicode::DecodeWindows1254(static_cast<unsigned char>(b));
            std::string bytes;
            utf8::Append(utf16[b], bytes);
            utf8[b][0] = static_cast<char>(bytes.size());
            std::copy(bytes.begin(), bytes.end(), utf8[b].begin() + 1);
        }
    }
};

const DecodeTables& Tables() {
    static const DecodeTables tables;
    return tables;
}
}  // namespace

void AppendUtf8(std::string_view windows1254, std::string& out) {
    const DecodeTables& tables = Tables();
    // Room for the longest case, three bytes a character (€), written in place.
    const std::size_t start = out.size();
    out.resize(start + 3 * windows1254.size());
    char* at = out.data() + start;
    for (char byte : windows1254) {
        if (static_cast<unsigned char>(byte) < 0x80) {
            *at++ = byte;
            continue;
        }
        const auto& utf8 = tables.utf8[static_cast<unsigned char>(byte)];
        for (int k = 1; k <= utf8[0]; ++k) *at++ = utf8[k];
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

void Utf8Lines::Append(std::string_view line) {
    if (lines_) {
        AppendUtf8(line, lines_->emplace_back());
        return;
    }
    AppendUtf8(line, *joined_);
    joined_->push_back('\n');
}

std::u16string ToUtf16(std::string_view windows1254) {
    const DecodeTables& tables = Tables();
    std::u16string text;
    text.reserve(windows1254.size());
    for (char byte : windows1254) text.push_back(tables.utf16[static_cast<unsigned char>(byte)]);
    return text;
}

const LowBytes& Low() {
    static const LowBytes tables = [] {
        LowBytes t;
        for (char16_t c = 0; c < t.low.size(); ++c) {
            const int byte = unicode::EncodeWindows1254(c);
            t.low[c] = byte < 0 ? Unmappable : static_cast<char>(byte);
            const bool simple = c != u'\r' && (t.low[c] != Unmappable || c == 0x1A);
            t.simple[c] = simple ? static_cast<std::int16_t>(static_cast<unsigned char>(t.low[c])) : -1;
        }
        return t;
    }();
    return tables;
}

TextConverter::TextConverter() : low_(Low()) {}

TextConverter::~TextConverter() = default;

namespace {
// True when bytes, at the very end of a text, are the valid start of a UTF-8
// sequence that the rest of the text would finish.
bool IsIncompleteUtf8(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > 3) return false;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (!utf8::IsLead(lead) || bytes.size() >= utf8::LengthOf(lead)) return false;
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (i == 1 ? !utf8::SecondFits(lead, b) : !utf8::IsTrail(b)) return false;
    }
    return true;
}

// The one scan of UTF-8 input for validity: how many bytes are kept, all of
// them or all but a character cut at the end of a prefix; -1 - offset of the
// first byte that is not valid, when the input is not. Runs of ASCII go
// eight bytes at a time.
int32_t ValidateUtf8(std::string_view input, bool isPrefix) {
    const auto* s = reinterpret_cast<const unsigned char*>(input.data());
    const std::size_t n = input.size();
    std::size_t i = 0;
    for (;;) {
        for (std::uint64_t eight; i + 8 <= n; i += 8) {
            std::memcpy(&eight, s + i, 8);
            if (eight & 0x8080808080808080u) break;
        }
        // ASCII, and the two-byte sequences of Turkish letters, in a tight loop.
        for (; i < n; ++i) {
            if (s[i] < 0x80) continue;
            if (s[i] >= 0xC2 && s[i] < 0xE0 && i + 1 < n && utf8::IsTrail(s[i + 1])) {
                ++i;
                continue;
            }
            break;
        }
        if (i >= n) return static_cast<int32_t>(n);
        const std::size_t start = i;
        if (utf8::Next(s, i, n) == utf8::Invalid) {
            if (isPrefix && IsIncompleteUtf8(input.substr(start))) return static_cast<int32_t>(start);
            return -1 - static_cast<int32_t>(start);
        }
    }
}

// Valid UTF-8 as code points.
void Decode(std::string_view utf8Text, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < utf8Text.size();) out.push_back(utf8::Next(utf8Text, i));
}
}  // namespace

bool TextConverter::ToCheckBytes(std::string_view input, std::string& out, bool isPrefix) {
    if (!decoder_) return Utf8ToCheckBytes(input, out, isPrefix);
    out.clear();
    if (!decoder_->Decode(input, !isPrefix, utf16_)) return false;
    FromUtf16(utf16_, out);
    return true;
}

bool TextConverter::Utf8ToCheckBytes(std::string_view input, std::string& out, bool isPrefix) {
    std::string_view check;
    const bool valid = ConvertUtf8(input, check, isPrefix) >= 0;
    out.assign(check);
    return valid;
}

bool TextConverter::Utf8ToCheckView(std::string_view input, std::string_view& check) {
    return ConvertUtf8(input, check, false) >= 0;
}

int32_t TextConverter::ConvertUtf8(std::string_view input, std::string_view& check, bool isPrefix) {
    check = {};
    // The common case first: every character ASCII or a two-byte sequence
    // below U+0300, each simple, one lookup each. Anything else, an invalid
    // byte among it, goes the whole way below.
    {
        const auto* s = reinterpret_cast<const uint8_t*>(input.data());
        const std::size_t n = input.size();
        char* const into = simple_.data();
        const std::size_t room = simple_.size();
        std::size_t kept = 0, i = 0;
        while (i < n) {
            unsigned c = s[i];
            if (c < 0x80) {
                ++i;
            } else if (c >= 0xC2 && c < 0xCC && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
                c = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
                i += 2;
            } else {
                break;
            }
            const std::int16_t byte = low_.simple[c];
            if (byte < 0) break;
            if (kept < room) into[kept++] = static_cast<char>(byte);
        }
        if (i == n) {
            check = std::string_view(into, kept);
            return static_cast<int32_t>(n);
        }
    }
    // Characters from U+0300 on, a prefix cut inside a character, or bytes that
    // are not valid: checked, then converted the whole way.
    const int32_t end = ValidateUtf8(input, isPrefix);
    if (end < 0) return -1;
    Decode(input.substr(0, static_cast<std::size_t>(end)), points_);
    converted_.clear();
    FromCodePoints(points_, converted_);
    check = converted_;
    return end;
}

std::size_t FirstInvalidUtf8(std::string_view utf8) {
    const int32_t kept = ValidateUtf8(utf8, false);
    return kept < 0 ? static_cast<std::size_t>(-1 - kept) : std::string_view::npos;
}

bool TextConverter::DecodeLine(std::string_view input, bool isPrefix, std::string_view& display) {
    if (decoder_) {
        std::string check;
        return DecodeLine(input, isPrefix, check, display);
    }
    const int32_t kept = ValidateUtf8(input, isPrefix);
    if (kept < 0) return false;
    display = input.substr(0, static_cast<std::size_t>(kept));
    return true;
}

namespace {
// UTF-16 as code points; a lone surrogate stays itself.
void Decode(std::u16string_view text, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) out.push_back(utf16::Next(text, i));
}
}  // namespace

bool TextConverter::DecodeLine(std::string_view input, bool isPrefix, std::string_view& check,
                               std::string_view& display) {
    if (!decoder_) {
        // A character cut at the end is no part of what is shown either.
        const int32_t kept = ConvertUtf8(input, check, isPrefix);
        if (kept < 0) return false;
        display = input.substr(0, static_cast<std::size_t>(kept));
        return true;
    }
    const bool valid = DecodeLine(input, isPrefix, converted_, display);
    check = converted_;
    return valid;
}

bool TextConverter::DecodeLine(std::string_view input, bool isPrefix, std::string& check, std::string_view& display) {
    if (!decoder_) {
        std::string_view converted;
        const bool valid = DecodeLine(input, isPrefix, converted, display);
        check.assign(converted);
        return valid;
    }
    check.clear();
    if (!decoder_->Decode(input, !isPrefix, utf16_)) return false;
    Decode(utf16_, points_);
    display_.clear();
    for (char32_t c : points_) utf8::Append(c, display_);
    display = display_;
    FromCodePoints(points_, check);
    return true;
}

void TextConverter::ToCheckBytes(std::u16string_view input, std::string& out) {
    out.clear();
    FromUtf16(input, out);
}

void TextConverter::FromUtf16(std::u16string_view text, std::string& out) {
    bool simple = true;
    for (char16_t unit : text) {
        if (unit >= low_.simple.size() || low_.simple[unit] < 0) {
            simple = false;
            break;
        }
    }
    if (simple) {
        for (std::size_t i = 0; i < text.size() && out.size() < MaxCharacters; ++i) out.push_back(low_.low[text[i]]);
        return;
    }
    Decode(text, points_);
    FromCodePoints(points_, out);
}

void TextConverter::Characters(std::u16string_view input, std::u16string& nfc, std::vector<std::size_t>& starts) {
    nfc.clear();
    starts.clear();
    Decode(input, points_);
    const std::u32string_view normal = Nfc(points_);
    std::size_t start = 0;
    const auto append = [&](std::size_t end) {
        for (; start < end; ++start) utf16::Append(normal[start], nfc);
    };
    while (start < normal.size() && starts.size() < MaxCharacters) {
        starts.push_back(nfc.size());
        append(unicode::ClusterEnd(normal, start));
    }
    append(normal.size());
}

std::u32string_view TextConverter::Nfc(std::u32string_view text) {
    if (unicode::IsNfc(text)) return text;
    unicode::ToNfc(text, normal_);
    return normal_;
}

void TextConverter::FromCodePoints(std::u32string_view text, std::string& out) {
    const std::u32string_view normal = Nfc(text);
    for (std::size_t start = 0; start < normal.size() && out.size() < MaxCharacters;) {
        const std::size_t end = unicode::ClusterEnd(normal, start);
        out.push_back(EncodeCluster(normal.substr(start, end - start)));
        start = end;
    }
}

bool TextConverter::EncodeSingle(std::u32string_view text, char& byte) const {
    if (text.size() != 1) return false;
    const char32_t c = text[0];
    if (IsSurrogate(c)) return false;  // a lone one
    const int b = c < low_.low.size() ? static_cast<unsigned char>(low_.low[c]) : unicode::EncodeWindows1254(c);
    byte = b < 0 ? Unmappable : static_cast<char>(b);
    return byte != Unmappable || c == 0x1A;
}

char TextConverter::EncodeCluster(std::u32string_view cluster) {
    char byte;
    if (EncodeSingle(cluster, byte)) return byte;
    // A letter with marks the code page cannot show with it: drop marks from
    // the end, so that i + U+0307 (the lowercase of İ elsewhere) is i. What
    // the code page holds (â, ü) never gets here.
    unicode::ToNfd(cluster, decomposed_);
    if (decomposed_.size() > 32) return Unmappable;  // too long to be a letter with marks
    for (;;) {
        unicode::ToNfc(decomposed_, composed_);
        if (EncodeSingle(composed_, byte)) return byte;
        // Drop the last code point, if it is a mark; otherwise the cluster is
        // more than a letter with marks (an emoji sequence, CR LF).
        if (decomposed_.size() < 2 || !unicode::IsMark(decomposed_.back())) return Unmappable;
        decomposed_.pop_back();
    }
}

void TextConverter::BeginValidation() {
    if (decoder_) return decoder_->BeginValidation();
    carry_.clear();
    failed_ = false;
}

bool TextConverter::FeedValidation(std::string_view piece, bool last) {
    if (decoder_) return decoder_->FeedValidation(piece, last);
    if (failed_) return false;
    // Finish a character cut at the end of the piece before.
    if (!carry_.empty()) {
        const std::size_t needed = utf8::LengthOf(static_cast<unsigned char>(carry_[0]));
        const std::size_t take = std::min(needed - carry_.size(), piece.size());
        carry_.append(piece.substr(0, take));
        piece.remove_prefix(take);
        if (carry_.size() < needed) {  // the piece was too short to finish it
            if (last || !IsIncompleteUtf8(carry_)) failed_ = true;
            return !failed_;
        }
        if (ValidateUtf8(carry_, false) < 0) return !(failed_ = true);
        carry_.clear();
    }
    const int32_t kept = ValidateUtf8(piece, !last);
    if (kept < 0) return !(failed_ = true);
    carry_.assign(piece.substr(static_cast<std::size_t>(kept)));
    if (last && !carry_.empty()) failed_ = true;
    return !failed_;
}

}  // namespace uyum::text
