/*
 * Cuts a byte stream into lines from one fixed buffer, whose bytes from pos_ to end_ are read but
 * not yet given out. Next and NextInPieces take one line at a time through Pieces, while NextLines
 * takes runs of whole lines. They share the buffer and the line count, so a caller can change from
 * one to the other between calls.
 */
#include "line_reader.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <system_error>

namespace uyum::cli {

// A block of 0 becomes 1, because a read of zero bytes gives 0, which Fill takes for the end.
LineReader::LineReader(Read read, std::size_t keep, std::size_t block)
    : read_(std::move(read)), keep_(keep), buffer_(block == 0 ? 1 : block) {}

// Overwrites the buffer, so call it once pos_ has reached end_. The end is remembered, and read_
// is not called again after it.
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
            // With keep_ at 4, the line kitap leaves kita in head and sends p to rest.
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

bool LineReader::NextLines(std::string& out, std::size_t atLeast, std::size_t most, bool& long_,
                           const std::function<bool()>& waits) {
    long_ = false;
    std::size_t lineStart = out.rfind('\n') + 1;  // 0 when out holds no LF
    bool any = false;
    for (;;) {
        if (pos_ == end_) {
            if (lineStart > 0 && waits && waits()) return true;
            if (!Fill()) {
                if (out.size() > lineStart) {  // a last line without LF
                    out.push_back('\n');
                    ++line_;
                    any = true;
                }
                return any;
            }
        }
        any = true;
        const char* start = buffer_.data() + pos_;
        const std::size_t size = end_ - pos_;
        // The buffer's whole lines at once, their LFs counted after; those
        // past atLeast wait for the next call, so that blocks stay near it.
        const std::size_t want = atLeast > out.size() ? atLeast - out.size() - 1 : 0;
        // With atLeast 10 and 4 bytes in out, want is 5: an LF at offset 5 brings out to exactly
        // 10. Where no LF follows, the buffer's last one is taken.
        const void* last = want < size ? std::memchr(start + want, '\n', size - want) : nullptr;
        if (!last) last = memrchr(start, '\n', size);
        if (last) {
            const std::size_t through = static_cast<std::size_t>(static_cast<const char*>(last) - start) + 1;
            const std::size_t before = out.size();
            out.append(start, through);
            pos_ += through;
            line_ += static_cast<std::uint64_t>(std::count(out.begin() + static_cast<long>(before), out.end(), '\n'));
            lineStart = out.size();
            if (out.size() >= atLeast) return true;
            continue;
        }
        out.append(start, size);
        pos_ = end_;
        if (out.size() - lineStart > most) {
            // The line is not counted here; NextInPieces counts it when it reads the rest.
            long_ = true;
            return true;
        }
    }
}

}  // namespace uyum::cli
