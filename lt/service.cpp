/*
 * Answers the two requests of the API, building the JSON that a LanguageTool client expects. Check
 * refuses bad parameters first, settles which rules are on, and then walks the words of the text,
 * adding a match for each word that breaks one of them. The word lists are shared between threads
 * under a mutex, and their version tells a thread when its own checker and kept results are out of
 * date. Places are found as bytes of the checked text and turned into the client's offsets by
 * Annotated.
 */
#include "service.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>
#include <uyum/uyum.h>

#include "texts.h"

namespace uyum::lt {

namespace {

using Json = nlohmann::json;

// LanguageTool gives about this many characters either side of a match.
constexpr std::size_t ContextCharacters = 40;
// A sentence is looked for this many bytes either side of a word at most,
// so that a long line without stops costs no more than a short one.
constexpr std::size_t SentenceReach = 1000;
// Applied when a word's result is kept, so the suggestions past it are not stored either.
constexpr std::size_t MostReplacements = 10;
// The words a thread keeps the checks of, before it begins again.
constexpr std::size_t MostKeptWords = 4096;

Answer Error(int status, std::string message) {
    return {status, "text/plain; charset=utf-8", std::move(message) + "\n"};
}

// A missing parameter and an empty one give the same empty set. Spaces around an id and empty ids
// are dropped: "A, ,B" gives A and B. The letters' case is kept, so ids must match exactly.
std::set<std::string, std::less<>> Ids(const Parameters& parameters, std::string_view name) {
    std::set<std::string, std::less<>> ids;
    const auto found = parameters.find(name);
    if (found == parameters.end()) return ids;
    std::string_view list = found->second;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view id = list.substr(0, comma);
        list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
        while (!id.empty() && id.front() == ' ') id.remove_prefix(1);
        while (!id.empty() && id.back() == ' ') id.remove_suffix(1);
        if (!id.empty()) ids.emplace(id);
    }
    return ids;
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// From a byte, so many code points back, and forward; never past limit.
std::size_t Back(std::string_view text, std::size_t at, std::size_t characters, std::size_t limit = 0) {
    // Needs at to stand on a character's edge. In "aı", three bytes, one character back from 3
    // passes the continuation byte at 2 and stops at 1.
    while (at > limit && characters > 0) {
        --at;
        while (at > limit && IsContinuation(text[at])) --at;
        --characters;
    }
    return at;
}

// The limit must not exceed the text's size, as bytes below it are read.
std::size_t Forward(std::string_view text, std::size_t at, std::size_t characters, std::size_t limit) {
    while (at < limit && characters > 0) {
        ++at;
        while (at < limit && IsContinuation(text[at])) ++at;
        --characters;
    }
    return at;
}

// A stop counts wherever it stands, so the one in 3.5 does too. For the ellipsis, at must be its
// first byte.
bool EndsSentence(std::string_view text, std::size_t at) {
    const char c = text[at];
    if (c == '.' || c == '!' || c == '?') return true;
    return text.substr(at, 3) == "\xE2\x80\xA6";  // …
}

// The sentence around the bytes [from, to): from after the stop or line
// end before it to its own stop, or the line's end.
std::string Sentence(std::string_view text, std::size_t from, std::size_t to) {
    // Tested before the subtraction, which would wrap round for a word near the start of the text.
    const std::size_t lowest = from > SentenceReach ? from - SentenceReach : 0;
    std::size_t start = from;
    // The byte before start is the last of its character, where EndsSentence cannot know an
    // ellipsis, so its three bytes are compared as well. If the reach ends the loop inside a
    // character, start moves forward to the next whole one.
    while (start > lowest && text[start - 1] != '\n' && !EndsSentence(text, start - 1) &&
           !(start >= 3 + lowest && text.substr(start - 3, 3) == "\xE2\x80\xA6"))
        --start;
    while (start < from && IsContinuation(text[start])) ++start;
    const std::size_t highest = std::min(text.size(), to + SentenceReach);
    std::size_t end = to;
    while (end < highest && text[end] != '\n') {
        if (EndsSentence(text, end)) {
            // The sentence keeps its own stop: three bytes for the ellipsis, whose first byte is
            // E2, and one for the others. In "Geldi. Evde kaldı." the word Evde gets "Evde
            // kaldı.".
            end += text[end] == '\xE2' ? 3 : 1;
            break;
        }
        ++end;
    }
    while (end > to && end < text.size() && IsContinuation(text[end])) --end;
    std::string_view sentence = text.substr(start, end - start);
    while (!sentence.empty() && (sentence.front() == ' ' || sentence.front() == '\t' || sentence.front() == '\r'))
        sentence.remove_prefix(1);
    while (!sentence.empty() && (sentence.back() == ' ' || sentence.back() == '\t' || sentence.back() == '\r'))
        sentence.remove_suffix(1);
    return std::string(sentence);
}

Json Context(std::string_view text, std::size_t from, std::size_t to) {
    const std::size_t start = Back(text, from, ContextCharacters);
    const std::size_t end = Forward(text, to, ContextCharacters, text.size());
    std::string context = start > 0 ? "..." : "";
    // Counted while context holds only the leading dots, if there are any. A word with more than
    // 40 characters before it, each of one unit, has the offset 3 + 40 = 43.
    const std::size_t offset = Utf16Units(context) + Utf16Units(text.substr(start, from - start));
    context.append(text.substr(start, end - start));
    if (end < text.size()) context += "...";
    // One line, as LanguageTool shows it.
    std::replace_if(context.begin(), context.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    // The replacement above puts one byte for one byte, so the offset counted before it still
    // holds.
    return {{"text", context}, {"offset", offset}, {"length", Utf16Units(text.substr(from, to - from))}};
}

// The rule of a fault: the minor one's when the word breaks it, as its first breach.
bool BreaksMinor(const TextResult& result) { return result.minor && *result.minor == Verdict::Breaks; }

// Bytes that are not UTF-8 are replaced instead of making dump throw. The language parameter is
// echoed without a check of its bytes, so this can happen.
std::string Dump(const Json& answer) { return answer.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json Software() {
    return {{"name", "uyum"}, {"version", Version()}, {"buildDate", nullptr},
            {"apiVersion", 1},  {"premium", false},   {"status", ""}};
}

// The confidence is a constant, as no detection takes place. Check also takes detectedLanguage
// from here when it answers for another language.
Json Turkish() {
    return {{"name", "Turkish"},
            {"code", "tr-TR"},
            {"detectedLanguage", {{"name", "Turkish"}, {"code", "tr-TR"}, {"confidence", 1.0}}}};
}

// What a thread keeps between its requests.
struct Worker {
    // Only compared with the address of the service, never followed. Being null at first, it makes
    // a thread's first check build a checker.
    const void* owner = nullptr;
    unsigned version = ~0u;
    std::unique_ptr<Checker> checker;
    RuleSet rules = RuleSet::Both;
    // Needed beside rules, because the minor or the major rule with the consonant ones both check
    // as RuleSet::All, yet show different breaches: bits 5 and 6.
    unsigned on = 0;  // the rules on, a bit each, which the kept results hold for
    // What a match needs of a word's check, and no more: most words break
    // no rule, and a kept-alive server meets many.
    struct Checked {
        // An entry with broken false records that the word needs no match. When broken is set and
        // neither of the other two is, the match goes to the major rule.
        bool broken = false, minor = false, consonant = false;
        std::vector<std::string> suggestions;
        std::string message, shortMessage;
    };
    std::unordered_map<std::string, Checked> results;  // by word and its place, with rules
    TextResult result;  // the room of each check
};

Worker& ThisWorker() {
    // One for each thread, so the checker and the results are used without a lock.
    thread_local Worker worker;
    return worker;
}

}  // namespace

Service::Service(std::size_t maxText, std::vector<std::string> wordLists, Compounds compounds)
    : maxText_(maxText), compounds_(compounds) {
    // The user's own list comes before the given ones, if there is a path for it. Refresh then
    // reads them all, so the words are there before the first request.
    if (const std::string user = UserWordList(); !user.empty()) lists_.push_back({user});
    for (std::string& list : wordLists) lists_.push_back({std::move(list)});
    Refresh();
}

// Compares the size and time of each file with those last seen, and reads every list again if one
// differs, since words_ does not tell which list a word came from.
void Service::Refresh() {
    std::lock_guard<std::mutex> lock(mutex_);
    bool changed = false;
    for (List& list : lists_) {
        struct stat info;
        const bool there = ::stat(list.path.c_str(), &info) == 0;
        // A missing file has the size -1, which sets it apart from an empty one, so a list that
        // appears or goes away counts as a change.
        const long long size = there ? static_cast<long long>(info.st_size) : -1;
        const std::timespec modified = there ? info.st_mtim : std::timespec{};
        if (size != list.size || modified.tv_sec != list.modified.tv_sec || modified.tv_nsec != list.modified.tv_nsec) {
            list.size = size;
            list.modified = modified;
            changed = true;
        }
    }
    // The first call must read the lists even if nothing seems changed, as when no file exists.
    if (!changed && version_ != 0) return;
    words_.clear();
    for (const List& list : lists_)
        for (std::string& word : ReadWordList(list.path)) words_.push_back(std::move(word));
    // A thread that sees a new number builds its checker again at its next check.
    ++version_;
}

// The copy and its version are taken under one lock, so they belong together, and the caller can
// go through the words without holding it.
std::vector<std::string> Service::Words(unsigned& version) {
    std::lock_guard<std::mutex> lock(mutex_);
    version = version_;
    return words_;
}

Answer Service::Languages() const {
    return {200, "application/json; charset=utf-8",
            Json::array({{{"name", "Turkish"}, {"code", "tr"}, {"longCode", "tr-TR"}}}).dump()};
}

Answer Service::Check(const Parameters& parameters) {
    const auto text = parameters.find("text");
    const auto data = parameters.find("data");
    if (text == parameters.end() && data == parameters.end()) return Error(400, "missing text or data");
    if (text != parameters.end() && data != parameters.end()) return Error(400, "give text or data, not both");

    bool picky = false;
    if (const auto level = parameters.find("level"); level != parameters.end()) {
        const std::string given = Lower(level->second);
        if (given != "default" && given != "picky" && !given.empty()) return Error(400, "level is default or picky");
        picky = given == "picky";
    }
    (void)picky;  // both rules are of every level

    // The rules, as LanguageTool enables and disables them.
    const auto enabledRules = Ids(parameters, "enabledRules"), disabledRules = Ids(parameters, "disabledRules");
    const auto enabledCategories = Ids(parameters, "enabledCategories");
    const auto disabledCategories = Ids(parameters, "disabledCategories");
    const auto only = parameters.find("enabledOnly");
    const bool enabledOnly = only != parameters.end() && Lower(only->second) == "true";
    // With nothing named, no rule would be on, and a text would come back without matches as if it
    // had been checked.
    if (enabledOnly && enabledRules.empty() && enabledCategories.empty())
        return Error(400, "enabledOnly=true needs enabledRules or enabledCategories");
    // A disabled rule stays off whatever else is given. With enabledOnly the rule or its category
    // must be named, and disabledCategories is not asked; without it the rule is on unless its
    // category is disabled.
    const auto on = [&](const char* rule) {
        if (disabledRules.count(rule)) return false;
        if (enabledOnly) return enabledRules.count(rule) > 0 || enabledCategories.count(texts::Category) > 0;
        return disabledCategories.count(texts::Category) == 0;
    };
    const bool minorOn = on(texts::MinorRule), majorOn = on(texts::MajorRule);
    // Unlike the vowel rules, these are off until their rule or category is enabled, with or
    // without enabledOnly, and disabling either one wins.
    const bool consonantOn = !disabledRules.count(texts::ConsonantRule) &&
                             (enabledRules.count(texts::ConsonantRule) > 0 ||
                              enabledCategories.count(texts::ConsonantCategory) > 0) &&
                             disabledCategories.count(texts::ConsonantCategory) == 0;

    std::optional<Annotated> annotated;
    if (text != parameters.end()) {
        // Done before Annotated counts units, which takes the bytes as valid. On the data path the
        // JSON parser refuses invalid UTF-8 itself.
        if (FirstInvalidUtf8(text->second) != std::string_view::npos) return Error(400, "text is not valid UTF-8");
        if (text->second.size() > maxText_)
            return Error(413, "text longer than " + std::to_string(maxText_) + " bytes");
        annotated = Annotated::Plain(text->second);
    } else {
        // Tested before parsing, with room for JSON's keys and escapes: a limit of 1000000 allows
        // 3004096 bytes of data. The text inside is then held to the limit proper.
        if (data->second.size() > 3 * maxText_ + 4096)
            return Error(413, "data longer than " + std::to_string(maxText_) + " bytes of text");
        std::string why;
        annotated = Annotated::FromJson(data->second, why);
        if (!annotated) return Error(400, "malformed data: " + why);
        if (annotated->SentBytes() > maxText_)
            return Error(413, "text longer than " + std::to_string(maxText_) + " bytes");
    }

    Json answer = {{"software", Software()}, {"warnings", {{"incompleteResults", false}}}};
    std::string language = "auto";
    // An empty language counts as auto, and auto is taken as Turkish.
    if (const auto given = parameters.find("language"); given != parameters.end() && !given->second.empty())
        language = given->second;
    const std::string code = Lower(language);
    if (code != "tr" && code != "tr-tr" && code != "auto") {
        // A client's set-up test may ask for another language: it gets an answer, and nothing checked.
        answer["language"] = {{"name", language}, {"code", language}, {"detectedLanguage", Turkish()["detectedLanguage"]}};
        answer["warnings"]["message"] = "uyum checks Turkish (tr, tr-TR) only; " + language + " is not checked";
        answer["matches"] = Json::array();
        return {200, "application/json; charset=utf-8", Dump(answer)};
    }
    answer["language"] = Turkish();
    // Refers into answer itself, so what the walk over the words adds is already in the reply.
    Json& matches = answer["matches"] = Json::array();
    // With no rule on, the choice below would fall to RuleSet::Major and check words for nothing.
    if (!minorOn && !majorOn && !consonantOn) return {200, "application/json; charset=utf-8", Dump(answer)};

    // Comes before the versions are compared, so an edited word list takes effect in this very
    // request.
    Refresh();
    Worker& worker = ThisWorker();
    // One vowel rule with the consonant rules is checked as all, and the other's breaches not shown.
    const RuleSet vowels = minorOn && majorOn ? RuleSet::Both : minorOn ? RuleSet::Minor : RuleSet::Major;
    // The minor rule with the consonant ones gives RuleSet::All; a breach of the major rule found
    // that way is dropped below by majorOn.
    const RuleSet rules = !consonantOn ? vowels : minorOn || majorOn ? RuleSet::All : RuleSet::Consonants;
    const unsigned ruleBits = (minorOn ? 1u : 0u) | (majorOn ? 2u : 0u) | (consonantOn ? 4u : 0u);
    if (worker.owner != this || worker.version != version_) {
        worker.owner = this;
        // A new checker, not additions to the old one, so that a word removed from a list is no
        // longer accepted.
        worker.checker = std::make_unique<Checker>();
        // Words also sets worker.version to the version of the copy it returns. If another thread
        // refreshes meanwhile, the numbers differ at the next request and the checker is built
        // again.
        for (const std::string& word : Words(worker.version)) {
            try {
                worker.checker->AddException(word);
            } catch (const InvalidUtf8&) {
                // A line of a list that is not UTF-8 holds no word.
            }
        }
        worker.results.clear();
    }
    // The size is looked at once a request, so a long text may go past it; the results are then
    // dropped together when the thread's next check begins.
    if (worker.rules != rules || worker.on != ruleBits || worker.results.size() > MostKeptWords) {
        worker.results.clear();
        worker.rules = rules;
        worker.on = ruleBits;
    }

    const std::string& checked = annotated->text();
    // The words' lines, as bytes of the text; a byte order mark before the first is no part of it.
    std::vector<std::size_t> lineStarts{checked.compare(0, 3, "\xEF\xBB\xBF") == 0 ? std::size_t{3} : 0};
    for (std::size_t i = checked.find('\n'); i != std::string::npos; i = checked.find('\n', i + 1))
        lineStarts.push_back(i + 1);

    // Without report lines, a check costs about half; a fault is checked again with them.
    CheckOptions options;
    options.rules = rules;
    options.explain = true;
    options.suggest = true;
    options.report = false;
    options.compounds = compounds_;
    try {
        // The whole request is read for what it tells of its words first.
        Evidence evidence;
        // Two walks are needed, because a word near the start may be judged by what a later one
        // tells.
        worker.checker->FindWords(checked, {}, [&](const DocumentWord& word) { evidence.Add(word); });
        // Only the address is kept, so evidence must live as long as options and its copies are
        // used.
        options.evidence = &evidence;
        worker.checker->FindWords(checked, {}, [&](const DocumentWord& word) {
            options.inSentence = !word.beginsSentence;
            options.beginsSentence = word.beginsSentence;
            options.inAddress = word.inAddress;
            // Inside a sentence, or as the request's other words tell, a word may be read otherwise: kept apart.
            std::string key = word.text;
            // The added byte is 1 inside a sentence, 2 in an address, 3 for both and 0 for
            // neither, so one word may have several entries.
            key += static_cast<char>((options.inSentence ? 1 : 0) | (options.inAddress ? 2 : 0));
            key += evidence.Key(word.text, options.inSentence);
            auto found = worker.results.find(key);
            if (found == worker.results.end()) {
                found = worker.results.emplace(std::move(key), Worker::Checked{}).first;
                Worker::Checked& entry = found->second;
                TextResult& result = worker.result;
                worker.checker->Check(word.text, options, result);
                const bool minor = minorOn && BreaksMinor(result);
                const bool major = majorOn && result.major && *result.major == Verdict::Breaks;
                const bool consonant = consonantOn && result.consonants && *result.consonants == Verdict::Breaks;
                // A verdict of Breaks is not enough by itself: the result as a whole must be
                // broken, and by a rule that the client has on.
                if (result.Broken() && (minor || major || consonant)) {
                    entry.broken = true;
                    entry.minor = minor;
                    // A word gets one match at most. A vowel breach goes before a consonant one,
                    // and the minor rule before the major.
                    entry.consonant = !minor && !major;
                    // Of the rules, the report of those that the word breaks.
                    CheckOptions reported = options;
                    reported.report = true;
                    // If just one vowel rule is broken, the message speaks of that one; if both
                    // are, of both. Consonants are reported only when no vowel breach is shown.
                    if (entry.consonant) reported.rules = RuleSet::Consonants;
                    else if (minor != major) reported.rules = minor ? RuleSet::Minor : RuleSet::Major;
                    else reported.rules = RuleSet::Both;
                    // This second check runs only for a broken word, and once for each kept entry,
                    // so its cost stays small.
                    entry.message = ReportText(worker.checker->Check(word.text, reported).report);
                    entry.shortMessage = ShortMessage(word.text, result);
                    entry.suggestions.assign(result.suggestions.begin(),
                                             result.suggestions.begin() +
                                                 static_cast<std::ptrdiff_t>(std::min(result.suggestions.size(), MostReplacements)));
                }
            }
            const Worker::Checked& entry = found->second;
            if (!entry.broken) return;
            // Lines count from 1 and a word's bytes from its line's start. In "ev\nokul" the
            // second line starts at 3, so okul, 0 to 4 there, is 3 to 7 in the text.
            const std::size_t from = lineStarts[word.line - 1] + word.from, to = lineStarts[word.line - 1] + word.to;
            // Start before End, and words in the text's order, let Offset count on instead of
            // beginning again. The length is the difference of the two, so markup inside a word is
            // part of it.
            const std::size_t offset = annotated->Start(from), end = annotated->End(to);
            const bool minor = entry.minor;
            Json replacements = Json::array();
            for (const std::string& suggestion : entry.suggestions) replacements.push_back({{"value", suggestion}});
            matches.push_back(
                {{"message", entry.message},
                 {"shortMessage", entry.shortMessage},
                 {"replacements", std::move(replacements)},
                 {"offset", offset},
                 {"length", end - offset},
                 {"context", Context(checked, from, to)},
                 {"sentence", Sentence(checked, from, to)},
                 {"type", {{"typeName", "UnknownWord"}}},
                 {"rule",
                  {{"id", entry.consonant ? texts::ConsonantRule : minor ? texts::MinorRule : texts::MajorRule},
                   {"description", entry.consonant ? texts::ConsonantDescription
                                   : minor        ? texts::MinorDescription
                                                  : texts::MajorDescription},
                   {"issueType", "misspelling"},
                   {"category", {{"id", entry.consonant ? texts::ConsonantCategory : texts::Category},
                                 {"name", entry.consonant ? texts::ConsonantCategoryName : texts::CategoryName}}}}},
                 {"ignoreForIncompleteSentence", false},
                 {"contextForSureMatch", 0}});
        });
    } catch (const InvalidUtf8&) {
        // The matches found so far are dropped with the answer; the client gets the error alone.
        return Error(400, "text is not valid UTF-8");
    }
    return {200, "application/json; charset=utf-8", Dump(answer)};
}

}  // namespace uyum::lt
