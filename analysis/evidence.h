// What a whole document tells of its words, gathered in one pass before any
// of them is judged: a word keeps one sense throughout a document. A form
// written with an apostrophe (Karolina'da), beside a title (Bay Kume) or
// before a name with one (Burkina Faso'da) is a name wherever it stands; so,
// less surely, is one written with a capital inside a sentence elsewhere,
// unless the document writes it in small letters too. A form one letter
// from another that the document writes is likely a slip for it (Otomaik
// beside Otomatik). Windows-1254, as the rest of the core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace uyum {

// What the document says of one word as it stands.
struct Sense {
    bool name = false;    // a name throughout
    bool surely = false;  // by an apostrophe or a title, which no near form outweighs
    // Forms the document writes, lower-cased, one letter from a word of
    // five letters or more (dropped, added, changed or two swapped), its
    // first letter kept: each may be what was meant.
    std::vector<std::string> near;
};

class DocumentEvidence {
public:
    // The next word of the document, in the check's bytes as the word finder
    // gives it (an apostrophe and the suffixes after it included).
    // beginsSentence: first on its line or in its piece, or after . ! ? … or
    // :, where a capital tells nothing. joined: only a space stands between
    // it and the word before, on the same line.
    void See(std::string_view word, bool beginsSentence, bool joined);

    // What the document says of word, found inSentence or not; nothing for a
    // word that breaks no rule of harmony.
    Sense Of(std::string_view word, bool inSentence) const;

    bool Empty() const { return forms_.empty(); }
    void Clear();
    // Changes with every word seen and every clearing: what was found of a
    // word holds while it stays.
    std::uint64_t Generation() const { return generation_; }

private:
    enum : std::uint8_t {
        Written = 1,      // written as it is, the word whole
        Small = 2,        // in small letters
        CapitalOnce = 4,  // with a capital inside a sentence
        CapitalTwice = 8,
        SureName = 16,    // with an apostrophe, beside a title or before a name with one
    };
    void Mark(const std::string& lowered, std::uint8_t marks);
    std::uint8_t Marks(const std::string& lowered) const;

    std::unordered_map<std::string, std::uint8_t> forms_;  // by the form lower-cased
    std::string previous_;  // the word before, lower-cased, its suffixes after an apostrophe dropped
    bool previousCapital_ = false, previousBegins_ = true;
    std::uint64_t generation_ = 0;
    std::string lowered_;
};

}  // namespace uyum
