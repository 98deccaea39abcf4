#include "output.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace uyum::cli {

Output::Output(int fd) : fd_(fd) { buffer_.reserve(BufferSize * 2); }

void Output::Flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            buffer_.clear();
            if (errno == EPIPE) throw BrokenPipe{};
            throw std::system_error(errno, std::generic_category(), "cannot write standard output");
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

namespace {

template <bool Field>
void AppendEscaped(std::string_view text, std::string& out) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::size_t run = 0;  // start of the stretch that needs no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c > '\\' && c != 0x7F) continue;  // letters, and every byte of a non-ASCII character
        char escape[4] = {'\\', 0, 0, 0};
        std::size_t length = 2;
        if (Field && (c == '\t' || c == '\n' || c == '\r' || c == '\\')) {
            escape[1] = c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
        } else if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) {
            escape[1] = 'x';
            escape[2] = Hex[c >> 4];
            escape[3] = Hex[c & 15];
            length = 4;
        } else {
            continue;
        }
        out.append(text.substr(run, i - run));
        out.append(escape, length);
        run = i + 1;
    }
    out.append(text.substr(run));
}

}  // namespace

void AppendField(std::string_view text, std::string& out) { AppendEscaped<true>(text, out); }
void AppendHeading(std::string_view text, std::string& out) { AppendEscaped<false>(text, out); }

void AppendNumber(unsigned long long number, std::string& out) {
    char digits[20];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

void Message(Output& output, std::string_view text) {
    bool broken = false;
    try {
        output.Flush();
    } catch (const BrokenPipe&) {
        broken = true;  // the message still goes out, then the run ends
    }
    std::string line = "uyum-check: ";
    line.append(text);
    line.push_back('\n');
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // nowhere left to tell
        done += static_cast<std::size_t>(n);
    }
    if (broken) throw BrokenPipe{};
}

}  // namespace uyum::cli
