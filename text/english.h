// The English dictionary of Debian's hunspell-en-us, through libhunspell:
// tells --explain which words are foreign. It is opened only when a word
// first needs it, and knows no word when it is not installed.
#pragma once

#include <string>
#include <string_view>

#include "dictionary.h"

struct Hunhandle;

namespace uyum::text {

// One dictionary, opened when first asked.
class HunspellFile {
public:
    // The dictionary's .aff and .dic, without their endings.
    explicit HunspellFile(std::string path) : path_(std::move(path)) {}
    ~HunspellFile();
    HunspellFile(const HunspellFile&) = delete;
    HunspellFile& operator=(const HunspellFile&) = delete;

    // Whether it knows the word, UTF-8; false when it is not installed.
    bool Spell(const std::string& utf8);
    bool Installed();

private:
    std::string path_;
    bool opened_ = false;
    Hunhandle* dictionary_ = nullptr;
};

class EnglishWords final : public Dictionary {
public:
    explicit EnglishWords(std::string path = "/usr/share/hunspell/en_US") : file_(std::move(path)) {}

    // written: Windows-1254, as typed.
    bool Knows(std::string_view written) override;

private:
    HunspellFile file_;
    std::string utf8_, tried_;
};

}  // namespace uyum::text
