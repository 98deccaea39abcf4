#include "evidence_gatherer.h"

namespace uyum::text {

void EvidenceGatherer::SeeLine(std::string_view line, DocumentEvidence& evidence) {
    if (MayHoldWebAddress(line)) {
        masked_.assign(line);
        if (MaskWebAddresses(masked_, false)) line = masked_;
    }
    finder_.Find(line, words_);
    std::size_t previousEnd = 0;
    for (const Word& word : words_) {
        const bool begins = BeginsSentence(line, previousEnd, word.offset);
        const bool joined = previousEnd > 0 && word.offset == previousEnd + 1 && line[previousEnd] == ' ';
        previousEnd = word.offset + word.length;
        SeeWord(line.substr(word.offset, word.length), begins, joined, evidence);
    }
}

void EvidenceGatherer::SeeWord(std::string_view word, bool beginsSentence, bool joined, DocumentEvidence& evidence) {
    converter_.Utf8ToCheckBytes(word, check_);
    evidence.See(check_, beginsSentence, joined);
}

}  // namespace uyum::text
