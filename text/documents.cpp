/*
 * Reads a document line by line and hands its prose to a callback, with code, addresses, tags and
 * placeholders blanked out by spaces. ReadDocument makes a Reader, which treats each line by the
 * document's format and carries block or entry state on to the next, so lines must come in order.
 * PO strings and messages go through MaskMarkup, then RemoveAccelerators; as the second drops
 * bytes, Text keeps the source byte of each one left. FindDocumentWords runs the word finder over
 * each piece and uses that record to place a word in its source line.
 */
#include "documents.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "words.h"

#include "unicode.h"
#include "utf8.h"

namespace uyum::text {

namespace {

// The length test comes first: the subtraction is unsigned and would wrap for a string shorter
// than the ending.
bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Changes A to Z only and passes the bytes of other characters through, which is enough for the
// ASCII endings that FormatOfName compares.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Takes i by value, so Next moves this copy and not the caller's place. The end of the text and
// malformed UTF-8 both count as no letter.
bool IsLetterAt(std::string_view s, std::size_t i) {
    if (i >= s.size()) return false;
    const char32_t c = utf8::Next(s, i);
    return c != utf8::Invalid && unicode::IsLetter(c);
}

bool IsLetterBefore(std::string_view s, std::size_t i) {
    if (i == 0) return false;
    const char32_t c = utf8::Previous(s, i);
    return c != utf8::Invalid && unicode::IsLetter(c);
}

// Two capitals from i on, or before i.
bool TwoCapitalsAt(std::string_view s, std::size_t i) {
    // Next moves i past the character it reads, so the second test sees the one after it; i is
    // checked again because the first capital may end the text.
    return i < s.size() && IsCapital(utf8::Next(s, i)) && i < s.size() && IsCapital(utf8::Next(s, i));
}

bool TwoCapitalsBefore(std::string_view s, std::size_t i) {
    return i > 0 && IsCapital(utf8::Previous(s, i)) && i > 0 && IsCapital(utf8::Previous(s, i));
}

// A piece being read: its text, and the source byte of each of its bytes.
struct Text {
    std::string bytes;
    // Runs parallel to bytes, one entry for each: code that adds or drops a byte must do the same
    // here.
    std::vector<std::uint32_t> origin;

    void Mask(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < bytes.size(); ++i) bytes[i] = ' ';
    }
};

// After a placeholder, a name's suffix ('de, ’nin) belongs to it: what it
// stands for is unknown, so its harmony cannot be judged.
std::size_t PastSuffix(std::string_view s, std::size_t i) {
    // The apostrophe counts only with a letter after it; otherwise i comes back unchanged and a
    // closing quote stays in the text. For "%s'nin" with i = 2, the letters run from 3 and the
    // result is 6.
    std::size_t j = i;
    if (j < s.size() && s[j] == '\'') ++j;
    else if (s.substr(j, 3) == "\xE2\x80\x99") j += 3;
    else return i;
    if (!IsLetterAt(s, j)) return i;
    while (IsLetterAt(s, j)) utf8::Next(s, j);
    return j;
}

// The length of a printf conversion at s[i] == '%', or 0.
std::size_t PrintfAt(std::string_view s, std::size_t i) {
    // Reads the parts in their fixed order: name or argument number, flags, width, precision,
    // length, conversion letter. A % that reaches no conversion letter gives 0 and stays text, as
    // in "50%", while "%-5.2f" gives 6. j never passes s.size(), which the substr below needs in
    // order not to throw.
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == '(') {  // Python's %(name)s
        const std::size_t close = s.find(')', j);
        if (close == std::string_view::npos) return 0;
        j = close + 1;
    }
    if (j < s.size() && s[j] == '<') {  // C's %<PRIu64>
        const std::size_t close = s.find('>', j);
        return close == std::string_view::npos ? 0 : close + 1 - i;
    }
    // Digits are an argument number only when $ follows; if not, j stays put and they are read
    // again as the width. "%2$s" moves j to 3 and gives 4 in the end; "%5d" leaves it at 1.
    std::size_t k = j;
    while (k < s.size() && IsDigit(s[k])) ++k;
    if (k > j && k < s.size() && s[k] == '$') j = k + 1;
    while (j < s.size() && std::strchr("-+ #0'", s[j]) && s[j]) ++j;
    if (j < s.size() && s[j] == '*') ++j;
    else
        while (j < s.size() && IsDigit(s[j])) ++j;
    if (j < s.size() && s[j] == '.') {
        ++j;
        if (j < s.size() && s[j] == '*') ++j;
        else
            while (j < s.size() && IsDigit(s[j])) ++j;
    }
    // The first match ends the loop, so a longer modifier must stand before a shorter one it
    // starts with. With h ahead of hh, "%hhd" would stop at its second h and give 0.
    for (std::string_view length : {"hh", "ll", "I64", "I32", "h", "l", "L", "q", "j", "z", "t", "I"})
        if (s.substr(j, length.size()) == length) {
            j += length.size();
            break;
        }
    // strchr also finds the zero that ends its string, so a zero byte in the text needs the second
    // test to be turned away.
    if (j < s.size() && std::strchr("diouxXeEfFgGaAcsSpn%@", s[j]) && s[j]) return j + 1 - i;
    return 0;
}

// The length of a Qt or KDE argument at s[i] == '%': %1, %L1, %n.
std::size_t QtAt(std::string_view s, std::size_t i) {
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == 'n') return 2;
    if (j < s.size() && s[j] == 'L') ++j;
    // An L with no digit after it gives 0. "%L1" has digits = 2 and j = 3, so its length is 3.
    const std::size_t digits = j;
    while (j < s.size() && IsDigit(s[j])) ++j;
    return j > digits ? j - i : 0;
}

// Bits, because the flags of one entry can name more than one family.
enum Family : unsigned { Printf = 1, Qt = 2, Shell = 4 };

// Flags are compared whole, so no-c-format sets nothing, and neither does a flag missing from the
// lists.
unsigned FamiliesOf(const std::vector<std::string>& flags) {
    static const char* const printf[] = {"c-format", "objc-format", "gcc-internal-format", "gfc-internal-format",
                                         "php-format", "perl-format", "python-format", "awk-format",
                                         "object-pascal-format", "javascript-format", "lua-format", "ycp-format",
                                         "tcl-format", "elisp-format", "librep-format", "boost-format"};
    static const char* const qt[] = {"qt-format", "qt-plural-format", "kde-format", "kde-kuit-format",
                                     "smalltalk-format"};
    unsigned families = 0;
    for (const std::string& flag : flags) {
        for (const char* f : printf)
            if (flag == f) families |= Printf;
        for (const char* f : qt)
            if (flag == f) families |= Qt;
        if (flag == "sh-format") families |= Shell;
    }
    return families;
}

// Masks what of a message is no prose: tags, entities and placeholders.
void MaskMarkup(Text& t, unsigned families) {
    // This view outlives the masking below because Mask overwrites bytes in place and never
    // changes their number.
    std::string_view s = t.bytes;
    for (std::size_t i = 0; i < s.size();) {
        // A length still 0 after the tests means that nothing was recognised: the character stays
        // and the scan moves on by one byte.
        std::size_t length = 0;
        bool placeholder = false;
        const char c = s[i];
        // A < before a space or a digit stays text, as in "a < b", and so does a tag with no >
        // after it.
        if (c == '<' && i + 1 < s.size() && (std::isalpha(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '/' || s[i + 1] == '!')) {
            const std::size_t close = s.find('>', i);
            if (close != std::string_view::npos) length = close + 1 - i;
        } else if (c == '&') {
            std::size_t j = i + 1;
            if (j < s.size() && s[j] == '#') ++j;
            const std::size_t name = j;
            while (j < s.size() && IsAsciiAlnum(s[j])) ++j;
            // Without its semicolon this is no entity, and the & is left for RemoveAccelerators:
            // &amp; is masked, but &Dosya keeps its mark for that step.
            if (j > name && j < s.size() && s[j] == ';') length = j + 1 - i;
        } else if (c == '{') {
            // A space or another opening brace before the closing one makes this ordinary text:
            // {0} and {name} are masked, {a b} is not, and of {{x}} only the inner {x} is.
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != '}' && s[j] != '{' && !IsSpace(s[j]) && s[j] != '\n') ++j;
            if (j < s.size() && s[j] == '}') length = j + 1 - i, placeholder = true;
        } else if (c == '%') {
            if (families & Printf) length = PrintfAt(s, i);
            if (!length && (families & Qt)) length = QtAt(s, i);
            // Needs no format flag, but is tried only when the flagged families have found nothing
            // at this %.
            if (!length) {  // %NAME%
                std::size_t j = i + 1;
                if (j < s.size() && (std::isalpha(static_cast<unsigned char>(s[j])) || s[j] == '_')) {
                    while (j < s.size() && (IsAsciiAlnum(s[j]) || s[j] == '_')) ++j;
                    if (j < s.size() && s[j] == '%') length = j + 1 - i;
                }
            }
            placeholder = length > 0;
        } else if (c == '$' && i + 1 < s.size()) {
            std::size_t j = i + 1;
            // $(name), ${name} and $1 count in any message, while a bare $NAME needs the sh-format
            // flag.
            if (s[j] == '(' || s[j] == '{') {
                const std::size_t close = s.find(s[j] == '(' ? ')' : '}', j);
                if (close != std::string_view::npos) length = close + 1 - i;
            } else if (IsDigit(s[j])) {
                while (j < s.size() && IsDigit(s[j])) ++j;
                length = j - i;
            } else if ((families & Shell) && (std::isalpha(static_cast<unsigned char>(s[j])) || s[j] == '_')) {
                while (j < s.size() && (IsAsciiAlnum(s[j]) || s[j] == '_')) ++j;
                length = j - i;
            }
            placeholder = length > 0;
        }
        if (!length) {
            ++i;
            continue;
        }
        std::size_t end = i + length;
        // Only placeholders take a suffix along, not tags or entities. Under c-format, "%s'nin
        // adı" has length 2, end becomes 6, and "adı" is what remains to be read.
        if (placeholder) end = PastSuffix(s, end);
        t.Mask(i, end);
        i = end;
    }
}

// The run of letters, digits and _ around place i of s.
std::string_view IdentifierAround(std::string_view s, std::size_t i) {
    // Bytes from 0x80 on count as part of the run, so a name with UTF-8 letters is not cut in the
    // middle. The byte at i itself is taken unchecked.
    const auto part = [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    std::size_t from = i, to = i + 1;
    while (from > 0 && part(s[from - 1])) --from;
    while (to < s.size() && part(s[to])) ++to;
    return s.substr(from, to - from);
}

// Takes out accelerator marks: any of those given before a letter, or, with
// none given, &, _ and ~ (or those of between) between two letters, but a _
// that joins the words of a name the original holds as it is (in_name,
// %s_ascii) or of a placeholder, with two capitals on each side (ATTR_LIST,
// ÖZNT_LİSTE; Y_ENİ is YENİ). A doubled mark stands for itself.
void RemoveAccelerators(Text& t, const std::optional<std::string>& given, std::string_view original = {},
                        std::string_view between = "&_~") {
    // An empty given string means no marks at all and ends the work here; an unset one falls back
    // on between.
    const std::string_view marks = given ? std::string_view(*given) : between;
    if (marks.empty()) return;
    std::string bytes;
    std::vector<std::uint32_t> origin;
    bytes.reserve(t.bytes.size());
    origin.reserve(t.bytes.size());
    const std::string_view s = t.bytes;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (marks.find(c) != std::string_view::npos) {
            if (i + 1 < s.size() && s[i + 1] == c) {  // && is a literal &
                bytes += c;
                // The first of the pair is kept with its own origin, and the second is skipped so
                // that it cannot be taken for a mark before the next letter.
                origin.push_back(t.origin[i]);
                ++i;
                continue;
            }
            // Only undeclared marks get this exemption. When _ is among the given marks, one
            // before a letter goes even between capitals.
            const bool placeholder = !given && c == '_' &&
                                     ((TwoCapitalsBefore(s, i) && TwoCapitalsAt(s, i + 1)) ||
                                      (!original.empty() && original.find(IdentifierAround(s, i)) != std::string_view::npos));
            // Skipping the rest of the loop leaves out the byte and its origin together, which
            // keeps the two in step. A given mark needs a letter after it only; a default or
            // learned one needs letters on both sides.
            if (IsLetterAt(s, i + 1) && (given || IsLetterBefore(s, i)) && !placeholder) continue;
        }
        bytes += c;
        origin.push_back(t.origin[i]);
    }
    t.bytes.swap(bytes);
    t.origin.swap(origin);
}

// The marks of &, _ and ~ but those declared that a unit uses as its
// accelerators all the same: each stands before a letter in the original
// and between two letters in the translation (LibreOffice declares ~ and
// writes Sü_rücü for _Driver).
std::string LearnedAccelerators(std::string_view declared, std::string_view original, std::string_view translation) {
    std::string learned;
    for (const char mark : std::string_view("&_~")) {
        if (declared.find(mark) != std::string_view::npos) continue;
        bool beforeLetter = false, betweenLetters = false;
        // Stepping by 2 passes the second half of a doubled mark, which would look like a single
        // one before a letter. In "R&&D" the & at 1 is doubled and the search goes on at 3; from 2
        // it would wrongly find & before D.
        for (std::size_t i = original.find(mark); i != std::string_view::npos && !beforeLetter; i = original.find(mark, i + 2))
            beforeLetter = (i + 1 >= original.size() || original[i + 1] != mark) && IsLetterAt(original, i + 1);
        for (std::size_t i = translation.find(mark); beforeLetter && i != std::string_view::npos && !betweenLetters;
             i = translation.find(mark, i + 1))
            betweenLetters = IsLetterBefore(translation, i) && IsLetterAt(translation, i + 1);
        // Both sides must agree: a mark seen only in the translation may be part of a name or a
        // slip, and is left alone.
        if (beforeLetter && betweenLetters) learned += mark;
    }
    return learned;
}

// Reads one document, once: Read moves the result out at the end. The options and the callback are
// held by reference and must outlive the Reader. The fields below carry what one line tells about
// the next, and each format uses its own group of them.
class Reader {
public:
    Reader(const DocumentOptions& options, const std::function<void(const Piece&)>& found)
        : options_(options), found_(found), marks_(options.accelerators) {}

    DocumentRead Read(std::string_view document) {
        std::uint64_t number = 0;
        // The second condition lets an empty document count as one empty line. A newline at the
        // very end starts no further line.
        while (!document.empty() || number == 0) {
            const std::size_t end = document.find('\n');
            std::string_view line = document.substr(0, end);
            document.remove_prefix(end == std::string_view::npos ? document.size() : end + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++number;
            piece_.source = line;
            // A marked line still passes through Markdown and Po, which update their fences, lists
            // and entries but emit nothing for it. Plain and Message keep nothing from line to
            // line, so there the line is simply skipped.
            if (options_.ignoreMarkedLines && line.find("uyum:ignore") != std::string_view::npos) {
                if (options_.format == DocumentFormat::Markdown) Markdown(number, line, true);
                else if (options_.format == DocumentFormat::Po) Po(number, line, true);
                continue;
            }
            switch (options_.format) {
                case DocumentFormat::Plain: Plain(number, line); break;
                case DocumentFormat::Markdown: Markdown(number, line, false); break;
                case DocumentFormat::Po: Po(number, line, false); break;
                case DocumentFormat::Message: Message(number, line); break;
            }
            if (document.empty()) break;
        }
        return std::move(read_);
    }

private:
    // For text as long as its source line: masking puts one space for one byte, so offsets in both
    // agree and origin can stay empty.
    void Emit(std::uint64_t number, std::string_view text) {
        piece_.line = number;
        piece_.text.assign(text);
        piece_.origin.clear();
        ++read_.pieces;
        found_(piece_);
    }

    // Takes over the buffers of t by swapping, so t then holds those of the previous piece and
    // must not be read again. The callback sees the same piece_ each time and has to copy whatever
    // it wants to keep beyond the call.
    void Emit(std::uint64_t number, Text& t) {
        piece_.line = number;
        piece_.text.swap(t.bytes);
        piece_.origin.swap(t.origin);
        ++read_.pieces;
        found_(piece_);
    }

    // A web address is code, as in Markdown: its words are no prose.
    void Plain(std::uint64_t number, std::string_view line) {
        if (!MayHoldWebAddress(line)) {
            Emit(number, line);
            return;
        }
        std::string masked(line);
        MaskWebAddresses(masked);
        Emit(number, masked);
    }

    // --- Markdown: code, front matter, URLs and tags are masked with spaces.

    static std::size_t Indent(std::string_view line) {
        std::size_t width = 0;
        for (char c : line) {
            // A tab runs to the next multiple of 4, so a space and a tab make 1 + 3 = 4 columns,
            // not 5.
            if (c == ' ') ++width;
            else if (c == '\t') width += 4 - width % 4;
            else break;
        }
        return width;
    }

    static bool Blank(std::string_view line) {
        return std::all_of(line.begin(), line.end(), [](char c) { return IsSpace(c); });
    }

    static bool ListItem(std::string_view line) {
        std::size_t i = 0;
        while (i < line.size() && line[i] == ' ') ++i;
        // The marker needs a blank or the line's end after it, so **bold** and --- are no list
        // items.
        if (i < line.size() && std::strchr("-*+", line[i]) && line[i])
            return i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t';
        const std::size_t digits = i;
        while (i < line.size() && IsDigit(line[i])) ++i;
        // One to nine digits and then . or ) make a number: "12. Madde" is an item, "2024 yılı" is
        // not.
        if (i == digits || i - digits > 9 || i >= line.size() || (line[i] != '.' && line[i] != ')')) return false;
        return i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t';
    }

    // A fence of three or more ` or ~, after at most three spaces: its
    // character and length.
    static std::pair<char, std::size_t> Fence(std::string_view line) {
        // A fourth space leaves i on a space, so a line indented that far is no fence. The zero
        // character returned for no fence is what Markdown tests.
        std::size_t i = 0;
        while (i < line.size() && i < 3 && line[i] == ' ') ++i;
        if (i >= line.size() || (line[i] != '`' && line[i] != '~')) return {0, 0};
        const char c = line[i];
        std::size_t j = i;
        while (j < line.size() && line[j] == c) ++j;
        if (j - i < 3) return {0, 0};
        return {c, j - i};
    }

    // First settles whether the line is code, the earliest matching case winning: front matter, an
    // open fence, a new fence, an indented block. The list and blank-line state is then updated
    // before the early return, because the next line is judged by it even when this one emits
    // nothing.
    void Markdown(std::uint64_t number, std::string_view line, bool ignored) {
        const bool blank = Blank(line);
        bool code = false;
        // Only the first line can open front matter; further down, the same characters have no
        // such meaning.
        if (number == 1 && (line == "---" || line == "+++")) {
            frontMatter_ = line[0];
            code = true;
        } else if (frontMatter_) {
            // Front matter ends with the three characters that opened it, and after --- also with
            // three dots. The closing line is still code.
            if (line == std::string(3, frontMatter_) || (frontMatter_ == '-' && line == "...")) frontMatter_ = 0;
            code = true;
        } else if (fenceLength_) {
            const auto [c, length] = Fence(line);
            // The closing fence uses the same character, is at least as long, and has only blanks
            // after it. A fence of four can thus show one of three as its content.
            if (c == fence_ && length >= fenceLength_ && Blank(line.substr(line.find_last_of(c) + 1))) fenceLength_ = 0;
            code = true;
        } else if (const auto [c, length] = Fence(line); c) {
            fence_ = c;
            fenceLength_ = length;
            code = true;
        } else if (!blank && Indent(line) >= 4 && !inList_ && (previousBlank_ || previousIndentedCode_)) {
            // Indented text is code only after a blank line or more such code, and outside a list;
            // elsewhere it carries on a paragraph or an item. previousBlank_ starts out true, so
            // the document's first line can be code too.
            code = true;
            previousIndentedCode_ = true;
        }
        // Text or a blank line ends the run of indented code. After the blank, previousBlank_ lets
        // the next indented line be code again.
        if (!code || !fenceLength_) previousIndentedCode_ = previousIndentedCode_ && code && !blank;
        // A list ends at the first line after a blank one that is no item and is indented by less
        // than 4. After "- a" and a blank line, a line with four spaces leaves inList_ set and is
        // read as prose; with none, it clears it.
        if (!blank && !code && Indent(line) < 4) inList_ = ListItem(line) || (inList_ && !previousBlank_);
        if (!blank) previousBlank_ = false;
        else previousBlank_ = true;
        if (code || ignored || blank) return;

        std::string masked(line);
        MaskInline(masked);
        Emit(number, masked);
    }

    void MaskInline(std::string& s) {
        const auto mask = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to && i < s.size(); ++i) s[i] = ' ';
        };
        std::size_t i = 0;
        // A comment opened on an earlier line hides this one up to its end mark, or as a whole
        // when there is none.
        if (inComment_) {
            const std::size_t close = s.find("-->");
            const std::size_t end = close == std::string::npos ? s.size() : close + 3;
            mask(0, end);
            if (close == std::string::npos) return;
            inComment_ = false;
            i = end;
        }
        // A link reference definition: [label]: URL
        {
            std::size_t j = 0;
            while (j < s.size() && j < 3 && s[j] == ' ') ++j;
            if (j < s.size() && s[j] == '[') {
                const std::size_t close = s.find("]:", j);
                if (close != std::string::npos) mask(close + 2, s.size());
            }
        }
        while (i < s.size()) {
            const char c = s[i];
            if (c == '`') {
                std::size_t run = i;
                while (run < s.size() && s[run] == '`') ++run;
                const std::size_t n = run - i;
                std::size_t close = run;
                // Looks for a run of exactly n backticks and steps over shorter or longer ones
                // whole, so a code span opened by two may hold a single one.
                for (;;) {
                    close = s.find('`', close);
                    if (close == std::string::npos) break;
                    std::size_t end = close;
                    while (end < s.size() && s[end] == '`') ++end;
                    if (end - close == n) break;
                    close = end;
                }
                if (close == std::string::npos) {
                    // With no closing run the backticks are plain text. Skipping all of them keeps
                    // their tail from being tried as a shorter opening run.
                    i = run;
                    continue;
                }
                mask(i, close + n);
                i = close + n;
            } else if (c == '<' && s.compare(i, 4, "<!--") == 0) {
                const std::size_t close = s.find("-->", i + 4);
                if (close == std::string::npos) {
                    mask(i, s.size());
                    // Tells the next prose line that it starts inside the comment.
                    inComment_ = true;
                    return;
                }
                mask(i, close + 3);
                i = close + 3;
            } else if (c == '<' && i + 1 < s.size() &&
                       (std::isalpha(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '/')) {
                const std::size_t close = s.find('>', i);
                if (close == std::string::npos) {
                    ++i;
                    continue;
                }
                mask(i, close + 1);
                i = close + 1;
            } else if (c == ']' && i + 1 < s.size() && s[i + 1] == '(') {
                // A link's destination, to its closing parenthesis.
                std::size_t depth = 0, j = i + 1;
                for (; j < s.size(); ++j) {
                    if (s[j] == '(') ++depth;
                    else if (s[j] == ')' && --depth == 0) break;
                }
                mask(i + 1, j + 1);
                i = j + 1;
            } else if (const std::size_t end = WebAddressEnd(s, i); end > i) {
                mask(i, end);
                i = end;
            } else {
                ++i;
            }
        }
    }

    // --- gettext PO: the texts of msgstr, escapes read.

    // The text of the string literal at line[i] == '"', escapes read, each
    // byte with the source byte it came from; false when it does not end.
    static bool Literal(std::string_view line, std::size_t i, Text& t, std::size_t& end) {
        // t is filled from scratch on each call. end is set only when the closing quote is found,
        // so it means nothing after a false return.
        t.bytes.clear();
        t.origin.clear();
        for (std::size_t j = i + 1; j < line.size(); ++j) {
            const char c = line[j];
            if (c == '"') {
                end = j + 1;
                return true;
            }
            // An escape takes one ASCII character; a backslash before any other is a gap.
            if (c == '\\' && j + 1 < line.size() && static_cast<unsigned char>(line[j + 1]) < 0x80) {
                const char e = line[j + 1];
                char read = ' ';  // \n, \t and the rest separate words
                if (e == '"' || e == '\\' || e == '\'') read = e;
                t.bytes += read;
                // The two source bytes of an escape become one byte of text, which points at the
                // backslash.
                t.origin.push_back(static_cast<std::uint32_t>(j));
                ++j;
                continue;
            }
            t.bytes += c;
            t.origin.push_back(static_cast<std::uint32_t>(j));
        }
        return false;
    }

    void Problem(std::uint64_t number, std::string message) { read_.problems.push_back({number, std::move(message)}); }

    // Clears what belongs to a single entry. marks_ stays, as the header's marks hold for all
    // entries after it.
    void NewEntry() {
        flags_.clear();
        original_.clear();
        hasMsgid_ = hasMsgctxt_ = hasMsgstr_ = false;
        msgidEmpty_ = true;
        header_ = false;
    }

    void EndHeader() {
        if (!header_) return;
        header_ = false;
        if (marks_) return;  // given, which the header does not override
        std::string_view h = headerText_;
        const std::size_t at = h.find("X-Accelerator-Marker:");
        if (at == std::string_view::npos) return;
        // 21 is the length of the field's name with its colon. The value runs to the newline that
        // Po adds after each header string, so " ~ " gives ~. An empty value still sets marks_, to
        // an empty string, which switches the default marks off.
        std::string_view value = h.substr(at + 21);
        value = value.substr(0, value.find('\n'));
        std::string marks;
        for (char c : value)
            if (!IsSpace(c) && c != ',') marks += c;
        marks_ = marks;
    }

    // An entry ends where something else begins: a blank line, a comment, or the next msgctxt or
    // msgid. Only then are the header's marks read, still ahead of the next entry's text. Each
    // string literal of a msgstr becomes a piece of its own, so a text spread over several lines
    // is emitted line by line.
    void Po(std::uint64_t number, std::string_view line, bool ignored) {
        std::size_t i = 0;
        while (i < line.size() && IsSpace(line[i])) ++i;
        const std::string_view rest = line.substr(i);
        if (rest.empty()) {
            if (hasMsgstr_) EndEntry();
            return;
        }
        if (rest[0] == '#') {
            // The entry has to end before the flags below are stored; otherwise the next msgid
            // would end it and clear them with the rest.
            if (hasMsgstr_) EndEntry();
            if (rest.size() > 1 && rest[1] == ',') {
                std::string_view flags = rest.substr(2);
                while (!flags.empty()) {
                    const std::size_t comma = flags.find(',');
                    std::string_view flag = flags.substr(0, comma);
                    while (!flag.empty() && IsSpace(flag.front())) flag.remove_prefix(1);
                    while (!flag.empty() && IsSpace(flag.back())) flag.remove_suffix(1);
                    // Several flag lines before one entry add up.
                    if (!flag.empty()) flags_.emplace_back(flag);
                    if (comma == std::string_view::npos) break;
                    flags.remove_prefix(comma + 1);
                }
            }
            return;
        }
        std::size_t literal = i;
        if (rest[0] != '"') {
            std::size_t k = 0;
            while (k < rest.size() && (IsAsciiAlnum(rest[k]) || rest[k] == '_' || rest[k] == '[' || rest[k] == ']')) ++k;
            const std::string_view keyword = rest.substr(0, k);
            if (keyword == "msgctxt" || keyword == "msgid") {
                // Entries need no blank line between them. After a msgctxt, hasMsgstr_ is already
                // false, so the msgid that follows joins the same entry.
                if (hasMsgstr_) EndEntry();
                if (keyword == "msgctxt") hasMsgctxt_ = true;
                else hasMsgid_ = true;
                current_ = keyword == "msgid" ? Field::Msgid : Field::Other;
            } else if (keyword == "msgid_plural") {
                current_ = Field::Msgid;
                // Keeps the last word of the singular apart from the first of the plural, so that
                // a search for whole words in original_ does not see them joined.
                original_ += '\n';
            } else if (keyword == "msgstr" || (keyword.substr(0, 7) == "msgstr[" && keyword.back() == ']')) {
                // Noted but not fatal: the string is still read and emitted.
                if (!hasMsgid_) Problem(number, "msgstr with no msgid before it");
                hasMsgstr_ = true;
                // The header is the entry with an empty msgid and no context. This can be settled
                // here because the strings of the msgid have all been read by now.
                header_ = hasMsgid_ && msgidEmpty_ && !hasMsgctxt_;
                if (header_) headerText_.clear();
                current_ = Field::Msgstr;
            } else {
                Problem(number, "not a PO line: " + std::string(keyword.empty() ? rest.substr(0, 1) : keyword));
                // Strings on the lines after an unknown keyword are then reported too, and not
                // added to the field before it.
                current_ = Field::None;
                return;
            }
            literal = i + k;
            while (literal < line.size() && IsSpace(line[literal])) ++literal;
            if (literal >= line.size() || line[literal] != '"') {
                Problem(number, std::string(keyword) + " with no string after it");
                return;
            }
        } else if (current_ == Field::None) {
            Problem(number, "a string with no keyword before it");
            return;
        }
        Text t;
        std::size_t end = 0;
        if (!Literal(line, literal, t, end)) {
            Problem(number, "unterminated string");
            return;
        }
        std::size_t after = end;
        while (after < line.size() && IsSpace(line[after])) ++after;
        if (after < line.size()) Problem(number, "text after the string");
        // A msgid often starts with an empty string and goes on in the next lines, so any of its
        // strings with text in it settles that this is no header.
        if (current_ == Field::Msgid && !t.bytes.empty()) msgidEmpty_ = false;
        if (current_ == Field::Msgid) original_ += t.bytes;
        if (current_ != Field::Msgstr) return;
        if (header_) {
            headerText_ += t.bytes;
            // Literal has turned each \n escape into a space, so the line end is put back here for
            // EndHeader to cut at.
            headerText_ += '\n';
            return;
        }
        // Comes after all changes of state, so an ignored line withholds its own text and nothing
        // else.
        if (ignored || t.bytes.empty()) return;
        // Masking goes first: once an entity or a placeholder is spaces, its & or _ can no longer
        // be taken for an accelerator mark.
        MaskMarkup(t, FamiliesOf(flags_));
        RemoveAccelerators(t, marks_, original_);
        // The header's marks may not be all that the unit uses.
        if (marks_ && !options_.accelerators)
            if (const std::string learned = LearnedAccelerators(*marks_, original_, t.bytes); !learned.empty())
                RemoveAccelerators(t, std::nullopt, original_, learned);
        piece_.original = original_;
        Emit(number, t);
        piece_.original = {};
    }

    void EndEntry() {
        EndHeader();
        NewEntry();
    }

    // --- One message, as a translation tool hands it over.
    void Message(std::uint64_t number, std::string_view line) {
        Text t;
        t.bytes.assign(line);
        t.origin.resize(line.size());
        // Each byte starts out as its own origin; the two part once RemoveAccelerators drops a
        // mark.
        for (std::size_t i = 0; i < line.size(); ++i) t.origin[i] = static_cast<std::uint32_t>(i);
        MaskMarkup(t, FamiliesOf(options_.flags));
        RemoveAccelerators(t, marks_, options_.original);
        piece_.original = options_.original;
        Emit(number, t);
    }

    const DocumentOptions& options_;
    const std::function<void(const Piece&)>& found_;
    Piece piece_;
    DocumentRead read_;
    // The accelerator marks: given, or the PO header's; unset, the defaults.
    std::optional<std::string> marks_;

    // Markdown
    char frontMatter_ = 0, fence_ = 0;
    // Also tells whether a fence is open: 0 means none.
    std::size_t fenceLength_ = 0;
    bool previousBlank_ = true, previousIndentedCode_ = false, inList_ = false, inComment_ = false;

    // PO
    enum class Field { None, Msgid, Msgstr, Other } current_ = Field::None;
    std::vector<std::string> flags_;
    bool hasMsgid_ = false, hasMsgctxt_ = false, hasMsgstr_ = false, msgidEmpty_ = true, header_ = false;
    std::string headerText_;
    std::string original_;  // the entry's msgid and msgid_plural
};

}  // namespace

// Goes by the ending alone, in either case, so NOTES.MD is Markdown. Any other name gives Plain;
// Message is never guessed and has to be asked for in the options.
DocumentFormat FormatOfName(std::string_view name) {
    const std::string lower = Lower(name);
    if (EndsWith(lower, ".po") || EndsWith(lower, ".pot")) return DocumentFormat::Po;
    if (EndsWith(lower, ".md") || EndsWith(lower, ".markdown")) return DocumentFormat::Markdown;
    return DocumentFormat::Plain;
}

DocumentRead ReadDocument(std::string_view document, const DocumentOptions& options,
                          const std::function<void(const Piece&)>& found) {
    Reader reader(options, found);
    return reader.Read(document);
}

namespace {

// A letter's byte; digits end words as the finder reads them (kaku2: kaku).
bool IsLetterByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (IsAsciiAlnum(c) && !(c >= '0' && c <= '9'));
}

// Whether text holds word as a word of its own, not inside a longer one.
bool HoldsWord(std::string_view text, std::string_view word) {
    // A hit inside a longer word does not end the search, which goes on one byte further: in
    // "kakule kaku" the first hit has a letter after it and the second, at 7, counts.
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool before = at > 0 && IsLetterByte(text[at - 1]);
        const bool after = at + word.size() < text.size() && IsLetterByte(text[at + word.size()]);
        if (!before && !after) return true;
    }
    return false;
}

// The same, or with its first letter, an ASCII one, in the other case: a
// translation may capitalise a name its original writes small (konsole: Konsole).
bool HoldsWordInEitherCase(std::string_view text, std::string_view word) {
    if (HoldsWord(text, word)) return true;
    if (word.empty() || !((word[0] >= 'a' && word[0] <= 'z') || (word[0] >= 'A' && word[0] <= 'Z'))) return false;
    std::string other(word);
    // ASCII capitals and small letters differ in this one bit: k is 0x6B and K is 0x4B.
    other[0] = static_cast<char>(other[0] ^ 0x20);
    return HoldsWord(text, other);
}

}  // namespace

// Each byte of a piece has its own origin, so a word's last byte, the last
// of its last character, ends the source it covers.
SourceSpan SpanOf(const Piece& piece, std::size_t offset, std::size_t length) {
    // In the PO line msgstr "A&ç" the text becomes "Aç" with origins 8, 10 and 11. Offset 0 and
    // length 3 give the span 8 to 12, which takes in the dropped & as well. An empty word gets an
    // empty span, since offset + length - 1 would name a byte before it.
    const std::size_t from = piece.Origin(offset);
    return {from, length == 0 ? from : piece.Origin(offset + length - 1) + 1};
}

DocumentRead FindDocumentWords(std::string_view document, const DocumentOptions& options, WordFinder& finder,
                               const std::function<void(const PlacedWord&)>& found) {
    std::vector<Word> words;
    PlacedWord placed;
    return ReadDocument(document, options, [&](const Piece& piece) {
        const std::string_view source = piece.source;
        finder.Find(piece.text, words);
        // These run on from word to word within a piece, which relies on the finder giving the
        // words in text order; each source byte is then counted only once.
        std::size_t counted = 0, previousEnd = 0;
        std::uint64_t column = 1;
        for (const Word& word : words) {
            placed.beginsSentence = BeginsSentence(piece.text, previousEnd, word.offset);
            previousEnd = word.offset + word.length;
            placed.line = piece.line;
            placed.span = SpanOf(piece, word.offset, word.length);
            // Columns count characters from 1: UTF-8 continuation bytes, whose top two bits are
            // 10, are passed over. A word that starts at byte 8 after ASCII text is at column 9,
            // but after one two-byte letter at column 8.
            for (; counted < placed.span.from && counted < source.size(); ++counted)
                if ((static_cast<unsigned char>(source[counted]) & 0xC0) != 0x80) ++column;
            placed.column = column;
            placed.text = std::string_view(piece.text).substr(word.offset, word.length);
            // Only pieces that carry an original, from PO entries or messages, can have a word
            // marked so.
            placed.untranslated = !piece.original.empty() && HoldsWordInEitherCase(piece.original, placed.text);
            placed.inAddress = InAddress(piece.text, word.offset, word.length);
            found(placed);
        }
    });
}

}  // namespace uyum::text
