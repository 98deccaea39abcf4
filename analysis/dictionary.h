// The dictionary that --explain asks about a word no Turkish root covers:
// is it English? The core only asks; the text layer opens it. Windows-1254,
// as the check's.
#pragma once

#include <string_view>

namespace uyum {

class Dictionary {
public:
    // written: the word as typed, its case kept (Item, INFO).
    virtual bool Knows(std::string_view written) = 0;

protected:
    ~Dictionary() = default;
};

}  // namespace uyum
