// Buffered standard output, and the escapes that keep every output line one
// line of plain text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace uyum::cli {

// The reader of standard output went away.
struct BrokenPipe {};

class Output {
public:
    explicit Output(int fd = 1);
    std::string& Buffer() { return buffer_; }
    void MaybeFlush() {
        if (buffer_.size() >= BufferSize) Flush();
    }
    // Throws BrokenPipe, or std::system_error for any other failure.
    void Flush();

private:
    static constexpr std::size_t BufferSize = 64 * 1024;
    int fd_;
    std::string buffer_;
};

// For TSV columns and word-mode lines: TAB, CR, LF and backslash as \t \r \n
// \\, every other C0 control and DEL as \xNN.
void AppendField(std::string_view text, std::string& out);

// For report headings: only the controls other than TAB, CR and LF, as \xNN.
void AppendHeading(std::string_view text, std::string& out);

void AppendNumber(unsigned long long number, std::string& out);

// Writes a message to standard error, after what output holds, so that the
// two keep the order of the input when they go to one place.
void Message(Output& output, std::string_view text);

}  // namespace uyum::cli
