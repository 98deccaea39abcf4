#include "output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace uyum::cli {

Output::Output(int fd) : fd_(fd) {
    buffer_.reserve(BufferSize * 2);
    // A pipe of the default 64 KB makes the writer and its reader take turns
    // at every few rows; a larger one lets both run. Where the system
    // refuses, the pipe stays as it is.
    struct stat info;
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
}

namespace {

void WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EPIPE) throw BrokenPipe{};
            throw std::system_error(errno, std::generic_category(), "cannot write standard output");
        }
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

void Output::Flush() {
    if (Collects()) return;
    try {
        WriteAll(fd_, buffer_);
    } catch (...) {
        buffer_.clear();
        throw;
    }
    buffer_.clear();
}

void Output::Write(std::string_view text) {
    if (Collects() || text.size() < BufferSize) {
        buffer_.append(text);
        MaybeFlush();
        return;
    }
    Flush();
    WriteAll(fd_, text);
}


void Message(Output& output, std::string_view text) {
    if (output.Collects()) {
        output.Messages().push_back({output.Buffer().size(), std::string(text)});
        return;
    }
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
