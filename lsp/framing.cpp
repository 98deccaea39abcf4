/*
 * Cuts a stream of bytes into messages by their Content-Length headers and writes messages out in
 * the same form. Read searches buffer_ from start_, has Fill fetch more while bytes are lacking,
 * and leaves what follows the message for the next call. Once end_ is set no more input is read,
 * though messages already buffered are still delivered.
 */
#include "framing.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace uyum::lsp {

namespace {

// No message is larger; a length past it is malformed, not a reason to
// hold gigabytes.
constexpr std::size_t MaxBody = 256u << 20;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

bool Framing::Fill() {
    if (end_) return false;
    // Dropping read bytes only when they are over half the buffer keeps the moving cheap. It
    // shifts offsets, so no view or position taken before Fill may be used after it.
    if (start_ > 0 && start_ * 2 > buffer_.size()) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(in_, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            end_ = true;
            return false;
        }
        buffer_.append(block, static_cast<std::size_t>(n));
        return true;
    }
}

Framing::Got Framing::Read(std::string& body) {
    // The headers, to the empty line.
    std::size_t end;
    for (;;) {
        end = buffer_.find("\r\n\r\n", start_);
        if (end != std::string::npos) break;
        // A client that ends lines with LF alone is read too.
        end = buffer_.find("\n\n", start_);
        if (end != std::string::npos) break;
        if (!Fill()) return Got::End;
    }
    const std::string_view headers(buffer_.data() + start_, end - start_);
    // The empty line takes 4 bytes with CR LF and 2 with LF alone.
    const std::size_t after = end + (buffer_.compare(end, 4, "\r\n\r\n") == 0 ? 4 : 2);
    std::size_t length = std::string::npos;
    for (std::size_t at = 0; at < headers.size();) {
        std::size_t stop = headers.find('\n', at);
        if (stop == std::string_view::npos) stop = headers.size();
        std::string_view header = headers.substr(at, stop - at);
        if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
        const std::size_t colon = header.find(':');
        if (colon != std::string_view::npos && EqualsIgnoringCase(header.substr(0, colon), "content-length")) {
            std::string value(header.substr(colon + 1));
            char* rest = nullptr;
            const unsigned long long n = std::strtoull(value.c_str(), &rest, 10);
            // strtoull also gives 0 when there is no number, so a digit must be present. "12 " is
            // accepted, "12x" is not, and an overflowing value becomes the largest number, which
            // MaxBody refuses.
            bool digits = value.find_first_of("0123456789") != std::string::npos;
            for (; rest && *rest; ++rest)
                if (*rest != ' ' && *rest != '\t') digits = false;
            if (digits && n <= MaxBody) length = static_cast<std::size_t>(n);
        }
        at = stop + 1;
    }
    // Moved before the length is judged, so that malformed headers are not read again.
    start_ = after;
    if (length == std::string::npos) return Got::Malformed;
    while (buffer_.size() - start_ < length)
        if (!Fill()) return Got::End;
    body.assign(buffer_, start_, length);
    start_ += length;
    return Got::Message;
}

bool Framing::Ready() {
    if (buffer_.find("\n\n", start_) != std::string::npos || buffer_.find("\r\n\r\n", start_) != std::string::npos)
        return true;
    if (end_) return false;
    pollfd p{in_, POLLIN, 0};
    // A timeout of 0 asks without waiting. A hang-up counts as ready, since Read then learns of
    // the end.
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP));
}

bool Framing::Write(std::string_view body) {
    std::string message = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    message += body;
    // One write may take only part of the message, so the rest is offered again.
    std::string_view rest = message;
    while (!rest.empty()) {
        const ssize_t n = ::write(out_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace uyum::lsp
