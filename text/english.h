// The English dictionary of Debian's hunspell-en-us, through libhunspell:
// tells --explain which words are English. It is opened only when a word
// first needs it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "explain.h"

struct Hunhandle;

namespace uyum::text {

class EnglishWords final : public ForeignWords {
public:
    // The dictionary's .aff and .dic, without their endings.
    explicit EnglishWords(std::string path = "/usr/share/hunspell/en_US");
    ~EnglishWords();
    EnglishWords(const EnglishWords&) = delete;
    EnglishWords& operator=(const EnglishWords&) = delete;

    // lowered: Windows-1254, in Turkish lower case. False when the
    // dictionary is not installed.
    bool Knows(std::string_view lowered) override;

private:
    std::string path_;
    bool opened_ = false;
    Hunhandle* dictionary_ = nullptr;
    std::string utf8_;
};

}  // namespace uyum::text
