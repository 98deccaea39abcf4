// uyum-lt: the answers of LanguageTool's /v2 API, on the library's checks.
// The HTTP side (main.cpp) hands each request's parameters here.
#pragma once

#include <atomic>
#include <cstddef>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include <uyum/uyum.h>

#include "request.h"

namespace uyum::lt {

struct Answer {
    int status = 200;
    std::string type = "application/json; charset=utf-8";
    std::string body;  // for an error, one line of text
};

class Service {
public:
    // maxText: the most bytes of text a check takes. wordLists: more lists
    // than the user's, in the format of uyum-check --exceptions. compounds:
    // how two words that TDK writes apart, run together, are taken.
    Service(std::size_t maxText, std::vector<std::string> wordLists, Compounds compounds = Compounds::Apart);

    Answer Languages() const;
    // A check: the parameters of the form body or the query. For use from
    // many threads at once; each has a checker of its own.
    Answer Check(const Parameters& parameters);

private:
    struct List {
        std::string path;
        std::timespec modified{};
        long long size = -1;  // -1: not there
    };
    // Reads the word lists again when one has changed since last read.
    void Refresh();
    std::vector<std::string> Words(unsigned& version);

    const std::size_t maxText_;
    const Compounds compounds_;
    std::mutex mutex_;  // guards lists_, words_
    std::vector<List> lists_;
    std::vector<std::string> words_;
    std::atomic<unsigned> version_{0};
};

}  // namespace uyum::lt
