#include "input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace uyum::cli {
namespace {

struct Mark {
    std::string_view bytes;
    const char* encoding;
};

// UTF-32LE first: its mark begins with UTF-16LE's.
constexpr Mark Marks[] = {
    {{"\xFF\xFE\0\0", 4}, "UTF-32LE"},
    {{"\0\0\xFE\xFF", 4}, "UTF-32BE"},
    {"\xFF\xFE", "UTF-16LE"},
    {"\xFE\xFF", "UTF-16BE"},
    {"\xEF\xBB\xBF", "UTF-8"},
};

}  // namespace

Input::Input(int fd, std::string_view encoding)
    : fd_(fd), encoding_(encoding), decoder_(std::make_unique<text::StreamDecoder>(encoding)), raw_(64 * 1024) {}

long Input::Raw(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) seen_ += static_cast<std::size_t>(n);
        return static_cast<long>(n);
    }
}

// Reads what decides how the input is read: enough for a byte order mark,
// and for a regular file its first 8 KiB, so that binary data is refused
// before any of it is checked. A pipe is not waited on past its mark.
bool Input::Start() {
    started_ = true;
    std::size_t have = 0;
    struct stat info;
    const bool regular = ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
    const auto mayBeMark = [&] {
        for (const Mark& m : Marks)
            if (have < m.bytes.size() && std::string_view(raw_.data(), have) == m.bytes.substr(0, have)) return true;
        return false;
    };
    while (have < raw_.size() && (have == 0 || mayBeMark() || (regular && have < SniffSize))) {
        const long n = Raw(raw_.data() + have, raw_.size() - have);
        if (n < 0) return false;
        if (n == 0) {
            ended_ = true;
            break;
        }
        have += static_cast<std::size_t>(n);
    }
    std::string_view head(raw_.data(), have);
    for (const Mark& m : Marks) {
        if (head.substr(0, m.bytes.size()) != m.bytes) continue;
        // A UTF-8 mark is dropped only from UTF-8 input; the others decide the encoding.
        if (m.encoding == std::string_view("UTF-8") && !decoder_->IsUtf8()) break;
        if (m.encoding != std::string_view("UTF-8")) {
            encoding_ = m.encoding;
            decoder_ = std::make_unique<text::StreamDecoder>(encoding_);
        }
        head.remove_prefix(m.bytes.size());
        break;
    }
    sniffNul_ = decoder_->KeepsAscii();
    ready_.clear();
    readyAt_ = 0;
    if (sniffNul_ && head.substr(0, SniffSize).find('\0') != std::string_view::npos) {
        binary_ = true;
        return true;
    }
    if (decoder_->IsUtf8()) ready_.assign(head);
    else decoder_->Decode(head, ended_, ready_);
    return true;
}

long Input::Read(char* buffer, std::size_t size) {
    if (!started_ && !Start()) return -1;
    while (readyAt_ == ready_.size()) {
        if (ended_ || binary_) return 0;
        ready_.clear();
        readyAt_ = 0;
        const std::size_t before = seen_;
        // UTF-8 goes straight into the caller's buffer.
        const bool direct = decoder_->IsUtf8();
        char* const into = direct ? buffer : raw_.data();
        const long n = Raw(into, direct ? size : raw_.size());
        if (n < 0) return -1;
        if (n == 0) ended_ = true;
        const std::string_view piece(into, static_cast<std::size_t>(n));
        // A pipe is looked at for NUL bytes as its first 8 KiB arrive.
        if (sniffNul_ && before < SniffSize &&
            piece.substr(0, SniffSize - before).find('\0') != std::string_view::npos) {
            binary_ = true;
            return 0;
        }
        if (direct) return n;
        decoder_->Decode(piece, ended_, ready_);
    }
    const std::size_t count = std::min(size, ready_.size() - readyAt_);
    std::memcpy(buffer, ready_.data() + readyAt_, count);
    readyAt_ += count;
    return static_cast<long>(count);
}

}  // namespace uyum::cli
