// A fuzz target's checks stop the run with the line of the one that failed,
// since every check is inlined into the one frame a crash report shows.
#pragma once
#include <cstdio>
#include <cstdlib>

namespace {

// clang 14 has no std::source_location, but has the builtins under it.
inline void Require(bool condition, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "%s:%d: check failed\n", file, line);
    std::abort();
}

}  // namespace
