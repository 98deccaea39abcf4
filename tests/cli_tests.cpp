// uyum-check, run as a real process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harmony.h"
#include "rule_information.h"
#include "windows1254_text.h"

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
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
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

Result Check(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), UYUM_CHECK);
    return RunProcess(args, input);
}

const std::string kDoktor =
    "   Yuvarlak ünlüden sonra, yuvarlak geniş ünlü gelemez. 1. ve 2. ünlülere dikkat ediniz.\n"
    " \n"
    "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR.\n";
const std::string kKitap = " \n   BU KELİME KÜÇÜK ÜNLÜ UYUMUNA UYAR.\n";
const std::string kNoVowel = "    Yazdığınız kelimede ünlü harf bulunmamaktadır.\n";

}  // namespace

struct CliCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
    std::string err;  // a part the message must hold; empty: no message at all
};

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
    CliCase{"OneWord", {"doktor"}, "", 1, kDoktor, ""},
    CliCase{"OneWordObeys", {"kitap"}, "", 0, kKitap, ""},
    CliCase{"SpacesBelongToTheText", {"iki ünlü"}, "", 1,
            "   Düz ünlüden sonra, yuvarlak ünlü gelemez. 2. ve 3. ünlülere dikkat ediniz.\n \n"
            "   YUKARIDAKİ NEDENLERDEN DOLAYI BU KELİME KÜÇÜK ÜNLÜ UYUMUNA AYKIRIDIR.\n", ""},
    CliCase{"SeveralWordsAreHeaded", {"kitap", "doktor"}, "", 1, "kitap\n" + kKitap + "\ndoktor\n" + kDoktor, ""},
    CliCase{"StdinOneLineIsBare", {}, "doktor\n", 1, kDoktor, ""},
    CliCase{"StdinDash", {"-"}, "kitap", 0, kKitap, ""},
    CliCase{"StdinSeveralLines", {}, "kitap\r\n\ndoktor", 1,
            "kitap\n" + kKitap + "\n\n" + kNoVowel + "\ndoktor\n" + kDoktor, ""},
    CliCase{"DashAmongWords", {"kitap", "-"}, "doktor\n", 1, "kitap\n" + kKitap + "\ndoktor\n" + kDoktor, ""},
    CliCase{"EmptyInput", {}, "", 0, "", ""},
    CliCase{"Tsv", {"--tsv", "konsolos", "kitap", "Bir", "kâr", "aooi"}, "", 1,
            "konsolos\tAYKIRI\t2:1-2,2:2-3\nkitap\tUYAR\t\nBir\tTEK\t\nkâr\tYOK\t\naooi\tAYKIRI\t1:1-2,2:2-3,3:3-4\n", ""},
    CliCase{"TsvEscapes", {"--tsv", "a\tb\\c\nd"}, "", 0, "a\\tb\\\\c\\nd\tTEK\t\n", ""},
    CliCase{"TsvStdinCrLfEmptyLastLine", {"--tsv"}, "müzik\r\n\r\n\ndoktor", 1,
            "müzik\tAYKIRI\t3:1-2\n\tYOK\t\n\tYOK\t\ndoktor\tAYKIRI\t2:1-2\n", ""},
    CliCase{"Windows1254Input", {"--tsv", "--encoding", "windows-1254"}, "g\xFCre\xFEmek\nm\xFCzik\n", 1,
            "güreşmek\tUYAR\t\nmüzik\tAYKIRI\t3:1-2\n", ""},
    CliCase{"InvalidLineIsSkipped", {"--tsv"}, "kitap\nab\xFF\nmüzik\n", 2,
            "kitap\tUYAR\t\nmüzik\tAYKIRI\t3:1-2\n", "line 2: not valid UTF-8"},
    CliCase{"InvalidLineInReports", {}, "kitap\n\xC3\nkitap\n", 2, "kitap\n" + kKitap + "\nkitap\n" + kKitap, "line 2"},
    CliCase{"InvalidArgument", {"--tsv", "kitap", "\xC3("}, "", 2, "kitap\tUYAR\t\n", "argument 2"},
    CliCase{"UnknownOption", {"--colour", "kitap"}, "", 2, "", "unknown option: --colour"},
    CliCase{"MissingValue", {"kitap", "--encoding"}, "", 2, "", "needs a value"},
    CliCase{"UnknownEncoding", {"--encoding", "klingon"}, "", 2, "", "unknown encoding"},
    CliCase{"WideEncodingRefused", {"--encoding", "UTF-16LE"}, "", 2, "", "ASCII"},
    CliCase{"DoubleDashEndsOptions", {"--tsv", "--", "--info", "-ki"}, "", 1, "--info\tAYKIRI\t1:1-2\n-ki\tTEK\t\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliCommands, InfoHelpVersion) {
    const Result info = Check({"--info"});
    EXPECT_EQ(info.status, 0);
    uyum::text::TextConverter converter;
    std::string expected;
    for (std::string_view line : uyum::RuleInformationText) {
        converter.AppendUtf8(line, expected);
        expected += '\n';
    }
    EXPECT_EQ(info.out, expected);

    const Result help = Check({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* part : {"Usage: uyum-check", "--tsv", "Exit status", "konsolos\tAYKIRI\t2:1-2,2:2-3"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    EXPECT_EQ(Check({"--version"}).out, std::string("uyum-check ") + UYUM_VERSION + "\n");
}

TEST(CliCommands, UnreadableInput) {
    const Result r = RunProcess({"/bin/sh", "-c", std::string(UYUM_CHECK) + " < /"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot read standard input"), std::string::npos);
}

TEST(CliCommands, LongLinesAreCheckedByTheirStart) {
    // 255 characters that obey, then far more that would not: a line longer than any buffer.
    std::string line = "ae" + std::string(253, 'k') + std::string(300000, 'o');
    const Result r = Check({"--tsv"}, line + "\ndoktor\n" + line + "\xFF\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 3: not valid UTF-8"), std::string::npos);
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
    EXPECT_EQ(r.err, "0\n");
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

// The command line and the core give the same report for the same words.
TEST(CliCommands, AgreesWithTheCore) {
    uyum::text::TextConverter converter;
    const std::vector<std::string> words{"", "kâr", "Bir", "kâğıt", "kitap", "doktor", "DOKTOR", "konsolos",
                                         "müzik", "MUZIR", "kabuk", "profesör", "çocuk", "öbürkü", "KÜÇÜK",
                                         "iki ünlü", "aooi", "aoaoaoaoaoaoaoaoaoaoaoaoaoaoao"};
    for (const std::string& word : words) {
        std::string bytes;
        ASSERT_TRUE(converter.ToCheckBytes(word, bytes));
        uyum::LineList list;
        uyum::AnalyseWord(bytes, list);
        std::string expected;
        for (const std::string& line : list.lines) {
            converter.AppendUtf8(line, expected);
            expected += '\n';
        }
        EXPECT_EQ(Check({word}).out, expected) << word;
    }
}
