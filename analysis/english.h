// The English words that --explain knows: the forms that Debian's
// hunspell-en-us accepts, packed at build time (data/make-english.py), so
// that every front end, the page too, knows the same ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary.h"

namespace uyum {

namespace english {
extern const std::size_t blockCount, packedSize;
extern const std::uint32_t blockStarts[];
extern const char packed[];
}  // namespace english

class EnglishWords final : public Dictionary {
public:
    // written: Windows-1254, as typed; what Hunspell takes in any of these:
    // as written (Item, INFO: Turkish casing would read their I as ı), in
    // small letters, capitalised, in capitals.
    bool Knows(std::string_view written) override;

private:
    bool Holds(const std::string& form);
    std::string asked_, form_;
};

}  // namespace uyum
