// Buffered standard output, and the escapes that keep every output line one
// line of plain text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "rows.h"

namespace uyum::cli {

// The reader of standard output went away.
struct BrokenPipe {};

class Output {
public:
    // fd -1 collects: nothing is written, and messages are kept with the
    // place in the buffer where they fall, for a run on another thread.
    explicit Output(int fd = 1);
    std::string& Buffer() { return buffer_; }
    void MaybeFlush() {
        if (buffer_.size() >= BufferSize) Flush();
    }
    // Throws BrokenPipe, or std::system_error for any other failure.
    void Flush();
    // What the buffer holds, then text, written straight through.
    void Write(std::string_view text);

    struct Kept {
        std::size_t at;  // the buffer's size when the message came
        std::string text;
    };
    bool Collects() const { return fd_ < 0; }
    std::vector<Kept>& Messages() { return messages_; }

private:
    static constexpr std::size_t BufferSize = 64 * 1024;
    int fd_;
    std::string buffer_;
    std::vector<Kept> messages_;
};

// Writes a message to standard error, after what output holds, so that the
// two keep the order of the input when they go to one place.
void Message(Output& output, std::string_view text);

}  // namespace uyum::cli
