// Any bytes, read as UTF-8, as Windows-1254 and as UTF-16, convert without a
// crash and within bounds, and the piecewise check agrees with the whole one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <vector>

#include "require.h"
#include "documents.h"
#include "windows1254_text.h"
#include "words.h"

namespace {

uyum::text::TextConverter& Utf8() {
    static uyum::text::TextConverter converter;
    return converter;
}

uyum::text::TextConverter& Turkish() {
    static uyum::text::TextConverter converter("windows-1254");
    return converter;
}

void RoundTrip(uyum::text::TextConverter& converter, std::string_view input, const std::string& bytes) {
    Require(bytes.size() <= uyum::text::MaxCharacters);
    std::string utf8;
    uyum::text::AppendUtf8(bytes, utf8);
    Require(utf8.size() <= 3 * bytes.size());
    std::string again;
    Require(Utf8().ToCheckBytes(utf8, again));
    Require(again.size() <= bytes.size());
    // One decoding gives the same check bytes, and a display form that is valid UTF-8.
    std::string check;
    std::string_view shown;
    Require(converter.DecodeLine(input, false, check, shown));
    Require(check == bytes && shown.size() <= 3 * input.size());
    Require(Utf8().ToCheckBytes(shown, again));
    // Words lie inside the line, in order, and each converts.
    static uyum::text::WordFinder finder;
    static std::vector<uyum::text::Word> words;
    const std::string line(shown);
    finder.Find(line, words);
    std::size_t end = 0;
    std::uint64_t column = 0;
    for (const uyum::text::Word& word : words) {
        Require(word.length > 0 && word.offset >= end && word.offset + word.length <= line.size());
        Require(word.column > column && word.column <= word.offset + 1);
        Require(Utf8().ToCheckBytes(std::string_view(line).substr(word.offset, word.length), again));
        end = word.offset + word.length;
        column = word.column;
    }
    // The one pass of common lines, and the tables' own, find the same
    // words, and the former the same bytes of each.
    static std::vector<uyum::text::Word> simple;
    static std::string checks;
    static std::vector<std::uint32_t> ends;
    if (finder.FindSimple(line, simple, checks, ends) || finder.FindOnTables(line, simple)) {
        Require(simple.size() == words.size());
        for (std::size_t i = 0; i < words.size(); ++i)
            Require(simple[i].offset == words[i].offset && simple[i].length == words[i].length &&
                    simple[i].column == words[i].column);
    }
    if (finder.FindSimple(line, simple, checks, ends)) {
        for (std::size_t i = 0; i < simple.size(); ++i) {
            Require(Utf8().ToCheckBytes(std::string_view(line).substr(simple[i].offset, simple[i].length), again));
            Require(std::string_view(checks).substr(i ? ends[i - 1] : 0, ends[i] - (i ? ends[i - 1] : 0)) == again);
        }
    }
    // Bytes that are not valid UTF-8 are never read as a line of words.
    if (uyum::text::FirstInvalidUtf8(input) != std::string_view::npos)
        Require(!finder.FindSimple(input, simple, checks, ends) && !finder.FindOnTables(input, simple));
}

// Valid UTF-8 read as every kind of document: each word lies inside its
// line, in order, and is valid UTF-8 itself.
void Documents(std::string_view text) {
    static uyum::text::WordFinder finder;
    std::vector<std::string_view> lines;
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find('\n', from);
        std::string_view line = text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    using uyum::text::DocumentFormat;
    for (DocumentFormat format : {DocumentFormat::Plain, DocumentFormat::Markdown, DocumentFormat::Po, DocumentFormat::Message}) {
        uyum::text::DocumentOptions options;
        options.format = format;
        options.flags = {"c-format", "qt-format", "sh-format"};
        options.ignoreMarkedLines = true;
        std::uint64_t line = 0;
        std::size_t end = 0;
        std::string check;
        uyum::text::FindDocumentWords(text, options, finder, [&](const uyum::text::PlacedWord& word) {
            Require(word.line >= 1 && word.line <= lines.size() && word.line >= line);
            if (word.line != line) end = 0;
            line = word.line;
            const std::string_view source = lines[line - 1];
            Require(word.span.from >= end && word.span.from < word.span.to && word.span.to <= source.size());
            Require(word.column >= 1 && word.column <= word.span.from + 1);
            Require(!word.text.empty() && Utf8().ToCheckBytes(word.text, check));
            end = word.span.from + 1;
        });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string bytes;

    for (uyum::text::TextConverter* converter : {&Utf8(), &Turkish()}) {
        const bool valid = converter->ToCheckBytes(input, bytes);
        if (valid) RoundTrip(*converter, input, bytes);
        else Require(bytes.empty());
        if (valid && converter == &Utf8()) Documents(input);

        converter->BeginValidation();
        const std::size_t half = size / 2;
        const bool piecewise = converter->FeedValidation(input.substr(0, half), false) &&
                               converter->FeedValidation(input.substr(half), true);
        Require(piecewise == valid);

        // A cut may fall inside a character; what stands before it still converts.
        if (valid) Require(converter->ToCheckBytes(input.substr(0, half), bytes, true));
    }
    Require(Turkish().ToCheckBytes(input, bytes));  // every byte is a character there

    std::u16string utf16(size / 2, u'\0');
    for (std::size_t i = 0; i < utf16.size(); ++i) utf16[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    Utf8().ToCheckBytes(utf16, bytes);
    Require(bytes.size() <= uyum::text::MaxCharacters && bytes.size() <= utf16.size());
    return 0;
}
