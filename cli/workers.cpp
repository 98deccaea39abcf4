#include "workers.h"

#include <sched.h>

#include <algorithm>

namespace uyum::cli {

Workers::Workers(std::size_t threads, const std::function<Runner()>& make) {
    for (std::size_t i = 0; i < threads; ++i) runners_.push_back(make());
    for (const Runner& run : runners_) threads_.emplace_back([this, &run] { Work(run); });
}

Workers::~Workers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void Workers::Hand(Block& block) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(&block);
    }
    ready_.notify_one();
}

void Workers::Work(const Runner& run) {
    for (;;) {
        Block* block;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            block = queue_.front();
            queue_.pop_front();
        }
        try {
            run(*block);
        } catch (...) {
            block->error = std::current_exception();
        }
        block->done.set_value();
    }
}

std::size_t ThreadCount(unsigned asked) {
    // Past four helpers the one thread that reads and writes is the bound:
    // more only cost memory (about 5 MB each) and time.
    // The cores this process may run on (taskset, a container's cpuset), as nproc counts them.
    unsigned cores = std::thread::hardware_concurrency();
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) cores = static_cast<unsigned>(CPU_COUNT(&set));
    cores = std::max(1u, cores);
    return std::min(64u, asked == 0 ? std::min(4u, cores) : asked);
}

}  // namespace uyum::cli
