// What a document tells of its words (DocumentEvidence), from its words as
// the word loops of every front end find them: read in one pass over the
// whole document before any word of it is judged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "evidence.h"
#include "windows1254_text.h"
#include "words.h"

namespace uyum::text {

class EvidenceGatherer {
public:
    // The words of one line of plain text, as word mode finds them: web
    // addresses masked, the first word beginning a sentence.
    void SeeLine(std::string_view utf8Line, DocumentEvidence& evidence);
    // One word of a document found elsewhere (a PO entry, Markdown), in order.
    void SeeWord(std::string_view utf8Word, bool beginsSentence, bool joined, DocumentEvidence& evidence);

private:
    WordFinder finder_;
    TextConverter converter_;
    std::vector<Word> words_;
    std::string masked_, check_, checks_;
    std::vector<std::uint32_t> ends_;
};

}  // namespace uyum::text
