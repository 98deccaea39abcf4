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
    if (Hunspell_spell(dictionary_, utf8_.c_str()) != 0) return true;
    // Names and acronyms stand in the dictionary with their capitals (Turkish, POSIX).
    utf8_[0] = static_cast<char>(utf8_[0] - 'a' + 'A');
    if (Hunspell_spell(dictionary_, utf8_.c_str()) != 0) return true;
    for (char& c : utf8_)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return Hunspell_spell(dictionary_, utf8_.c_str()) != 0;
}

}  // namespace uyum::text
