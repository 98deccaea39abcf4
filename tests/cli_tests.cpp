// uyum-check, run as a real process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "words.h"


extern char** environ;

namespace {

struct Result {
    int status = -1;
    std::string out, err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/uyum-cli-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() { [[maybe_unused]] const int status = std::system(("rm -rf '" + path + "'").c_str()); }
    std::string path;
};

// Runs the command with input on its standard input.
Result RunProcess(const std::vector<std::string>& command, const std::string& input = "") {
    TempDir dir;
    const std::string in = dir.path + "/in", out = dir.path + "/out", err = dir.path + "/err";
    std::ofstream(in, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    Result result;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

// A running uyum-check fed through a pipe, for what it writes before its input ends.
class Streaming {
public:
    explicit Streaming(std::vector<std::string> args) {
        args.insert(args.begin(), UYUM_CHECK);
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    ~Streaming() {
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    void Write(const std::string& text) {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = write(in_, text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
    // What has come out once it holds part, or after 10 s without it.
    std::string ReadUntil(const std::string& part) {
        return ReadWhile([&] { return output_.find(part) == std::string::npos; });
    }
    std::string ReadBytes(std::size_t size) {
        return ReadWhile([&] { return output_.size() < size; });
    }

private:
    template <typename More>
    std::string ReadWhile(More more) {
        for (int waited = 0; more() && waited < 10000;) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) {
                waited += 100;
                continue;
            }
            char buffer[65536];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0) break;
            output_.append(buffer, static_cast<std::size_t>(n));
        }
        return output_;
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string output_;
};

Result Check(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), UYUM_CHECK);
    return RunProcess(args, input);
}

const std::string Doktor =
    "   Yuvarlak ünlüden sonra, yuvarlak geniş ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.\n"
    " \n"
    "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR.\n";
const std::string Kitap = " \n   BU KELİME KÜÇÜK ÜNLÜ UYUMUNA UYAR.\n";
const std::string NoVowel = "    Yazdığınız kelimede ünlü harf bulunmamaktadır.\n";
const std::string OneVowel =
    "   Tek heceli kelimelerde ünlü uyumu aranmaz. Bir uyumdan söz edilebilmesi için en az iki ünlü gerekir.\n";
const std::string MajorObeys = " \n   BU KELİME BÜYÜK ÜNLÜ UYUMUNA UYAR.\n";
const std::string MajorBreaks = " \n   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRIDIR.\n";
const std::string Breaks = " \n   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR.\n";

// A rule line of the minor check, for the vowels j and j + 1.
std::string RuleLine(int rule, int j) {
    static const char* const openings[] = {
        "   Düz ünlüden sonra, yuvarlak ünlü gelemez. ",
        "   Yuvarlak ünlüden sonra, yuvarlak geniş ünlü gelemez. ",
        "   Yuvarlak ünlüden sonra, düz dar ünlü gelemez. ",
    };
    return openings[rule - 1] + std::to_string(j) + ". ve " + std::to_string(j + 1) + ". ünlülere dikkat ediniz.\n";
}

// The two rule information texts, written out by hand.
std::string Fixture(const std::string& name) { return ReadFile(std::string(UYUM_FIXTURES) + "/" + name); }

}  // namespace

struct CliCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
    std::string err;  // a part the message must hold; empty: no message at all
};

void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

class Cli : public testing::TestWithParam<CliCase> {};

TEST_P(Cli, Output) {
    const CliCase& c = GetParam();
    const Result r = Check(c.args, c.input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    if (c.err.empty())
        EXPECT_EQ(r.err, "");
    else
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, Cli, testing::Values(
    CliCase{"OneWord", {"doktor"}, "", 1, Doktor, ""},
    CliCase{"OneWordObeys", {"kitap"}, "", 0, Kitap, ""},
    CliCase{"SpacesBelongToTheText", {"iki ünlü"}, "", 1,
            "   Düz ünlüden sonra, yuvarlak ünlü gelemez. 2. ve 3. ünlülere dikkat ediniz.\n \n"
            "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR.\n", ""},
    CliCase{"SeveralWordsAreHeaded", {"kitap", "doktor"}, "", 1, "kitap\n" + Kitap + "\ndoktor\n" + Doktor, ""},
    // Read texts are headed from the first one on, so no report waits for a second.
    CliCase{"StdinOneLineIsHeaded", {}, "doktor\n", 1, "doktor\n" + Doktor, ""},
    CliCase{"StdinDash", {"-"}, "kitap", 0, "kitap\n" + Kitap, ""},
    CliCase{"NoHeading", {"--no-heading"}, "kitap\ndoktor\n", 1, Kitap + "\n" + Doktor, ""},
    CliCase{"HeadingForOneWord", {"-H", "kitap"}, "", 0, "kitap\n" + Kitap, ""},
    CliCase{"StdinSeveralLines", {}, "kitap\r\n\ndoktor", 1,
            "kitap\n" + Kitap + "\n\n" + NoVowel + "\ndoktor\n" + Doktor, ""},
    CliCase{"DashAmongWords", {"kitap", "-"}, "doktor\n", 1, "kitap\n" + Kitap + "\ndoktor\n" + Doktor, ""},
    CliCase{"EmptyInput", {}, "", 0, "", ""},
    CliCase{"Tsv", {"--tsv", "konsolos", "kitap", "Bir", "kâr", "aooi"}, "", 1,
            "konsolos\tAYKIRI\t2:1-2,2:2-3\nkitap\tUYAR\t\nBir\tTEK\t\nkâr\tYOK\t\naooi\tAYKIRI\t1:1-2,2:2-3,3:3-4\n", ""},
    CliCase{"TsvEscapes", {"--tsv", "a\tb\\c\nd"}, "", 0, "a\\tb\\\\c\\nd\tTEK\t\n", ""},
    CliCase{"TsvEscapesControls", {"--tsv", "a\x1B[31mb\x7F\x01"}, "", 0, "a\\x1B[31mb\\x7F\\x01\tTEK\t\n", ""},
    CliCase{"NulMeansBinary", {"--tsv"}, std::string("a\0o\n", 4), 2, "",
            "uyum-check: -: binary file, not checked (for UTF-16 without a byte order mark, use --encoding UTF-16LE or UTF-16BE)\n"},
    // Past the first 8 KiB a NUL is a character of the text like any other control.
    CliCase{"TsvEscapesNulLate", {"--tsv"}, std::string(8190, ' ') + "\n\n" + std::string("a\0o\n", 4), 1,
            std::string(8190, ' ') + "\tYOK\t\n\tYOK\t\na\\x00o\tAYKIRI\t1:1-2\n", ""},
    CliCase{"HeadingEscapesControlsOnly", {"-H", "a\tb\\\x1Bo"}, "", 1,
            "a\tb\\\\x1Bo\n   Düz ünlüden sonra, yuvarlak ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.\n \n"
            "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR.\n", ""},
    CliCase{"TsvStdinCrLfEmptyLastLine", {"--tsv"}, "müzik\r\n\r\n\ndoktor", 1,
            "müzik\tAYKIRI\t3:1-2\n\tYOK\t\n\tYOK\t\ndoktor\tAYKIRI\t2:1-2\n", ""},
    CliCase{"ByteOrderMarkDropped", {"--tsv"}, "\xEF\xBB\xBF" "doktor\nkitap\n", 1, "doktor\tAYKIRI\t2:1-2\nkitap\tUYAR\t\n", ""},
    CliCase{"ByteOrderMarkOnlyAtStart", {"--tsv"}, "kitap\n\xEF\xBB\xBF" "doktor\n", 1,
            "kitap\tUYAR\t\n\xEF\xBB\xBF" "doktor\tAYKIRI\t2:1-2\n", ""},
    // Lowercased elsewhere, İ becomes i and a combining dot: still the vowel i.
    CliCase{"DotAboveLowercase", {"--tsv", "ki\xCC\x87tap", "oki\xCC\x87"}, "", 1,
            "ki\xCC\x87tap\tUYAR\t\noki\xCC\x87\tAYKIRI\t3:1-2\n", ""},
    CliCase{"Windows1254Input", {"--tsv", "--encoding", "windows-1254"}, "g\xFCre\xFEmek\nm\xFCzik\n", 1,
            "güreşmek\tUYAR\t\nmüzik\tAYKIRI\t3:1-2\n", ""},
    CliCase{"InvalidLineIsSkipped", {"--tsv"}, "kitap\nab\xFF\nmüzik\n", 2,
            "kitap\tUYAR\t\nmüzik\tAYKIRI\t3:1-2\n", "-:2: not valid UTF-8; skipped"},
    CliCase{"InvalidLineInReports", {}, "kitap\n\xC3\nkitap\n", 2, "kitap\n" + Kitap + "\nkitap\n" + Kitap, "-:2:"},
    CliCase{"InvalidArgument", {"--tsv", "kitap", "\xC3("}, "", 2, "kitap\tUYAR\t\n", "argument 2"},
    CliCase{"Count", {"-c", "kitap", "doktor", "Bir", "müzik"}, "", 1, "UYAR\t1\nAYKIRI\t2\nTEK\t1\nYOK\t0\nTOPLAM\t4\n", ""},
    CliCase{"CountStdinObeys", {"--count"}, "kitap\n\n", 0, "UYAR\t1\nAYKIRI\t0\nTEK\t0\nYOK\t1\nTOPLAM\t2\n", ""},
    // Stops at the breach: the bad line after it is never read.
    CliCase{"QuietStopsAtFirstBreach", {"-q"}, "kitap\ndoktor\n\xFF\n", 1, "", ""},
    CliCase{"QuietObeys", {"--quiet", "kitap"}, "", 0, "", ""},
    CliCase{"WordNamingAFileIsNoted", {"/etc/passwd"}, "", 0, Kitap, "-f /etc/passwd"},
    CliCase{"UnknownOption", {"--colour", "kitap"}, "", 2, "", "unknown option: --colour"},
    CliCase{"UnknownShortOptionNamed", {"kitap", "-ki"}, "", 2, "", "unknown option: -k\n(a word that begins with -"},
    CliCase{"NoValueForTsv", {"--tsv=1", "kitap"}, "", 2, "", "option --tsv takes no value"},
    CliCase{"NoValueForCount", {"--count=yes"}, "", 2, "", "option --count takes no value"},
    CliCase{"MissingValue", {"kitap", "--encoding"}, "", 2, "", "option --encoding needs a value"},
    CliCase{"FormatsExclude", {"-c", "--tsv", "kitap"}, "", 2, "", "exclude one another"},
    CliCase{"InfoWithWords", {"--info", "kitap"}, "", 2, "", "--info prints the explanation alone"},
    CliCase{"InfoWithTsv", {"--info", "--tsv"}, "", 2, "", "--info prints the explanation alone"},
    CliCase{"OnlyUnknownVerdict", {"--only", "aykiri,hata", "kitap"}, "", 2, "",
            "uyum-check: --only takes verdicts, comma-separated: aykiri, istisna, bilinmiyor, uyar, tek or yok, not 'hata'\n"
            "Try 'uyum-check --help'"},
    CliCase{"OnlyEmptyVerdict", {"-w", "--only", "aykiri,"}, "", 2, "", "--only takes verdicts"},
    CliCase{"OnlyExplainedVerdictsNeedExplain", {"-w", "--only", "istisna"}, "", 2, "",
            "--only istisna and bilinmiyor need --explain"},
    CliCase{"OnlyNotWithInfo", {"--info", "--only", "aykiri"}, "", 2, "", "--info prints the explanation alone"},
    CliCase{"UnknownEncoding", {"--encoding", "klingon"}, "", 2, "", "unknown encoding"},
    CliCase{"Utf16WithoutMark", {"--encoding", "UTF-16LE", "--tsv"}, std::string("d\0o\0k\0t\0o\0r\0\n\0", 14), 1,
            "doktor\tAYKIRI\t2:1-2\n", ""},
    CliCase{"DoubleDashEndsOptions", {"--tsv", "--", "--info", "-ki"}, "", 1, "--info\tAYKIRI\t1:1-2\n-ki\tTEK\t\n", ""},
    // A name's suffix as the name is said (a-be-de), a known name's wrong one, the question particle's endings.
    CliCase{"WordsNamesAndTheQuestionParticle", {"-w", "--explain", "--rule", "both"},
            "ABD'ye mi gittiniz, musunuz? Ankara'ye NATO'ya musınız.\n", 1,
            "-:1:1: ABD'ye: ISTISNA 4:1-2 (4:1-2=ozel)\n-:1:30: Ankara'ye: AYKIRI 4:3-4\n"
            "-:1:40: NATO'ya: ISTISNA 1:1-2 (1:1-2=ozel)\n-:1:48: musınız: AYKIRI 3:1-2\n", ""},
    CliCase{"WordsFromStdin", {"-w", "--rule", "minor"}, "Doktor, bugün\n\n  kitap müzik.\n", 1,
            "-:1:1: Doktor: AYKIRI 2:1-2\n-:3:9: müzik: AYKIRI 3:1-2\n", ""},
    CliCase{"WordsByteOrderMarkIsNoColumn", {"-w"}, "\xEF\xBB\xBF" "doktor\n", 1, "-:1:1: doktor: AYKIRI 2:1-2\n", ""},
    CliCase{"WordsInvalidLineNamed", {"-w", "--rule", "minor", "--tsv"}, "ev\n\xFF ev\nev\n", 2, "-\t1\t1\tev\tTEK\t\n-\t3\t1\tev\tTEK\t\n", "-:2: not valid UTF-8"},
    CliCase{"WordsCount", {"-w", "--rule", "minor", "-c"}, "Doktor bugün kitap okudu, o da.\n", 1, "UYAR\t3\nAYKIRI\t1\nTEK\t2\nYOK\t0\nTOPLAM\t6\n", ""},
    CliCase{"WordsQuiet", {"-w", "-q"}, "kitap doktor \xFF\n", 2, "", "-:1: not valid UTF-8"},
    CliCase{"WordsMissingFile", {"-w", "/nonexistent/words.txt", "-"}, "doktor\n", 2, "-:1:1: doktor: AYKIRI 2:1-2\n",
            "/nonexistent/words.txt: cannot open: No such file or directory"},
    CliCase{"FileOptionNotForWords", {"-w", "-f", "x"}, "", 2, "", "-f is for line mode"},
    CliCase{"MajorReport", {"--rule", "major", "doktor"}, "", 0, MajorObeys, ""},
    CliCase{"MajorReportBreaks", {"--rule=major", "elma"}, "", 1,
            "   İnce ünlüden sonra, kalın ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.\n" + MajorBreaks, ""},
    CliCase{"BothReports", {"--rule", "both", "kardeş"}, "", 1,
            Kitap + " \n   Kalın ünlüden sonra, ince ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.\n" + MajorBreaks, ""},
    CliCase{"BothOneVowelOnce", {"--rule", "both", "el"}, "", 0, OneVowel, ""},
    CliCase{"BothTsv", {"--rule", "both", "--tsv", "anne", "doktor", "el"}, "", 1,
            "anne\tUYAR\t\tAYKIRI\t4:1-2\ndoktor\tAYKIRI\t2:1-2\tUYAR\t\nel\tTEK\t\tTEK\t\n", ""},
    CliCase{"MajorTsv", {"--rule", "major", "--tsv", "anne", "kapı"}, "", 1, "anne\tAYKIRI\t4:1-2\nkapı\tUYAR\t\n", ""},
    CliCase{"BothWordsTsv", {"--rule", "both", "-w", "--tsv"}, "Anne geldi\n", 1,
            "-\t1\t1\tAnne\tUYAR\t\tAYKIRI\t4:1-2\n-\t1\t6\tgeldi\tUYAR\t\tUYAR\t\n", ""},
    CliCase{"BothWordsLocation", {"--rule", "both", "-w"}, "bir şoför\n", 1, "-:1:5: şoför: AYKIRI 2:1-2,4:1-2\n", ""},
    // The consonant rules: their verdict and the places of the two letters,
    // after the vowel rules' columns; the correction last with --suggest.
    CliCase{"ConsonantsTsv", {"--rule", "unsuz", "--tsv", "--suggest", "kitapda", "gözlükcü", "çocukun", "hakı", "kitabı"}, "", 1,
            "kitapda\tAYKIRI\t6:5-6\tkitapta\ngözlükcü\tAYKIRI\t6:6-7\tgözlükçü\nçocukun\tAYKIRI\t7:5-6\tçocuğun\n"
            "hakı\tAYKIRI\t8:3-4\thakkı\nkitabı\tUYAR\t\t\n", ""},
    CliCase{"AllTsv", {"--rule", "all", "--tsv", "yorgunlukdan", "gözlükçü", "evlar"}, "", 1,
            "yorgunlukdan\tUYAR\t\tUYAR\t\tAYKIRI\t6:9-10\ngözlükçü\tUYAR\t\tUYAR\t\tUYAR\t\n"
            "evlar\tUYAR\t\tAYKIRI\t5:1-2\tUYAR\t\n", ""},
    CliCase{"AllWordsLocation", {"--rule", "all", "-w", "--suggest"}, "Mehmet'de topu çocukun\n", 1,
            "-:1:1: Mehmet'de: AYKIRI 6:6-8 → Mehmet'te\n-:1:16: çocukun: AYKIRI 7:5-6 → çocuğun\n", ""},
    CliCase{"ConsonantsReport", {"--rule", "unsuz", "kitapı"}, "", 1,
            "   Ünlüyle başlayan bir ek gelince kökün sonundaki sert ünsüz yumuşar (ünsüz yumuşaması): p ile ı yan yana "
            "gelemez. 5. ve 6. harflere dikkat ediniz.\n \n"
            "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME ÜNSÜZ YUMUŞAMASINA AYKIRIDIR.\n", ""},
    CliCase{"BothKeepsNoConsonants", {"--rule", "both", "--tsv", "gözlükcü"}, "", 0, "gözlükcü\tUYAR\t\tUYAR\t\n", ""},
    CliCase{"RuleNamesItsValues", {"--rule", "unsüz", "x"}, "", 2, "", "--rule takes minor, major, both, unsuz or all"},
    // A text counts as breaking when either rule breaks.
    CliCase{"BothCount", {"--rule", "both", "-c", "kitap", "anne", "kapı"}, "", 1,
            "UYAR\t1\nAYKIRI\t2\nTEK\t0\nYOK\t0\nTOPLAM\t3\n", ""},
    CliCase{"MajorQuiet", {"--rule", "major", "-q", "doktor"}, "", 0, "", ""},
    CliCase{"BadRule", {"--rule", "big", "kitap"}, "", 2, "", "--rule takes minor, major, both, unsuz or all, not 'big'"},
    // The last column: the roots that explained a breach, ROOT/ORIGIN.
    CliCase{"ExplainTsv", {"--explain", "--tsv", "geliyor", "tavuk", "gözlükçılar", "kitap", "el"}, "", 1,
            "geliyor\tISTISNA\t1:2-3\t1:2-3=yor\t\ntavuk\tISTISNA\t1:1-2\t1:1-2=kok\ttavuk/Türkçe\n"
            "gözlükçılar\tAYKIRI\t3:2-3\t\t\nkitap\tUYAR\t\t\t\nel\tTEK\t\t\t\n", ""},
    // Only AYKIRI sets the status.
    CliCase{"ExplainedOnly", {"--explain", "--tsv", "geliyor", "doktor"}, "", 0,
            "geliyor\tISTISNA\t1:2-3\t1:2-3=yor\t\ndoktor\tISTISNA\t2:1-2\t2:1-2=kok\tdoktor/Fransızca\n", ""},
    CliCase{"ExplainBothRules", {"--explain", "--tsv", "--rule", "both", "geliyor", "akşamki", "başkent", "ilkokul",
                                   "bugünün", "annem"}, "", 0,
            "geliyor\tISTISNA\t1:2-3\tISTISNA\t5:2-3\t1:2-3=yor,5:2-3=yor\t\n"
            "akşamki\tUYAR\t\tISTISNA\t4:2-3\t4:2-3=ek\t\n"
            "başkent\tUYAR\t\tISTISNA\t4:1-2\t4:1-2=bilesik\tbaş/Türkçe+kent/Soğdca\n"
            "ilkokul\tISTISNA\t1:1-2\tISTISNA\t5:1-2\t1:1-2=bilesik,5:1-2=bilesik\tilk/Türkçe+okul/Türkçe\n"
            "bugünün\tUYAR\t\tISTISNA\t4:1-2\t4:1-2=bilesik\tbu/Türkçe+gün/Türkçe\n"
            "annem\tUYAR\t\tISTISNA\t4:1-2\t4:1-2=kok\tanne/Türkçe\n", ""},
    // The exit status is still the check's: doktor breaks the rule.
    CliCase{"Syllables", {"--syllables", "doktor", "Türkçe", "kitap okudu", "kkk"}, "", 1,
            "dok-tor\nTürk-çe\nki-tap o-ku-du\nkkk\n", ""},
    CliCase{"SyllablesOfWords", {"-w", "--syllables"}, "Ankara'da, saat\n", 0, "An-ka-ra'-da\nsa-at\n", ""},
    CliCase{"SyllablesIsAFormat", {"--syllables", "--tsv", "doktor"}, "", 2, "",
            "uyum-check: --tsv, --count, --quiet and --syllables exclude one another\nTry 'uyum-check --help' for more information.\n"},
    // One of uyum's own words, whose parts it gives: the split, with each part's origin.
    CliCase{"ExplainGivenSplit", {"--explain", "--tsv", "--rule", "both", "cumartesi"}, "", 0,
            "cumartesi\tUYAR\t\tISTISNA\t4:2-3\t4:2-3=bilesik\tcuma/Arapça+ertesi/Türkçe\n", ""},
    CliCase{"ExplainReportRoot", {"--explain", "jüri"}, "", 0,
            "   Yuvarlak ünlüden sonra, düz dar ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.\n"
            "   Bu aykırılık kelimenin kökünden gelir: jüri (Fransızca); kök, ünlü uyumuna kendisi uymaz ve ekler kökün son ünlüsüne uyar.\n \n"
            "   YUKARIDAKİ AYKIRILIKLAR KURALIN BİLİNEN İSTİSNALARIDIR; BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRI SAYILMAZ.\n", ""},
    CliCase{"ExplainReportCompound", {"--explain", "--rule", "major", "başkent"}, "", 0,
            "   Kalın ünlüden sonra, ince ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.\n"
            "   Bu aykırılık, birleşik kelimenin iki parçası arasındadır: baş + kent; birleşik kelimelerde ünlü uyumu aranmaz.\n \n"
            "   YUKARIDAKİ AYKIRILIKLAR KURALIN BİLİNEN İSTİSNALARIDIR; BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRI SAYILMAZ.\n", ""},
    CliCase{"ExplainReportSuffix", {"--explain", "--rule", "major", "yapabilir"}, "", 0,
            "   Kalın ünlüden sonra, ince ünlü gelemez. 2. ve 3. ünlülere dikkat ediniz.\n"
            "   Bu ünlü, ünlü uyumuna uymayan -(y)abil ekinin ünlüsüdür.\n \n"
            "   YUKARIDAKİ AYKIRILIKLAR KURALIN BİLİNEN İSTİSNALARIDIR; BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRI SAYILMAZ.\n", ""},
    CliCase{"ExplainReportLoanword", {"--explain", "Ronaldo"}, "", 0,
            "   Düz ünlüden sonra, yuvarlak ünlü gelemez. 2. ve 3. ünlülere dikkat ediniz.\n"
            "   Kelimenin ilk hecesinden sonra o ya da ö var; bu, alıntı kelime işaretidir ve alıntı kelimelerde ünlü uyumu aranmaz.\n \n"
            "   YUKARIDAKİ AYKIRILIKLAR KURALIN BİLİNEN İSTİSNALARIDIR; BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRI SAYILMAZ.\n", ""},
    CliCase{"ExplainReportName", {"--explain", "--rule", "major", "Paris'te"}, "", 0,
            "   Kalın ünlüden sonra, ince ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.\n"
            "   Bu ünlüler bir özel adda ya da kısaltmadadır; özel adlarda ünlü uyumu aranmaz.\n \n"
            "   YUKARIDAKİ AYKIRILIKLAR KURALIN BİLİNEN İSTİSNALARIDIR; BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRI SAYILMAZ.\n", ""},
    // English, from Debian's hunspell-en-us; and a word written like code.
    CliCase{"ExplainReportForeign", {"--explain", "download", "getValue"}, "", 0,
            "download\n   Yuvarlak ünlüden sonra, yuvarlak geniş ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.\n"
            "   Bu kelime Türkçe değildir, İngilizce sözlükte bulunur; yabancı kelimelerde ünlü uyumu aranmaz.\n \n"
            "   YUKARIDAKİ AYKIRILIKLAR KURALIN BİLİNEN İSTİSNALARIDIR; BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRI SAYILMAZ.\n"
            "\ngetValue\n   Düz ünlüden sonra, yuvarlak ünlü gelemez. 2. ve 3. ünlülere dikkat ediniz.\n"
            "   Bu kelime bir kod ya da ad gibi yazılmıştır (büyük harf, rakam ya da alt çizgi); yabancı kelimelerde ünlü uyumu aranmaz.\n \n"
            "   YUKARIDAKİ AYKIRILIKLAR KURALIN BİLİNEN İSTİSNALARIDIR; BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRI SAYILMAZ.\n", ""},
    CliCase{"ExplainReportInverseRoot", {"--explain", "--rule", "major", "saati"}, "", 0,
            "   Kalın ünlüden sonra, ince ünlü gelemez. 2. ve 3. ünlülere dikkat ediniz.\n"
            "   Bu aykırılık kelimenin kökünden gelir: saat (Arapça); bu kökten sonra ekler, kökün son ünlüsüne değil, ince ünlüye uyar.\n \n"
            "   YUKARIDAKİ AYKIRILIKLAR KURALIN BİLİNEN İSTİSNALARIDIR; BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRI SAYILMAZ.\n", ""},
    CliCase{"ExplainWords", {"-w", "--rule", "minor", "--explain"}, "Doktor tavuk, gözlükçılar.\n", 1,
            "-:1:1: Doktor: ISTISNA 2:1-2 (2:1-2=kok)\n-:1:8: tavuk: ISTISNA 1:1-2 (1:1-2=kok)\n"
            "-:1:15: gözlükçılar: AYKIRI 3:2-3\n", ""},
    CliCase{"ExplainWordsTsv", {"-w", "--rule", "minor", "--explain", "--tsv"}, "radyoda zivuk okulı\n", 1,
            "-\t1\t1\tradyoda\tISTISNA\t1:1-2\t1:1-2=kok\tradyo/Fransızca\n-\t1\t9\tzivuk\tBILINMIYOR\t1:1-2\t\t\n"
            "-\t1\t15\tokulı\tAYKIRI\t3:2-3\t\t\n", ""},
    // With --explain, the breaches each reason explained follow the total.
    CliCase{"ExplainCount", {"-c", "--explain", "geliyor", "tavuk", "kitap", "el", "zivuk", "okulı"}, "", 1,
            "UYAR\t1\nAYKIRI\t1\nISTISNA\t2\nBILINMIYOR\t1\nTEK\t1\nYOK\t0\nTOPLAM\t6\n"
            "yor\t1\nek\t0\nbilesik\t0\nkok\t1\nozel\t0\nyabanci\t0\nliste\t0\nalinti\t0\nayri\t0\n", ""},
    CliCase{"ExplainQuietPassesExceptions", {"-q", "--explain", "geliyor", "doktor"}, "", 0, "", ""},
    // A word with no reading is BILINMIYOR: counted apart, never the exit status.
    CliCase{"ExplainQuietPassesUnknown", {"-q", "--explain", "kubectl", "zivuk"}, "", 0, "", ""},
    // --suggest: the corrections of a fault, in each format.
    CliCase{"SuggestReport", {"--suggest", "evlar"}, "", 0,
            " \n   BU KELİME KÜÇÜK ÜNLÜ UYUMUNA UYAR.\n", ""},
    CliCase{"SuggestReportMajor", {"--suggest", "--rule", "major", "evlar"}, "", 1,
            "   İnce ünlüden sonra, kalın ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.\n"
            "   Önerilen yazım: evler, avlar.\n \n"
            "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME BÜYÜK ÜNLÜ UYUMUNA AYKIRIDIR.\n", ""},
    CliCase{"SuggestUnknownReport", {"--suggest", "zivuk"}, "", 0,
            "   Düz ünlüden sonra, yuvarlak ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.\n"
            "   Bu kelime tanınmadı: sözlükte Türkçe bir kökü yok, özel ad ya da yabancı kelime olarak da bilinmiyor.\n \n"
            "   BU KELİME TANINMADIĞI İÇİN KÜÇÜK ÜNLÜ UYUMUNA AYKIRI OLUP OLMADIĞI BİLİNEMEZ.\n", ""},
    CliCase{"SuggestWords", {"-w", "--suggest", "--rule", "both"}, "Evlar ve kitabınıokudum, kubectl.\n", 1,
            "-:1:1: Evlar: AYKIRI 5:1-2 → Evler, Avlar\n"
            "-:1:10: kitabınıokudum: AYKIRI 1:4-5,5:1-2 (5:1-2=kok) → kitabını okudum\n"
            "-:1:26: kubectl: BILINMIYOR 4:1-2\n", ""},
    CliCase{"SuggestTsv", {"--suggest", "--tsv", "--rule", "both", "okulde", "kitap", "qemu"}, "", 1,
            "okulde\tUYAR\t\tAYKIRI\t4:2-3\t\t\tokulda\n"
            "kitap\tUYAR\t\tISTISNA\t5:1-2\t5:1-2=kok\tkitap/Arapça\t\n"
            "qemu\tBILINMIYOR\t1:1-2\tBILINMIYOR\t5:1-2\t\t\t\n", ""},
    // English words and acronyms with a capital I, asked as written.
    CliCase{"ExplainEnglishCapitalI", {"--explain", "--tsv", "--rule", "major", "Item", "Image", "EXIF"}, "", 0,
            "Item\tISTISNA\t4:1-2\t4:1-2=yabanci\t\nImage\tISTISNA\t4:2-3\t4:2-3=yabanci\t\n"
            "EXIF\tISTISNA\t5:1-2\t5:1-2=yabanci\t\n", ""},
    CliCase{"ExceptionsNeedExplain", {"--exceptions", "x", "kitap"}, "", 2, "", "--exceptions needs --explain"},
    CliCase{"WordListNeedsExplain", {"--word-list", "x", "kitap"}, "", 2, "", "--word-list needs --explain"},
    CliCase{"ExceptionsFileMissing", {"--explain", "--exceptions", "/nonexistent/list", "kitap"}, "", 2, "",
            "/nonexistent/list: cannot open"}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixture's rows worked out by hand: vowels, rule and column of each word.
TEST(CliWords, FixtureText) {
    const std::string fixture = UYUM_FIXTURES "/words.txt";
    const Result tsv = Check({"-w", "--rule", "minor", "--tsv", fixture});
    EXPECT_EQ(tsv.status, 1);
    const std::string f = fixture + "\t";
    EXPECT_EQ(tsv.out,
              f + "1\t1\tDoktor\tAYKIRI\t2:1-2\n" +
              f + "1\t9\tbugün\tUYAR\t\n" +
              f + "1\t15\tAnkara'da\tUYAR\t\n" +
              f + "1\t25\tkitap\tUYAR\t\n" +
              f + "1\t31\tokudu\tUYAR\t\n" +
              f + "2\t1\tÇocuklar\tUYAR\t\n" +
              f + "2\t10\tda\tTEK\t\n" +
              f + "2\t15\tkalem\tUYAR\t\n" +
              f + "2\t22\tmüzik\tAYKIRI\t3:1-2\n" +
              f + "2\t28\tdinliyorlar\tAYKIRI\t1:2-3\n" +
              f + "3\t1\tKİTAP\tUYAR\t\n" +
              f + "3\t7\tve\tTEK\t\n" +
              f + "3\t10\tki\xCC\x87tap\tUYAR\t\n" +
              f + "4\t1\tSaat\tUYAR\t\n" +
              f + "4\t6\tbeşte\tUYAR\t\n" +
              f + "4\t12\tgeliyor\tAYKIRI\t1:2-3\n");
    const Result located = Check({"--words", "--rule", "minor", fixture});
    EXPECT_EQ(located.out, fixture + ":1:1: Doktor: AYKIRI 2:1-2\n" + fixture + ":2:22: müzik: AYKIRI 3:1-2\n" + fixture +
                               ":2:28: dinliyorlar: AYKIRI 1:2-3\n" + fixture + ":4:12: geliyor: AYKIRI 1:2-3\n");
    EXPECT_EQ(located.err, "");
}

// A file is read whole for what it tells of its words before they are
// judged: Karolina (written Karolina'da), Kume (after Bay) and Burkina
// (before Faso'da) are names wherever they stand; Otomaik beside Otomatik
// and Sütünlar beside Sütunlar are slips for them; a capital that begins a
// line is no name (Formulü); words in capitals run together are code
// (NEZAMAN, DOSYANUM), a fault in capitals stays one (İNDİRİLECAK).
TEST(CliWords, TheFileIsEvidenceForItsNamesAndFaults) {
    const std::string news = UYUM_FIXTURES "/names-news.txt", ui = UYUM_FIXTURES "/names-ui.txt";
    const Result faults = Check({"-w", "--suggest", "--only", "aykiri", news, ui});
    EXPECT_EQ(faults.status, 1);
    EXPECT_EQ(faults.out, news + ":4:34: evlar: AYKIRI 5:1-2 \u2192 evler, avlar\n" +
                              ui + ":2:1: Otomaik: AYKIRI 2:1-2,4:3-4 \u2192 Otomatik, Otoma\u0131k\n" +
                              ui + ":3:1: Formul\u00FC: AYKIRI 4:2-3 \u2192 Form\u00FCl\u00FC, Formulu\n" +
                              ui + ":5:1: S\u00FCt\u00FCnlar: AYKIRI 5:2-3 \u2192 S\u00FCtunlar, S\u00FCt\u00FCnler\n" +
                              ui + ":7:1: \u0130ND\u0130R\u0130LECAK: AYKIRI 5:4-5 \u2192 \u0130ND\u0130R\u0130LECEK\n");
    const Result all = Check({"-w", "--explain", "--tsv", news, ui});
    const auto row = [&](const std::string& file, const std::string& place, const std::string& rest) {
        return all.out.find(file + "\t" + place + "\t" + rest + "\t\n") != std::string::npos;
    };
    EXPECT_TRUE(row(news, "1\t32", "Karolina\tISTISNA\t1:1-2,3:2-3\tISTISNA\t4:2-3,5:3-4\t1:1-2=ozel,3:2-3=ozel,4:2-3=ozel,5:3-4=ozel"));
    EXPECT_TRUE(row(news, "2\t5", "Kume\tUYAR\t\tISTISNA\t4:1-2\t4:1-2=ozel"));
    EXPECT_TRUE(row(news, "2\t21", "Kume\tUYAR\t\tISTISNA\t4:1-2\t4:1-2=ozel"));
    EXPECT_TRUE(row(news, "4\t1", "Burkina\tISTISNA\t3:1-2\tISTISNA\t4:1-2,5:2-3\t3:1-2=ozel,4:1-2=ozel,5:2-3=ozel"));
    EXPECT_TRUE(row(ui, "6\t20", "NEZAMAN\tUYAR\t\tISTISNA\t5:1-2\t5:1-2=yabanci"));
    EXPECT_TRUE(row(ui, "6\t30", "DOSYANUM\tISTISNA\t1:2-3\tUYAR\t\t1:2-3=yabanci"));
    // A translation's first word begins a sentence: its capital makes no
    // name, unless the lexicon has one (Hammade).
    const std::string po = UYUM_FIXTURES "/names-ui.po";
    EXPECT_EQ(Check({"-w", "--suggest", po}).out,
              po + ":2:9: Hizlama: AYKIRI 5:1-2 \u2192 H\u0131zlama\n" +
              po + ":5:9: Seffafl\u0131k: BILINMIYOR 5:1-2\n" +
              po + ":8:9: S\u00FCt\u00FCnlar\u0131n: AYKIRI 5:2-3 \u2192 S\u00FCtunlar\u0131n, S\u00FCt\u00FCnlerin\n" +
              po + ":11:9: Ifadesiz: AYKIRI 4:2-3 \u2192 \u0130fadesiz\n" +
              po + ":14:9: Formul\u00FC: AYKIRI 4:2-3 \u2192 Form\u00FCl\u00FC, Formulu\n" +
              po + ":17:9: Hammade: ISTISNA 4:2-3 (4:2-3=ozel)\n");
    // Standard input from a file is read whole too; a pipe is not read
    // twice: each line is its own evidence, and Burkina, whose Faso'da is on
    // the line before, is judged on its own.
    const Result redirected = Check({"-w", "--suggest", "--only", "aykiri"}, ReadFile(news));
    EXPECT_EQ(redirected.out, "-:4:34: evlar: AYKIRI 5:1-2 \u2192 evler, avlar\n");
    const Result piped = RunProcess(
        {"/bin/bash", "-c", "cat '" + news + "' | '" + UYUM_CHECK + "' -w --suggest --only aykiri"});
    EXPECT_EQ(piped.out, "-:4:1: Burkina: AYKIRI 3:1-2,4:1-2,5:2-3 \u2192 Burkana, Burkuna\n"
                         "-:4:34: evlar: AYKIRI 5:1-2 \u2192 evler, avlar\n");
}

TEST(CliLines, FileOptionRepeated) {
    TempDir dir;
    std::ofstream(dir.path + "/a") << "kitap\ndoktor\n";
    std::ofstream(dir.path + "/b") << "müzik";
    const Result r = Check({"--tsv", "-f", dir.path + "/a", "--file", dir.path + "/b", "Bir"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "kitap\tUYAR\t\ndoktor\tAYKIRI\t2:1-2\nmüzik\tAYKIRI\t3:1-2\nBir\tTEK\t\n");
    const Result missing = Check({"-f", dir.path + "/none"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("/none: cannot open"), std::string::npos);
}

TEST(CliExplain, ExceptionsFileWithTurkishCasing) {
    // zavuk and kuvalet are no words of the lexicon, so only the list explains them.
    TempDir dir;
    std::ofstream(dir.path + "/words") << "\xEF\xBB\xBF# words the lists lack\nZAVUK   # made up\n\n  KUVALET\r\nILIK\n";
    const Result r = Check({"--explain", "--exceptions", dir.path + "/words", "--tsv", "--rule", "both", "zavukçu",
                            "Kuvaletler", "evlar"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "zavukçu\tISTISNA\t1:1-2\tUYAR\t\t1:1-2=liste\t\nKuvaletler\tUYAR\t\tISTISNA\t4:2-3\t4:2-3=liste\t\n"
                     "evlar\tUYAR\t\tAYKIRI\t5:1-2\t\t\n");
    EXPECT_EQ(r.err, "");
}

// The user's word list, as the servers read it, serves the command line too.
TEST(CliExplain, WordListAsTheServersReadIt) {
    TempDir dir;
    std::ofstream(dir.path + "/words") << "# mine\nevlar\n";
    const Result r = Check({"-w", "--tsv", "--suggest", "--rule", "major", "--word-list", dir.path + "/words", "-"},
                           "Bu evlar, okulde.\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find("evlar\tAYKIRI"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("evlar\tISTISNA"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("okulde\tAYKIRI"), std::string::npos) << r.out;
}

// A report is written as soon as its text is checked, however the input arrives.
TEST(CliStreaming, ReportDoesNotWaitForTheNextLine) {
    Streaming run({});
    run.Write("doktor\n");
    EXPECT_EQ(run.ReadUntil("AYKIRIDIR"), "doktor\n" + Doktor);
}

TEST(CliStreaming, ReadEndingOnTheBufferBoundary) {
    // 65,536 bytes: 8,192 lines of eight bytes, so one read takes them exactly.
    std::string block;
    while (block.size() < 65536) block += "doktor\r\n";
    ASSERT_EQ(block.size(), 65536u);
    Streaming run({"--tsv"});
    run.Write(block);
    const std::size_t expected = 8192u * std::string("doktor\tAYKIRI\t2:1-2\n").size();
    EXPECT_EQ(run.ReadBytes(expected).size(), expected);
}

TEST(CliStreaming, WordsDoNotWaitEither) {
    Streaming run({"-w"});
    run.Write("Doktor geldi.\n");
    EXPECT_EQ(run.ReadUntil("\n"), "-:1:1: Doktor: AYKIRI 2:1-2\n");
}

TEST(CliCommands, ConsonantInformation) {
    const Result unsuz = Check({"--info", "--rule", "unsuz"});
    EXPECT_EQ(unsuz.status, 0);
    EXPECT_EQ(unsuz.out.substr(0, unsuz.out.find('\n', unsuz.out.find('\n') + 1) + 1),
              " \n  Ünsüz uyumu kuralları (ekin kelimeye eklendiği yerde):\n");
    // All: the minor rule's, the major rule's, then the consonant rules', an empty line between each.
    const Result all = Check({"--info", "--rule", "all"});
    const Result both = Check({"--info", "--rule", "both"});
    EXPECT_EQ(all.out, both.out + "\n" + unsuz.out);
}

TEST(CliCommands, InfoHelpVersion) {
    const Result info = Check({"--info"});
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.out, Fixture("info-minor.txt"));

    const Result help = Check({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* part : {"Usage: uyum-check", "--tsv", "Exit status", "konsolos\tAYKIRI\t2:1-2,2:2-3"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    EXPECT_EQ(Check({"--version"}).out, std::string("uyum-check ") + UYUM_VERSION + "\n");
}

TEST(CliCommands, MajorInformation) {
    const Result major = Check({"--info", "--rule", "major"});
    EXPECT_EQ(major.status, 0);
    EXPECT_EQ(major.out, Fixture("info-major.txt"));
    EXPECT_EQ(Check({"--info", "--rule", "both"}).out, Fixture("info-minor.txt") + "\n" + Fixture("info-major.txt"));
}

TEST(CliCommands, UnreadableInput) {
    const Result r = RunProcess({"/bin/sh", "-c", std::string(UYUM_CHECK) + " < /"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("-: cannot read: Is a directory"), std::string::npos);
}

TEST(CliCommands, WriteErrorsAreReported) {
    for (const std::string redirect : {"--help > /dev/full", "--version >&-", "--info > /dev/full", "doktor > /dev/full"}) {
        const Result r = RunProcess({"/bin/sh", "-c", std::string(UYUM_CHECK) + " " + redirect});
        EXPECT_EQ(r.status, 2) << redirect;
        EXPECT_NE(r.err.find("cannot write standard output"), std::string::npos) << redirect;
    }
}

// With stdout and stderr on one file, a message stands where its line stood.
TEST(CliCommands, MessagesKeepInputOrder) {
    const Result r = RunProcess({"/bin/sh", "-c", "printf 'doktor\\n\\377\\nkitap\\n' | " + std::string(UYUM_CHECK) + " 2>&1"});
    EXPECT_EQ(r.out, "doktor\n" + Doktor + "uyum-check: -:2: not valid UTF-8; skipped\n\nkitap\n" + Kitap);
}

TEST(CliCommands, LongLinesAreCheckedByTheirStart) {
    // 255 characters that obey, then far more that would not: a line longer than any buffer.
    std::string line = "ae" + std::string(253, 'k') + std::string(300000, 'o');
    const Result r = Check({"--tsv"}, line + "\ndoktor\n" + line + "\xFF\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("-:3: not valid UTF-8"), std::string::npos);
    const std::string out = r.out;
    ASSERT_NE(out.find('\n'), std::string::npos);
    EXPECT_EQ(out.substr(out.find('\t'), 7), "\tUYAR\t\n");
    EXPECT_NE(out.find("\ndoktor\tAYKIRI\t2:1-2\n"), std::string::npos);
}

TEST(CliCommands, StopsQuietlyWhenTheReaderGoes) {
    // yes never ends, so this returns only if uyum-check stops at the closed pipe.
    const Result r = RunProcess({"/bin/bash", "-c",
                          "yes doktor | " + std::string(UYUM_CHECK) + " --tsv | head -n 3; echo \"${PIPESTATUS[1]}\" >&2"});
    EXPECT_EQ(r.out, "doktor\tAYKIRI\t2:1-2\ndoktor\tAYKIRI\t2:1-2\ndoktor\tAYKIRI\t2:1-2\n");
    EXPECT_EQ(r.err, "1\n");  // quiet, with the status found so far
}

TEST(CliCommands, MemoryStaysFlat) {
    if (std::getenv("UYUM_SANITIZED")) GTEST_SKIP() << "sanitizers reserve address space of their own";
    // 100 MB of address space is far less than the 200 MB line.
    const Result r = RunProcess({"/bin/bash", "-c",
                          "head -c 200000000 /dev/zero | tr '\\0' a | (ulimit -v 102400; " + std::string(UYUM_CHECK) +
                              " --tsv) | tail -c 7; echo \"${PIPESTATUS[2]}\" >&2"});
    EXPECT_EQ(r.out, "\tUYAR\t\n");
    EXPECT_EQ(r.err, "0\n");
}

// A single WORD gives its report alone, exactly as the window's pane shows it.
TEST(CliCommands, ReportsOfTextbookWords) {
    const std::vector<std::pair<std::string, std::string>> rows{
        {"", NoVowel},
        {"kâr", NoVowel},
        {"Bir", OneVowel},
        {"kâğıt", OneVowel},
        {"kitap", Kitap},
        {"doktor", Doktor},
        {"DOKTOR", Doktor},
        {"konsolos", RuleLine(2, 1) + RuleLine(2, 2) + Breaks},
        {"müzik", RuleLine(3, 1) + Breaks},
        {"MUZIR", RuleLine(3, 1) + Breaks},
        {"kabuk", RuleLine(1, 1) + Breaks},
        {"profesör", RuleLine(1, 2) + Breaks},
        {"çocuk", Kitap},
        {"öbürkü", Kitap},
        {"KÜÇÜK", Kitap},
        {"iki ünlü", RuleLine(1, 2) + Breaks},
        {"aooi", RuleLine(1, 1) + RuleLine(2, 2) + RuleLine(3, 3) + Breaks},
        {"aoaoaoaoao", RuleLine(1, 1) + RuleLine(1, 3) + RuleLine(1, 5) + RuleLine(1, 7) + RuleLine(1, 9) + Breaks},
    };
    for (const auto& [word, report] : rows) EXPECT_EQ(Check({word}).out, report) << word;
}

// ---- Files as they come: long lines, UTF-16 and UTF-32, binary data --------

namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The UTF-16LE or UTF-16BE form of ASCII and two-byte UTF-8 text, worked byte by byte.
std::string Utf16(const std::string& utf8, bool little) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        unsigned c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xC0) c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
        const char low = static_cast<char>(c & 0xFF), high = static_cast<char>(c >> 8);
        out += little ? std::string{low, high} : std::string{high, low};
    }
    return out;
}

std::string WriteFile(const TempDir& dir, const std::string& name, const std::string& bytes) {
    const std::string path = dir.path + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace

// One line of 400,000 bytes: each repetition of "doktor kitap, müzik " is 20
// code points, so the words of repetition r stand at columns 20r + 1, + 8, + 15.
TEST(CliFiles, EveryWordOfALongLine) {
    const std::string line = Repeat("doktor kitap, müzik ", 20000);
    const Result counts = Check({"-w", "--rule", "minor", "-c"}, line + "\n");
    EXPECT_EQ(counts.out, "UYAR\t20000\nAYKIRI\t40000\nTEK\t0\nYOK\t0\nTOPLAM\t60000\n");
    EXPECT_EQ(counts.err, "");
    const Result rows = Check({"-w", "--rule", "minor", "--tsv"}, line);
    const std::string tail = "-\t1\t399981\tdoktor\tAYKIRI\t2:1-2\n-\t1\t399988\tkitap\tUYAR\t\n"
                             "-\t1\t399995\tmüzik\tAYKIRI\t3:1-2\n";
    ASSERT_GT(rows.out.size(), tail.size());
    EXPECT_EQ(rows.out.substr(rows.out.size() - tail.size()), tail);
    EXPECT_EQ(std::count(rows.out.begin(), rows.out.end(), '\n'), 60000);
}

// Words after spaces that are followed by Turkish letters, and a word longer
// than any chunk: 100,000 a's then five o's is checked by its first 255
// characters, and the word after it keeps its column.
TEST(CliFiles, LongLinesOfOtherShapes) {
    const Result turkish = Check({"-w", "--rule", "minor", "-c"}, Repeat("ışık ", 20000) + "\n");
    EXPECT_EQ(turkish.out, "UYAR\t20000\nAYKIRI\t0\nTEK\t0\nYOK\t0\nTOPLAM\t20000\n");
    const Result last = Check({"-w", "--rule", "minor", "--tsv"}, Repeat("ışık ", 20000) + "doktor\n");
    EXPECT_EQ(last.out.substr(last.out.rfind("\n-\t") + 1), "-\t1\t100001\tdoktor\tAYKIRI\t2:1-2\n");
    const Result giant = Check({"-w", "--rule", "minor", "--tsv"}, std::string(100000, 'a') + "ooooo doktor\n");
    EXPECT_EQ(giant.out.substr(0, 6), "-\t1\t1\t");
    EXPECT_NE(giant.out.find("\tUYAR\t\n-\t1\t100007\tdoktor\tAYKIRI\t2:1-2\n"), std::string::npos) << giant.out.size();
    EXPECT_EQ(std::count(giant.out.begin(), giant.out.end(), '\n'), 2);
}

TEST(CliFiles, Utf16AndUtf32GiveTheRowsOfUtf8) {
    const std::string text = "Doktor, bugün\nkitap müzik\n";
    const Result utf8 = Check({"-w", "--rule", "minor", "--tsv"}, text);
    ASSERT_EQ(utf8.out, "-\t1\t1\tDoktor\tAYKIRI\t2:1-2\n-\t1\t9\tbugün\tUYAR\t\n-\t2\t1\tkitap\tUYAR\t\n"
                        "-\t2\t7\tmüzik\tAYKIRI\t3:1-2\n");
    TempDir dir;
    const std::string le = WriteFile(dir, "le.txt", "\xFF\xFE" + Utf16(text, true));
    const std::string be = WriteFile(dir, "be.txt", Utf16(text, false));
    const Result withMark = Check({"-w", "--rule", "minor", "--tsv", le});
    EXPECT_EQ(withMark.out, std::regex_replace(utf8.out, std::regex("^-\t", std::regex::multiline), le + "\t"));
    EXPECT_EQ(withMark.err, "");
    const Result named = Check({"-w", "--rule", "minor", "--tsv", "--encoding", "UTF-16BE", "-"}, Utf16(text, false));
    EXPECT_EQ(named.out, utf8.out);
    // UTF-32BE with its mark: each character in four bytes.
    std::string utf32 = std::string("\0\0\xFE\xFF", 4);
    for (char c : std::string("doktor\n")) utf32 += std::string("\0\0\0", 3) + c;
    EXPECT_EQ(Check({"--tsv"}, utf32).out, "doktor\tAYKIRI\t2:1-2\n");
    // In line mode too, and a lone surrogate is named by its line.
    const Result lines = Check({"--tsv", "-f", be, "--encoding", "UTF-16BE"});
    EXPECT_EQ(lines.out, "Doktor, bugün\tAYKIRI\t2:1-2\nkitap müzik\tAYKIRI\t1:2-3,3:3-4\n");
    const Result lone = Check({"--tsv"}, "\xFF\xFE" + Utf16("kitap\n", true) + std::string("\x00\xD8\n\0", 4) +
                                             Utf16("doktor\n", true));
    EXPECT_EQ(lone.status, 2);
    EXPECT_EQ(lone.out, "kitap\tUYAR\t\ndoktor\tAYKIRI\t2:1-2\n");
    EXPECT_EQ(lone.err, "uyum-check: -:2: not valid UTF-16LE; skipped\n");
}

TEST(CliFiles, BinaryFilesAreNotChecked) {
    TempDir dir;
    const std::string binary = WriteFile(dir, "messages.mo", std::string("\xDE\x12\x04\x95\0\0\0\0doktor\n", 13));
    const std::string text = WriteFile(dir, "text.txt", "doktor\n");
    const Result r = Check({"-w", binary, text});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, text + ":1:1: doktor: AYKIRI 2:1-2\n");
    EXPECT_EQ(r.err, "uyum-check: " + binary +
                         ": binary file, not checked (for UTF-16 without a byte order mark, use --encoding UTF-16LE or UTF-16BE)\n");
}

TEST(CliFiles, ExceptionFilesReadAsInputIs) {
    const Result directory = Check({"--explain", "--exceptions", "/", "kitap"});
    EXPECT_EQ(directory.status, 2);
    EXPECT_EQ(directory.out, "");
    EXPECT_EQ(directory.err, "uyum-check: /: cannot read: Is a directory\n");
    TempDir dir;
    const std::string words = WriteFile(dir, "words.txt", "\xFF\xFE" + Utf16("zavuk # a word of my own\n", true));
    const Result listed = Check({"--explain", "--tsv", "--exceptions", words, "zavuk"});
    EXPECT_EQ(listed.out, "zavuk\tISTISNA\t1:1-2\t1:1-2=liste\t\n");
}

// A line far longer than a chunk, of letters, marks, apostrophes, digits,
// punctuation and spaces in random order: word mode finds the same words at
// the same columns as the word finder does over the whole line at once.
TEST(CliFiles, ChunksCutOnlyBetweenWords) {
    // Every kind of character; then few separators but apostrophes and marks,
    // so that a cut in the wrong place is the one near at hand.
    const std::vector<std::vector<std::string>> alphabets{
        {"a", "e", "k", "l", "ı", "ş", "ü", "Ö", "İ", "\xCC\x81", "'", "’", "-", "1", ",", ".", " ", " ", " ", "  ",
         "\t", "—", "ж", "😀"},
        {"a", "k", "ı", "ş", "ü", "'", "'", "’", "\xCC\x81", "\xE2\x80\x8D", "a", "k", "ı", "l", "m", "n", "r", "e",
         "o", "u", "'", "a", "k", "ı", "ş", "ü", "'", "'", "’", "a", "k", "ı", "l", "m", "n", "r", "e", "o", "u", "'", " ' "},
    };
    std::uint32_t seed = 12345;
    const auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (const auto& pieces : alphabets) {
        std::string line;
        while (line.size() < 600000) line += pieces[next() % pieces.size()];
        uyum::text::WordFinder finder;
        std::vector<uyum::text::Word> words;
        finder.Find(line, words);
        std::string expected;
        for (const auto& w : words) expected += std::to_string(w.column) + "\t" + line.substr(w.offset, w.length) + "\n";
        const Result r = Check({"-w", "--tsv"}, line + "\n");
        std::string got;
        std::istringstream rows(r.out);
        for (std::string row; std::getline(rows, row);) {
            const std::size_t c = row.find('\t', row.find('\t') + 1), w = row.find('\t', c + 1), v = row.find('\t', w + 1);
            got += row.substr(c + 1, v - c - 1) + "\n";
        }
        ASSERT_GT(words.size(), 5000u);
        EXPECT_EQ(got, expected);
    }
}

// Rows of a file without its first column, the file's name.
std::string WithoutFile(const std::string& tsv) {
    std::string out;
    std::istringstream in(tsv);
    for (std::string line; std::getline(in, line);) out += line.substr(line.find('\t') + 1) + "\n";
    return out;
}

TEST(CliTranslations, OnlyTheTextsOfMsgstrAreCheckedAtTheirPlaces) {
    const std::string file = UYUM_FIXTURES "/translations.po";
    const Result r = RunProcess({UYUM_CHECK, "-w", "--rule", "minor", "--tsv", file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(WithoutFile(r.out), Fixture("translations.po.tsv"));
    // Any name, with --format; the lines of word mode too.
    const Result named = RunProcess({UYUM_CHECK, "-w", "--rule", "minor", "--format", "po", "-"}, Fixture("translations.po"));
    EXPECT_EQ(named.out, "-:29:27: konsolos: AYKIRI 2:1-2,2:2-3\n-:32:11: Doktor: AYKIRI 2:1-2\n-:44:2: Birçok: AYKIRI 1:1-2\n");
    EXPECT_EQ(named.status, 1);
    // As text, the same file gives the msgid and the comment's words too.
    const Result text = RunProcess({UYUM_CHECK, "-w", "--rule", "minor", "--format", "text", file});
    EXPECT_NE(text.out.find(":2:3: doktor: AYKIRI"), std::string::npos);
}

TEST(CliTranslations, AcceleratorMarks) {
    const std::string file = UYUM_FIXTURES "/translations-accelerators.po";
    // Without a header: &, _ and ~ between two letters.
    EXPECT_EQ(WithoutFile(RunProcess({UYUM_CHECK, "-w", "--rule", "minor", "--tsv", file}).out),
              "2\t10\tDosya\tUYAR\t\n"
              "5\t9\tKaydet\tUYAR\t\n"
              "8\t9\tDüzen\tUYAR\t\n"
              "11\t9\tAç\tTEK\t\n"
              "11\t14\tve\tTEK\t\n"
              "11\t19\tkapat\tUYAR\t\n"
              "11\t28\tçık\tTEK\t\n"
              // _ with two capitals on each side joins a placeholder's words,
              "14\t9\tÖZNT\tTEK\t\n"
              "14\t14\tLİSTE\tUYAR\t\n"
              "14\t20\tve\tTEK\t\n"
              "14\t23\tYENİ\tUYAR\t\n"
              // and one that joins a name the original holds as it is, whose
              // words are source words, given no row (Documents.AcceleratorsLearnedFromTheUnit).
              "17\t17\tve\tTEK\t\n"
              "17\t20\tDeğiştir\tUYAR\t\n");
    // Given: only &, before any letter.
    EXPECT_EQ(WithoutFile(RunProcess({UYUM_CHECK, "-w", "--rule", "minor", "--tsv", "--accelerator", "&", file}).out),
              "2\t10\tDosya\tUYAR\t\n"
              "5\t9\tKaydet\tUYAR\t\n"
              "8\t9\tDü\tTEK\t\n"
              "8\t12\tzen\tTEK\t\n"
              "11\t9\tA\tTEK\t\n"
              "11\t11\tç\tYOK\t\n"
              "11\t14\tve\tTEK\t\n"
              "11\t19\tkapat\tUYAR\t\n"
              "11\t28\tçık\tTEK\t\n"
              "14\t9\tÖZNT\tTEK\t\n"
              "14\t14\tLİSTE\tUYAR\t\n"
              "14\t20\tve\tTEK\t\n"
              "14\t23\tY\tYOK\t\n"
              "14\t25\tENİ\tUYAR\t\n"
              "17\t17\tve\tTEK\t\n"
              "17\t20\tDe\tTEK\t\n"
              "17\t23\tğiştir\tUYAR\t\n");
}

// LibreOffice's catalogues declare ~ and use _ in many strings: a mark that
// stands before a letter in the msgid and between letters in the msgstr is
// the unit's accelerator all the same, and its words are read whole. Words
// the msgid holds (PDF, file_name) are source words, given no row.
TEST(CliTranslations, AcceleratorsLearnedFromTheUnit) {
    const std::string file = UYUM_FIXTURES "/translations-libreoffice.po";
    const Result r = RunProcess({UYUM_CHECK, "-w", "--rule", "minor", "--tsv", file});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(WithoutFile(r.out),
              "8\t10\tAç\tTEK\t\n"
              "11\t9\tSürücü\tUYAR\t\n"
              "14\t9\tSatır\tUYAR\t\n"
              "14\t16\tEkle\tUYAR\t\n"
              "17\t9\tSayfa\tUYAR\t\n"
              "17\t16\tDüzeni\tUYAR\t\n"
              "20\t13\tolarak\tUYAR\t\n"
              "20\t20\tKaydet\tUYAR\t\n"
              "23\t19\talanı\tUYAR\t\n");
    // Not where the msgid has no such mark (Width), nor past marks the user gave.
    const std::string po = "msgid \"\"\nmsgstr \"X-Accelerator-Marker: ~\\n\"\n\nmsgid \"Width\"\nmsgstr \"Gen_işlik\"\n";
    EXPECT_EQ(RunProcess({UYUM_CHECK, "-w", "--rule", "minor", "--tsv", "--format", "po", "-"}, po).out,
              "-\t5\t9\tGen\tTEK\t\n-\t5\t13\tişlik\tUYAR\t\n");
    EXPECT_NE(WithoutFile(RunProcess({UYUM_CHECK, "-w", "--rule", "minor", "--tsv", "--accelerator", "~", file}).out)
                  .find("11\t9\tSü\tTEK\t\n11\t12\trücü\tUYAR\t\n"),
              std::string::npos);
}

TEST(CliTranslations, AMalformedFileIsToldAndTheRestChecked) {
    const std::string file = UYUM_FIXTURES "/translations-broken.po";
    const Result r = RunProcess({UYUM_CHECK, "-w", "--rule", "minor", file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, file + ":7:9: konsolos: AYKIRI 2:1-2,2:2-3\n");
    EXPECT_EQ(r.err, "uyum-check: " + file + ":2: unterminated string\nuyum-check: " + file +
                         ":4: msgstr with no msgid before it\n");
    // Nothing readable at all: status 2.
    const Result none = RunProcess({UYUM_CHECK, "-w", "--rule", "minor", "--format", "po", "-"}, "msgstr \"doktor\n");
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(RunProcess({UYUM_CHECK, "--format", "po", "doktor"}).status, 2);
    EXPECT_EQ(RunProcess({UYUM_CHECK, "-w", "--format", "odt", "-"}).err,
              "uyum-check: --format takes text, po or markdown, not 'odt'\nTry 'uyum-check --help' for more information.\n");
}

TEST(CliMarkdown, CodeUrlsTagsAndFrontMatterAreLeftOut) {
    const std::string markdown =
        "---\n"
        "title: doktor\n"
        "---\n"
        "# Konsolos\n"
        "\n"
        "Bu `doktor` kodu, [bağlantı](http://doktor.example/konsolos) ve <span class=\"doktor\">kalem</span>.\n"
        "\n"
        "```sh\n"
        "doktor konsolos\n"
        "```\n"
        "\n"
        "    doktor girintili kod\n"
        "\n"
        "- liste\n"
        "    doktor maddesi\n"
        "\n"
        "Adres https://doktor.example/x ve <!-- doktor\n"
        "doktor --> sonra kontrol.\n"
        "Bu satır doktor uyum:ignore\n";
    const Result r = RunProcess({UYUM_CHECK, "-w", "--rule", "minor", "--format", "markdown", "-"}, markdown);
    EXPECT_EQ(r.out,
              "-:4:3: Konsolos: AYKIRI 2:1-2,2:2-3\n"
              "-:15:5: doktor: AYKIRI 2:1-2\n"
              "-:18:18: kontrol: AYKIRI 2:1-2\n");
    TempDir dir;
    std::ofstream(dir.path + "/notes.md") << markdown;
    EXPECT_EQ(RunProcess({UYUM_CHECK, "-w", "--rule", "minor", "-c", dir.path + "/notes.md"}).out,
              RunProcess({UYUM_CHECK, "-w", "--rule", "minor", "-c", "--format", "markdown", "-"}, markdown).out);
}

// --only prints the words of the verdicts it names, in every output and
// every kind of file, and leaves the exit status alone. Minor rule:
// Doktor's o-o is its root's, okulı's u-ı a fault, zivuk has no reading,
// geliyor's i-o is -yor's, gördü obeys.
TEST(CliWords, OnlyTheVerdictsAskedFor) {
    const std::string text = "Doktor okulı gördü, zivuk geliyor.\n";
    const auto run = [&](std::vector<std::string> args, const std::string& input) {
        args.insert(args.begin(), {UYUM_CHECK, "--rule", "minor"});
        return RunProcess(args, input);
    };
    const Result faults = run({"-w", "--explain", "--only", "aykiri"}, text);
    EXPECT_EQ(faults.out, "-:1:8: okulı: AYKIRI 3:2-3\n");
    EXPECT_EQ(faults.status, 1);
    // In either case; a word with no pairs is named by its verdict alone.
    EXPECT_EQ(run({"-w", "--explain", "--only", "UYAR,istisna"}, text).out,
              "-:1:1: Doktor: ISTISNA 2:1-2 (2:1-2=kok)\n"
              "-:1:14: gördü: UYAR\n"
              "-:1:27: geliyor: ISTISNA 1:2-3 (1:2-3=yor)\n");
    // Only explained words asked for: the fault still sets the status.
    EXPECT_EQ(run({"-w", "--explain", "--only", "istisna"}, text).status, 1);
    EXPECT_EQ(run({"-w", "--explain", "--tsv", "--only", "aykiri,bilinmiyor"}, text).out,
              "-\t1\t8\tokulı\tAYKIRI\t3:2-3\t\t\n"
              "-\t1\t21\tzivuk\tBILINMIYOR\t1:1-2\t\t\n");
    EXPECT_EQ(run({"-w", "-c", "--explain", "--only", "aykiri,istisna"}, text).out,
              "UYAR\t0\nAYKIRI\t1\nISTISNA\t2\nBILINMIYOR\t0\nTEK\t0\nYOK\t0\nTOPLAM\t3\n"
              "yor\t1\nek\t0\nbilesik\t0\nkok\t1\nozel\t0\nyabanci\t0\nliste\t0\nalinti\t0\nayri\t0\n");
    EXPECT_EQ(run({"-w", "--syllables", "--only", "tek"}, "Bir doktor ve kitap.\n").out, "Bir\nve\n");
    // The msgstr of a translation, and the text of Markdown.
    EXPECT_EQ(run({"-w", "--explain", "--only", "aykiri", "--format", "po", "-"},
                  "msgid \"The doctor\"\nmsgstr \"Doktor okulı gördü\"\n").out,
              "-:2:16: okulı: AYKIRI 3:2-3\n");
    EXPECT_EQ(run({"-w", "--explain", "--only", "bilinmiyor", "--format", "markdown", "-"}, "# Doktor\n\nzivuk `okulı`\n").out,
              "-:3:1: zivuk: BILINMIYOR 1:1-2\n");
    // Line mode too.
    EXPECT_EQ(run({"--tsv", "--only", "aykiri", "doktor", "kitap", "okulı"}, "").out,
              "doktor\tAYKIRI\t2:1-2\nokulı\tAYKIRI\t3:2-3\n");
    // The blocks of several threads keep to them as one thread does.
    std::string many;
    for (int i = 0; i < 4000; ++i) many += text;
    const Result threaded = run({"-w", "--explain", "--threads", "4", "--only", "bilinmiyor"}, many);
    EXPECT_EQ(std::count(threaded.out.begin(), threaded.out.end(), '\n'), 4000);
    EXPECT_EQ(threaded.out, run({"-w", "--explain", "--threads", "1", "--only", "bilinmiyor"}, many).out);
}

TEST(CliExplain, AListedWordIsNoFault) {
    // evlar would be corrected to evler; listed, it is the user's own word, with its suffixes.
    TempDir dir;
    std::ofstream(dir.path + "/words") << "evlar\n";
    const Result r = RunProcess({UYUM_CHECK, "-w", "--tsv", "--suggest", "--rule", "major", "--exceptions",
                                 dir.path + "/words", "-"},
                                "evlar evlarda avler\n");
    EXPECT_EQ(r.out,
              "-\t1\t1\tevlar\tISTISNA\t5:1-2\t5:1-2=liste\t\t\n"
              "-\t1\t7\tevlarda\tISTISNA\t5:1-2\t5:1-2=liste\t\t\n"
              "-\t1\t15\tavler\tAYKIRI\t4:1-2\t\t\tavlar,evler\n");
}

namespace {

// --suffix and --parts, as a pupil runs them: the form and its steps, the
// TSV row, and the refusals, with nothing on standard output.
TEST(CliSuffixes, FormsStepsAndRefusals) {
    Result r = RunProcess({UYUM_CHECK, "--suffix", "-lAr-DA", "masa", "kitap"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "masalarda\n"
              "   masa: sözlükte bir isim.\n"
              "   -lAr (çokluk eki) > -lar: son ünlü a kalın olduğundan A, a olur.\n"
              "   -DA (bulunma hâli eki) > -da: önündeki r sert ünsüz olmadığından D, d olur; son ünlü a kalın olduğundan A, a olur.\n"
              "\n"
              "kitaplarda\n"
              "   kitap: sözlükte bir isim.\n"
              "   -lAr (çokluk eki) > -lar: son ünlü a kalın olduğundan A, a olur.\n"
              "   -DA (bulunma hâli eki) > -da: önündeki r sert ünsüz olmadığından D, d olur; son ünlü a kalın olduğundan A, a olur.\n");
    r = RunProcess({UYUM_CHECK, "--tsv", "--suffix", "-(y)A", "Ankara"});
    EXPECT_EQ(r.out, "Ankara\t-(y)A\tAnkara'ya\tAnkara: özel ad; ekler kesme işaretiyle ayrılır.\t"
                     "-(y)A (yönelme hâli eki) > -ya: özel ada gelen ek kesme işaretiyle ayrılır; önündeki ses ünlü "
                     "olduğundan kaynaştırma harfi y girer; son ünlü a kalın olduğundan A, a olur.\n");
    r = RunProcess({UYUM_CHECK, "--suffix", "-lAr-xyz", "ev", "masa"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("uyum-check: --suffix: -xyz: bilinen bir ek değil.", 0), 0u) << r.err;
    r = RunProcess({UYUM_CHECK, "--suffix", "-(I)yor", "masa"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("masa: masa kelimesinden sonra -(I)yor gelemez."), std::string::npos) << r.err;
    for (const std::vector<std::string>& usage :
         {std::vector<std::string>{UYUM_CHECK, "--suffix", "-lAr"}, {UYUM_CHECK, "--suffix", "-lAr", "-w", "ev"},
          {UYUM_CHECK, "--suffix", "-lAr", "--parts", "ev"}, {UYUM_CHECK, "--parts", "-c", "ev"}}) {
        r = RunProcess(usage);
        EXPECT_EQ(r.status, 2) << usage.back();
        EXPECT_EQ(r.out, "");
    }
    r = RunProcess({UYUM_CHECK, "--parts", "defterlerimde", "xqzt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "defterlerimde = defter + -ler + -im + -de\nxqzt: ekleri ayrılamadı; sözlükte bir kökü bulunmuyor.\n");
    r = RunProcess({UYUM_CHECK, "--parts", "--tsv", "evdekiler", "xqzt"});
    EXPECT_EQ(r.out, "evdekiler\tev + -de + -ki + -ler\nxqzt\t\n");
    // The root as the lexicon holds it; the line names its change, the TSV keeps its column.
    r = RunProcess({UYUM_CHECK, "--parts", "kitabı", "ağzım", "gidiyor"});
    EXPECT_EQ(r.out, "kitabı = kitap + -ı (ünsüz yumuşaması)\nağzım = ağız + -ım (ünlü düşmesi)\n"
                     "gidiyor = git + -iyor (ünsüz yumuşaması)\n");
    r = RunProcess({UYUM_CHECK, "--parts", "--tsv", "kitabı"});
    EXPECT_EQ(r.out, "kitabı\tkitap + -ı\n");
    // A joined term of uyum's own takes its last part's change (bellek/belleği), and a
    // name's common noun its suffixes (İnternet, internet).
    r = RunProcess({UYUM_CHECK, "--parts", "arabelleğe", "öntanımlıdır", "yoksayıldı", "internette"});
    EXPECT_EQ(r.out, "arabelleğe = arabellek + -e (ünsüz yumuşaması)\nöntanımlıdır = öntanımlı + -dır\n"
                     "yoksayıldı = yoksay + -ıl + -dı\ninternette = internet + -te\n");
}

// --answer, as a pupil's exercise is graded: DOĞRU 0, YANLIŞ 1 with the
// right form, the step and its sentence, bad usage 2.
TEST(CliSuffixes, AnswersGraded) {
    Result r = RunProcess({UYUM_CHECK, "--suffix", "-DA", "--answer", "kitapda", "kitap"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "YANLIŞ: kitapta\n   ünsüz benzeşmesi\n"
                     "   kitap + -DA: önündeki p sert ünsüz olduğundan D, t olur: kitapta (ünsüz benzeşmesi)\n");
    r = RunProcess({UYUM_CHECK, "--suffix", "-DA", "--answer", "kitapta", "kitap"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "DOĞRU\n   kitap + -DA = kitapta: doğru.\n");
    r = RunProcess({UYUM_CHECK, "--tsv", "--suffix", "-lAr", "--answer", "saatlar", "saat"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "saat\t-lAr\tsaatlar\tsaatler\tYANLIŞ\tsözlükteki istisna\n");
    r = RunProcess({UYUM_CHECK, "--tsv", "--suffix", "-(y)I", "--answer", "masayı", "masa"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "masa\t-(y)I\tmasayı\tmasayı\tDOĞRU\t\n");
    r = RunProcess({UYUM_CHECK, "--suffix", "-xyz", "--answer", "evxyz", "ev"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    for (const std::vector<std::string>& usage :
         {std::vector<std::string>{UYUM_CHECK, "--answer", "evler", "ev"},
          {UYUM_CHECK, "--suffix", "-lAr", "--answer", "evler", "ev", "masa"},
          {UYUM_CHECK, "--suffix", "-lAr", "--answer", "evler"}}) {
        r = RunProcess(usage);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
    }
}

// --table: a noun's and a verb's cells, and in TSV a cell a line with its steps.
TEST(CliSuffixes, Tables) {
    Result r = RunProcess({UYUM_CHECK, "--table", "ev"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("ev (isim)\n  yalın:\n    tekil: ev\n    tekil, benim -(I)m: evim  (-(I)m)\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("  bulunma -DA:\n    tekil: evde  (-DA)\n"), std::string::npos);
    r = RunProcess({UYUM_CHECK, "--tsv", "--table", "gelmek"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("gelmek\tşimdiki zaman -(I)yor, olumlu\tben\t-(I)yor-(y)Im\tgeliyorum\tgel-: sözlükte bir fiil. | "
                          "-(I)yor (şimdiki zaman eki) > -iyor: ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\tgeniş zaman -(A)r, olumsuz\tsen\t-mA-zsIn\tgelmezsin\t"), std::string::npos);
    EXPECT_NE(r.out.find("\tgörülen geçmiş -DI, soru\tben\t-DI-m mI\tgeldim mi\t"), std::string::npos);
    r = RunProcess({UYUM_CHECK, "--table"});
    EXPECT_EQ(r.status, 2);
    r = RunProcess({UYUM_CHECK, "--table", "-c", "ev"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

}  // namespace

namespace {

// Word mode knows where a sentence begins: inside one, a capitalised word
// with no Turkish reading is a name, unless one vowel makes it a word of a
// root of four letters or more; where one begins, unless a correction makes
// it a common word (Evlar: Evler, but no such word is one vowel from Vattu).
TEST(CliWords, ACapitalInsideASentenceIsAName) {
    // Through a pipe, each line is its own document.
    const Result r = RunProcess({"/bin/bash", "-c", std::string("cat | '") + UYUM_CHECK + "' -w --explain --rule both"},
                                "Dün Vattu ile konuştuk. Vattu geldi. Evlar yandı, dün Evlar geldi.\n"
                                "Açık Kapatilacak Dosyalar: Evlar\n");
    EXPECT_EQ(r.out,
              "-:1:5: Vattu: ISTISNA 1:1-2 (1:1-2=ozel)\n"
              "-:1:25: Vattu: ISTISNA 1:1-2 (1:1-2=ozel)\n"
              // One sense throughout: the line writes Evlar with a capital inside a
              // sentence too, and never in small letters.
              "-:1:38: Evlar: ISTISNA 5:1-2 (5:1-2=ozel)\n"
              "-:1:55: Evlar: ISTISNA 5:1-2 (5:1-2=ozel)\n"
              "-:2:6: Kapatilacak: AYKIRI 4:2-3,5:3-4\n"
              "-:2:28: Evlar: AYKIRI 5:1-2\n");
    // Line mode has no sentence around its texts: each begins one.
    EXPECT_EQ(RunProcess({UYUM_CHECK, "--tsv", "--explain", "--rule", "both", "Vattu", "Evlar"}).out,
              "Vattu\tISTISNA\t1:1-2\tUYAR\t\t1:1-2=ozel\t\n"
              "Evlar\tUYAR\t\tAYKIRI\t5:1-2\t\t\n");
}

// Inside a sentence, another vowel than a vowel's pair from a word is a
// name's (Elgun, one from elgin); but not where only the suffixes change
// after a root as typed (Eşgüdümlı: Eşgüdümlü), whose e-ü is the joint of
// eş + güdüm there too.
TEST(CliWords, ANameInsideASentenceIsOneVowelFromAWord) {
    const Result r = RunProcess({UYUM_CHECK, "-w", "--explain", "--rule", "both", "--suggest"},
                                "Ahmet Elgun geldi. Açık Eşgüdümlı Kip\n");
    EXPECT_EQ(r.out,
              "-:1:1: Ahmet: ISTISNA 4:1-2 (4:1-2=ozel)\n"
              "-:1:7: Elgun: ISTISNA 1:1-2,5:1-2 (1:1-2=ozel,5:1-2=ozel)\n"
              "-:1:25: Eşgüdümlı: AYKIRI 1:1-2,3:3-4,5:3-4 (1:1-2=bilesik) → Eşgüdümlü\n");
}

}  // namespace

namespace {

// A word of an e-mail address with no Turkish reading is code, not a fault;
// the same word in the text is one (ornek: örnek). A web address is code
// as a whole, as in Markdown: its words give no row at all, and the columns
// after it count its characters (ö is one).
TEST(CliWords, AWordOfAnAddressIsCode) {
    const std::string text = "Görkem <gorkem@kde.org>, http://ornek.com\nornek\nBkz. www.örnek.com.tr/doktor ve (https://x.org/okulı) doktor\n";
    const Result r = RunProcess({UYUM_CHECK, "-w", "--tsv", "--explain", "--rule", "both"}, text);
    EXPECT_EQ(r.out,
              "-\t1\t1\tGörkem\tUYAR\t\tUYAR\t\t\t\n"
              "-\t1\t9\tgorkem\tUYAR\t\tISTISNA\t4:1-2\t4:1-2=yabanci\t\n"
              "-\t1\t16\tkde\tTEK\t\tTEK\t\t\t\n"
              "-\t1\t20\torg\tTEK\t\tTEK\t\t\t\n"
              "-\t2\t1\tornek\tUYAR\t\tAYKIRI\t4:1-2\t\t\n"
              "-\t3\t1\tBkz\tYOK\t\tYOK\t\t\t\n"
              "-\t3\t30\tve\tTEK\t\tTEK\t\t\t\n"
              "-\t3\t55\tdoktor\tISTISNA\t2:1-2\tUYAR\t\t2:1-2=kok\tdoktor/Fransızca\n");
    // Nor are they counted, nor found faults, on any number of threads.
    EXPECT_EQ(RunProcess({UYUM_CHECK, "-w", "--rule", "minor", "-c"}, text).out, "UYAR\t3\nAYKIRI\t1\nTEK\t3\nYOK\t1\nTOPLAM\t8\n");
    std::string many;
    for (int i = 0; i < 2000; ++i) many += text;
    EXPECT_EQ(RunProcess({UYUM_CHECK, "-w", "--threads", "4"}, many).out,
              RunProcess({UYUM_CHECK, "-w", "--threads", "1"}, many).out);
}

// A translation's word that its original holds too is a source word, left
// as it is: not checked, so it gives no row in any output, whatever it
// reads as (alnum of [:alnum:], whose a-u breaks the minor rule). Elsewhere
// popen has no reading, and no correction near it (popan is no common
// word): unknown.
TEST(CliWords, AWordOfTheOriginalIsLeftAsItIs) {
    const std::string po =
        "msgid \"Call popen() on a pipe\"\n"
        "msgstr \"Boruda popen() çağrısı; evlar\"\n"
        "\n"
        "msgid \"Open it\"\n"
        "msgstr \"popen ile aç\"\n"
        "\n"
        "msgid \"Matches [:alnum:]\"\n"
        "msgstr \"[:alnum:] ile eşleşir\"\n";
    const Result r = RunProcess({UYUM_CHECK, "-w", "--explain", "--rule", "both", "--format", "po", "-"}, po);
    EXPECT_EQ(r.out,
              "-:2:33: evlar: AYKIRI 5:1-2\n"
              "-:5:9: popen: BILINMIYOR 4:1-2\n");
    EXPECT_EQ(RunProcess({UYUM_CHECK, "-w", "--rule", "minor", "--tsv", "--format", "po", "-"}, po).out,
              "-\t2\t9\tBoruda\tUYAR\t\n"
              "-\t2\t24\tçağrısı\tUYAR\t\n"
              "-\t2\t33\tevlar\tUYAR\t\n"
              "-\t5\t9\tpopen\tUYAR\t\n"
              "-\t5\t15\tile\tUYAR\t\n"
              "-\t5\t19\taç\tTEK\t\n"
              "-\t8\t19\tile\tUYAR\t\n"
              "-\t8\t23\teşleşir\tUYAR\t\n");
}

}  // namespace

namespace {

// Capitals that run two known words together, Turkish or English, make an
// identifier: foreign, not a fault.
TEST(CliExplain, CapitalsRunningWordsTogetherAreAnIdentifier) {
    EXPECT_EQ(RunProcess({UYUM_CHECK, "--tsv", "--explain", "--rule", "both", "MIMETÜRÜ", "ATSECURE", "OKULDE"}).out,
              "MIMETÜRÜ\tISTISNA\t1:2-3\tISTISNA\t4:1-2\t1:2-3=yabanci,4:1-2=yabanci\t\n"
              "ATSECURE\tISTISNA\t1:2-3\tISTISNA\t4:1-2,5:2-3,4:3-4\t1:2-3=yabanci,4:1-2=yabanci,5:2-3=yabanci,4:3-4=yabanci\t\n"
              "OKULDE\tUYAR\t\tAYKIRI\t4:2-3\t\t\n");
}

}  // namespace

// Long inputs are checked in blocks on several threads; what comes out, its
// order beside the messages, and the status are those of one thread. The
// input crosses many blocks, and holds a line not valid, CRLF lines, a long
// line cut between words, a longer one with no place to cut, and a last line
// without LF.
TEST(CliThreads, ManyThreadsWriteWhatOneWrites) {
    TempDir dir;
    const std::string text = ReadFile(std::string(UYUM_FIXTURES) + "/running-text.txt");
    std::string input = Repeat(text, 700 * 1000 / text.size());
    const auto lines = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
    const long before = lines(input);
    input += "doktor \xFF kitap\r\nkonsolos müzik\r\n" + Repeat("kitap doktor ", 50000) + "\n";
    input += Repeat("doktor, kitap; ", 80000) + "\n";
    input += Repeat(text, 300 * 1000 / text.size()) + "okul doktor";
    const std::string file = dir.path + "/text.txt";
    std::ofstream(file, std::ios::binary) << input;

    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"-w", "--tsv"}, {"-w"}, {"-w", "--tsv", "--explain", "--rule", "both"},
          {"-w", "--syllables"}, {"--tsv", "-f", file}}) {
        std::string command = UYUM_CHECK;
        for (const std::string& o : options) command += " '" + o + "'";
        const std::string named = options[0] == "-w" ? command + " '" + file + "'" : command;
        const std::string piped = "cat '" + file + "' | " + (options[0] == "-w" ? command : std::string(UYUM_CHECK) + " --tsv");
        std::vector<std::pair<std::string, std::string>> ways{{named + " --threads 1", named + " --threads 3"}};
        if (options.size() == 2 && options[1] == "--tsv") ways.emplace_back(piped + " --threads 1", piped + " --threads 2");
        for (const auto& [one, many] : ways) {
            const auto run = [](const std::string& c) {
                return RunProcess({"/bin/bash", "-c", c + " 2>&1; exit ${PIPESTATUS[-1]}"});
            };
            const Result a = run(one), b = run(many);
            EXPECT_EQ(b.status, a.status) << many;
            EXPECT_EQ(a.status, 2) << one;
            EXPECT_EQ(b.out.size(), a.out.size()) << many;
            EXPECT_TRUE(b.out == a.out) << many;
        }
    }
    // Worked out from the input: the line not valid is told where it stands,
    // the next keeps its number, and so do the words after the long line.
    const Result rows = Check({"-w", "--rule", "minor", "--tsv", "--threads", "2", file});
    const std::string bad = std::to_string(before + 1), next = std::to_string(before + 2),
                      last = std::to_string(lines(input) + 1);
    EXPECT_NE(rows.err.find(file + ":" + bad + ": not valid UTF-8"), std::string::npos) << rows.err;
    EXPECT_NE(rows.out.find("\n" + file + "\t" + next + "\t1\tkonsolos\tAYKIRI\t2:1-2,2:2-3\n" + file + "\t" + next +
                            "\t10\tmüzik\tAYKIRI\t3:1-2\n"),
              std::string::npos);
    const std::string tail =
        file + "\t" + last + "\t1\tokul\tUYAR\t\n" + file + "\t" + last + "\t6\tdoktor\tAYKIRI\t2:1-2\n";
    ASSERT_GT(rows.out.size(), tail.size());
    EXPECT_EQ(rows.out.substr(rows.out.size() - tail.size()), tail);
    // A long line not valid past its middle: its start is checked, and the
    // rest skipped from about where the fault is, which chunks decide.
    const std::string broken = Repeat("kitap doktor ", 40000) + "\xFF" + Repeat("okul müzik ", 40000) + "\nson\n";
    for (const char* threads : {"1", "2"}) {
        const Result r = Check({"-w", "--rule", "minor", "--tsv", "--threads", threads}, broken);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "uyum-check: -:1: not valid UTF-8; the rest of the line is skipped\n");
        const std::string start = "-\t1\t1\tkitap\tUYAR\t\n-\t1\t7\tdoktor\tAYKIRI\t2:1-2\n";
        EXPECT_EQ(r.out.substr(0, start.size()), start);
        EXPECT_EQ(r.out.find("okul"), std::string::npos);
        EXPECT_EQ(r.out.substr(r.out.size() - 15), "-\t2\t1\tson\tTEK\t\n");
    }
    const Result refused = Check({"--threads", "many", "doktor"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--threads takes a number"), std::string::npos);
}

// Running text is checked against both rules unless --rule says otherwise:
// the usual faults break the major rule alone. A typed word keeps the
// window's report, the minor rule's.
TEST(CliWords, BothRulesByDefault) {
    const std::string text = "Evlar ve paketlar indirilecak.\nKapatilacak araligi\n";
    const std::string faults = "-:1:1: Evlar: AYKIRI 5:1-2\n-:1:10: paketlar: AYKIRI 4:1-2,5:2-3\n"
                               "-:1:19: indirilecak: AYKIRI 5:4-5\n-:2:1: Kapatilacak: AYKIRI 4:2-3,5:3-4\n"
                               "-:2:13: araligi: AYKIRI 4:2-3\n";
    for (const std::vector<std::string>& options : {std::vector<std::string>{"-w"}, {"--words", "--rule", "both"}}) {
        const Result r = Check(options, text);
        EXPECT_EQ(r.status, 1) << options.back();
        EXPECT_EQ(r.out, faults) << options.back();
    }
    // Explained, paket's own a-e is its root's, and only the suffix's e-a a fault.
    const Result explained = Check({"-w", "--explain"}, text);
    EXPECT_EQ(explained.status, 1);
    EXPECT_EQ(explained.out, "-:1:1: Evlar: AYKIRI 5:1-2\n-:1:10: paketlar: AYKIRI 4:1-2,5:2-3 (4:1-2=kok)\n"
                             "-:1:19: indirilecak: AYKIRI 5:4-5\n-:2:1: Kapatilacak: AYKIRI 4:2-3,5:3-4\n"
                             "-:2:13: araligi: AYKIRI 4:2-3\n");
    const Result minor = Check({"-w", "--rule", "minor"}, text);
    EXPECT_EQ(minor.status, 0);
    EXPECT_EQ(minor.out, "");
    EXPECT_EQ(Check({"-w", "--rule", "major", "--tsv"}, "evlar doktor\n").out,
              "-\t1\t1\tevlar\tAYKIRI\t5:1-2\n-\t1\t7\tdoktor\tUYAR\t\n");

    // A translation and a Markdown file, as a translator checks them.
    const std::string po = "msgid \"Packages to download\"\nmsgstr \"İndirilecak paketlar\"\n\n"
                           "msgid \"Houses\"\nmsgstr \"Evlar\"\n";
    const Result translated = RunProcess({UYUM_CHECK, "-w", "--explain", "--format", "po", "-"}, po);
    EXPECT_EQ(translated.status, 1);
    EXPECT_EQ(translated.out, "-:2:9: İndirilecak: AYKIRI 5:4-5\n-:2:21: paketlar: AYKIRI 4:1-2,5:2-3 (4:1-2=kok)\n"
                              "-:5:9: Evlar: AYKIRI 5:1-2\n");
    const Result markdown = RunProcess({UYUM_CHECK, "-w", "--format", "markdown", "-"}, "# Evlar\n\nBu `evlar` kodu, paketlar.\n");
    EXPECT_EQ(markdown.status, 1);
    EXPECT_EQ(markdown.out, "-:1:3: Evlar: AYKIRI 5:1-2\n-:3:18: paketlar: AYKIRI 4:1-2,5:2-3\n");

    // Line mode: the minor rule alone, for one word or many.
    EXPECT_EQ(Check({"--tsv", "evlar", "doktor"}).out, "evlar\tUYAR\t\ndoktor\tAYKIRI\t2:1-2\n");
    EXPECT_EQ(Check({"evlar"}).status, 0);
}

// Two words that TDK writes apart, run together: a fault at their joint,
// named ayri, with the two words first; --compounds joined takes a compound
// of them as a glossary does, but not two words of a phrase (bir araya).
TEST(CliExplain, CompoundsThatTdkWritesApart) {
    const std::string text = "Bu veriyolu var.\nHavayolu biraraya\n";
    const Result apart = Check({"-w", "--suggest"}, text);
    EXPECT_EQ(apart.status, 1);
    EXPECT_EQ(apart.out, "-:1:4: veriyolu: AYKIRI 1:2-3,5:2-3 (1:2-3=ayri,5:2-3=ayri) → veri yolu\n"
                         "-:2:1: Havayolu: AYKIRI 1:2-3 (1:2-3=ayri) → Hava yolu\n"
                         "-:2:10: biraraya: AYKIRI 5:1-2 (5:1-2=ayri) → bir araya\n");
    EXPECT_EQ(Check({"-w", "--suggest", "--compounds", "apart"}, text).out, apart.out);
    const Result joined = Check({"-w", "--suggest", "--compounds", "joined"}, text);
    EXPECT_EQ(joined.status, 1);
    EXPECT_EQ(joined.out, "-:1:4: veriyolu: ISTISNA 1:2-3,5:2-3 (1:2-3=bilesik,5:2-3=bilesik)\n"
                          "-:2:1: Havayolu: ISTISNA 1:2-3 (1:2-3=bilesik)\n"
                          "-:2:10: biraraya: AYKIRI 5:1-2 (5:1-2=ayri) → bir araya\n");
    // The report says why, in the line of the breach.
    const Result report = Check({"--suggest", "yurtdışı"}, "");
    EXPECT_NE(report.out.find("Bu aykırılık, bitişik yazılmış iki kelimenin arasındadır: yurt + dış; TDK bu birleşiği "
                              "ayrı yazar.\n   Önerilen yazım: yurt dışı."),
              std::string::npos)
        << report.out;
    EXPECT_EQ(Check({"--explain", "--compounds", "joined", "--tsv", "yurtdışı"}, "").out,
              "yurtdışı\tISTISNA\t3:1-2\t3:1-2=bilesik\tyurt/Türkçe+dış/Türkçe\n");
    // Without --explain nothing is told of compounds; a value it lacks is refused.
    EXPECT_EQ(Check({"--compounds", "joined", "yurtdışı"}, "").status, 2);
    const Result unknown = Check({"--explain", "--compounds", "bitisik", "yurtdışı"}, "");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--compounds takes apart or joined, not 'bitisik'"), std::string::npos);
}
