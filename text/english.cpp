#include "english.h"

#include <hunspell.h>
#include <unistd.h>


namespace uyum::text {

HunspellFile::~HunspellFile() {
    if (dictionary_) Hunspell_destroy(dictionary_);
}

bool HunspellFile::Installed() {
    if (!opened_) {
        opened_ = true;
        const std::string aff = path_ + ".aff", dic = path_ + ".dic";
        if (::access(aff.c_str(), R_OK) == 0 && ::access(dic.c_str(), R_OK) == 0)
            dictionary_ = Hunspell_create(aff.c_str(), dic.c_str());
    }
    return dictionary_ != nullptr;
}

bool HunspellFile::Spell(const std::string& utf8) { return Installed() && Hunspell_spell(dictionary_, utf8.c_str()) != 0; }

bool EnglishWords::Knows(std::string_view written) {
    // Only words the dictionary could hold: letters of English, at least two.
    if (written.size() < 2) return false;
    for (char c : written)
        if (!((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && c != '\'') return false;
    if (!file_.Installed()) return false;
    // As written first (Item, INFO: Turkish casing would read their I as ı),
    // then in small letters, capitalised (Turkish), and in capitals (POSIX).
    // Each form once: a word in small letters is asked twice, not four times.
    utf8_.assign(written);
    if (file_.Spell(utf8_)) return true;
    tried_ = utf8_;
    const auto spell = [&] {
        if (utf8_ == tried_) return false;
        tried_ = utf8_;
        return file_.Spell(utf8_);
    };
    for (char& c : utf8_)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (spell()) return true;
    if (utf8_[0] >= 'a' && utf8_[0] <= 'z') utf8_[0] = static_cast<char>(utf8_[0] - 'a' + 'A');
    if (utf8_ != written && spell()) return true;
    for (char& c : utf8_)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return utf8_ != written && spell();
}

}  // namespace uyum::text
