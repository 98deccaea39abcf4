#include "line_reader.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace uyum::cli {

LineReader::LineReader(Read read, std::size_t keep, std::size_t block)
    : read_(std::move(read)), keep_(keep), buffer_(block == 0 ? 1 : block) {}

bool LineReader::Fill() {
    if (eof_) return false;
    for (;;) {
        const long n = read_(buffer_.data(), buffer_.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category());
        }
        pos_ = 0;
        end_ = static_cast<std::size_t>(n);
        if (n == 0) eof_ = true;
        return n > 0;
    }
}

bool LineReader::Next(std::string& head, bool& cut, const Rest& rest) {
    head.clear();
    cut = false;
    bool any = false;  // this line has begun: a byte or its LF was seen
    for (;;) {
        if (pos_ == end_ && !Fill()) {
            if (!any) return false;
            break;  // a last line without LF
        }
        any = true;
        const char* start = buffer_.data() + pos_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
        const std::size_t length = newline ? static_cast<std::size_t>(newline - start) : end_ - pos_;
        std::string_view piece(start, length);
        if (!cut) {
            const std::size_t room = keep_ - head.size();
            head.append(piece.substr(0, room));
            if (piece.size() > room) {
                cut = true;
                piece.remove_prefix(room);
            } else {
                piece = {};
            }
        }
        if (cut && !piece.empty()) rest(piece);
        pos_ += length;
        if (newline) {
            ++pos_;
            break;
        }
    }
    if (!cut && !head.empty() && head.back() == '\r') head.pop_back();
    ++line_;
    return true;
}

bool LineReader::NextInPieces(const Rest& piece) {
    bool any = false;
    for (;;) {
        if (pos_ == end_ && !Fill()) {
            if (!any) return false;
            break;
        }
        any = true;
        const char* start = buffer_.data() + pos_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
        const std::size_t length = newline ? static_cast<std::size_t>(newline - start) : end_ - pos_;
        if (length > 0) piece({start, length});
        pos_ += length;
        if (newline) {
            ++pos_;
            break;
        }
    }
    ++line_;
    return true;
}

}  // namespace uyum::cli
