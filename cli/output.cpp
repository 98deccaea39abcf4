#include "output.h"

#include <unistd.h>

#include <cerrno>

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
