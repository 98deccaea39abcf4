/*
 * Turns the command line into an Options value or one error message, and holds the help text.
 * ParseOptions runs getopt_long over OptionTable and stores each value as it comes, but leaves the
 * checks between options until the scan is over, since options may stand in any order. Choose and
 * ChooseVerdicts turn named values into enumerators; LongName and Named go the other way, from an
 * option's code to its name in a message. The first error ends the scan, so a caller must look at
 * error before it uses the options.
 */
#include "options.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "outcomes.h"

namespace uyum::cli {

// A raw string, printed as it stands: the \t and \n in the text stay two characters each, while
// the --tsv example holds real TABs. A closing parenthesis followed directly by a double quote
// would end the string early. Option names, defaults and limits are repeated here by hand, so a
// change in OptionTable or ParseOptions needs one here too.
const std::string_view Usage = R"(Usage: uyum-check [OPTION]... [WORD]...
  or:  uyum-check -w [OPTION]... [FILE]...
Check Turkish words against the vowel harmony rules: a WORD against the minor
rule (Küçük Ünlü Uyumu), as the window does, and running text (-w) against it
and the major one (Büyük Ünlü Uyumu); --rule chooses.

Line mode (the default): each WORD is checked as one typed text, spaces and
all. With no WORD and no -f, or where WORD is -, texts are read from standard
input, one per line. A single WORD gives its report alone; texts read from a
file or standard input, or several WORDs, give reports headed by the text and
separated by an empty line.

Word mode (-w): every word of each FILE (- or none: standard input) is checked
on its own, against both rules unless --rule says otherwise, and each word
that breaks a rule is printed as
  FILE:LINE:COLUMN: WORD: AYKIRI RULE:J-K,...
LINE and COLUMN count from 1; COLUMN counts characters (code points) of the
line as read. FILE is - for standard input.

Modes:
  -w, --words          check every word of the FILEs, at its place
  -f, --file FILE      line mode: check each line of FILE (may be repeated)

Output:
      --tsv            one line per text: the text, a TAB, the verdict
                       (UYAR obeys, AYKIRI breaks, TEK one vowel, YOK no vowel),
                       a TAB and the broken pairs as RULE:J-K, comma-separated;
                       in word mode FILE, LINE and COLUMN come first, and every
                       word gets a line
  -c, --count          print only the number of texts of each verdict, and all
  -q, --quiet          print nothing; stop at the first text that breaks a rule
      --syllables      print each text in syllables, joined by - (dok-tor),
                       in place of its report; in word mode, every word
  -H, --heading        head every report with its text
      --no-heading     head no report
      --rule RULE      minor, major, both, unsuz (the consonant rules at
                       suffix joints) or all (both and unsuz); by default
                       minor in line mode and both in word mode (-w)
      --explain        tell breaches that the rule does not look for from real
                       ones, with the reason: yor (the -yor suffix), ek (an
                       invariable suffix), bilesik (a compound), kok (a root
                       that breaks the rule), ozel (a name), yabanci (a foreign
                       word), liste (a listed word), alinti (a sign of a
                       loanword); a text whose breaches are all explained
                       is ISTISNA, one whose unexplained breaches all lie in
                       words with no Turkish reading BILINMIYOR, and only
                       AYKIRI counts for the exit status; a breach between two
                       words that TDK writes apart, run together (yurtdışı,
                       veriyolu), still counts, named ayri
      --compounds HOW  with --explain, such compounds: apart (the default:
                       AYKIRI, ayri, the two words first of the corrections)
                       or joined (ISTISNA, bilesik, as a glossary that joins
                       them has them)
      --suggest        --explain, and for each AYKIRI word up to three
                       corrections, best first: known forms reached by the
                       fewest vowel changes or by one space (evlar: evler)
      --exceptions FILE  more words for --explain, one per line (UTF-8, # starts
                       a comment); may be repeated
      --only VERDICTS  print only the texts of these verdicts, comma-separated:
                       aykiri, uyar, tek, yok, and with --explain istisna
                       and bilinmiyor; in word mode each such word is named
                       at its place, in every output; the exit status stays
                       that of every text
      --word-list FILE  the same: a word list as uyum-ls, uyum-lt and
                       uyum.pofilter read it (~/.config/uyum/words)

Translations and Markdown (word mode):
      --format FORMAT  read every FILE as FORMAT: text (but web addresses),
                       po (gettext: only the msgstr texts, escapes read,
                       placeholders, markup and the msgid's own words left
                       out) or markdown (not code, front matter, URLs or
                       HTML); by default a FILE ending in .po or .pot is po,
                       one ending in .md or .markdown markdown, others text
      --accelerator CHARS  accelerator marks of po files, taken out before a
                       letter (Kay~det is Kaydet); by default the header's
                       X-Accelerator-Marker, else &, _ and ~ between letters
                       (not a _ in a name the original holds, in_name, or
                       with two capitals on each side, ATTR_LIST); with the
                       header's, also any of &, _ and ~ that an entry's msgid
                       has before a letter and its msgstr between letters
                       (_Driver: Sü_rücü)

Suffixes, for learners:
      --suffix SUFFIXES  print each WORD with SUFFIXES, then the steps that
                       chose their forms (harmony, sound changes, buffer
                       letters, exceptions); SUFFIXES are joined, each with its
                       dash, in the usual notation (A a/e, I ı/i/u/ü, D d/t,
                       C c/ç, a letter that drops in parentheses) or in any of
                       their forms: -lAr-(I)m-DA, -ler-im-de; in TSV, WORD,
                       SUFFIXES, FORM and the steps, TAB-separated
      --answer ANSWER  with --suffix and one WORD: grade a learner's ANSWER,
                       DOĞRU or YANLIŞ with the right form, the first step it
                       breaks (ünlü uyumu, ünsüz benzeşmesi, ünsüz yumuşaması,
                       ünsüz türemesi, ünlü düşmesi, ünlü daralması,
                       kaynaştırma harfi, sözlükteki istisna) and a sentence
                       that shows it; in TSV, WORD, SUFFIXES, ANSWER, FORM,
                       DOĞRU or YANLIŞ and STEP; the exit status is 0 for
                       DOĞRU, 1 for YANLIŞ
      --parts          print each WORD's root and suffixes in place of its
                       report (defterlerimde = defter + -ler + -im + -de); in
                       TSV, WORD, then PARTS
      --table          print each WORD's table of forms: a noun's cases,
                       singular and plural, with each possessive; a verb's
                       (its stem, gel, or its infinitive, gelmek; a stem that
                       is a noun too, yaz, gives the noun's) tenses and moods,
                       positive, negative and question, by person; in TSV a
                       line a cell: WORD, ROW, COLUMN, SUFFIXES, FORM and the
                       steps joined by " | "

Input and information:
      --encoding NAME  read files and standard input in encoding NAME
                       (windows-1254, ISO-8859-9, UTF-16LE, ...); the default is
                       UTF-8, and a UTF-16 or UTF-32 byte order mark overrides
                       it; WORDs are always UTF-8
      --threads N      check on N threads (0, the default: one a core, at most
                       4); the output is the same on any number
      --info           print the explanation of the rule (--rule: which) and exit
      --help           print this help and exit
      --version        print the version and exit

Rules, as numbered in RULE:J-K: 1 flat then rounded, 2 rounded then wide
rounded, 3 rounded then narrow flat (minor); 4 back then front, 5 front then
back (major). J and K are the places of the two vowels among the vowels.
With unsuz: 6 a voiceless consonant before a suffix's c, d or g (kitapda:
kitapta), 7 a root's p, ç, t or k unsoftened before a vowel (kitapı: kitabı),
8 a root's last consonant not doubled (hakı: hakkı); J and K are the places
of the two letters among the characters, and their verdict and pairs come
after the major rule's in --tsv.

Only the first 255 characters of a text are checked. Output is UTF-8. In the
text columns of --tsv and in word-mode lines, TAB, CR, LF and \ are written
\t \r \n \\, and other control characters \xNN. A WORD that begins with -,
such as -ki, goes after --.

Examples:
  $ uyum-check --tsv konsolos kitap
  konsolos	AYKIRI	2:1-2,2:2-3
  kitap	UYAR	
  $ echo 'Doktor, bugün kitapları okudu.' | uyum-check -w
  -:1:1: Doktor: AYKIRI 2:1-2
  -:1:9: bugün: AYKIRI 4:1-2
  -:1:15: kitapları: AYKIRI 5:1-2
  $ uyum-check --suffix -DA kitap
  kitapta
     kitap: sözlükte bir isim.
     -DA (bulunma hâli eki) > -ta: önündeki p sert ünsüz olduğundan D, t olur
     (ünsüz benzeşmesi); son ünlü a kalın olduğundan A, a olur.

Exit status:
  0  no text breaks the rule (--answer: DOĞRU)
  1  at least one text breaks the rule (--answer: YANLIŞ)
  2  usage error, unreadable or binary input, or a text not valid in its encoding
     (such a text is skipped with a message; the others are still checked)
)";

namespace {

// Codes for options without a short letter. They start at 256, above every character code, so that
// one int can hold either kind and Named can tell them apart. Each needs a row in OptionTable,
// because Named joins the name LongName finds to a string without testing for null.
enum LongOnly {
    Tsv = 256,
    Syllables,
    NoHeading,
    Rule,
    Explain,
    Suggest,
    Exceptions,
    Compounds,
    Only,
    WordList,
    Encoding,
    FormatOption,
    Accelerator,
    SuffixOption,
    Parts,
    TableOption,
    AnswerOption,
    ThreadsOption,
    Info,
    Help,
    Version,
};

// With a null flag pointer, getopt_long returns the last field of a row, which is the value
// ParseOptions switches on. Rows with a letter must agree with the short option string there, both
// in the letter and in whether a value follows. The row of zeros ends the table for getopt_long.
const option OptionTable[] = {
    {"words", no_argument, nullptr, 'w'},
    {"file", required_argument, nullptr, 'f'},
    {"tsv", no_argument, nullptr, Tsv},
    {"count", no_argument, nullptr, 'c'},
    {"quiet", no_argument, nullptr, 'q'},
    {"syllables", no_argument, nullptr, Syllables},
    {"heading", no_argument, nullptr, 'H'},
    {"no-heading", no_argument, nullptr, NoHeading},
    {"rule", required_argument, nullptr, Rule},
    {"explain", no_argument, nullptr, Explain},
    {"suggest", no_argument, nullptr, Suggest},
    {"exceptions", required_argument, nullptr, Exceptions},
    {"compounds", required_argument, nullptr, Compounds},
    {"only", required_argument, nullptr, Only},
    {"word-list", required_argument, nullptr, WordList},
    {"encoding", required_argument, nullptr, Encoding},
    {"format", required_argument, nullptr, FormatOption},
    {"accelerator", required_argument, nullptr, Accelerator},
    {"suffix", required_argument, nullptr, SuffixOption},
    {"parts", no_argument, nullptr, Parts},
    {"table", no_argument, nullptr, TableOption},
    {"answer", required_argument, nullptr, AnswerOption},
    {"threads", required_argument, nullptr, ThreadsOption},
    {"info", no_argument, nullptr, Info},
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {nullptr, 0, nullptr, 0},
};

// Gives the long name for a code or a short letter, 'c' giving count, and null when no row has it.
// The closing row has no name and is passed over.
const char* LongName(int value) {
    for (const option& o : OptionTable)
        if (o.name && o.val == value) return o.name;
    return nullptr;
}

// The option as a message shows it: 'f' gives -f and Rule gives --rule. An option with a letter is
// shown by that letter even when its long form was typed, so --file without a value is reported as
// -f.
std::string Named(int value) {
    if (value < 256) return std::string("-") + static_cast<char>(value);
    return std::string("--") + LongName(value);
}

// An option's value, one of its names; false, with the error, for any other.
template <typename Choice, std::size_t N>
bool Choose(const char* option, const char* value, const std::array<std::pair<const char*, Choice>, N>& choices,
            Choice& chosen, std::string& error) {
    // Names are compared exactly, so Minor is not minor. When none fits, chosen keeps the value it
    // had.
    for (const auto& [name, choice] : choices)
        if (std::strcmp(value, name) == 0) {
            chosen = choice;
            return true;
        }
    error = std::string(option) + " takes ";
    // Puts commas between the names and "or" before the last one. With three names, k = 0 adds a
    // comma, k = 1 adds "or" and k = 2 adds nothing: text, po or markdown.
    for (std::size_t k = 0; k < N; ++k) error += std::string(choices[k].first) + (k + 2 < N ? ", " : k + 2 == N ? " or " : "");
    error += std::string(", not '") + value + "'";
    return false;
}

// The verdicts of --only, comma-separated, in either case, as a bit for
// each; false, with the error, for a name that is none.
bool ChooseVerdicts(const char* value, unsigned& chosen, std::string& error) {
    // A verdict's bit is 1 shifted by its enumerator's value, and the test of --only at the end of
    // ParseOptions builds its mask in the same way. The names must be in lower case, since the
    // comparison below lowers only the user's letters.
    static constexpr std::array<std::pair<const char*, Verdict>, 6> Names{{{"aykiri", Verdict::Breaks},
                                                                           {"istisna", Verdict::Exception},
                                                                           {"bilinmiyor", Verdict::Unknown},
                                                                           {"uyar", Verdict::Obeys},
                                                                           {"tek", Verdict::OneVowel},
                                                                           {"yok", Verdict::NoVowel}}};
    // Starts from nothing, so a second --only replaces the first instead of adding to it. On
    // success at least one bit is set, which lets 0 mean that --only was not given.
    chosen = 0;
    std::string_view rest = value;
    for (;;) {
        // Without a comma, find gives npos and substr takes all that is left. For aykiri,tek the
        // names are aykiri, then tek.
        const std::string_view name = rest.substr(0, rest.find(','));
        bool known = false;
        for (const auto& [candidate, verdict] : Names)
            if (name.size() == std::strlen(candidate) &&
                std::equal(name.begin(), name.end(), candidate, [](char a, char b) {
                    // AYKIRI and Aykiri both match. The spelling aykırı does not: each ı is two
                    // bytes in UTF-8, so the name has 8 bytes against 6 and already fails the size
                    // test.
                    return std::tolower(static_cast<unsigned char>(a)) == b;
                })) {
                // Naming a verdict twice sets the same bit again and changes nothing.
                chosen |= 1u << static_cast<unsigned>(verdict);
                known = true;
            }
        if (!known) {
            // An empty name, as after the comma in "uyar,", would show nothing between the quotes,
            // so the whole value is quoted instead.
            error = "--only takes verdicts, comma-separated: aykiri, istisna, bilinmiyor, uyar, tek or yok, not '" +
                    std::string(name.empty() ? std::string_view(value) : name) + "'";
            return false;
        }
        // The name reaches to the end of the value, so it was the last. Otherwise the name and its
        // comma are removed, and a comma at the very end leaves an empty name for the next round
        // to refuse.
        if (name.size() == rest.size()) return true;
        rest.remove_prefix(name.size() + 1);
    }
}

}  // namespace

// Scans the options, takes what remains as operands, then checks the combination. It returns early
// at the first bad option and at --help or --version, leaving operands empty in those cases. The
// scan uses getopt's global variables, so two calls must not run at the same time.
Parsed ParseOptions(int argc, char** argv) {
    Parsed parsed;
    Options& o = parsed.options;
    // Counts changes of format, not options: --tsv --tsv counts 1 and is accepted, while --tsv -c
    // counts 2 and is refused after the scan.
    int formats = 0;
    // The stored values cannot show whether an option was given, since --compounds apart, for one,
    // stores the default. These flags keep that knowledge for the checks after the scan.
    bool ruleGiven = false, compoundsGiven = false;
    std::string listOption = "--exceptions";  // as the user named it, for the message
    const auto format = [&](Format f) {
        if (o.format != f) ++formats;
        o.format = f;
    };
    // Keeps getopt_long from printing its own messages; the errors are worded below and go to the
    // caller.
    opterr = 0;
    optind = 0;  // a fresh scan, also when called more than once
    for (;;) {
        // The leading colon makes a missing value come back as ':' and not as '?', so the two
        // errors get different messages. A long option may be shortened as long as one option
        // fits: --sylla is --syllables.
        const int option = getopt_long(argc, argv, ":wf:cqH", OptionTable, nullptr);
        if (option == -1) break;
        switch (option) {
            case 'w': o.mode = Mode::Words; break;
            case 'f': o.files.emplace_back(optarg); break;
            case Tsv: format(Format::Tsv); break;
            case 'c': format(Format::Count); break;
            case 'q': format(Format::Quiet); break;
            case Syllables: format(Format::Syllables); break;
            // The heading has three states: on, off, or unset, which leaves the choice to the
            // caller. The last of -H and --no-heading wins.
            case 'H': o.heading = true; break;
            case NoHeading: o.heading = false; break;
            case Rule:
                if (!Choose("--rule", optarg,
                            std::array<std::pair<const char*, Rules>, 5>{{{"minor", Rules::Minor},
                                                                          {"major", Rules::Major},
                                                                          {"both", Rules::Both},
                                                                          {"unsuz", Rules::Consonants},
                                                                          {"all", Rules::All}}},
                            o.rules, parsed.error))
                    return parsed;
                // Lets --rule minor -w keep the minor rule. The word mode default is set after the
                // scan, because -w may come after --rule.
                ruleGiven = true;
                break;
            case Explain: o.explain = true; break;
            // Turning on explain here also satisfies the later checks that ask for --explain.
            case Suggest: o.explain = o.suggest = true; break;
            case Exceptions: o.exceptionFiles.emplace_back(optarg); break;
            case Compounds:
                if (!Choose("--compounds", optarg,
                            std::array<std::pair<const char*, bool>, 2>{{{"apart", false}, {"joined", true}}},
                            o.joinedCompounds, parsed.error))
                    return parsed;
                compoundsGiven = true;
                break;
            case Only:
                if (!ChooseVerdicts(optarg, o.only, parsed.error)) return parsed;
                break;
            case WordList:
                // Goes into the same list as --exceptions, so the files are read in the order they
                // were given.
                o.exceptionFiles.emplace_back(optarg);
                listOption = "--word-list";
                break;
            case Encoding: o.encoding = optarg; break;
            case FormatOption:
                if (!Choose("--format", optarg,
                            std::array<std::pair<const char*, FileFormat>, 3>{
                                {{"text", FileFormat::Text}, {"po", FileFormat::Po}, {"markdown", FileFormat::Markdown}}},
                            o.fileFormat, parsed.error))
                    return parsed;
                break;
            case Accelerator: o.accelerators = optarg; break;
            case SuffixOption:
                o.suffixes = optarg;
                // Kept apart from the text, so that --suffix with an empty value still counts as
                // given.
                o.withSuffixes = true;
                break;
            case Parts: o.parts = true; break;
            case TableOption: o.table = true; break;
            case AnswerOption: o.answer = optarg; break;
            case ThreadsOption: {
                char* end = nullptr;
                // strtoul sets errno on overflow but does not clear it on success, so an older
                // error would otherwise make a good number fail.
                errno = 0;
                const unsigned long n = std::strtoul(optarg, &end, 10);
                // The first character must be a digit, since strtoul would also take leading
                // spaces and a sign, as in -1. The test of *end refuses 4x, errno a number too
                // large for the type, and the limit of 1024 keeps the cast to unsigned exact.
                if (!std::isdigit(static_cast<unsigned char>(*optarg)) || *end != '\0' || errno != 0 || n > 1024) {
                    parsed.error = std::string("--threads takes a number from 0 (one a core) to 1024, not '") +
                                   optarg + "'";
                    return parsed;
                }
                o.threads = static_cast<unsigned>(n);
                break;
            }
            case Info: o.info = true; break;
            // Returns before the rest is scanned or any combination is checked, so --tsv -c --help
            // still prints the help. A bad option that stands before --help is reported instead.
            case Help: o.help = true; return parsed;
            case Version: o.version = true; return parsed;
            case ':':
                // getopt_long leaves the code of the option in optopt, a letter or a LongOnly
                // value, and Named takes both.
                parsed.error = "option " + Named(optopt) + " needs a value";
                return parsed;
            default:
                if (optopt != 0 && optopt >= 256) {
                    // A known long option that was given a value it does not take, such as
                    // --tsv=1.
                    parsed.error = "option " + Named(optopt) + " takes no value";
                } else if (optopt != 0 && std::strchr("wcqH", optopt) && LongName(optopt) &&
                           std::strncmp(argv[optind - 1], "--", 2) == 0) {
                    // The same mistake with an option that also has a letter: --count=3 leaves 'c'
                    // in optopt, below 256. The long name is used because that is what was typed.
                    // The letter f is not in the list, since --file does take a value.
                    parsed.error = std::string("option --") + LongName(optopt) + " takes no value";
                } else if (optopt != 0) {
                    // An unknown short letter. The word -ki is read as options and stops at k,
                    // hence the hint about --.
                    parsed.error = std::string("unknown option: -") + static_cast<char>(optopt) +
                                   "\n(a word that begins with -, such as -ki, goes after --: uyum-check -- -ki)";
                } else {
                    // An unknown long option leaves 0 in optopt, so its name is taken from the
                    // argument just scanned, without the value: --foo=3 is reported as --foo. A
                    // shortened name that fits several options, such as --co for --count and
                    // --compounds, ends here too.
                    std::string name = argv[optind - 1];
                    name = name.substr(0, name.find('='));
                    parsed.error = "unknown option: " + name;
                }
                return parsed;
        }
    }
    // GNU getopt_long moves operands behind the options as it scans, so those from optind on are
    // the WORDs or FILEs, even when options stood between them. What follows -- is taken unread.
    o.operands.assign(argv + optind, argv + argc);
    // Running text is checked for its faults, and most of them (evlar) break
    // the major rule; a word typed in line mode gets the window's report.
    if (o.mode == Mode::Words && !ruleGiven) o.rules = Rules::Both;

    // One chain, so the first rule broken gives the message and the order decides which one:
    // --table with --suffix gets the message of --table. In the branch for --suffix and --parts at
    // least one of them is set, so the two flags are equal only when both were given. The last
    // test needs just one of the bits for istisna and bilinmiyor: --only uyar,istisna is refused
    // without --explain, --only uyar is not.
    if (formats > 1) parsed.error = "--tsv, --count, --quiet and --syllables exclude one another";
    else if (o.mode == Mode::Words && !o.files.empty())
        parsed.error = "-f is for line mode; with -w, name the files as arguments";
    else if (o.info && (!o.operands.empty() || !o.files.empty() || o.mode == Mode::Words ||
                        o.format != Format::Report || o.heading || o.explain ||
                        !o.exceptionFiles.empty() || o.only != 0))
        parsed.error = "--info prints the explanation alone; it takes no words, files or output options";
    else if ((o.fileFormat != FileFormat::Auto || o.accelerators) && o.mode != Mode::Words)
        parsed.error = "--format and --accelerator are for word mode (-w)";
    else if (o.answer && (!o.withSuffixes || o.operands.size() != 1))
        parsed.error = "--answer grades the form of one WORD with --suffix: uyum-check --suffix SUFFIXES --answer ANSWER WORD";
    else if (o.table && (o.withSuffixes || o.parts || o.mode == Mode::Words || !o.files.empty() || o.explain || o.info ||
                         o.only != 0 || (o.format != Format::Report && o.format != Format::Tsv) || o.operands.empty()))
        parsed.error = o.operands.empty() ? "--table needs a WORD" : "--table takes WORDs, and --tsv alone of the other options";
    else if ((o.withSuffixes || o.parts) &&
             (o.withSuffixes == o.parts || o.mode == Mode::Words || !o.files.empty() || o.explain || o.info ||
              o.only != 0 ||
              (o.format != Format::Report && o.format != Format::Tsv) || o.operands.empty()))
        parsed.error = o.withSuffixes && o.parts ? "--suffix and --parts exclude one another"
                       : o.operands.empty() ? std::string(o.parts ? "--parts" : "--suffix") + " needs a WORD"
                                            : std::string(o.parts ? "--parts" : "--suffix") +
                                                  " takes WORDs, and --tsv alone of the other options";
    else if (!o.exceptionFiles.empty() && !o.explain)
        parsed.error = listOption + " needs --explain";
    else if (compoundsGiven && !o.explain)
        parsed.error = "--compounds needs --explain";
    else if ((o.only & (1u << static_cast<unsigned>(Verdict::Exception) | 1u << static_cast<unsigned>(Verdict::Unknown))) &&
             !o.explain)
        parsed.error = "--only istisna and bilinmiyor need --explain";
    // An empty error here means that the scan and all the checks above passed.
    return parsed;
}

}  // namespace uyum::cli
