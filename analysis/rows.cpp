/*
 * Writes check results as text: escaped fields, numbers, and the columns of verdicts and broken
 * pairs. The Write functions put bytes at a pointer without looking at how much room is left and
 * return the new end. The Append functions wrap them for a std::string through AppendWritten, with
 * the room reckoned beforehand, so a change to what a writer puts out must be matched in its room.
 * The flag first goes through the pair writers by reference, which lets several of them share one
 * comma-separated list.
 */
#include "rows.h"

#include <charconv>
#include <cstring>

namespace uyum {

namespace {

// Short pieces are copied by hand: most are a few bytes, a call costs more.
char* Copy(std::string_view text, char* p) {
    if (text.size() > 32) {
        std::memcpy(p, text.data(), text.size());
        return p + text.size();
    }
    for (const char c : text) *p++ = c;
    return p;
}

// Field chooses between the two kinds of escape at compile time. With it, TAB, CR, LF and
// backslash become two characters; without it they fall to the last branch and are copied as they
// are. Other controls become four in both: byte 1B gives \x1B. Four bytes for one is the longest
// case, which FieldRoom counts on.
template <bool Field>
char* WriteEscaped(std::string_view text, char* p) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x20 && c != 0x7F && c != '\\') {  // letters, and every byte of a non-ASCII character
            *p++ = byte;
        } else if (Field && (c == '\t' || c == '\n' || c == '\r' || c == '\\')) {
            *p++ = '\\';
            *p++ = c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
        } else if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) {
            *p++ = '\\';
            *p++ = 'x';
            *p++ = Hex[c >> 4];
            *p++ = Hex[c & 15];
        } else {
            *p++ = byte;
        }
    }
    return p;
}

// Grows out by room bytes, lets write fill them from its end, and keeps what it wrote.
template <typename Write>
void AppendWritten(std::string& out, std::size_t room, Write&& write) {
    const std::size_t at = out.size();
    // room must be an upper bound, since write does not check it. The pointer is taken after the
    // resize, which may move the string's bytes; write must not touch out itself.
    out.resize(at + room);
    char* const end = write(out.data() + at);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

// RULE:J-K, with the comma before it and a reason's =NAME after it.
constexpr std::size_t PairRoom = 10 + 1 + 12;

// RULE:J-K, after a comma unless it is the first.
char* WritePair(const Breach& breach, char* p, bool& first) {
    if (!first) *p++ = ',';
    first = false;
    p = WriteNumber(static_cast<unsigned>(breach.rule), p);
    *p++ = ':';
    p = WriteNumber(breach.j, p);
    *p++ = '-';
    // A vowel breach stores its first place alone, and the second is the next one: j = 2 gives
    // 2-3. The consonant breaches carry both places.
    return WriteNumber(breach.j + 1u, p);
}

char* WriteConsonantPairs(const ConsonantResult& result, char* p, bool& first) {
    for (const ConsonantBreach& b : result.Breaches()) {
        if (!first) *p++ = ',';
        first = false;
        p = WriteNumber(b.rule, p);
        *p++ = ':';
        p = WriteNumber(b.place, p);
        *p++ = '-';
        p = WriteNumber(b.secondPlace, p);
    }
    return p;
}

char* WritePairs(const CheckResult& result, char* p, bool& first) {
    for (const Breach& breach : result.Breaches()) p = WritePair(breach, p, first);
    return p;
}

char* WriteExplained(const CheckResult& result, const Explained& explained, char* p, bool& first) {
    for (std::size_t i = 0; i < result.breachCount; ++i) {
        // The explanations run parallel to the breaches: entry i explains breach i. One without a
        // reason is a real breach and is left out of this list.
        const Explanation e = explained.of[i];
        if (e.reason == Reason::None) continue;
        p = WritePair(result.breaches[i], p, first);
        *p++ = '=';
        p = Copy(ReasonName(e.reason), p);
    }
    return p;
}

char* WriteExplainedPairs(const RuleResults& r, char* p, bool& first) {
    if (r.minor && r.minorExplained) p = WriteExplained(*r.minor, *r.minorExplained, p, first);
    if (r.major && r.majorExplained) p = WriteExplained(*r.major, *r.majorExplained, p, first);
    return p;
}

char* WriteVerdictAndPairs(const CheckResult& result, const Explained* explained, char* p) {
    *p++ = '\t';
    // explained may be null, when no explanations were asked for. The verdict takes them into
    // account, but the pairs after it list all breaches, the excused ones too.
    p = Copy(VerdictName(VerdictOf(result, explained)), p);
    *p++ = '\t';
    bool first = true;
    return WritePairs(result, p, first);
}

// The consonant rules' verdict and RULE:J-K for each broken joint, J and K
// the places of the two letters.
char* WriteConsonantColumns(const ConsonantResult& result, char* p) {
    *p++ = '\t';
    p = Copy(VerdictName(result.verdict), p);
    *p++ = '\t';
    bool first = true;
    return WriteConsonantPairs(result, p, first);
}

std::size_t PairsRoom(const RuleResults& r) {
    return PairRoom * ((r.minor ? r.minor->breachCount : 0u) + (r.major ? r.major->breachCount : 0u));
}

}  // namespace

char* WriteField(std::string_view text, char* p) { return WriteEscaped<true>(text, p); }

char* WriteNumber(unsigned long long number, char* p) {
    if (number < 10) {
        *p++ = static_cast<char>('0' + number);
        return p;
    }
    // Twenty digits are enough for the largest 64-bit number, so to_chars cannot run out of room
    // here.
    return std::to_chars(p, p + 20, number).ptr;
}

std::size_t RuleColumnsRoom(const RuleResults& r) {
    // For each of three rules, two TABs and 16 bytes for the verdict's name; then two TABs for the
    // explained columns. The pairs of the vowel rules count twice, because a breach may stand both
    // in its rule's column and in the explained one.
    return 3 * (2 + 16) + 2 + 2 * PairsRoom(r) + (r.consonants ? PairRoom * r.consonants->breaches.size() : 0u);
}

// A rule that was not checked writes no column at all, so the number of columns depends on what
// was asked.
char* WriteRuleColumns(const RuleResults& r, char* p) {
    if (r.minor) p = WriteVerdictAndPairs(*r.minor, r.minorExplained, p);
    if (r.major) p = WriteVerdictAndPairs(*r.major, r.majorExplained, p);
    if (r.consonants) p = WriteConsonantColumns(*r.consonants, p);
    if (!r.minorExplained && !r.majorExplained) return p;
    *p++ = '\t';
    bool first = true;
    // The minor and major rules' explained pairs go into one column. The TAB after them opens the
    // roots' column, which the caller fills.
    p = WriteExplainedPairs(r, p, first);
    *p++ = '\t';
    return p;
}

void AppendField(std::string_view text, std::string& out) {
    AppendWritten(out, FieldRoom(text.size()), [&](char* p) { return WriteEscaped<true>(text, p); });
}

void AppendHeading(std::string_view text, std::string& out) {
    AppendWritten(out, FieldRoom(text.size()), [&](char* p) { return WriteEscaped<false>(text, p); });
}

void AppendNumber(unsigned long long number, std::string& out) {
    AppendWritten(out, NumberRoom, [&](char* p) { return WriteNumber(number, p); });
}

void AppendPairs(const CheckResult& result, std::string& out, bool& first) {
    AppendWritten(out, PairRoom * result.breachCount, [&](char* p) { return WritePairs(result, p, first); });
}

void AppendConsonantPairs(const ConsonantResult& result, std::string& out, bool& first) {
    AppendWritten(out, PairRoom * result.breaches.size(), [&](char* p) { return WriteConsonantPairs(result, p, first); });
}

void AppendExplainedPairs(const RuleResults& r, std::string& out, bool& first) {
    AppendWritten(out, PairsRoom(r), [&](char* p) { return WriteExplainedPairs(r, p, first); });
}

void AppendRuleColumns(const RuleResults& r, std::string& out) {
    AppendWritten(out, RuleColumnsRoom(r), [&](char* p) { return WriteRuleColumns(r, p); });
}

std::string RootsColumn(const RuleResults& r) {
    std::string roots;
    if (r.minor && r.minorExplained) roots = RootsOf(*r.minor, *r.minorExplained);
    // The major rule is asked where the minor one gave no roots; the two are not merged.
    if (roots.empty() && r.major && r.majorExplained) roots = RootsOf(*r.major, *r.majorExplained);
    return roots;
}

std::string SuggestionsColumn(const RuleResults& results, std::string_view separator) {
    return CorrectionsOf(results).Joined(separator);
}

}  // namespace uyum
