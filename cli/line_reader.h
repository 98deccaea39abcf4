// Splits a byte stream into lines, holding at most the start of each one,
// so that memory stays flat however long a line or the input is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace uyum::cli {

class LineReader {
public:
    // Reads up to size bytes into buffer; gives the number read, 0 at the
    // end, or -1 with errno set.
    using Read = std::function<long(char* buffer, std::size_t size)>;
    // Receives, piece by piece, what a line holds past its kept start.
    using Rest = std::function<void(std::string_view piece)>;

    static constexpr std::size_t DefaultKeep = 64 * 1024;

    explicit LineReader(Read read, std::size_t keep = DefaultKeep, std::size_t block = 64 * 1024);

    // The next line, without its LF and a CR before it, in head; cut tells
    // whether the line went on past keep bytes, the rest going to rest.
    // False at the end of the input. Throws std::system_error when reading fails.
    bool Next(std::string& head, bool& cut, const Rest& rest);

    // The next line piece by piece, as it is read: each piece goes to
    // piece, without the LF; a CR before it stays. False at the end of the
    // input. Throws std::system_error when reading fails.
    bool NextInPieces(const Rest& piece);

    // Whole lines as read, each with its LF (a last line without one gets
    // it), appended to out, which may begin with the start of a line, until
    // it holds atLeast bytes, through the line that reaches them, or the
    // input ends; false when nothing was left.
    // Before a read, where out holds a whole line and waits says the read may
    // wait, it stops there, the next line's start after. A line that grows
    // past most bytes stops it unended: out ends with that line's start, long
    // is set, and NextInPieces gives its rest. A CR before an LF stays.
    bool NextLines(std::string& out, std::size_t atLeast, std::size_t most, bool& long_,
                   const std::function<bool()>& waits);

    // The line number of the line Next gave last, from 1.
    std::uint64_t LineNumber() const { return line_; }

private:
    bool Fill();

    // The one loop under both: the next line's pieces, as read, to onPiece.
    template <typename OnPiece>
    bool Pieces(OnPiece&& onPiece) {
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
            if (length > 0) onPiece(std::string_view(start, length));
            pos_ += length;
            if (newline) {
                ++pos_;
                break;
            }
        }
        ++line_;
        return true;
    }

    Read read_;
    std::size_t keep_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
    std::uint64_t line_ = 0;
};

}  // namespace uyum::cli
