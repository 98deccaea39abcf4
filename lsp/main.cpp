// uyum-ls: the language server. It speaks LSP on standard input and output.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framing.h"
#include "server.h"

namespace {

const char* const Usage =
    "Usage: uyum-ls [--stdio]\n"
    "A language server for editors: checks Turkish words against the vowel\n"
    "harmony rules, over the Language Server Protocol on standard input and\n"
    "output. See uyum-ls(1) for its settings and for editors' setups.\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stdio") == 0) continue;
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("uyum-ls %s\n", uyum::Version());
            return 0;
        }
        std::fprintf(stderr, "uyum-ls: unknown argument: %s\n%s", argv[i], Usage);
        return 2;
    }
    // A client gone away ends the writes with an error, not the process.
    std::signal(SIGPIPE, SIG_IGN);

    uyum::lsp::Framing framing(STDIN_FILENO, STDOUT_FILENO);
    bool outputGone = false;
    uyum::lsp::Server server([&](const uyum::lsp::Json& message) {
        if (!outputGone && !framing.Write(message.dump(-1, ' ', false, uyum::lsp::Json::error_handler_t::replace)))
            outputGone = true;
    });
    // A message that could not be read stands in the batch as its error, in order.
    struct Read {
        uyum::lsp::Json message;
        const char* malformed = nullptr;
    };
    std::vector<Read> batch;
    std::string body;
    for (;;) {
        // What has come in so far, read together: a change that a newer one
        // replaces is never checked, and a cancelled request is not answered.
        batch.clear();
        bool end = false;
        do {
            const uyum::lsp::Framing::Got got = framing.Read(body);
            if (got == uyum::lsp::Framing::Got::End) {
                end = true;
                break;
            }
            if (got == uyum::lsp::Framing::Got::Malformed) {
                batch.push_back({nullptr, "no Content-Length header"});
                continue;
            }
            uyum::lsp::Json message = uyum::lsp::Json::parse(body, nullptr, false);
            if (message.is_discarded()) batch.push_back({nullptr, "not valid JSON"});
            else batch.push_back({std::move(message)});
        } while (batch.size() < 4096 && framing.Ready());

        server.cancelled.clear();
        for (const auto& [message, malformed] : batch)
            if (message.is_object() && message.contains("method") && message["method"] == "$/cancelRequest" &&
                message.contains("params") && message["params"].is_object() && message["params"].contains("id"))
                server.cancelled.insert(message["params"]["id"].dump());
        for (const auto& [message, malformed] : batch) {
            if (malformed) server.Malformed(malformed);
            else server.Handle(message);
            if (server.ExitRequested()) return server.ExitStatus();
        }
        server.Flush();
        if (end || outputGone) return 0;
    }
}
