#include "english.h"

namespace uyum {

namespace {
// The first form of a block.
std::string_view Head(std::size_t block) { return english::packed + english::blockStarts[block]; }
}  // namespace

bool EnglishWords::Knows(std::string_view written) {
    // Only words the dictionary could hold: letters of English, at least two.
    if (written.size() < 2) return false;
    bool lower = false, upperAfterFirst = false;
    asked_.clear();
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (!((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && c != '\'') return false;
        if (c >= 'a' && c <= 'z') lower = true;
        if (c >= 'A' && c <= 'Z' && i > 0) upperAfterFirst = true;
        asked_.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c);
    }
    // The word is asked as written, in small letters, capitalised and in
    // capitals: the packed words are those of which Hunspell takes one of
    // the last three, in small letters, and the forms of mixed case it takes.
    if (Holds(asked_)) return true;
    return lower && upperAfterFirst && Holds(std::string(written));
}

bool EnglishWords::Holds(const std::string& form) {
    const std::string_view asked(form);
    // The last block whose head is not after the form, then its forms in order.
    std::size_t low = 0, high = english::blockCount;
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        (Head(middle) <= asked ? low : high) = middle;
    }
    const char* at = english::packed + english::blockStarts[low];
    const char* const end = low + 1 < english::blockCount ? english::packed + english::blockStarts[low + 1]
                                                          : english::packed + english::packedSize;
    // Front-coded: after the head, each form is a byte of the prefix it
    // shares with the one before, then the rest.
    form_.assign(at);
    at += form_.size() + 1;
    for (;;) {
        if (form_ >= asked) return form_ == asked;
        if (at >= end) return false;
        form_.resize(static_cast<unsigned char>(*at++));
        const std::string_view rest(at);
        form_.append(rest);
        at += rest.size() + 1;
    }
}

}  // namespace uyum
