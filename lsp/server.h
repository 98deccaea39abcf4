// uyum-ls: the checks of uyum for an editor, over the Language Server
// Protocol. Messages come in as JSON values; what the server says goes to
// send.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>
#include <uyum/uyum.h>

namespace uyum::lsp {

using Json = nlohmann::json;

struct Settings {
    RuleSet rules = RuleSet::Both;
    bool unknown = false;  // BILINMIYOR words get an Information diagnostic
    std::vector<std::string> wordLists;  // more words, in the --exceptions format
    std::size_t maxSize = 5u << 20;  // larger documents are not checked
    // Two words that TDK writes apart, run together: a fault, or accepted (joined).
    Compounds compounds = Compounds::Apart;
};

// A word of a document, where it stands.
struct Word {
    std::uint32_t line = 0;  // from 0
    std::uint32_t from = 0, to = 0;  // bytes of the line
    std::string text;  // as checked
    bool inSentence = false;  // begins no sentence: a capital there may make a name
    bool untranslated = false;  // of a PO translation, and its original holds it too
    bool inAddress = false;  // of an e-mail or web address
};

// A document as the editor holds it.
struct Document {
    std::string uri, languageId;
    std::int64_t version = 0;
    std::string text;
    std::vector<std::size_t> lineStarts;  // byte offsets; lineStarts[0] == 0
    std::set<std::string> ignored;  // "Bu belgede yoksay"
    bool dirty = true;
    bool tooLarge = false;
    std::vector<Word> words;  // as last checked
    // What the whole document tells of its words, read as they are found.
    std::shared_ptr<Evidence> evidence = std::make_shared<Evidence>();

    void Index();
    std::string_view Line(std::size_t line) const;
};

class Server {
public:
    using Send = std::function<void(const Json&)>;
    Server(Send send);

    // One message. Batched messages go through Handle in order, then
    // Flush checks what they changed; a request's answer sees its changes.
    void Handle(const Json& message);
    // Checks the documents that changed, and sends their diagnostics.
    void Flush();

    // A malformed message: the error answer for it.
    void Malformed(const std::string& why);

    bool ExitRequested() const { return exit_; }
    int ExitStatus() const { return shutdown_ ? 0 : 1; }

    // Where the user's word list lies: $XDG_CONFIG_HOME/uyum/words, else
    // ~/.config/uyum/words.
    static std::string UserWordList();
    // The workspace's, in its root folder.
    static constexpr const char* WorkspaceWordList = ".uyum-words";

    // Ids of requests that a $/cancelRequest of the same batch names.
    std::set<std::string> cancelled;

private:
    Json Dispatch(const std::string& method, const Json& params, bool& handled);
    Json Initialize(const Json& params);
    void Configure(const Json& settings);
    void Rebuild();
    void Check(Document& document);
    Document* Find(const Json& textDocument);
    void ApplyChange(Document& document, const Json& change);

    // Positions: a byte offset of a line to the client's character, and back.
    std::int64_t Character(std::string_view line, std::size_t byte) const;
    std::size_t Byte(std::string_view line, std::int64_t character) const;
    Json Range(const Document& document, const Word& word) const;

    // A word's check with the settings of now, the message of its
    // diagnostic, one line that names the word, and the report of the rules
    // it is shown for, which the diagnostic carries too.
    struct Checked {
        TextResult result;
        std::string message;
        std::string report;
    };
    const Checked& Result(const Document& document, const Word& word);
    bool Shown(const TextResult& result) const;
    bool Shown(const std::optional<Verdict>& verdict) const;
    std::string Code(const TextResult& result) const;
    Json Diagnostics(Document& document);
    // The diagnostic of a word that is shown, without its data.
    Json Diagnostic(const Document& document, const Word& word, const Checked& checked) const;
    Json CodeActions(const Json& params);
    Json Hover(const Json& params);
    Json ExecuteCommand(const Json& params);
    // Appends word to a word list; an error message, or empty.
    std::string AddWord(const std::string& word, const std::string& where);
    const Word* WordAt(Document& document, std::int64_t line, std::int64_t character);

    Send send_;
    bool initialized_ = false, shutdown_ = false, exit_ = false;
    bool utf8_ = false;  // positions in UTF-8 bytes, not UTF-16 units
    bool relatedInformation_ = false;  // the client shows a diagnostic's relatedInformation
    std::string root_;   // the workspace's folder, when it has one
    Settings settings_;
    std::unique_ptr<Checker> checker_;
    std::unordered_map<std::string, Checked> results_;  // by word, with the settings of now
    std::map<std::string, Document> documents_;
};

}  // namespace uyum::lsp
