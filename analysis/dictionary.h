// The dictionaries that --explain asks about words the lexicon does not
// settle: English (is the word foreign?) and Turkish (is it a form of the
// language, though the lexicon cannot read it?). The core only asks; the
// text layer opens them. Windows-1254, as the check's.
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

// Either may be null: then it knows no word.
struct Dictionaries {
    Dictionaries(Dictionary* english = nullptr, Dictionary* turkish = nullptr) : english(english), turkish(turkish) {}
    Dictionary* english;
    Dictionary* turkish;
};

}  // namespace uyum
