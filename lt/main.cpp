// uyum-lt: the checks of uyum behind LanguageTool's HTTP API (/v2), for
// LibreOffice, OmegaT and any client that takes a LanguageTool server.
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <uyum/uyum.h>

#include "request.h"
#include "service.h"

namespace {

// The defaults named here stand a second time as the initial values in Options, and the limit of
// --max-text in main, so a change to one needs the other.
const char* const Usage =
    "Usage: uyum-lt [OPTION]...\n"
    "A LanguageTool server (API /v2) that checks Turkish text against the vowel\n"
    "harmony rules, for LibreOffice, OmegaT and other LanguageTool clients.\n"
    "\n"
    "      --listen ADDR:PORT   listen there (default 127.0.0.1:8081)\n"
    "      --max-text BYTES     the longest text checked (default 1000000)\n"
    "      --allow-origin ORIGIN  send CORS headers to this web origin; may be repeated\n"
    "      --words FILE         more words to accept, in the format of the user's\n"
    "                           word list; may be repeated\n"
    "      --compounds HOW      apart (the default: two words that TDK writes apart,\n"
    "                           run together, are a fault, veriyolu: veri yolu) or\n"
    "                           joined (such compounds are accepted)\n"
    "      --help               print this help and exit\n"
    "      --version            print the version and exit\n"
    "\n"
    "The user's word list, $XDG_CONFIG_HOME/uyum/words (else ~/.config/uyum/words),\n"
    "is read too. Clients take http://localhost:8081/v2 as the server's address.\n"
    "See uyum-lt(1).\n";

// A stalled client is let go after this long without a byte.
constexpr time_t ReadTimeoutSeconds = 10;
constexpr time_t WriteTimeoutSeconds = 10;
// An idle connection keeps its pool thread for up to this long while it waits for a next request.
constexpr time_t KeepAliveSeconds = 5;

// The initial values are what holds when an option is not given. Of host, port, maxText and
// compounds the last one given counts, while origins and wordLists gather each one.
struct Options {
    std::string host = "127.0.0.1";
    int port = 8081;
    std::size_t maxText = 1000000;
    std::vector<std::string> origins, wordLists;
    uyum::Compounds compounds = uyum::Compounds::Apart;
};

// Returns the exit status 2, so that main can return the call itself; a failure to listen gives 1
// instead.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "uyum-lt: %s\nTry 'uyum-lt --help'.\n", message.c_str());
    return 2;
}

// Splits at the last colon, since an IPv6 address has colons of its own: [::1]:8081 gives the host
// ::1 and the port 8081. Options is written only once both parts have passed, so a false return
// leaves it as it was.
bool ParseListen(const std::string& given, Options& options) {
    const std::size_t colon = given.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string host = given.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string port = given.substr(colon + 1);
    // With digits alone and five of them at most, atoi meets no sign and cannot overflow. 65536
    // passes here and is refused by the range below.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    const int number = std::atoi(port.c_str());
    if (number < 1 || number > 65535) return false;
    options.host = host;
    options.port = number;
    return true;
}

// Finds token anywhere in list, as a plain substring. Only list is lowered, so token must be given
// in lower case. The lambda takes an unsigned char because tolower is undefined for negative
// values.
bool HasToken(const std::string& list, const char* token) {
    std::string lower = list;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(token) != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Takes what follows the first =, so --words=a=b gives a=b, or else the next argument,
        // moving i on so that the loop does not read it as an option. It is false only when no
        // argument is left; an empty value is true, and callers that mind must test for it.
        const auto value = [&](std::string& into) {
            if (argument.find('=') != std::string::npos) {
                into = argument.substr(argument.find('=') + 1);
                return true;
            }
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        const std::string name = argument.substr(0, argument.find('='));
        std::string given;
        // Help and version are compared with the whole argument, so --help=x falls through to the
        // unknown ones. They act at once, and arguments after them are not looked at.
        if (argument == "--help") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (argument == "--version") {
            std::printf("uyum-lt %s\n", uyum::Version());
            return 0;
        } else if (name == "--listen") {
            if (!value(given)) return UsageError("--listen needs ADDR:PORT");
            if (!ParseListen(given, options)) return UsageError("--listen takes ADDR:PORT, such as 127.0.0.1:8081, not '" + given + "'");
        } else if (name == "--max-text") {
            if (!value(given)) return UsageError("--max-text needs a number of bytes");
            char* end = nullptr;
            errno = 0;
            // strtoull alone would skip blanks and take a minus sign, hence the test that the
            // first character is a digit. The end pointer refuses 10k, and errno, cleared before,
            // tells of an overflow. The upper bound also keeps 3 * maxText + 4096 within 32 bits.
            const unsigned long long bytes = std::strtoull(given.c_str(), &end, 10);
            if (given.empty() || !std::isdigit(static_cast<unsigned char>(given[0])) || *end != '\0' || errno != 0 ||
                bytes == 0 || bytes > (1ull << 30))
                return UsageError("--max-text takes a number of bytes from 1 to 1073741824, not '" + given + "'");
            options.maxText = static_cast<std::size_t>(bytes);
        } else if (name == "--allow-origin") {
            if (!value(given) || given.empty()) return UsageError("--allow-origin needs an ORIGIN");
            options.origins.push_back(given);
        } else if (name == "--words") {
            if (!value(given) || given.empty()) return UsageError("--words needs a FILE");
            // Opened only to find an unreadable path before the server starts; the service reads
            // the list itself, by its path.
            if (std::FILE* file = std::fopen(given.c_str(), "rb")) std::fclose(file);
            else return UsageError(given + ": cannot read: " + std::strerror(errno));
            options.wordLists.push_back(given);
        } else if (name == "--compounds") {
            if (!value(given)) return UsageError("--compounds needs apart or joined");
            if (given == "joined") options.compounds = uyum::Compounds::Joined;
            else if (given == "apart") options.compounds = uyum::Compounds::Apart;
            else return UsageError("--compounds takes apart or joined, not '" + given + "'");
        } else {
            return UsageError("unknown argument: " + argument);
        }
    }

    // The signals are taken by one thread alone, which stops the server;
    // the threads made after this inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // sigwait in the stopper needs the signals blocked. Left open, a SIGTERM would end the process
    // by its default action, with requests still unanswered.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A client gone away ends the writes with an error, not the process.
    std::signal(SIGPIPE, SIG_IGN);

    // Declared before the server, and so destroyed after it, because the handlers hold references
    // to the service.
    uyum::lt::Service service(options.maxText, options.wordLists, options.compounds);
    httplib::Server server;
    // Percent-encoding makes a byte three at most; more is refused with 413.
    server.set_payload_max_length(3 * options.maxText + 4096);
    server.set_read_timeout(ReadTimeoutSeconds);
    server.set_write_timeout(WriteTimeoutSeconds);
    server.set_keep_alive_timeout(KeepAliveSeconds);
    server.set_keep_alive_max_count(1000);
    server.set_tcp_nodelay(true);
    // A kept-alive connection holds its thread, so there are more threads
    // than cores: a client waits for none but a busy core. Each makes its
    // checker on its first check; more threads would hold more memory.
    const unsigned threads = std::max(16u, 2 * std::thread::hardware_concurrency());
    // hardware_concurrency may return 0, and the floor of 16 then holds; 12 cores give 24 threads.
    // The server owns the pool returned here and deletes it.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };

    const auto send = [](httplib::Response& response, const uyum::lt::Answer& answer) {
        response.status = answer.status;
        response.set_content(answer.body, answer.type.c_str());
    };
    const auto text = [](httplib::Response& response, int status, const char* message) {
        response.status = status;
        response.set_content(std::string(message) + "\n", "text/plain; charset=utf-8");
    };

    server.Get("/v2/languages", [&](const httplib::Request&, httplib::Response& response) { send(response, service.Languages()); });
    server.Get("/v2/check", [&](const httplib::Request& request, httplib::Response& response) {
        // The raw query goes to ParseForm, so GET and POST share one set of decoding rules.
        // Without a ? the form is empty, and Check answers 400.
        const std::size_t query = request.target.find('?');
        send(response, service.Check(uyum::lt::ParseForm(
                           query == std::string::npos ? std::string_view() : std::string_view(request.target).substr(query + 1))));
    });
    // The body is read here, not by httplib, which refuses a form body of more than 8 KB.
    server.Post("/v2/check", [&](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& read) {
        // Parameters such as "; charset=UTF-8" are cut off before the comparison. A request
        // without the header has an empty type and counts as no form.
        const std::string type = request.get_header_value("Content-Type");
        const bool form = HasToken(type.substr(0, type.find(';')), "application/x-www-form-urlencoded");
        // Another body is read and let go, so that the connection goes on.
        std::string body;
        // Returning true asks httplib for the next chunk; false would break off the reading.
        const auto keep = [&](const char* data, std::size_t length) {
            if (form) body.append(data, length);
            return true;
        };
        // A multipart body goes through the reader that takes two callbacks, one for the head of
        // each part and one for its bytes.
        const bool whole = request.is_multipart_form_data()
                               ? read([](const httplib::MultipartFormData&) { return true; }, keep)
                               : read(keep);
        if (!whole) {
            // httplib has set 413 for a body past the limit.
            if (response.status == 413) return text(response, 413, "body too large");
            return text(response, 400, "the body could not be read");
        }
        if (!form) return text(response, 400, "the body is application/x-www-form-urlencoded");
        send(response, service.Check(uyum::lt::ParseForm(body)));
    });

    // Known paths with a method they do not take, and unknown paths.
    const auto other = [&](const httplib::Request& request, httplib::Response& response) {
        if (request.path == "/v2/check" || request.path == "/v2/languages") {
            // HTTP wants an Allow header with a 405, naming the methods that the path does take.
            response.set_header("Allow", request.path == "/v2/check" ? "GET, POST, OPTIONS" : "GET, OPTIONS");
            return text(response, 405, "method not allowed");
        }
        text(response, 404, "not found");
    };
    // httplib takes the first GET pattern that matches, so this one has to be registered after the
    // two /v2 paths or it would answer for them.
    server.Get(".*", other);
    server.Post(".*", other);
    server.Put(".*", other);
    server.Patch(".*", other);
    server.Delete(".*", other);

    // The Origin header must equal a given origin byte for byte, scheme and port included. With no
    // --allow-origin the list is empty and no CORS header is sent.
    const auto allowed = [&](const httplib::Request& request) {
        const std::string origin = request.get_header_value("Origin");
        return !origin.empty() && std::find(options.origins.begin(), options.origins.end(), origin) != options.origins.end();
    };
    server.Options(".*", [&](const httplib::Request& request, httplib::Response& response) {
        if (request.path != "/v2/check" && request.path != "/v2/languages") return text(response, 404, "not found");
        response.status = 204;
        // An origin not on the list still gets the 204, but without the headers that let a browser
        // send the real request.
        if (!allowed(request)) return;
        response.set_header("Access-Control-Allow-Methods", request.path == "/v2/check" ? "GET, POST" : "GET");
        response.set_header("Access-Control-Allow-Headers", "Content-Type");
        response.set_header("Access-Control-Max-Age", "86400");
    });
    // Runs after the routing, so that refusals carry the header as well and a page can read why.
    // Vary tells caches that the answer depends on the Origin sent.
    server.set_post_routing_handler([&](const httplib::Request& request, httplib::Response& response) {
        if (!allowed(request)) return;
        response.set_header("Access-Control-Allow-Origin", request.get_header_value("Origin"));
        response.set_header("Vary", "Origin");
    });
    server.set_exception_handler([&](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        text(response, 500, "internal error");
    });
    // httplib's own answers (a body too large, a malformed request) get a line of text too.
    server.set_error_handler([&](const httplib::Request&, httplib::Response& response) {
        // An answer with a body has its own message already, from text or from the service, and it
        // must not be replaced.
        if (!response.body.empty()) return;
        const char* message = response.status == 413 ? "body too large" : response.status == 404 ? "not found" : "bad request";
        response.set_content(std::string(message) + "\n", "text/plain; charset=utf-8");
    });

    // Binding apart from listening lets a failure be reported before the stopper thread exists.
    // errno can be 0 here, hence the other wording.
    if (!server.bind_to_port(options.host, options.port)) {
        std::fprintf(stderr, "uyum-lt: cannot listen on %s:%d: %s\n", options.host.c_str(), options.port,
                     errno ? std::strerror(errno) : "address not available");
        return 1;
    }
    std::atomic<bool> signalled{false};
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        // Set before stop, because main reads it as soon as listen_after_bind returns; set later,
        // a clean stop could end with status 1.
        signalled = true;
        // The requests in flight are answered; then listen_after_bind returns.
        server.stop();
    });
    server.listen_after_bind();
    // Copied before the pthread_kill below, whose SIGTERM makes the stopper set the flag too and
    // would turn a failure into status 0.
    const bool stopped = signalled;
    // Ended otherwise than by a signal: the waiting thread is woken to end too.
    if (!stopped) pthread_kill(stopper.native_handle(), SIGTERM);
    // A std::thread destroyed while still joinable ends the process, so both ways out come through
    // here.
    stopper.join();
    return stopped ? 0 : 1;
}
