// Any byte stream, read in blocks of any size, splits into lines that put
// the stream back together.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "require.h"
#include "line_reader.h"

// Drains the reader, joining the head and rest of each line, then splits the same stream by plain
// searches for LF and compares the two texts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::size_t keep = provider.ConsumeIntegralInRange<std::size_t>(0, 40);
    const std::size_t block = provider.ConsumeIntegralInRange<std::size_t>(1, 40);
    const std::string stream = provider.ConsumeRemainingBytesAsString();

    std::size_t at = 0;
    uyum::cli::LineReader reader(
        [&](char* buffer, std::size_t room) {
            // Since at never passes the stream's size, the subtraction cannot wrap; once all is
            // handed out, n is 0.
            const std::size_t n = std::min(room, stream.size() - at);
            std::memcpy(buffer, stream.data() + at, n);
            at += n;
            return static_cast<long>(n);
        },
        keep, block);

    std::string rebuilt, head, rest;
    bool cut = false;
    std::uint64_t lines = 0;
    while (reader.Next(head, cut, [&](std::string_view piece) { rest.append(piece); })) {
        ++lines;
        Require(reader.LineNumber() == lines);
        Require(head.size() <= keep);
        Require(head.find('\n') == std::string::npos && rest.find('\n') == std::string::npos);
        Require(cut == !rest.empty());
        rebuilt += head;
        rebuilt += rest;
        // The callback only appends, so without this the next line would begin with this one's
        // tail.
        rest.clear();
        rebuilt += '\n';
    }
    Require(at == stream.size());

    // The same stream with each line's final CR dropped and a final LF added.
    std::string expected;
    std::size_t start = 0;
    while (start < stream.size()) {
        std::size_t end = stream.find('\n', start);
        if (end == std::string::npos) end = stream.size();
        std::string line = stream.substr(start, end - start);
        // The CR counts towards keep: with keep 3, "ab\r" becomes "ab", but "abc\r" is four bytes
        // and retains its CR.
        if (!line.empty() && line.back() == '\r' && line.size() <= keep) line.pop_back();
        expected += line + '\n';
        // Without a last LF, start becomes size + 1 and the loop ends; "a\n" gives one line, with
        // no empty one after it.
        start = end + 1;
    }
    Require(rebuilt == expected);
    return 0;
}
