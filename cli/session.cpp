#include "session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <fstream>

#include "line_reader.h"

namespace uyum::cli {

namespace {
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
}

Session::Session(const Options& options, Output& output, Printer& printer)
    : options_(options), output_(output), printer_(printer), input_(options.encoding),
      exceptions_(BuiltInExceptions()) {}

bool Session::AddExceptions(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(file + ": cannot open: " + std::strerror(errno));
        return false;
    }
    std::string line;
    for (std::uint64_t number = 1; std::getline(in, line); ++number) {
        std::string_view word = line;
        word = word.substr(0, word.find('#'));
        while (!word.empty() && std::string_view(" \t\r").find(word.back()) != std::string_view::npos) word.remove_suffix(1);
        while (!word.empty() && std::string_view(" \t").find(word.front()) != std::string_view::npos) word.remove_prefix(1);
        if (number == 1 && word.substr(0, 3) == ByteOrderMark) word.remove_prefix(3);
        if (word.empty()) continue;
        if (!utf8_.Utf8ToCheckBytes(word, check_)) {
            Fail(file + ":" + std::to_string(number) + ": not valid UTF-8; skipped");
            continue;
        }
        exceptions_.Add(check_);
    }
    return true;
}

void Session::Fail(const std::string& message) {
    Message(output_, message);
    status_ = 2;
}

void Session::Check(std::string_view text, std::string_view check, std::string_view file, std::uint64_t line,
                    std::uint64_t column) {
    Checked checked{text, file, line, column};
    using Rule = void (*)(std::string_view, CheckResult&);
    const auto run = [&](Rule rule, CheckResult& result, Explained& explained, const CheckResult*& shown,
                         const Explained*& shownExplained) {
        rule(check, result);
        shown = &result;
        if (!options_.explain) return;
        Explain(check, result, exceptions_, explained);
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

void Session::CheckLine(std::string_view line, bool cut, const std::string& file, std::uint64_t number) {
    std::string_view display;
    const auto where = [&] { return file + ":" + std::to_string(number); };
    const bool valid = options_.mode == Mode::Lines ? input_.DecodeLine(line, cut, check_, display)
                                                    : input_.DecodeLine(line, cut, display);
    if (!valid) {
        Fail(where() + ": not valid " + options_.encoding + "; skipped");
        return;
    }
    if (options_.mode == Mode::Lines) {
        Check(display, check_, file, number, 0);
        return;
    }
    if (cut)
        Message(output_, where() + ": longer than 64 KiB; only the words of its first 64 KiB are checked");
    finder_.Find(display, words_);
    for (const text::Word& word : words_) {
        const std::string_view text = display.substr(word.offset, word.length);
        utf8_.Utf8ToCheckBytes(text, check_);
        Check(text, check_, file, number, word.column);
        if (done_) return;
    }
}

void Session::CheckSource(const std::string& name) {
    const bool isStdin = name == "-";
    const int fd = isStdin ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(name + ": cannot open: " + std::strerror(errno));
        return;
    }
    // Whatever has been checked goes out before a read that may wait.
    LineReader reader([&](char* buffer, std::size_t size) {
        output_.Flush();
        return static_cast<long>(::read(fd, buffer, size));
    });
    std::string head;
    bool cut = false, valid = true, begun = false;
    // A line too long to hold is checked for validity as it streams past.
    const LineReader::Rest rest = [&](std::string_view piece) {
        if (!begun) {
            input_.BeginValidation();
            valid = input_.FeedValidation(head, false);
            begun = true;
        }
        if (valid) valid = input_.FeedValidation(piece, false);
    };
    while (!done_) {
        valid = true;
        begun = false;
        try {
            if (!reader.Next(head, cut, rest)) break;
        } catch (const std::system_error& error) {
            Fail(name + ": cannot read: " + error.code().message());
            break;
        }
        if (cut && valid) valid = input_.FeedValidation({}, true);
        std::string_view line = head;
        // A byte order mark opens the text; it is no character of it.
        if (reader.LineNumber() == 1 && input_.InputIsUtf8() && line.substr(0, 3) == ByteOrderMark)
            line.remove_prefix(3);
        if (!valid) {
            Fail(name + ":" + std::to_string(reader.LineNumber()) + ": not valid " + options_.encoding + "; skipped");
            continue;
        }
        CheckLine(line, cut, name, reader.LineNumber());
    }
    if (!isStdin) ::close(fd);
}

}  // namespace uyum::cli
