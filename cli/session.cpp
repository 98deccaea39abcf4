#include "session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "input.h"
#include "line_reader.h"
#include "stream_decoder.h"

namespace uyum::cli {

namespace {

const char* const BinaryMessage =
    ": binary file, not checked (for UTF-16 without a byte order mark, use --encoding UTF-16LE or UTF-16BE)";

// Blocks of about this much go to a helper; a longer line is cut between
// words, or, with no place to cut in LongLine, checked here as it streams.
constexpr std::size_t BlockSize = 64 * 1024;
constexpr std::size_t LongLine = 1024 * 1024;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether a read of fd may wait: a pipe or terminal with nothing ready.
bool MayWait(int fd, bool regular) {
    if (regular) return false;
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 0;
}

}  // namespace

struct Session::Helper {
    explicit Helper(const Options& options)
        : printer(MakePrinter(options, output, false)), session(options, output, *printer, true) {}
    Output output{-1};
    std::unique_ptr<Printer> printer;
    Session session;
};

Session::~Session() = default;

Session::Session(const Options& options, Output& output, Printer& printer, bool helper)
    : options_(options),
      output_(output),
      printer_(printer),
      chunker_([this](std::string_view chunk, std::uint64_t column) { return CheckChunk(chunk, column); }),
      choice_{options.ChecksMinor(), options.ChecksMajor(), options.explain, options.suggest, {}, options.ChecksConsonants(),
              options.joinedCompounds},
      helper_(helper) {
    text::StreamDecoder known(options.encoding);  // throws for an unknown name
}

template <typename Body>
bool Session::ReadSource(const std::string& name, std::string_view encoding, Body&& body) {
    const bool isStdin = name == "-";
    const int fd = isStdin ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(name + ": cannot open: " + std::strerror(errno));
        return false;
    }
    Input input(fd, encoding);
    struct stat info;
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    readMayWait_ = [fd, regular] { return MayWait(fd, regular); };
    // Whatever has been checked goes out before a read that may wait.
    LineReader reader([&](char* buffer, std::size_t size) {
        if ((current_ || !pending_.empty()) && MayWait(fd, regular)) {
            // Line mode hands its whole lines on in NextLines, which is filling current_.
            if (current_ && current_->words) HandOn(currentLine_);
            WriteDone(true);
        }
        output_.Flush();
        return input.Read(buffer, size);
    });
    bool ok = true;
    try {
        body(reader, input);
    } catch (const std::system_error& error) {
        Fail(name + ": cannot read: " + error.code().message());
        ok = false;
    }
    if (input.Binary()) {
        Fail(name + BinaryMessage);
        ok = false;
    }
    if (!isStdin) ::close(fd);
    return ok;
}

bool Session::AddExceptions(const std::string& file) {
    exceptionFiles_.push_back(file);
    return ReadSource(file, "UTF-8", [&](LineReader& reader, Input& input) {
        std::string line;
        bool cut = false;
        while (reader.Next(line, cut, [](std::string_view) {})) {
            std::string_view word = line;
            word = word.substr(0, word.find('#'));
            while (!word.empty() && std::string_view(" \t\r").find(word.back()) != std::string_view::npos)
                word.remove_suffix(1);
            while (!word.empty() && std::string_view(" \t").find(word.front()) != std::string_view::npos)
                word.remove_prefix(1);
            if (word.empty()) continue;
            if (!utf8_.Utf8ToCheckBytes(word, check_, cut)) {
                FailLine(file, reader.LineNumber(), input.Encoding());
                continue;
            }
            checker_.AddException(check_);
        }
    });
}

void Session::Fail(const std::string& message) {
    Message(output_, message);
    status_ = 2;
}

void Session::FailLine(std::string_view file, std::uint64_t line, std::string_view encoding, std::string_view skipped) {
    Fail(std::string(file) + ":" + std::to_string(line) + ": not valid " + std::string(encoding) + std::string(skipped));
}

void Session::Check(std::string_view text, std::string_view check, std::string_view file, std::uint64_t line,
                    std::uint64_t column) {
    const RuleResults& results = checker_.Check(check, choice_);
    // Each member set once: zeroing the whole first costs as much again, word by word.
    const Checked checked{results, text, check, file, line, column, Overall(results)};
    // The status first: a reader that goes away during Print ends the run.
    if (checked.Broken()) {
        if (status_ == 0) status_ = 1;
        if (options_.format == Format::Quiet) done_ = true;
    }
    if (options_.only != 0 && (options_.only & 1u << static_cast<unsigned>(checked.overall)) == 0) return;
    printer_.Print(checked);
}

void Session::CheckArgument(std::string_view word, std::size_t index) {
    if (word == "-") {
        CheckSource("-");
        return;
    }
    struct stat info;
    const std::string name(word);
    if (::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        Message(output_, "note: '" + name + "' is checked as a word; to check the lines of that file, use -f " + name +
                             ", or -w " + name + " for its words");
    std::string_view display;
    if (!utf8_.DecodeLine(word, false, check_, display)) {
        Fail("argument " + std::to_string(index) + ": not valid UTF-8; skipped");
        return;
    }
    Check(display, check_, {}, 0, 0);
}

void Session::CheckLine(std::string_view line, bool cut, const std::string& file, std::uint64_t number,
                        const std::string& encoding) {
    std::string_view display, check;
    if (!utf8_.DecodeLine(line, cut, check, display)) {
        FailLine(file, number, encoding);
        return;
    }
    Check(display, check, file, number, 0);
}

bool Session::CheckChunk(std::string_view chunk, std::uint64_t column) {
    // A web address is code, as in Markdown: its words are not checked. A
    // space stands for each of its characters, so that the columns stay.
    if (text::MayHoldWebAddress(chunk)) {
        masked_.assign(chunk);
        if (text::MaskWebAddresses(masked_, false)) chunk = masked_;
    }
    // Most lines in one pass: their words, the check's bytes of each, and
    // that the line is valid. Else the tables find the words, and that the
    // line is valid; failing that, a line found valid asks the segmenter.
    const bool simple = finder_.FindSimple(chunk, words_, checks_, checkEnds_);
    if (!simple && !finder_.FindOnTables(chunk, words_)) {
        std::string_view valid;
        if (!utf8_.DecodeLine(chunk, false, valid)) {
            FailLine(*line_.file, line_.number, *line_.encoding,
                     line_.checkedSome ? "; the rest of the line is skipped" : "; skipped");
            lineStopped_ = true;
            return false;
        }
        finder_.FindWithSegmenter(chunk, words_);
    }
    std::size_t from = 0, previousEnd = 0;
    // What came before the chunk: the line's start, or the text after the last word of the chunk before.
    const bool sentenceBefore = !line_.checkedSome || sentenceEnded_;
    // Input read once is its own evidence, a chunk (mostly a line) at a time.
    if (choice_.explain && perLine_) {
        evidence_.Clear();
        for (std::size_t i = 0; i < words_.size(); ++i) {
            const text::Word& word = words_[i];
            const bool begins = (i == 0 && sentenceBefore) ||
                                text::EndsSentenceBetween(chunk, previousEnd, word.offset);
            const bool joined = i > 0 && word.offset == previousEnd + 1 && chunk[previousEnd] == ' ';
            gatherer_.SeeWord(chunk.substr(word.offset, word.length), begins, joined, evidence_);
            previousEnd = word.offset + word.length;
        }
        previousEnd = 0;
    }
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const text::Word& word = words_[i];
        const std::string_view text = chunk.substr(word.offset, word.length);
        // Only the explanations ask where a sentence begins.
        if (choice_.explain) {
            const bool begins = (i == 0 && sentenceBefore) ||
                                text::EndsSentenceBetween(chunk, previousEnd, word.offset);
            choice_.context.inSentence = !begins;
            choice_.context.beginsSentence = begins;
            choice_.context.document = document_;
            choice_.context.inAddress = text::InAddress(chunk, word.offset, word.length);
            previousEnd = word.offset + word.length;
        }
        std::string_view check;
        if (simple) {
            check = std::string_view(checks_).substr(from, checkEnds_[i] - from);
            from = checkEnds_[i];
        } else {
            utf8_.Utf8ToCheckView(text, check);
        }
        Check(text, check, *line_.file, line_.number, columnBase_ + column + word.column);
        if (done_) break;
    }
    choice_.context = {};
    if (done_) return false;
    if (choice_.explain)
        sentenceEnded_ = text::EndsSentenceBetween(chunk, previousEnd, chunk.size()) || (words_.empty() && sentenceBefore);
    line_.checkedSome = true;
    return true;
}

void Session::CheckDocument(LineReader& reader, Input& input, const std::string& name, text::DocumentFormat format) {
    // Input has dropped a UTF-8 byte order mark already.
    std::string document, line;
    std::uint64_t number = 0;
    const LineReader::Rest piece = [&](std::string_view p) { line += p; };
    for (;;) {
        line.clear();
        if (!reader.NextInPieces(piece)) break;
        ++number;
        std::string_view display;
        // A line not valid in its encoding is left empty, so the others keep their numbers.
        if (!utf8_.DecodeLine(line, false, display)) {
            FailLine(name, number, input.Encoding());
            display = {};
        }
        document += display;
        document += '\n';
    }
    text::DocumentOptions options;
    options.format = format;
    options.accelerators = options_.accelerators;
    options.ignoreMarkedLines = true;
    // The whole document is read for its evidence first.
    evidence_.Clear();
    if (choice_.explain) {
        std::uint64_t lastLine = 0;
        std::size_t lastTo = 0;
        text::FindDocumentWords(document, options, finder_, [&](const text::PlacedWord& word) {
            const bool joined = !word.beginsSentence && word.line == lastLine && word.span.from == lastTo + 1;
            gatherer_.SeeWord(word.text, word.beginsSentence, joined, evidence_);
            lastLine = word.line;
            lastTo = word.span.to;
        });
    }
    const text::DocumentRead read =
        text::FindDocumentWords(document, options, finder_, [&](const text::PlacedWord& word) {
            // A word the original holds as it is is a source word, not checked.
            if (done_ || word.untranslated) return;
            utf8_.Utf8ToCheckBytes(word.text, check_);
            choice_.context = {!word.beginsSentence, word.untranslated, word.inAddress, word.beginsSentence, &evidence_};
            Check(word.text, check_, name, word.line, word.column);
            choice_.context = {};
        });
    for (const text::DocumentProblem& problem : read.problems)
        Message(output_, name + ":" + std::to_string(problem.line) + ": " + problem.message);
    // A file with problems and nothing read from it is a failure; problems
    // beside readable entries are told, and the rest is checked.
    if (!read.problems.empty() && read.pieces == 0) status_ = 2;
}

void Session::ShareEvidence(Session& helper) {
    helper.perLine_ = perLine_;
    helper.document_ = perLine_ ? &helper.evidence_ : &evidence_;
}

bool Session::GatherEvidence(const std::string& name) {
    evidence_.Clear();
    // Standard input redirected from a file is read twice too, from where it stands.
    struct stat info;
    const bool isStdin = name == "-";
    if (isStdin ? ::fstat(STDIN_FILENO, &info) != 0 : ::stat(name.c_str(), &info) != 0) return false;
    if (!S_ISREG(info.st_mode)) return false;
    const off_t start = isStdin ? ::lseek(STDIN_FILENO, 0, SEEK_CUR) : 0;
    if (start < 0) return false;
    const int fd = isStdin ? ::dup(STDIN_FILENO) : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = true;
    try {
        Input input(fd, options_.encoding);
        LineReader reader([&](char* buffer, std::size_t size) { return input.Read(buffer, size); });
        std::string line;
        std::string_view valid;
        const LineReader::Rest piece = [&](std::string_view p) { line += p; };
        for (;;) {
            line.clear();
            if (!reader.NextInPieces(piece)) break;
            // A line not valid is told when it is checked.
            if (utf8_.DecodeLine(line, false, valid)) gatherer_.SeeLine(valid, evidence_);
        }
        ok = !input.Binary();
    } catch (const std::system_error&) {
        ok = false;  // told when the file is read again
    }
    ::close(fd);
    if (isStdin && ::lseek(STDIN_FILENO, start, SEEK_SET) != start) ok = false;
    if (!ok) evidence_.Clear();
    return ok;
}

void Session::CheckSource(const std::string& name) {
    text::DocumentFormat format = text::FormatOfName(name == "-" ? std::string() : name);
    switch (options_.fileFormat) {
        case FileFormat::Auto: break;
        case FileFormat::Text: format = text::DocumentFormat::Plain; break;
        case FileFormat::Markdown: format = text::DocumentFormat::Markdown; break;
        case FileFormat::Po: format = text::DocumentFormat::Po; break;
    }
    // Word mode reads plain text whole for its evidence before it checks a
    // word; a PO or Markdown file is read whole anyway.
    const bool gathered = options_.mode == Mode::Words && choice_.explain && format == text::DocumentFormat::Plain &&
                          GatherEvidence(name);
    ReadSource(name, options_.encoding, [&](LineReader& reader, Input& input) {
        if (options_.mode == Mode::Words) {
            if (format != text::DocumentFormat::Plain) {
                CheckDocument(reader, input, name, format);
                return;
            }
            perLine_ = choice_.explain && !gathered;
            for (const auto& helper : helpers_) ShareEvidence(helper->session);
            if (InBlocks()) {
                CheckWordBlocks(reader, input, name);
                return;
            }
            const auto feed = [&](std::string_view piece) { chunker_.Feed(piece); };
            for (;;) {
                line_ = {&name, &input.Encoding(), reader.LineNumber() + 1, false};
                chunker_.BeginLine();
                if (done_ || !reader.NextInPieces(feed)) break;
                chunker_.EndLine();
            }
            return;
        }
        if (InBlocks()) {
            CheckLineBlocks(reader, input, name);
            return;
        }
        std::string head;
        bool cut = false, valid = true, begun = false;
        // A line too long to hold is checked for validity as it streams past.
        const LineReader::Rest rest = [&](std::string_view piece) {
            if (!begun) {
                utf8_.BeginValidation();
                valid = utf8_.FeedValidation(head, false);
                begun = true;
            }
            if (valid) valid = utf8_.FeedValidation(piece, false);
        };
        while (!done_) {
            valid = true;
            begun = false;
            if (!reader.Next(head, cut, rest)) break;
            if (cut && valid) valid = utf8_.FeedValidation({}, true);
            if (!valid) {
                FailLine(name, reader.LineNumber(), input.Encoding());
                continue;
            }
            CheckLine(head, cut, name, reader.LineNumber(), input.Encoding());
        }
    });
}

bool Session::InBlocks() const {
    if (helper_ || ThreadCount(options_.threads) < 2) return false;
    return options_.format == Format::Tsv || options_.format == Format::Syllables ||
           (options_.format == Format::Report && options_.mode == Mode::Words);
}

std::unique_ptr<Block> Session::NewBlock(bool words, const std::string& name, const std::string& encoding,
                                         std::uint64_t line) {
    // Blocks are used again, so that their buffers need not be allocated and
    // touched afresh for each.
    std::unique_ptr<Block> block;
    if (spare_.empty()) {
        block = std::make_unique<Block>();
        block->out.reserve(4 * BlockSize);  // a row a word is some four times the text
    } else {
        block = std::move(spare_.back());
        spare_.pop_back();
        block->bytes.clear();
        block->out.clear();
        block->messages.clear();
        block->status = 0;
        block->midLine = block->stopsLine = false;
        block->column = 0;
        block->firstOut = block->firstMessages = 0;
        block->restStatus = 0;
        block->error = nullptr;
        block->done = std::promise<void>();
    }
    block->ready = block->done.get_future();
    block->words = words;
    block->file = name;
    readEncoding_ = &encoding;
    block->firstLine = line;
    block->bytes.reserve(BlockSize + BlockSize / 4);
    return block;
}

void Session::CheckWordBlocks(LineReader& reader, Input& input, const std::string& name) {
    bool streaming = false;  // the line is too long for a block: it goes to the chunker here
    bool skipping = false;   // or not, as it was found not valid
    const auto piece = [&](std::string_view p) {
        if (streaming) {
            if (!skipping) chunker_.Feed(p);
            return;
        }
        std::string& bytes = current_->bytes;
        const std::size_t before = bytes.size();
        bytes.append(p);
        if (bytes.size() - currentLine_ <= BlockSize) return;
        // A long line is cut between two words, at a space between two
        // letters, so that the words after it neither begin a sentence nor
        // follow one; looked for in what just came.
        for (std::size_t at = bytes.size() - 2; at > std::max(before, currentLine_ + 1); --at) {
            if (bytes[at] != ' ' || !IsAsciiLetter(bytes[at - 1]) || !IsAsciiLetter(bytes[at + 1]) ||
                !text::CutsBetweenWords(bytes, at + 1))
                continue;
            HandOn(at + 1);
            return;
        }
        if (bytes.size() - currentLine_ <= LongLine) return;
        // No such place: the line is checked here, as it streams.
        const std::string start = bytes.substr(currentLine_);
        const bool midLine = currentLine_ == 0 && current_->midLine;
        const std::uint64_t column = current_->column;
        HandOn(currentLine_);
        WriteDone(true);
        current_->bytes.clear();
        currentLine_ = 0;
        streaming = true;
        // An earlier block of the line may have found it not valid.
        skipping = midLine && lineStopped_;
        if (skipping) return;
        line_ = {&name, &input.Encoding(), reader.LineNumber() + 1, midLine};
        columnBase_ = midLine ? column : 0;
        sentenceEnded_ = false;
        chunker_.BeginLine();
        chunker_.Feed(start);
    };
    current_ = NewBlock(true, name, input.Encoding(), reader.LineNumber() + 1);
    bool long_ = false;
    // Whole lines a block at once; a line longer than a block goes on piece by piece.
    for (;;) {
        currentLine_ = 0;  // a read that may wait hands on no line unended
        if (!reader.NextLines(current_->bytes, BlockSize, BlockSize, long_, readMayWait_)) break;
        if (!long_) {
            HandOn(current_->bytes.rfind('\n') + 1, reader.LineNumber() + 1);
            continue;
        }
        currentLine_ = current_->bytes.rfind('\n') + 1;  // 0 when none
        const std::string start = current_->bytes.substr(currentLine_);
        current_->bytes.resize(currentLine_);
        piece(start);
        reader.NextInPieces(piece);
        if (streaming) {
            if (!skipping) chunker_.EndLine();
            columnBase_ = 0;
            streaming = skipping = false;
            current_->firstLine = reader.LineNumber() + 1;
            current_->midLine = false;
            continue;
        }
        current_->bytes.push_back('\n');
        if (current_->bytes.size() >= BlockSize) HandOn(current_->bytes.size());
    }
    HandOn(current_->bytes.size());
    current_.reset();
    WriteDone(true);
}

void Session::CheckLineBlocks(LineReader& reader, Input& input, const std::string& name) {
    current_ = NewBlock(false, name, input.Encoding(), reader.LineNumber() + 1);
    bool long_ = false;
    while (reader.NextLines(current_->bytes, BlockSize, LongLine, long_, readMayWait_)) {
        // The reader has counted the lines: those handed on are all it read whole.
        if (!long_) {
            HandOn(current_->bytes.rfind('\n') + 1, reader.LineNumber() + 1);
            continue;
        }
        // A line past LongLine: its start is checked here, the rest validated as it streams.
        const std::size_t start = current_->bytes.rfind('\n') + 1;  // 0 when none
        std::string line = current_->bytes.substr(start);
        HandOn(start, reader.LineNumber() + 1);
        WriteDone(true);
        current_->bytes.clear();
        const std::string_view head = std::string_view(line).substr(0, LineReader::DefaultKeep);
        utf8_.BeginValidation();
        bool valid = utf8_.FeedValidation(line, false);
        reader.NextInPieces([&](std::string_view piece) {
            if (valid) valid = utf8_.FeedValidation(piece, false);
        });
        if (valid) valid = utf8_.FeedValidation({}, true);
        if (!valid) FailLine(name, reader.LineNumber(), input.Encoding());
        else CheckLine(head, true, name, reader.LineNumber(), input.Encoding());
        current_->firstLine = reader.LineNumber() + 1;
    }
    HandOn(current_->bytes.size());
    current_.reset();
    WriteDone(true);
}

void Session::HandOn(std::size_t to, std::uint64_t nextLine) {
    if (to == 0) return;
    std::unique_ptr<Block> block = std::move(current_);
    // The encoding as the input knows it now: a byte order mark read after
    // the block was begun may have changed it.
    block->encoding = *readEncoding_;
    const std::string_view handed = std::string_view(block->bytes).substr(0, to);
    if (nextLine == 0) nextLine = block->firstLine + static_cast<std::uint64_t>(std::count(handed.begin(), handed.end(), '\n'));
    current_ = NewBlock(block->words, block->file, *readEncoding_, nextLine);
    current_->bytes.assign(block->bytes, to);
    // Cut inside a line: the next block goes on with it, at its column.
    if (block->words && handed.back() != '\n') {
        const std::size_t start = handed.rfind('\n') + 1;  // 0 when there is none
        current_->midLine = true;
        current_->column = (start == 0 && block->midLine ? block->column : 0) +
                           static_cast<std::uint64_t>(std::count_if(handed.begin() + start, handed.end(), [](char c) {
                               return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                           }));
    }
    block->bytes.resize(to);
    currentLine_ -= std::min(currentLine_, to);
    // A short input never starts a thread: its one block is checked here.
    if (!workers_ && block->bytes.size() < BlockSize && pending_.empty()) {
        CheckBlock(*block);
        return;
    }
    if (!workers_) {
        const std::size_t threads = ThreadCount(options_.threads);
        for (std::size_t i = 0; i < threads; ++i) {
            helpers_.push_back(std::make_unique<Helper>(options_));
            ShareEvidence(helpers_.back()->session);
            for (const std::string& file : exceptionFiles_) helpers_.back()->session.AddExceptions(file);
        }
        std::size_t next = 0;
        workers_ = std::make_unique<Workers>(threads, [&] {
            Session* session = &helpers_[next++]->session;
            return [session](Block& b) { session->CheckBlock(b); };
        });
    }
    workers_->Hand(*block);
    pending_.push_back(std::move(block));
    WriteDone(false);
}

void Session::WriteDone(bool all) {
    const std::size_t most = workers_ ? 2 * workers_->Threads() : 0;
    while (!pending_.empty()) {
        Block& block = *pending_.front();
        if (!all && pending_.size() <= most &&
            block.ready.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            break;
        block.ready.wait();
        if (block.error) std::rethrow_exception(block.error);
        // The rest of a line found not valid is left out.
        const bool skipFirst = block.midLine && lineStopped_;
        if (!skipFirst || block.stopsLine || block.bytes.find('\n') != std::string::npos)
            lineStopped_ = block.stopsLine;
        // The status first: a reader that goes away during the write ends the run.
        status_ = std::max(status_, skipFirst ? block.restStatus : block.status);
        std::size_t from = skipFirst ? block.firstOut : 0;
        const std::size_t firstKept = skipFirst ? block.firstMessages : 0;
        for (std::size_t k = firstKept; k < block.messages.size(); ++k) {
            const Output::Kept& kept = block.messages[k];
            output_.Write(std::string_view(block.out).substr(from, kept.at - from));
            from = kept.at;
            Message(output_, kept.text);
        }
        output_.Write(std::string_view(block.out).substr(from));
        spare_.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }
}

void Session::CheckBlock(Block& block) {
    // Checked here, in order, the rest of a line found not valid is skipped;
    // a helper checks it, and what it gave is left out when written.
    const bool skipFirst = !helper_ && block.midLine && lineStopped_;
    const int before = status_;
    int first = 0;
    if (helper_) status_ = 0;
    std::string_view bytes = block.bytes;
    std::uint64_t number = block.firstLine;
    block.stopsLine = false;
    for (std::size_t i = 0; !bytes.empty(); ++i, ++number) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (block.words) {
            const bool goesOn = i == 0 && block.midLine;
            if (!(goesOn && skipFirst)) {
                line_ = {&block.file, &block.encoding, number, goesOn};
                columnBase_ = goesOn ? block.column : 0;
                sentenceEnded_ = false;
                lineStopped_ = false;
                chunker_.BeginLine();
                chunker_.Feed(line);
                chunker_.EndLine();
                columnBase_ = 0;
            }
            block.stopsLine = end == std::string_view::npos && lineStopped_;
            if (goesOn && helper_) {
                block.firstOut = output_.Buffer().size();
                block.firstMessages = output_.Messages().size();
                first = status_;
                status_ = 0;
            }
        } else {
            // As LineReader::Next gives it: the kept start, a CR before the LF
            // dropped where the line was not cut, the rest only validated.
            const bool cut = line.size() > LineReader::DefaultKeep;
            std::string_view head = line.substr(0, LineReader::DefaultKeep);
            if (!cut && !head.empty() && head.back() == '\r') head.remove_suffix(1);
            bool valid = true;
            if (cut) {
                utf8_.BeginValidation();
                valid = utf8_.FeedValidation(line, false) && utf8_.FeedValidation({}, true);
            }
            if (!valid) FailLine(block.file, number, block.encoding);
            else CheckLine(head, cut, block.file, number, block.encoding);
        }
    }
    if (!helper_) {
        lineStopped_ = block.stopsLine;
        return;
    }
    block.restStatus = status_;
    block.status = std::max(first, status_);
    status_ = before;
    block.out.swap(output_.Buffer());
    output_.Buffer().clear();
    block.messages.swap(output_.Messages());
    output_.Messages().clear();
}

}  // namespace uyum::cli
