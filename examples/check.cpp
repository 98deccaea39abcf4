// Prints, for each argument, the row that `uyum-check --tsv --rule both ARG`
// prints: the text, then the verdict and the broken pairs of each rule.
//
//   g++ -std=c++17 check.cpp $(pkg-config --cflags --libs uyum) -o check
//   ./check doktor kitap
#include <uyum/uyum.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// TAB, CR, LF and backslash as \t \r \n \\, other control characters as \xNN,
// so that every row keeps its columns.
std::string Field(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else if (c < 0x20 || c == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The pairs of the rules in [first, last], as RULE:J-K, comma-separated.
std::string Pairs(const uyum::TextResult& result, int first, int last) {
    std::string out;
    for (const uyum::BreachInfo& b : result.breaches) {
        if (b.rule < first || b.rule > last) continue;
        if (!out.empty()) out += ',';
        out += std::to_string(b.rule) + ':' + std::to_string(b.j) + '-' + std::to_string(b.k);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    uyum::Checker checker;
    const uyum::CheckOptions both{uyum::RuleSet::Both, false};
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        try {
            const uyum::TextResult r = checker.Check(argv[i], both);
            std::cout << Field(argv[i]) << '\t' << uyum::Name(*r.minor) << '\t' << Pairs(r, 1, 3) << '\t'
                      << uyum::Name(*r.major) << '\t'
                      << Pairs(r, 4, 5) << '\n';
            if (r.Broken() && status == 0) status = 1;
        } catch (const uyum::InvalidUtf8& error) {
            std::cerr << "check: argument " << i << ": " << error.what() << '\n';
            status = 2;
        }
    }
    return status;
}
