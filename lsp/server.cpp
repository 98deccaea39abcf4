/*
 * Keeps the editor's open documents, finds and checks their words with a Checker, and sends the
 * outcome as diagnostics, hovers and quick fixes. Handle vets a message and passes it to Dispatch,
 * which changes a document or builds an answer. An edit only marks its document dirty; the check
 * runs later, in Flush, or in Find when a request needs the document sooner, and publishes
 * diagnostics either way. Word results are cached in results_ across documents, so a change to the
 * checker or the settings has to clear that cache and mark the documents dirty, as Rebuild and
 * AddWord do.
 */
#include "server.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "texts.h"

namespace uyum::lsp {

namespace {

// JSON-RPC's and LSP's error codes.
enum ErrorCode {
    ParseError = -32700,
    InvalidRequest = -32600,
    MethodNotFound = -32601,
    // Also the answer for whatever Dispatch throws, a command's own failure included, since Handle
    // turns exceptions into this one code.
    InvalidParams = -32602,
    ServerNotInitialized = -32002,
    RequestCancelled = -32800,
};

// Initialize announces these names, CodeActions puts them into its actions and ExecuteCommand
// compares against them, so the three have to share one spelling.
constexpr const char* AddWordCommand = "uyum.addWord";
constexpr const char* IgnoreWordCommand = "uyum.ignoreWord";

// The id goes back as given; callers pass null where the message had no usable one.
Json Error(const Json& id, int code, const std::string& message) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

// The -1 doubles as the test for "no hex digit": PathOf looks at the sign before it uses the
// value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path of a file: URI, or empty for any other.
std::string PathOf(const std::string& uri) {
    constexpr std::string_view scheme = "file://";
    // A URI shorter than the scheme compares unequal too, so untitled: and the like end here.
    if (uri.compare(0, scheme.size(), scheme) != 0) return {};
    std::string path;
    for (std::size_t i = scheme.size(); i < uri.size(); ++i) {
        if (uri[i] == '%' && i + 2 < uri.size() && HexValue(uri[i + 1]) >= 0 && HexValue(uri[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(uri[i + 1]) * 16 + HexValue(uri[i + 2]));
            i += 2;
        } else {
            path += uri[i];
        }
    }
    // file://host/path: only the local host's files are ours.
    if (path.empty() || path[0] != '/') return {};
    // "%00" decodes to a NUL, at which the C calls that take this path would stop and so name
    // another file.
    if (path.find('\0') != std::string::npos) return {};
    return path;
}

// stat follows symbolic links, so a link to a folder counts as one. An empty path, PathOf's
// refusal, is no directory.
bool IsDirectory(const std::string& path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Strips leading spaces alone; tabs and trailing spaces stay, and a line of nothing but spaces
// becomes empty.
std::string Trimmed(const std::string& line) {
    const std::size_t from = line.find_first_not_of(' ');
    if (from == std::string::npos) return {};
    return line.substr(from);
}

// The language that the client names goes first; the document's name decides only when that id is
// none of those known here.
DocumentFormat FormatOf(const Document& document) {
    const std::string& id = document.languageId;
    if (id == "markdown") return DocumentFormat::Markdown;
    if (id == "po" || id == "pot" || id == "gettext") return DocumentFormat::Po;
    if (id == "plaintext" || id == "text") return DocumentFormat::Plain;
    return FormatOfName(document.uri);
}

}  // namespace

void Document::Index() {
    lineStarts.assign(1, 0);
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) lineStarts.push_back(i + 1);
}

// The view points into text and dies with the next change to it. A line that does not exist gives
// an empty view, the same as an empty line.
std::string_view Document::Line(std::size_t line) const {
    if (line >= lineStarts.size()) return {};
    const std::size_t from = lineStarts[line];
    std::size_t to = line + 1 < lineStarts.size() ? lineStarts[line + 1] - 1 : text.size();
    if (to > from && text[to - 1] == '\r') --to;
    return std::string_view(text).substr(from, to - from);
}

// Rebuild makes the first Checker, so checker_ is set before any message arrives.
Server::Server(Send send) : send_(std::move(send)) { Rebuild(); }

// The namespace has to be spelled out: the bare name would find this member and call itself
// without end.
std::string Server::UserWordList() { return uyum::UserWordList(); }

// Starts from a new Checker, so words that have left the lists or the settings are forgotten as
// well. Needs root_ and settings_ in place, and reads the word lists from disk again.
void Server::Rebuild() {
    checker_ = std::make_unique<Checker>();
    std::vector<std::string> lists;
    if (const std::string user = UserWordList(); !user.empty()) lists.push_back(user);
    if (!root_.empty()) lists.push_back(root_ + "/" + WorkspaceWordList);
    for (const std::string& list : settings_.wordLists) {
        if (list.empty()) continue;
        // A relative path is taken from the workspace's folder. Without a workspace it stays as it
        // is and so depends on the process's working directory.
        lists.push_back(list[0] == '/' || root_.empty() ? list : root_ + "/" + list);
    }
    for (const std::string& list : lists)
        for (const std::string& word : uyum::ReadWordList(list)) {
            // The try stands inside the loop so that one word of bad UTF-8 is skipped while the
            // rest of its list still counts.
            try {
                checker_->AddException(word);
            } catch (const InvalidUtf8&) {
            }
        }
    // Cached results came from the old checker and settings. Marking the documents dirty checks
    // nothing yet; that waits for Flush or Find.
    results_.clear();
    for (auto& [uri, document] : documents_) document.dirty = true;
}

// A key that is absent, of the wrong type or of an unknown value leaves its setting as it was, so
// a client may send just the ones it wants changed.
void Server::Configure(const Json& given) {
    if (!given.is_object()) return;
    // The settings may lie under a "uyum" key or be the given object itself.
    const Json& s = given.contains("uyum") && given["uyum"].is_object() ? given["uyum"] : given;
    if (s.contains("rule") && s["rule"].is_string()) {
        const std::string rule = s["rule"];
        if (rule == "minor") settings_.rules = RuleSet::Minor;
        else if (rule == "major") settings_.rules = RuleSet::Major;
        else if (rule == "both") settings_.rules = RuleSet::Both;
        else if (rule == "unsuz") settings_.rules = RuleSet::Consonants;
        else if (rule == "all") settings_.rules = RuleSet::All;
    }
    if (s.contains("unknown") && s["unknown"].is_boolean()) settings_.unknown = s["unknown"];
    if (s.contains("compounds") && s["compounds"].is_string()) {
        const std::string compounds = s["compounds"];
        if (compounds == "apart") settings_.compounds = Compounds::Apart;
        else if (compounds == "joined") settings_.compounds = Compounds::Joined;
    }
    if (s.contains("wordLists") && s["wordLists"].is_array()) {
        // A given array replaces the earlier lists; an empty one removes them all. Entries that
        // are not strings are passed over.
        settings_.wordLists.clear();
        for (const Json& list : s["wordLists"])
            if (list.is_string()) settings_.wordLists.push_back(list);
    }
    // A negative or fractional number is not unsigned to the JSON library, so it is ignored
    // instead of being converted to some huge size.
    if (s.contains("maxSize") && s["maxSize"].is_number_unsigned()) settings_.maxSize = s["maxSize"];
    // Needed even when no word list changed: cached results depend on the rules and compounds too,
    // and published diagnostics on the setting for unknown words.
    Rebuild();
}

Json Server::Initialize(const Json& params) {
    // Params may be missing or no object; empty capabilities then let the tests below fall through
    // to the defaults.
    const Json capabilities = params.is_object() ? params.value("capabilities", Json::object()) : Json::object();
    // UTF-8 is taken wherever it stands in the client's list. Without it positions stay in UTF-16
    // units, which the protocol makes the default.
    if (capabilities.is_object() && capabilities.contains("general") && capabilities["general"].is_object() &&
        capabilities["general"].contains("positionEncodings") && capabilities["general"]["positionEncodings"].is_array())
        for (const Json& encoding : capabilities["general"]["positionEncodings"])
            if (encoding == "utf-8") utf8_ = true;
    if (capabilities.is_object() && capabilities.contains("textDocument") && capabilities["textDocument"].is_object()) {
        const Json& document = capabilities["textDocument"];
        if (document.contains("publishDiagnostics") && document["publishDiagnostics"].is_object())
            relatedInformation_ = document["publishDiagnostics"].value("relatedInformation", false) == true;
    }
    // Tries the first workspace folder, then rootUri, then rootPath, each only when those before
    // it gave no path. rootPath is a plain path, so it skips PathOf.
    std::string root;
    if (params.contains("workspaceFolders") && params["workspaceFolders"].is_array() &&
        !params["workspaceFolders"].empty() && params["workspaceFolders"][0].is_object() &&
        params["workspaceFolders"][0].contains("uri") && params["workspaceFolders"][0]["uri"].is_string())
        root = PathOf(params["workspaceFolders"][0]["uri"]);
    if (root.empty() && params.contains("rootUri") && params["rootUri"].is_string()) root = PathOf(params["rootUri"]);
    if (root.empty() && params.contains("rootPath") && params["rootPath"].is_string()) root = params["rootPath"];
    // Has to come before Configure and Rebuild, which look for the workspace's word list and for
    // relative lists under root_. A path that is no directory counts as no workspace.
    root_ = IsDirectory(root) ? root : std::string();
    if (params.is_object() && params.contains("initializationOptions")) Configure(params["initializationOptions"]);
    else Rebuild();
    // Set last, so that an exception above leaves the server waiting for another initialize.
    initialized_ = true;
    // The encoding named here binds Character and Byte for the whole session. Change 2 asks for
    // incremental edits, the ranges that ApplyChange handles, though it takes whole texts as well.
    return {
        {"capabilities",
         {{"positionEncoding", utf8_ ? "utf-8" : "utf-16"},
          {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
          {"hoverProvider", true},
          {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
          {"executeCommandProvider", {{"commands", {AddWordCommand, IgnoreWordCommand}}}}}},
        {"serverInfo", {{"name", "uyum-ls"}, {"version", Version()}}},
    };
}

// Turns a byte offset into the client's count by walking the line from its start. In UTF-16, with
// "ş" two bytes long, byte 2 of "şu" is character 1; in UTF-8 mode it stays 2.
std::int64_t Server::Character(std::string_view line, std::size_t byte) const {
    if (byte > line.size()) byte = line.size();
    if (utf8_) return static_cast<std::int64_t>(byte);
    std::int64_t units = 0;
    for (std::size_t i = 0; i < byte; ++i) {
        const unsigned char b = static_cast<unsigned char>(line[i]);
        // Continuation bytes add nothing; their lead byte has already counted for the whole
        // character.
        if ((b & 0xC0) == 0x80) continue;
        // A lead byte from 0xF0 up begins a four-byte character, which takes a surrogate pair, two
        // units, in UTF-16.
        units += b >= 0xF0 ? 2 : 1;
    }
    return units;
}

// The way back from Character, clamped to the line: a negative character gives 0 and one past the
// end gives the line's length.
std::size_t Server::Byte(std::string_view line, std::int64_t character) const {
    if (character <= 0) return 0;
    if (utf8_) return std::min(line.size(), static_cast<std::size_t>(character));
    std::int64_t units = 0;
    std::size_t i = 0;
    // Moves by whole characters, so the result never splits one. A position between the two halves
    // of a surrogate pair lands behind it: for character 1 on a four-byte character, units becomes
    // 2 and i becomes 4.
    while (i < line.size() && units < character) {
        const unsigned char b = static_cast<unsigned char>(line[i]);
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        units += b >= 0xF0 ? 2 : 1;
        i = std::min(line.size(), i + length);
    }
    return i;
}

// Needs the text that the word was found in, since from and to are bytes of that line.
Json Server::Range(const Document& document, const Word& word) const {
    const std::string_view line = document.Line(word.line);
    const std::int64_t number = word.line;
    return {{"start", {{"line", number}, {"character", Character(line, word.from)}}},
            {"end", {{"line", number}, {"character", Character(line, word.to)}}}};
}

// The reference points into results_ and holds until the map is next cleared, which a later call
// of this method may do; use it before asking for another word. The document's evidence has to be
// complete, as its key decides which cached entry fits.
const Server::Checked& Server::Result(const Document& document, const Word& at) {
    const std::string& word = at.text;
    // Inside a sentence, or as the document's other words tell, a word may be read otherwise: kept apart.
    const std::string told = document.evidence->Key(word, at.inSentence);
    // The key holds all that may change the answer apart from the settings. A plain word is its
    // own key; otherwise a flag byte and the evidence's key follow it. A word inside a sentence
    // and in an address gets 1 | 4 | 8 = 13. The 8 keeps that byte from being zero when evidence
    // alone sets the word apart.
    const std::string key =
        at.inSentence || at.untranslated || at.inAddress || !told.empty()
            ? word + static_cast<char>((at.inSentence ? 1 : 0) | (at.untranslated ? 2 : 0) | (at.inAddress ? 4 : 0) | 8) + told
            : word;
    auto found = results_.find(key);
    if (found != results_.end()) return found->second;
    // Bounds the memory of a long session. Dropping everything costs only checks made again, as
    // each entry can be computed anew.
    if (results_.size() > 200000) results_.clear();
    CheckOptions options;
    options.rules = settings_.rules;
    options.explain = true;
    options.suggest = true;
    options.inSentence = at.inSentence;
    options.beginsSentence = !at.inSentence;
    options.untranslated = at.untranslated;
    options.inAddress = at.inAddress;
    options.evidence = document.evidence.get();
    options.compounds = settings_.compounds;
    Checked& checked = results_[key];
    checker_->Check(word, options, checked.result);
    // For a word that is not shown, message and report stay empty, so callers ask Shown before
    // they use them.
    if (!Shown(checked.result)) return checked;
    // A list of diagnostics shows the message alone: it names the word.
    checked.message = ShortMessage(word, checked.result);
    // Of both rules, the report of the one that the word breaks alone.
    const bool minor = Shown(checked.result.minor), major = Shown(checked.result.major);
    // With both rules on and just one verdict shown, the word is checked again under that rule, so
    // that the report leaves out the rule it has no quarrel with. If both or neither are shown,
    // the first report stands.
    if (settings_.rules == RuleSet::Both && minor != major) {
        options.rules = minor ? RuleSet::Minor : RuleSet::Major;
        checked.report = ReportText(checker_->Check(word, options).report);
    } else {
        checked.report = ReportText(checked.result.report);
    }
    return checked;
}

// A rule that gave no verdict is not shown.
bool Server::Shown(const std::optional<Verdict>& verdict) const {
    return verdict && (*verdict == Verdict::Breaks || (settings_.unknown && *verdict == Verdict::Unknown));
}

bool Server::Shown(const TextResult& result) const {
    return result.verdict == Verdict::Breaks || (settings_.unknown && result.verdict == Verdict::Unknown);
}

// Joins the breaches with commas as rule:j-k, so two of them might read "1:2-3,2:4-5". Breaches
// whose reason excuses them are left out, and the code may be empty.
std::string Server::Code(const TextResult& result) const {
    std::string code;
    for (const BreachInfo& b : result.breaches) {
        if (Excuses(b.reason)) continue;
        if (!code.empty()) code += ',';
        code += std::to_string(b.rule) + ":" + std::to_string(b.j) + "-" + std::to_string(b.k);
    }
    return code;
}

void Server::Check(Document& document) {
    // Cleared first, so a document counts as checked even when it is too large or its text is
    // refused, and Flush does not come back to it each time.
    document.dirty = false;
    document.tooLarge = document.text.size() > settings_.maxSize;
    // Words and evidence belong to one state of the text; both are emptied before the search so
    // that nothing of the old text remains, also for a document now too large.
    document.words.clear();
    document.evidence->Clear();
    if (!document.tooLarge) {
        DocumentOptions options;
        options.format = FormatOf(document);
        options.ignoreMarkedLines = true;
        try {
            checker_->FindWords(document.text, options, [&](const DocumentWord& word) {
                // Evidence gathers while words are still being found, so no word is checked here.
                // Diagnostics does that afterwards, when the evidence of the whole document is in.
                document.evidence->Add(word);
                // FindWords counts lines from 1, while the protocol and lineStarts count from 0.
                // The sentence flag is turned round: Word records that the word does not begin
                // one.
                document.words.push_back({static_cast<std::uint32_t>(word.line - 1), static_cast<std::uint32_t>(word.from),
                                          static_cast<std::uint32_t>(word.to), word.text, !word.beginsSentence,
                                          word.untranslated, word.inAddress});
            });
        } catch (const InvalidUtf8&) {
            // JSON's strings are valid UTF-8; nothing else is checked.
        }
    }
    // Sent even when the list is empty, because it replaces the previous one in the client and so
    // removes marks that no longer hold.
    send_({{"jsonrpc", "2.0"},
           {"method", "textDocument/publishDiagnostics"},
           {"params", {{"uri", document.uri}, {"version", document.version}, {"diagnostics", Diagnostics(document)}}}});
}

Json Server::Diagnostics(Document& document) {
    Json diagnostics = Json::array();
    // One Information note at the very start stands in for the check, so the user learns why no
    // words are marked.
    if (document.tooLarge) {
        diagnostics.push_back({{"range", {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 0}}}}},
                               {"severity", 3},
                               {"source", texts::Source},
                               {"message", texts::TooLarge}});
        return diagnostics;
    }
    for (const Word& word : document.words) {
        // Ignored words are dropped here and not in Check, so they stay in words and a hover over
        // them still answers.
        if (document.ignored.count(word.text)) continue;
        const Checked& checked = Result(document, word);
        if (!Shown(checked.result)) continue;
        Json diagnostic = Diagnostic(document, word, checked);
        diagnostic["data"] = {
            {"word", word.text}, {"suggestions", checked.result.suggestions}, {"report", checked.report}};
        diagnostics.push_back(std::move(diagnostic));
    }
    return diagnostics;
}

Json Server::Diagnostic(const Document& document, const Word& word, const Checked& checked) const {
    Json diagnostic = {{"range", Range(document, word)},
                       {"severity", checked.result.verdict == Verdict::Breaks ? 2 : 3},
                       {"code", Code(checked.result)},
                       {"source", texts::Source},
                       {"message", checked.message}};
    // The whole report, at the word itself, for a client that shows it under the message.
    if (relatedInformation_)
        diagnostic["relatedInformation"] = {
            {{"location", {{"uri", document.uri}, {"range", diagnostic["range"]}}}, {"message", checked.report}}};
    return diagnostic;
}

// Gives a document whose words match its text: a dirty one is checked first, which also publishes
// its diagnostics ahead of the answer. Null means that the document is not open; a missing uri
// throws, and Handle reports it.
Document* Server::Find(const Json& textDocument) {
    const auto found = documents_.find(textDocument.at("uri").get<std::string>());
    if (found == documents_.end()) return nullptr;
    if (found->second.dirty) Check(found->second);
    return &found->second;
}

// The changes of one notification build on each other, each range being meant for the text the one
// before left. Hence Index runs after every change.
void Server::ApplyChange(Document& document, const Json& change) {
    // A change without a range carries the whole new text.
    if (!change.contains("range")) {
        document.text = change.at("text").get<std::string>();
        document.Index();
        return;
    }
    // A character past a line's end stands for its end, before CR LF, as the protocol says.
    const auto offset = [&](const Json& position) {
        const std::int64_t line = position.at("line").get<std::int64_t>();
        // Lines outside the document are clamped: a negative one to the text's start, one past the
        // last to its end.
        if (line < 0) return std::size_t{0};
        if (static_cast<std::size_t>(line) >= document.lineStarts.size()) return document.text.size();
        return document.lineStarts[static_cast<std::size_t>(line)] +
               Byte(document.Line(static_cast<std::size_t>(line)), position.at("character").get<std::int64_t>());
    };
    const Json& range = change.at("range");
    const std::size_t from = offset(range.at("start"));
    // An end before its start would make the length below wrap around; with max it becomes an
    // insertion at from. In "ab\ncd" the range 1:1 to 1:2 gives 3 + 1 = 4 and 3 + 2 = 5 and
    // replaces the "d".
    const std::size_t to = std::max(from, offset(range.at("end")));
    document.text.replace(from, to - from, change.at("text").get<std::string>());
    document.Index();
}

// The words of a document stand in the order of their lines.
std::vector<Word>::const_iterator FirstOnLine(const Document& document, std::int64_t line) {
    if (line <= 0) return document.words.begin();
    // If the line has no words this gives the first word after it, or the end, so callers still
    // compare the line.
    return std::lower_bound(document.words.begin(), document.words.end(), line,
                            [](const Word& word, std::int64_t l) { return static_cast<std::int64_t>(word.line) < l; });
}

// The pointer leads into document.words and is lost when the document is checked again.
const Word* Server::WordAt(Document& document, std::int64_t line, std::int64_t character) {
    for (auto at = FirstOnLine(document, line); at != document.words.end(); ++at) {
        const Word& word = *at;
        if (static_cast<std::int64_t>(word.line) != line) break;
        const std::string_view text = document.Line(word.line);
        // The end is exclusive: a word over characters 4 to 8 is found at 7 but not at 8.
        if (Character(text, word.from) <= character && character < Character(text, word.to)) return &word;
    }
    return nullptr;
}

Json Server::CodeActions(const Json& params) {
    Json actions = Json::array();
    Document* document = Find(params.at("textDocument"));
    if (!document) return actions;
    const Json& range = params.at("range");
    const std::int64_t fromLine = range.at("start").at("line"), toLine = range.at("end").at("line");
    const std::int64_t fromCharacter = range.at("start").at("character"), toCharacter = range.at("end").at("character");
    for (auto at = FirstOnLine(*document, fromLine); at != document->words.end(); ++at) {
        const Word& word = *at;
        const std::int64_t line = word.line;
        if (line > toLine) break;
        const std::string_view text = document->Line(word.line);
        const std::int64_t start = Character(text, word.from), end = Character(text, word.to);
        // Unlike in WordAt, touching is enough: for a word over 4 to 8 a caret at 8 still gets its
        // actions, since 8 < 8 is false. The columns matter only on the range's first and last
        // lines.
        if ((line == fromLine && end < fromCharacter) || (line == toLine && start > toCharacter)) continue;
        if (document->ignored.count(word.text)) continue;
        const Checked& checked = Result(*document, word);
        const TextResult& result = checked.result;
        if (!Shown(result)) continue;
        const Json diagnostic = Diagnostic(*document, word, checked);
        const Json& wordRange = diagnostic["range"];
        std::size_t given = 0;
        for (const std::string& suggestion : result.suggestions) {
            // At most three suggestions become actions, and only the first is marked as preferred.
            if (given == 3) break;
            // An edit maps a URI to an array of changes; the extra braces make an array of the
            // single one.
            Json edit = {{"changes", {{document->uri, {{{"range", wordRange}, {"newText", suggestion}}}}}}};
            actions.push_back({{"title", texts::Replace + suggestion},
                               {"kind", "quickfix"},
                               {"diagnostics", {diagnostic}},
                               {"isPreferred", given == 0},
                               {"edit", edit}});
            ++given;
        }
        const auto command = [&](const char* title, const char* name, Json arguments) {
            actions.push_back({{"title", title},
                               {"kind", "quickfix"},
                               {"diagnostics", {diagnostic}},
                               {"command", {{"title", title}, {"command", name}, {"arguments", arguments}}}});
        };
        // With a workspace the first action writes to its list and a second one offers the user's;
        // without one, the user's list is the only choice.
        command(texts::AddWord, AddWordCommand, {word.text, root_.empty() ? "user" : "workspace"});
        if (!root_.empty()) command(texts::AddWordToUser, AddWordCommand, {word.text, "user"});
        command(texts::IgnoreInDocument, IgnoreWordCommand, {document->uri, word.text});
    }
    return actions;
}

// Answers for any word under the cursor, also for one that is ignored or breaks nothing; null
// tells the client there is nothing to show.
Json Server::Hover(const Json& params) {
    Document* document = Find(params.at("textDocument"));
    if (!document) return nullptr;
    const Json& position = params.at("position");
    const Word* word = WordAt(*document, position.at("line"), position.at("character"));
    if (!word) return nullptr;
    // Goes past Result and its cache, whose entries hold the answer for the configured rules,
    // while a hover reports on both.
    CheckOptions options;
    options.rules = RuleSet::Both;
    options.explain = true;
    options.suggest = true;
    options.inSentence = word->inSentence;
    options.beginsSentence = !word->inSentence;
    options.untranslated = word->untranslated;
    options.inAddress = word->inAddress;
    options.evidence = document->evidence.get();
    const TextResult result = checker_->Check(word->text, options);
    std::string text = word->text + "\n" + ReportText(result.report);
    std::string syllables;
    for (const std::string& syllable : checker_->Syllables(word->text)) {
        if (!syllables.empty()) syllables += '-';
        syllables += Trimmed(syllable);
    }
    text += std::string("\n") + texts::Syllables + syllables;
    const std::vector<Position> vowels = checker_->Vowels(word->text);
    if (!vowels.empty()) {
        text += std::string("\n") + texts::Vowels;
        for (std::size_t i = 0; i < vowels.size(); ++i) {
            const std::size_t from = vowels[i].byte;
            // A vowel's position names just its first byte; the continuation bytes after it are
            // taken along so that a letter such as "ü" is not cut in half.
            std::size_t to = from + 1;
            while (to < word->text.size() && (static_cast<unsigned char>(word->text[to]) & 0xC0) == 0x80) ++to;
            if (i > 0) text += ", ";
            text += std::to_string(i + 1) + ". " + word->text.substr(from, to - from);
        }
    }
    return {{"contents", {{"kind", "plaintext"}, {"value", text}}}, {"range", Range(*document, *word)}};
}

// The word goes to the file first and to the running checker only once it is written, so on
// failure the checker stays as it was. The returned text becomes the request's error message.
std::string Server::AddWord(const std::string& word, const std::string& where) {
    // One word and nothing else, so that no line but its own is written.
    DocumentResult found;
    try {
        found = checker_->FindWords(word, {});
    } catch (const InvalidUtf8&) {
        return "not valid UTF-8";
    }
    // Comparing the found text with the input refuses anything around the word, such as a space or
    // a line break. The limit of 1024 is in bytes.
    if (found.words.size() != 1 || found.words[0].text != word || word.size() > 1024) return "not one word: " + word;
    std::string path;
    if (where == "workspace") {
        if (root_.empty()) return "no workspace folder";
        path = root_ + "/" + WorkspaceWordList;
    } else if (where == "user") {
        // The loop below starts its search at 1 to skip the root's slash and makes each folder
        // above the file. mkdir's result goes unread, since most of them exist already; a folder
        // that is really missing makes open fail.
        path = UserWordList();
        if (path.empty()) return "neither XDG_CONFIG_HOME nor HOME is set";
        // The folders of the user's list, each made where missing, as XDG
        // asks: for the user alone.
        for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
            ::mkdir(path.substr(0, slash).c_str(), 0700);
    } else {
        return "no such word list: " + where;
    }
    // O_APPEND puts the line at the file's end at the time of writing, O_CREAT makes a list that
    // is not there yet, and O_NOFOLLOW refuses a path whose last part is a symbolic link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return path + ": " + std::strerror(errno);
    struct stat info;
    std::string line = word + "\n";
    if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
        ::close(fd);
        return path + ": not a regular file";
    }
    // An empty or new file has no last byte to look at.
    if (info.st_size > 0) {
        // A list whose last line has no end gets one first.
        char last = '\n';
        // The first descriptor is write-only, so the last byte is read through a second one. If
        // that cannot be opened, last keeps its line feed and nothing is put in front.
        const int reader = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (reader >= 0) {
            if (::pread(reader, &last, 1, info.st_size - 1) != 1) last = '\n';
            ::close(reader);
        }
        // For a list that holds just "ev", the byte at offset 1 is "v", so a line feed goes before
        // the new word and the two do not run together.
        if (last != '\n') line.insert(0, "\n");
    }
    // One write for the whole line; fewer bytes than asked for count as failure.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!written) return path + ": cannot write";
    // Adding the word directly spares reading the lists again. It may stand in any open document,
    // so the cache goes and all of them are checked anew.
    checker_->AddException(word);
    results_.clear();
    for (auto& [uri, document] : documents_) document.dirty = true;
    return {};
}

// Failures are thrown, missing arguments included, and Handle makes an error answer of them.
// Success answers null.
Json Server::ExecuteCommand(const Json& params) {
    const std::string command = params.at("command");
    const Json arguments = params.value("arguments", Json::array());
    if (command == AddWordCommand) {
        const std::string word = arguments.at(0);
        // Without a second argument the target is the one that CodeActions offers first.
        const std::string where = arguments.size() > 1 ? arguments.at(1).get<std::string>()
                                                       : (root_.empty() ? "user" : "workspace");
        const std::string error = AddWord(word, where);
        if (!error.empty()) throw std::invalid_argument(error);
        return nullptr;
    }
    if (command == IgnoreWordCommand) {
        const auto found = documents_.find(arguments.at(0).get<std::string>());
        if (found == documents_.end()) throw std::invalid_argument("no such document");
        // The word is ignored in this document alone and only while it is open: closing or
        // reopening drops the set. Cached results stay valid, as the ignored words are left out
        // after the check.
        found->second.ignored.insert(arguments.at(1).get<std::string>());
        found->second.dirty = true;
        return nullptr;
    }
    throw std::invalid_argument("no such command: " + command);
}

// Since null is a proper answer to many methods, handled tells an unknown method from one with
// nothing to say.
Json Server::Dispatch(const std::string& method, const Json& params, bool& handled) {
    handled = true;
    if (method == "initialize") return Initialize(params);
    if (method == "shutdown") {
        // Diagnostics still owed go out before the answer.
        Flush();
        shutdown_ = true;
        return nullptr;
    }
    if (method == "textDocument/codeAction") return CodeActions(params);
    if (method == "textDocument/hover") return Hover(params);
    if (method == "workspace/executeCommand") return ExecuteCommand(params);
    if (method == "textDocument/didOpen") {
        const Json& item = params.at("textDocument");
        Document document;
        document.uri = item.at("uri");
        document.languageId = item.value("languageId", "");
        document.version = item.value("version", 0);
        document.text = item.at("text");
        document.Index();
        // Replaces whatever was held under this URI, its ignored words and evidence included. The
        // new document starts dirty, so the next Flush checks it.
        documents_[document.uri] = std::move(document);
        return nullptr;
    }
    if (method == "textDocument/didChange") {
        const auto found = documents_.find(params.at("textDocument").at("uri").get<std::string>());
        // A change to a document that is not open has no text to apply to and is dropped.
        if (found == documents_.end()) return nullptr;
        Document& document = found->second;
        for (const Json& change : params.at("contentChanges")) ApplyChange(document, change);
        document.version = params.at("textDocument").value("version", document.version + 1);
        // Only marked, so several changes that arrive before a Flush cost a single check.
        document.dirty = true;
        return nullptr;
    }
    if (method == "textDocument/didClose") {
        const std::string uri = params.at("textDocument").at("uri");
        documents_.erase(uri);
        // The empty list takes the closed document's marks off the client, which no later check
        // would do.
        send_({{"jsonrpc", "2.0"},
               {"method", "textDocument/publishDiagnostics"},
               {"params", {{"uri", uri}, {"diagnostics", Json::array()}}}});
        return nullptr;
    }
    if (method == "workspace/didChangeConfiguration") {
        Configure(params.value("settings", Json::object()));
        return nullptr;
    }
    if (method == "initialized" || method == "textDocument/didSave" || method == "exit" ||
        method.compare(0, 2, "$/") == 0)
        return nullptr;
    handled = false;
    return nullptr;
}

// No id can be read from such a message, so the answer carries null.
void Server::Malformed(const std::string& why) { send_(Error(nullptr, ParseError, why)); }

// The tests run in a fixed order: shape, id, exit, cancellation, initialization, shutdown. A
// notification never gets an answer, so one that comes too early or fails is dropped in silence.
void Server::Handle(const Json& message) {
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
        // A response to nothing we asked, or no message at all.
        if (message.is_object() && (message.contains("result") || message.contains("error"))) return;
        send_(Error(message.is_object() && message.contains("id") ? message["id"] : Json(nullptr), InvalidRequest,
                    "not a request or notification"));
        return;
    }
    const std::string method = message["method"];
    // An id is a number or a string; anything else makes no request.
    const bool request = message.contains("id") && (message["id"].is_number() || message["id"].is_string());
    if (message.contains("id") && !request) {
        send_(Error(nullptr, InvalidRequest, "an id is a number or a string"));
        return;
    }
    const Json id = request ? message["id"] : Json(nullptr);
    const Json params = message.value("params", Json::object());
    // Comes before the state checks so that exit works even without initialize. It just sets the
    // flag; ExitStatus tells whether a shutdown came first.
    if (method == "exit") {
        exit_ = true;
        return;
    }
    // Ids are compared in their JSON form, which keeps the number 1 apart from the string "1".
    // Whoever fills cancelled has to use dump as well.
    if (request && cancelled.count(id.dump())) {
        send_(Error(id, RequestCancelled, "cancelled"));
        return;
    }
    if (!initialized_ && method != "initialize") {
        if (request) send_(Error(id, ServerNotInitialized, "initialize comes first"));
        return;
    }
    // Only requests are refused after a shutdown; notifications still go through.
    if (shutdown_ && request) {
        send_(Error(id, InvalidRequest, "the server is shutting down"));
        return;
    }
    try {
        bool handled = false;
        Json result = Dispatch(method, params, handled);
        if (!request) return;
        // What a command changed is published before its answer: some clients
        // (Emacs 28's jsonrpc) leave unread what comes in the same read after
        // the answer they wait for.
        if (method == "workspace/executeCommand") Flush();
        if (!handled) send_(Error(id, MethodNotFound, "no such method: " + method));
        else send_({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
    } catch (const std::exception& error) {
        // Params of the wrong shape: the request fails, the server goes on.
        if (request) send_(Error(id, InvalidParams, error.what()));
    }
}

// Does nothing for documents already checked, so a second call in a row sends nothing.
void Server::Flush() {
    for (auto& [uri, document] : documents_)
        if (document.dirty) Check(document);
}

}  // namespace uyum::lsp
