// The base protocol of LSP: messages behind Content-Length headers.
#pragma once

#include <string>
#include <string_view>

namespace uyum::lsp {

class Framing {
public:
    explicit Framing(int in, int out) : in_(in), out_(out) {}

    enum class Got { Message, Malformed, End };
    // The next message's body. Malformed: its headers named no length; what
    // they held is skipped, and the next message is read after it.
    Got Read(std::string& body);

    // Whether a message can be read without waiting.
    bool Ready();

    // False when the output is gone.
    bool Write(std::string_view body);

private:
    bool Fill();

    int in_, out_;
    std::string buffer_;
    std::size_t start_ = 0;
    bool end_ = false;
};

}  // namespace uyum::lsp
