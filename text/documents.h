// What of a document is prose: the texts of a gettext PO file, Markdown
// outside its code, or all of a plain text. Each source line gives pieces
// of text to find words in, with the byte of the line each byte came from.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uyum::text {

enum class DocumentFormat {
    Plain,
    Markdown,
    Po,
    // One translated message of a PO file, its escapes already read: its
    // accelerators and placeholders go as in Po, nothing else does.
    Message,
};

// The format a file's name asks for: .po and .pot are Po, .md and
// .markdown Markdown, anything else Plain.
DocumentFormat FormatOfName(std::string_view name);

struct DocumentOptions {
    DocumentFormat format = DocumentFormat::Plain;
    // Accelerator marks, taken out where they stand before a letter. Unset,
    // a PO file's X-Accelerator-Marker gives them, with any other of &, _
    // and ~ that an entry uses as its own (before a letter in the msgid,
    // between letters in the msgstr); without one, &, _ and ~ go where
    // they stand between two letters.
    std::optional<std::string> accelerators;
    // The format flags of a Message (c-format, qt-format, ...).
    std::vector<std::string> flags;
    // What a Message translates, its msgid: a word it holds is a source word
    // (PlacedWord::untranslated), and a _ in a name it holds no accelerator.
    std::string original;
    // A line that holds uyum:ignore gives no pieces.
    bool ignoreMarkedLines = false;
};

// A stretch of one line of the document, as it is read for words.
struct Piece {
    std::uint64_t line = 0;   // from 1
    std::string_view source;  // that line of the document, without its end
    std::string text;         // UTF-8
    // For each byte of text, the byte of the line it stands for; empty when
    // text is the line itself, byte for byte.
    std::vector<std::uint32_t> origin;

    std::size_t Origin(std::size_t offset) const { return origin.empty() ? offset : origin[offset]; }
    // What a PO string translates: its entry's msgid and msgid_plural,
    // escapes read; empty elsewhere.
    std::string_view original;
};

struct DocumentProblem {
    std::uint64_t line = 0;
    std::string message;
};

// What reading a document gave besides its pieces.
struct DocumentRead {
    std::vector<DocumentProblem> problems;  // of a malformed PO file; the rest is still read
    std::size_t pieces = 0;
};

// Reads a document of valid UTF-8, lines ended by LF (CR LF too), and
// hands each piece to found, in order.
DocumentRead ReadDocument(std::string_view document, const DocumentOptions& options,
                          const std::function<void(const Piece&)>& found);

// The source bytes [from, to) of the line that a word of a piece covers.
struct SourceSpan {
    std::size_t from = 0, to = 0;
};
SourceSpan SpanOf(const Piece& piece, std::size_t offset, std::size_t length);

class WordFinder;

// A word of a document, at its place in the document's own lines.
struct PlacedWord {
    std::uint64_t line = 0;    // from 1
    std::uint64_t column = 1;  // from 1, in code points of the line
    SourceSpan span;           // the bytes of the line it covers
    std::string_view text;     // as read: escapes read, marks taken out
    bool beginsSentence = true;  // first in its piece, or after . ! ? … or : (EndsSentence)
    // A word of a PO translation that its original holds too, as a word:
    // a name, a command or a term left as it is (popen, GnuPG).
    bool untranslated = false;
    bool inAddress = false;  // of an e-mail or web address (InAddress)
};

// ReadDocument, and the words of each piece by finder, in order.
DocumentRead FindDocumentWords(std::string_view document, const DocumentOptions& options, WordFinder& finder,
                               const std::function<void(const PlacedWord&)>& found);

}  // namespace uyum::text
