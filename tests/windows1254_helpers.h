// The tests' conversions between UTF-8, as the cases are written, and the
// core's Windows-1254 bytes.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "windows1254_text.h"

namespace uyum::testing {

inline std::string W(std::string_view utf8) {
    static uyum::text::TextConverter converter;
    std::string out;
    EXPECT_TRUE(converter.Utf8ToCheckBytes(utf8, out)) << utf8;
    return out;
}

inline std::string U(std::string_view windows1254) {
    std::string out;
    uyum::text::AppendUtf8(windows1254, out);
    return out;
}

}  // namespace uyum::testing
