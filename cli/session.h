// One run of uyum-check: reads its inputs, checks each text, hands the
// results to the printer and keeps the exit status.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checker.h"
#include "documents.h"
#include "options.h"
#include "output.h"
#include "printers.h"
#include "english.h"
#include "evidence_gatherer.h"
#include "windows1254_text.h"
#include "word_chunker.h"
#include "words.h"
#include "workers.h"

namespace uyum::cli {

class Input;
class LineReader;

class Session {
public:
    // Throws std::invalid_argument when the encoding is unknown. A helper
    // checks blocks for another session, on a thread of its own.
    Session(const Options& options, Output& output, Printer& printer, bool helper = false);
    ~Session();

    // Reads the words of an --exceptions file (UTF-8, unless a byte order
    // mark says otherwise); false when it cannot be read.
    bool AddExceptions(const std::string& file);

    // A WORD argument of line mode; index counts from 1.
    void CheckArgument(std::string_view word, std::size_t index);
    // Every line (or, in word mode, every word) of a file; "-" is standard input.
    void CheckSource(const std::string& name);

    // Quiet mode has seen a breach: nothing more needs reading.
    bool Done() const { return done_; }
    int Status() const { return status_; }

private:
    // Opens name ("-": standard input) and hands its lines to body, as
    // read in encoding; false, with the message given, when it cannot be
    // opened or read, or holds binary data.
    template <typename Body>
    bool ReadSource(const std::string& name, std::string_view encoding, Body&& body);

    // Word mode on a PO or Markdown file, read whole.
    void CheckDocument(LineReader& reader, Input& input, const std::string& name, text::DocumentFormat format);
    void CheckLine(std::string_view line, bool cut, const std::string& file, std::uint64_t number,
                   const std::string& encoding);
    // Word mode: the words of a chunk of a line, which ends between words;
    // false stops the line.
    bool CheckChunk(std::string_view chunk, std::uint64_t column);
    void Check(std::string_view text, std::string_view check, std::string_view file, std::uint64_t line,
               std::uint64_t column);
    void Fail(const std::string& message);
    // FILE:LINE: not valid ENCODING, then what is skipped.
    void FailLine(std::string_view file, std::uint64_t line, std::string_view encoding,
                  std::string_view skipped = "; skipped");

    // Plain text in word mode, and line mode, in blocks of whole lines that
    // helpers check while the next are read; false when the output cannot
    // go that way (quiet, counts, headed reports), or one thread is asked.
    bool InBlocks() const;
    void CheckWordBlocks(LineReader& reader, Input& input, const std::string& name);
    void CheckLineBlocks(LineReader& reader, Input& input, const std::string& name);
    std::unique_ptr<Block> NewBlock(bool words, const std::string& name, const std::string& encoding,
                                    std::uint64_t line);
    // The block's bytes before to go to a helper, whole lines or up to a
    // cut between words; the rest stays in current_.
    // nextLine: the number of the line after those handed on, when known; 0 counts them.
    void HandOn(std::size_t to, std::uint64_t nextLine = 0);
    // Writes the blocks that are done, in order; all of them, or enough
    // that the next may be read.
    void WriteDone(bool all);
    // A helper's work: the lines of a block, checked as read.
    void CheckBlock(Block& block);

    struct Helper;

    const Options& options_;
    Output& output_;
    Printer& printer_;
    text::TextConverter utf8_;  // every input is UTF-8 by the time it is checked
    text::WordFinder finder_;
    std::vector<text::Word> words_;
    std::string checks_;  // the check's bytes of the words of a line, end to end
    std::vector<std::uint32_t> checkEnds_;
    text::WordChunker chunker_;
    // The word-mode line being read, and whether some of it was checked.
    struct WordLine {
        const std::string* file = nullptr;
        const std::string* encoding = nullptr;
        std::uint64_t number = 0;
        bool checkedSome = false;
    } line_;
    std::string check_;
    std::string masked_;  // a chunk with its web addresses masked
    EnglishWords english_;
    HarmonyChecker checker_{&english_};
    CheckChoice choice_;
    // What the file being read tells of its words, read whole before its
    // words are checked (standard input too, when it is a file); pipes and
    // terminals, which are not read twice, tell it a line at a time
    // (perLine_). Helpers read the session's.
    DocumentEvidence evidence_;
    const DocumentEvidence* document_ = &evidence_;
    text::EvidenceGatherer gatherer_;
    bool perLine_ = false;
    // Reads a regular file once for its evidence, standard input from where
    // it stands and back; false for any other input.
    bool GatherEvidence(const std::string& name);
    // A helper checks with this session's evidence, or gathers its own a line at a time.
    void ShareEvidence(Session& helper);
    bool sentenceEnded_ = true;  // the text after the last word of the chunk before ends a sentence
    int status_ = 0;
    bool done_ = false;

    const bool helper_;
    std::vector<std::string> exceptionFiles_;  // each helper reads them too
    std::vector<std::unique_ptr<Helper>> helpers_;
    std::deque<std::unique_ptr<Block>> pending_;  // handed on, not yet written
    std::unique_ptr<Block> current_;              // being read
    const std::string* readEncoding_ = nullptr;   // the input's, while current_ is read
    std::vector<std::unique_ptr<Block>> spare_;   // written, to be used again
    std::size_t currentLine_ = 0;                 // word mode: where current_'s last line begins
    std::function<bool()> readMayWait_;  // of the source being read
    std::uint64_t columnBase_ = 0;  // of a block that begins inside a line: the columns before it
    bool lineStopped_ = false;      // the line was found not valid: the rest of it is skipped
    std::unique_ptr<Workers> workers_;  // last, so its threads stop first
};

}  // namespace uyum::cli
