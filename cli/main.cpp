// uyum-check: the vowel harmony check for words given as arguments or read
// line by line, with the same report as the window.
#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "harmony.h"
#include "line_reader.h"
#include "rule_information.h"
#include "windows1254_text.h"

namespace {

using uyum::text::TextConverter;

constexpr const char* kUsage = R"(Usage: uyum-check [OPTION]... [WORD]...
Check Turkish words against the minor vowel harmony rule (Küçük Ünlü Uyumu).

Each WORD is checked as one typed text, spaces and all. With no WORD, or
where WORD is -, texts are read from standard input, one per line.
One text gives its report alone; several give reports headed by the text
and separated by an empty line.

  --tsv              one line per text: the text, a TAB, the verdict
                     (UYAR obeys, AYKIRI breaks, TEK one vowel, YOK no vowel),
                     a TAB and the broken pairs as RULE:J-K, comma-separated;
                     TAB, CR, LF and \ in the text are written \t \r \n \\
  --info             print the explanation of the rule and exit
  --encoding NAME    read standard input in encoding NAME (windows-1254, ...);
                     the default is UTF-8; arguments are always UTF-8
  --help             print this help and exit
  --version          print the version and exit

Only the first 255 characters of a text are checked. Output is UTF-8.
A WORD that begins with -, such as -ki, goes after --.

Example:
  $ uyum-check --tsv konsolos kitap
  konsolos	AYKIRI	2:1-2,2:2-3
  kitap	UYAR	

Exit status:
  0  no text breaks the rule
  1  at least one text breaks the rule
  2  usage error, unreadable input, or a text not valid in its encoding
     (such a text is skipped with a message; the others are still checked)
)";

struct BrokenPipe {};

// Buffered standard output that follows the input when it comes slowly.
class Output {
public:
    Output() { buffer_.reserve(kSize * 2); }
    std::string& Buffer() { return buffer_; }
    void MaybeFlush() {
        if (buffer_.size() >= kSize) Flush();
    }
    void Flush() {
        std::size_t done = 0;
        while (done < buffer_.size()) {
            const ssize_t n = ::write(STDOUT_FILENO, buffer_.data() + done, buffer_.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno == EPIPE) throw BrokenPipe{};
                throw std::system_error(errno, std::generic_category(), "cannot write standard output");
            }
            done += static_cast<std::size_t>(n);
        }
        buffer_.clear();
    }

private:
    static constexpr std::size_t kSize = 64 * 1024;
    std::string buffer_;
};

// Writes report lines as UTF-8, one per output line.
class Utf8Lines final : public uyum::ReportLines {
public:
    Utf8Lines(const TextConverter& converter, std::string& out) : converter_(converter), out_(&out) {}
    void Target(std::string& out) { out_ = &out; }
    void Clear() override {}
    void Append(std::string_view line) override {
        converter_.AppendUtf8(line, *out_);
        out_->push_back('\n');
    }
    // Output cannot go back, and the check only ever appends.
    void Insert(std::size_t, std::string_view line) override { Append(line); }

private:
    const TextConverter& converter_;
    std::string* out_;
};

void AppendEscaped(std::string_view text, std::string& out) {
    std::size_t run = 0;  // start of the stretch that needs no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) > '\\') continue;  // letters, and every byte of a non-ASCII character
        const char* escape;
        switch (text[i]) {
            case '\t': escape = "\\t"; break;
            case '\n': escape = "\\n"; break;
            case '\r': escape = "\\r"; break;
            case '\\': escape = "\\\\"; break;
            default: continue;
        }
        out.append(text.substr(run, i - run));
        out.append(escape, 2);
        run = i + 1;
    }
    out.append(text.substr(run));
}

void AppendNumber(unsigned number, std::string& out) {
    char digits[10];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

constexpr std::string_view VerdictName(uyum::Verdict verdict) {
    switch (verdict) {
        case uyum::Verdict::NoVowel: return "YOK";
        case uyum::Verdict::OneVowel: return "TEK";
        case uyum::Verdict::Obeys: return "UYAR";
        case uyum::Verdict::Breaks: return "AYKIRI";
    }
    return "";
}

class Checker {
public:
    Checker(Output& output, bool tsv, bool headed)
        : output_(output), tsv_(tsv), headed_(headed), lines_(utf8_, output.Buffer()) {}

    int Status() const { return status_; }

    // One text in converter's encoding, or the start of one when cut. False,
    // with nothing written, when the text is not valid in that encoding.
    bool Check(TextConverter& converter, std::string_view input, bool cut) {
        if (!converter.ToCheckBytes(input, bytes_, cut)) return false;
        if (tsv_) {
            std::string& out = output_.Buffer();
            if (converter.InputIsUtf8() && !cut) {
                AppendEscaped(input, out);
            } else {
                display_.clear();
                converter.AppendInputAsUtf8(input, display_, cut);
                AppendEscaped(display_, out);
            }
            const uyum::PreparedWord word = uyum::PrepareWord(bytes_);
            const uyum::VowelList vowels = uyum::CollectVowels(word.View());
            pairs_.clear();
            const std::uint8_t breaches = uyum::ForEachBreach(vowels, [&](uyum::Rule rule, std::uint8_t j) {
                if (!pairs_.empty()) pairs_.push_back(',');
                AppendNumber(unsigned(rule), pairs_);
                pairs_.push_back(':');
                AppendNumber(j, pairs_);
                pairs_.push_back('-');
                AppendNumber(j + 1u, pairs_);
            });
            const uyum::Verdict verdict = uyum::VerdictOf(vowels.count, breaches);
            out.push_back('\t');
            out.append(VerdictName(verdict));
            out.push_back('\t');
            out.append(pairs_);
            out.push_back('\n');
            Note(verdict);
        } else {
            lines_.Target(ReportTarget(converter, input, cut));
            Note(uyum::AnalyseWord(bytes_, lines_));
        }
        output_.MaybeFlush();
        return true;
    }

    void Invalid(const std::string& where, const std::string& encoding) {
        output_.Flush();  // keep stdout and stderr in input order on a terminal
        std::fprintf(stderr, "uyum-check: %s: not valid %s; skipped\n", where.c_str(), encoding.c_str());
        status_ = 2;
    }

    void Fail() { status_ = 2; }

    // Writes a report still held back to see whether more texts follow.
    void Finish() {
        if (pending_) output_.Buffer() += pendingReport_;
        pending_ = false;
    }

    TextConverter& Utf8() { return utf8_; }

private:
    void Note(uyum::Verdict verdict) {
        if (verdict == uyum::Verdict::Breaks && status_ == 0) status_ = 1;
    }

    // Where the report of this text goes. The first one is held until a
    // second text shows that headings are needed.
    std::string& ReportTarget(TextConverter& converter, std::string_view input, bool cut) {
        std::string& out = output_.Buffer();
        const auto heading = [&](std::string& to) {
            converter.AppendInputAsUtf8(input, to, cut);
            to.push_back('\n');
        };
        ++texts_;
        if (!headed_ && texts_ == 1) {
            pending_ = true;
            pendingHeading_.clear();
            pendingReport_.clear();
            heading(pendingHeading_);
            return pendingReport_;
        }
        if (pending_) {
            out += pendingHeading_;
            out += pendingReport_;
            pending_ = false;
        }
        headed_ = true;
        if (texts_ > 1) out.push_back('\n');
        heading(out);
        return out;
    }

    Output& output_;
    bool tsv_;
    bool headed_;
    int status_ = 0;
    std::uint64_t texts_ = 0;
    TextConverter utf8_;
    Utf8Lines lines_;
    std::string bytes_, display_, pairs_;
    bool pending_ = false;
    std::string pendingHeading_, pendingReport_;
};

void CheckStandardInput(Checker& checker, TextConverter& converter, const std::string& encoding, Output& output) {
    uyum::cli::LineReader reader(
        [](char* buffer, std::size_t size) { return static_cast<long>(::read(STDIN_FILENO, buffer, size)); });
    std::string head;
    bool cut = false;
    bool valid = true, begun = false;
    // A line too long to hold is checked for validity as it streams past.
    const uyum::cli::LineReader::Rest rest = [&](std::string_view piece) {
        if (!begun) {
            converter.BeginValidation();
            valid = converter.FeedValidation(head, false);
            begun = true;
        }
        if (valid) valid = converter.FeedValidation(piece, false);
    };
    for (;;) {
        if (reader.Starved()) output.Flush();
        valid = true;
        begun = false;
        try {
            if (!reader.Next(head, cut, rest)) return;
        } catch (const std::system_error& error) {
            output.Flush();
            std::fprintf(stderr, "uyum-check: cannot read standard input: %s\n", error.code().message().c_str());
            checker.Fail();
            return;
        }
        if (cut && valid) valid = converter.FeedValidation({}, true);
        if (!valid || !checker.Check(converter, head, cut))
            checker.Invalid("line " + std::to_string(reader.LineNumber()), encoding);
    }
}

int Usage(const char* message, const char* what) {
    std::fprintf(stderr, "uyum-check: %s%s\nTry 'uyum-check --help' for more information.\n", message, what);
    return 2;
}

int Run(int argc, char** argv) {
    bool tsv = false, info = false;
    std::string encoding = "UTF-8";
    enum { kTsv = 1, kInfo, kEncoding, kHelp, kVersion };
    static const option kOptions[] = {
        {"tsv", no_argument, nullptr, kTsv},           {"info", no_argument, nullptr, kInfo},
        {"encoding", required_argument, nullptr, kEncoding}, {"help", no_argument, nullptr, kHelp},
        {"version", no_argument, nullptr, kVersion},   {nullptr, 0, nullptr, 0},
    };
    opterr = 0;
    for (;;) {
        const int option = getopt_long(argc, argv, ":", kOptions, nullptr);
        if (option == -1) break;
        switch (option) {
            case kTsv: tsv = true; break;
            case kInfo: info = true; break;
            case kEncoding: encoding = optarg; break;
            case kHelp: std::fputs(kUsage, stdout); return 0;
            case kVersion: std::printf("uyum-check %s\n", UYUM_VERSION); return 0;
            case ':': return Usage("option needs a value: ", argv[optind - 1]);
            default: return Usage("unknown option: ", argv[optind - 1]);
        }
    }

    Output output;
    std::optional<TextConverter> input;
    try {
        input.emplace(encoding);
    } catch (const std::invalid_argument&) {
        return Usage("unknown encoding: ", encoding.c_str());
    }
    if (!input->InputIsAsciiCompatible()) return Usage("encoding does not keep ASCII bytes as they are: ", encoding.c_str());

    if (info) {
        for (std::string_view line : uyum::RuleInformationText) {
            input->AppendUtf8(line, output.Buffer());
            output.Buffer().push_back('\n');
        }
        output.Flush();
        return 0;
    }

    std::vector<std::string_view> words(argv + optind, argv + argc);
    if (words.empty()) words.push_back("-");
    const bool fromStdin = std::find(words.begin(), words.end(), "-") != words.end();
    const bool headed = words.size() > 1 || (fromStdin && isatty(STDIN_FILENO));
    Checker checker(output, tsv, headed);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "-") {
            CheckStandardInput(checker, *input, encoding, output);
        } else if (!checker.Check(checker.Utf8(), words[i], false)) {
            checker.Invalid("argument " + std::to_string(i + 1), "UTF-8");
        }
    }
    checker.Finish();
    output.Flush();
    return checker.Status();
}

}  // namespace

int main(int argc, char** argv) {
    // A reader that goes away (| head) ends the run quietly.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return Run(argc, argv);
    } catch (const BrokenPipe&) {
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "uyum-check: %s\n", error.what());
        return 2;
    }
}
