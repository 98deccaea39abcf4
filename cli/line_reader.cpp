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
    const bool any = Pieces([&](std::string_view piece) {
        if (!cut) {
            const std::size_t room = keep_ - head.size();
            head.append(piece.substr(0, room));
            if (piece.size() <= room) return;
            cut = true;
            piece.remove_prefix(room);
        }
        rest(piece);
    });
    if (any && !cut && !head.empty() && head.back() == '\r') head.pop_back();
    return any;
}

bool LineReader::NextInPieces(const Rest& piece) { return Pieces(piece); }

}  // namespace uyum::cli
