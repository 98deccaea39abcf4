// Blocks of whole lines, checked on other threads while the next ones are
// read, and written out in the order they were read: lines are checked one
// by one, so a block's output is the same on any thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "output.h"

namespace uyum::cli {

struct Block {
    bool words = true;  // word mode; else line mode
    std::uint64_t firstLine = 1;
    // Copies, not the reader's: a helper may still check the block while an
    // error unwinds the frames that read it.
    std::string file, encoding;
    std::string bytes;  // the lines, each ended by LF but a last one cut between words
    // Word mode: the first line began in an earlier block, at this column.
    bool midLine = false;
    std::uint64_t column = 0;

    // What checking it gave.
    std::string out;
    std::vector<Output::Kept> messages;
    int status = 0;
    bool stopsLine = false;  // its last line goes on, and was found not valid
    // Where the output of a first line that began in an earlier block ends,
    // and the status of the lines after it.
    std::size_t firstOut = 0, firstMessages = 0;
    int restStatus = 0;
    std::exception_ptr error;
    std::promise<void> done;
    std::future<void> ready;  // of done
};

class Workers {
public:
    using Runner = std::function<void(Block&)>;
    // make gives each thread its runner, here, on the calling thread.
    Workers(std::size_t threads, const std::function<Runner()>& make);
    // Finishes the blocks handed on, then stops.
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void Hand(Block& block);
    std::size_t Threads() const { return threads_.size(); }

private:
    void Work(const Runner& run);

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Block*> queue_;
    bool stopping_ = false;
    std::vector<Runner> runners_;
    std::vector<std::thread> threads_;
};

// How many threads to check on: asked, at most 64, or for 0 one a core, at most 4.
std::size_t ThreadCount(unsigned asked);

}  // namespace uyum::cli
