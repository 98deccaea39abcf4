// One input of uyum-check, a file or standard input, as UTF-8: a byte order
// mark chooses UTF-8, UTF-16 or UTF-32 whatever the option said, any other
// encoding is decoded as it is read, and binary data is refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "stream_decoder.h"

namespace uyum::cli {

class Input {
public:
    // fd is open for reading and stays the caller's. Throws
    // std::invalid_argument when the encoding is unknown.
    Input(int fd, std::string_view encoding);

    // Up to size bytes of UTF-8 into buffer; 0 at the end of the input (or
    // at binary data), -1 with errno set when reading fails.
    long Read(char* buffer, std::size_t size);

    // A NUL byte among the first 8 KiB, with no UTF-16 or UTF-32 mark: the
    // input is not text, and Read gave nothing more once this was seen.
    bool Binary() const { return binary_; }
    // The encoding the input is read in, for messages.
    const std::string& Encoding() const { return encoding_; }

    static constexpr std::size_t SniffSize = 8 * 1024;

private:
    long Raw(char* buffer, std::size_t size);
    bool Start();

    int fd_;
    std::string encoding_;
    std::unique_ptr<text::StreamDecoder> decoder_;
    std::vector<char> raw_;
    std::string ready_;        // decoded, not yet handed out
    std::size_t readyAt_ = 0;
    std::size_t seen_ = 0;     // raw bytes read so far
    bool started_ = false, ended_ = false, binary_ = false, sniffNul_ = false;
};

}  // namespace uyum::cli
