// uyum-check: the vowel harmony check for words given as arguments, for the
// lines of files, or for every word of running text.
#include <algorithm>
#include <csignal>
#include <optional>
#include <stdexcept>
#include <string>

#include "options.h"
#include "output.h"
#include "printers.h"
#include "session.h"
#include "suffixes.h"
#include "checker.h"
#include "windows1254_text.h"

namespace {

using namespace uyum::cli;

// Runs the first mode that applies and returns the exit status. The session lives in main and is
// filled here, so that main can still ask for its status after a broken pipe has unwound this
// function.
int Run(const Options& options, Output& output, std::optional<Session>& session) {
    if (options.help || options.version) {
        output.Buffer() += options.help ? std::string(Usage) : std::string("uyum-check ") + UYUM_VERSION + "\n";
        output.Flush();
        return 0;
    }
    const auto usage = [&](const std::string& message) {
        Message(output, message + "\nTry 'uyum-check --help' for more information.");
        return 2;
    };
    // ParseOptions accepts an answer only together with suffixes, so the pair is tested first; the
    // other way round, RunSuffixes would take every answer to be graded.
    if (options.withSuffixes && options.answer) return RunAnswer(options, output);
    if (options.withSuffixes) return RunSuffixes(options, output);
    if (options.parts) return RunParts(options, output);
    if (options.table) return RunTable(options, output);
    // Headings are settled before anything is read, so no report waits for the next text.
    const bool readsStreams = options.operands.empty() || !options.files.empty() ||
                              std::find(options.operands.begin(), options.operands.end(), "-") != options.operands.end();
    // An explicit -H or --no-heading wins. Otherwise the single WORD kitap goes without a heading,
    // while two WORDs, a file or standard input get them.
    const bool headed = options.heading.value_or(readsStreams || options.operands.size() > 1);
    const std::unique_ptr<Printer> printer = MakePrinter(options, output, headed);
    try {
        session.emplace(options, output, *printer);
    } catch (const std::invalid_argument&) {
        return usage("unknown encoding: " + options.encoding);
    }
    for (const std::string& file : options.exceptionFiles)
        if (!session->AddExceptions(file)) return 2;

    // The session is made before this, so --info with an encoding it refuses still ends with
    // status 2.
    if (options.info) {
        uyum::text::Utf8Lines lines(output.Buffer());
        uyum::WriteInformation(options.ChecksMinor(), options.ChecksMajor(), lines, options.ChecksConsonants());
        output.Flush();
        return 0;
    }

    if (options.mode == Mode::Words) {
        if (options.operands.empty()) session->CheckSource("-");
        for (const std::string& file : options.operands) {
            if (session->Done()) break;
            session->CheckSource(file);
        }
    } else {
        // Files come before the WORDs, wherever -f stood on the command line. Done is asked before
        // each source, so a finished run starts no further one.
        for (const std::string& file : options.files) {
            if (session->Done()) break;
            session->CheckSource(file);
        }
        if (options.operands.empty() && options.files.empty()) session->CheckSource("-");
        for (std::size_t i = 0; i < options.operands.size() && !session->Done(); ++i)
            session->CheckArgument(options.operands[i], i + 1);
    }
    printer->Finish();
    output.Flush();
    return session->Status();
}

}  // namespace

int main(int argc, char** argv) {
    // A reader that goes away (| head) ends the run quietly, with the status found so far.
    std::signal(SIGPIPE, SIG_IGN);
    Output output;
    const Parsed parsed = ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        Message(output, parsed.error + "\nTry 'uyum-check --help' for more information.");
        return 2;
    }
    std::optional<Session> session;
    try {
        return Run(parsed.options, output, session);
    } catch (const BrokenPipe&) {
        // Without a session, as for --help, there is no status to ask for, and the run ends with
        // 0.
        return session ? session->Status() : 0;
    } catch (const std::exception& error) {
        // Writing the message can meet the closed pipe as well; that is swallowed here, and the
        // status stays 2.
        try {
            Message(output, error.what());
        } catch (const BrokenPipe&) {
        }
        return 2;
    }
}
