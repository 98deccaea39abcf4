#include "english.h"

#include <hunspell.h>
#include <unistd.h>

#include "windows1254_text.h"

namespace uyum::text {

EnglishWords::EnglishWords(std::string path) : path_(std::move(path)) {}

EnglishWords::~EnglishWords() {
    if (dictionary_) Hunspell_destroy(dictionary_);
}

bool EnglishWords::Knows(std::string_view lowered) {
    if (!opened_) {
        opened_ = true;
        const std::string aff = path_ + ".aff", dic = path_ + ".dic";
        if (::access(aff.c_str(), R_OK) == 0 && ::access(dic.c_str(), R_OK) == 0)
            dictionary_ = Hunspell_create(aff.c_str(), dic.c_str());
    }
    if (!dictionary_ || lowered.empty()) return false;
    // Only words the dictionary could hold: letters of English, at least two.
    if (lowered.size() < 2) return false;
    for (char c : lowered)
        if (!(c >= 'a' && c <= 'z') && c != '\'') return false;
    utf8_.clear();
    AppendUtf8(lowered, utf8_);
    return Hunspell_spell(dictionary_, utf8_.c_str()) != 0;
}

}  // namespace uyum::text
