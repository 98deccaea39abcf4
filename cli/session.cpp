#include "session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "input.h"
#include "line_reader.h"
#include "stream_decoder.h"

namespace uyum::cli {

namespace {

// Word mode checks a line in chunks of about this size.
constexpr std::size_t ChunkSize = 64 * 1024;

std::size_t CodePoints(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

bool IsAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// Whether a chunk may end before place p of s: the character before is an
// ASCII separator (a word ends there, unless it is an apostrophe), and the
// one at p begins a character of its own, no mark or joiner that would
// cling to it. No word and no character then spans the cut.
bool CutsBetweenWords(std::string_view s, std::size_t p) {
    const auto before = static_cast<unsigned char>(s[p - 1]);
    if (before >= 0x80 || IsAsciiLetter(before) || before == '\'') return false;
    if (static_cast<unsigned char>(s[p]) < 0x80) return true;
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    auto i = static_cast<int32_t>(p);
    UChar32 c;
    U8_NEXT(bytes, i, static_cast<int32_t>(s.size()), c);
    if (c < 0) return false;
    const int word = u_getIntPropertyValue(c, UCHAR_WORD_BREAK);
    const int cluster = u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK);
    return word != U_WB_EXTEND && word != U_WB_FORMAT && word != U_WB_ZWJ && cluster != U_GCB_EXTEND &&
           cluster != U_GCB_ZWJ && cluster != U_GCB_SPACING_MARK;
}

// The longest prefix of s that ends between two whole characters.
std::size_t WholeCharacters(std::string_view s) {
    std::size_t end = s.size();
    for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
        const auto b = static_cast<unsigned char>(s[s.size() - back]);
        if ((b & 0xC0) == 0x80) continue;
        const std::size_t needed = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        if (needed > back) end = s.size() - back;
        break;
    }
    return end;
}

const char* const BinaryMessage =
    ": binary file, not checked (for UTF-16 without a byte order mark, use --encoding UTF-16LE or UTF-16BE)";

}  // namespace

Session::Session(const Options& options, Output& output, Printer& printer)
    : options_(options), output_(output), printer_(printer), exceptions_(BuiltInExceptions()) {
    text::StreamDecoder known(options.encoding);  // throws for an unknown name
}

template <typename Body>
bool Session::ReadSource(const std::string& name, std::string_view encoding, Body&& body) {
    const bool isStdin = name == "-";
    const int fd = isStdin ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(name + ": cannot open: " + std::strerror(errno));
        return false;
    }
    Input input(fd, encoding);
    // Whatever has been checked goes out before a read that may wait.
    LineReader reader([&](char* buffer, std::size_t size) {
        output_.Flush();
        return input.Read(buffer, size);
    });
    bool ok = true;
    try {
        body(reader, input);
    } catch (const std::system_error& error) {
        Fail(name + ": cannot read: " + error.code().message());
        ok = false;
    }
    if (input.Binary()) {
        Fail(name + BinaryMessage);
        ok = false;
    }
    if (!isStdin) ::close(fd);
    return ok;
}

bool Session::AddExceptions(const std::string& file) {
    return ReadSource(file, "UTF-8", [&](LineReader& reader, Input& input) {
        std::string line;
        bool cut = false;
        while (reader.Next(line, cut, [](std::string_view) {})) {
            std::string_view word = line;
            word = word.substr(0, word.find('#'));
            while (!word.empty() && std::string_view(" \t\r").find(word.back()) != std::string_view::npos)
                word.remove_suffix(1);
            while (!word.empty() && std::string_view(" \t").find(word.front()) != std::string_view::npos)
                word.remove_prefix(1);
            if (word.empty()) continue;
            if (!utf8_.Utf8ToCheckBytes(word, check_, cut)) {
                Fail(file + ":" + std::to_string(reader.LineNumber()) + ": not valid " + input.Encoding() + "; skipped");
                continue;
            }
            exceptions_.Add(check_);
        }
    });
}

void Session::Fail(const std::string& message) {
    Message(output_, message);
    status_ = 2;
}

void Session::Check(std::string_view text, std::string_view check, std::string_view file, std::uint64_t line,
                    std::uint64_t column) {
    Checked checked;
    checked.text = text;
    checked.file = file;
    checked.line = line;
    checked.column = column;
    using Rule = void (*)(std::string_view, CheckResult&);
    const auto run = [&](Rule rule, CheckResult& result, Explained& explained, const CheckResult*& shown,
                         const Explained*& shownExplained) {
        rule(check, result);
        shown = &result;
        if (!options_.explain) return;
        explainer_.Explain(check, result, explained);
        shownExplained = &explained;
    };
    if (options_.ChecksMinor()) run(CheckMinor, minor_, minorExplained_, checked.minor, checked.minorExplained);
    if (options_.ChecksMajor()) run(CheckMajor, major_, majorExplained_, checked.major, checked.majorExplained);
    // The status first: a reader that goes away during Print ends the run.
    if (checked.Broken()) {
        if (status_ == 0) status_ = 1;
        if (options_.format == Format::Quiet) done_ = true;
    }
    printer_.Print(checked);
}

void Session::CheckArgument(std::string_view word, std::size_t index) {
    if (word == "-") {
        CheckSource("-");
        return;
    }
    struct stat info;
    const std::string name(word);
    if (::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        Message(output_, "note: '" + name + "' is checked as a word; to check the lines of that file, use -f " + name +
                             ", or -w " + name + " for its words");
    std::string_view display;
    if (!utf8_.DecodeLine(word, false, check_, display)) {
        Fail("argument " + std::to_string(index) + ": not valid UTF-8; skipped");
        return;
    }
    Check(display, check_, {}, 0, 0);
}

void Session::CheckLine(std::string_view line, bool cut, const std::string& file, std::uint64_t number,
                        const std::string& encoding) {
    std::string_view display;
    if (!utf8_.DecodeLine(line, cut, check_, display)) {
        Fail(file + ":" + std::to_string(number) + ": not valid " + encoding + "; skipped");
        return;
    }
    Check(display, check_, file, number, 0);
}

void Session::DropPending(std::size_t length) {
    line_.column += CodePoints(std::string_view(line_.pending).substr(0, length));
    line_.pending.erase(0, length);
}

// Checks the words of the first length bytes of the pending text, which
// end between two words, and drops them.
void Session::CheckChunk(std::size_t length) {
    const std::string_view chunk = std::string_view(line_.pending).substr(0, length);
    std::string_view display;
    if (!utf8_.DecodeLine(chunk, false, display)) {
        Fail(*line_.file + ":" + std::to_string(line_.number) + ": not valid " + *line_.encoding +
             (line_.checkedSome ? "; the rest of the line is skipped" : "; skipped"));
        line_.failed = true;
        return;
    }
    finder_.Find(display, words_);
    for (const text::Word& word : words_) {
        const std::string_view text = display.substr(word.offset, word.length);
        utf8_.Utf8ToCheckBytes(text, check_);
        Check(text, check_, *line_.file, line_.number, line_.column + word.column);
        if (done_) return;
    }
    line_.checkedSome = true;
    DropPending(length);
}

void Session::FeedWords(std::string_view piece) {
    if (line_.failed || done_) return;
    line_.pending.append(piece);
    if (line_.pending.size() >= ChunkSize) DrainWords(false);
}

void Session::DrainWords(bool lineEnds) {
    std::string& pending = line_.pending;
    while (!pending.empty() && !line_.failed && !done_) {
        if (line_.skippingWord) {
            // The rest of a word too long for a chunk, which was checked by its start.
            std::size_t p = 1;
            while (p < pending.size() && !CutsBetweenWords(pending, p)) ++p;
            if (p == pending.size() && !lineEnds) {
                DropPending(WholeCharacters(pending));
                return;
            }
            DropPending(p);
            line_.skippingWord = false;
            continue;
        }
        if (lineEnds) {
            CheckChunk(pending.size());
            return;
        }
        if (pending.size() < ChunkSize) return;
        std::size_t p = pending.size() - 1;
        while (p > 0 && !CutsBetweenWords(pending, p)) --p;
        if (p > 0) {
            CheckChunk(p);
            continue;
        }
        // No cut between words in a whole chunk: the words that surely end
        // in it are checked; a word that reaches its end is checked by what
        // the chunk holds of it when it began the chunk, and the rest of it
        // is skipped.
        const std::size_t whole = WholeCharacters(pending);
        std::string_view display;
        if (!utf8_.DecodeLine(std::string_view(pending).substr(0, whole), false, display)) {
            CheckChunk(whole);  // reports it
            return;
        }
        finder_.Find(display, words_);
        if (words_.empty()) {
            DropPending(whole);
            continue;
        }
        const text::Word last = words_.back();
        if (last.offset + last.length < whole) {
            CheckChunk(last.offset + last.length);
        } else if (last.offset > 0) {
            CheckChunk(last.offset);
        } else {
            CheckChunk(whole);
            line_.skippingWord = true;
        }
    }
}

void Session::CheckSource(const std::string& name) {
    ReadSource(name, options_.encoding, [&](LineReader& reader, Input& input) {
        if (options_.mode == Mode::Words) {
            const auto feed = [&](std::string_view piece) { FeedWords(piece); };
            for (;;) {
                line_.file = &name;
                line_.encoding = &input.Encoding();
                line_.number = reader.LineNumber() + 1;
                line_.pending.clear();
                line_.column = 0;
                line_.checkedSome = line_.skippingWord = line_.failed = false;
                if (done_ || !reader.NextInPieces(feed)) break;
                DrainWords(true);
            }
            return;
        }
        std::string head;
        bool cut = false, valid = true, begun = false;
        // A line too long to hold is checked for validity as it streams past.
        const LineReader::Rest rest = [&](std::string_view piece) {
            if (!begun) {
                utf8_.BeginValidation();
                valid = utf8_.FeedValidation(head, false);
                begun = true;
            }
            if (valid) valid = utf8_.FeedValidation(piece, false);
        };
        while (!done_) {
            valid = true;
            begun = false;
            if (!reader.Next(head, cut, rest)) break;
            if (cut && valid) valid = utf8_.FeedValidation({}, true);
            if (!valid) {
                Fail(name + ":" + std::to_string(reader.LineNumber()) + ": not valid " + input.Encoding() + "; skipped");
                continue;
            }
            CheckLine(head, cut, name, reader.LineNumber(), input.Encoding());
        }
    });
}

}  // namespace uyum::cli
