/*
 * Cuts a line into words and passes each, in check bytes, to DocumentEvidence, with whether it
 * begins a sentence and whether it directly follows the word before. Lines FindSimple takes come
 * with their check bytes; the others go word by word through SeeWord.
 */
#include "evidence_gatherer.h"

namespace uyum::text {

void EvidenceGatherer::SeeLine(std::string_view line, DocumentEvidence& evidence) {
    if (MayHoldWebAddress(line)) {
        masked_.assign(line);
        if (MaskWebAddresses(masked_, false)) line = masked_;
    }
    // Most lines in one pass, the check's bytes of each word with it.
    const bool simple = finder_.FindSimple(line, words_, checks_, ends_);
    if (!simple) finder_.Find(line, words_);
    std::size_t previousEnd = 0, from = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const Word& word = words_[i];
        const bool begins = BeginsSentence(line, previousEnd, word.offset);
        // Exactly one space lies between the two words: one ending at 4 and the next at 5.
        const bool joined = previousEnd > 0 && word.offset == previousEnd + 1 && line[previousEnd] == ' ';
        previousEnd = word.offset + word.length;
        if (simple) {
            // checks_ holds the words end to end: ends 3 and 7 give [0,3) and [3,7).
            evidence.See(std::string_view(checks_).substr(from, ends_[i] - from), begins, joined);
            from = ends_[i];
        } else {
            SeeWord(line.substr(word.offset, word.length), begins, joined, evidence);
        }
    }
}

void EvidenceGatherer::SeeWord(std::string_view word, bool beginsSentence, bool joined, DocumentEvidence& evidence) {
    converter_.Utf8ToCheckBytes(word, check_);
    evidence.See(check_, beginsSentence, joined);
}

}  // namespace uyum::text
