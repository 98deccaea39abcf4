// Owning handles for what ICU opens, so that each is closed exactly once.
#pragma once

#include <memory>

struct UBreakIterator;
struct UConverter;
struct UText;

namespace uyum::text {

struct IcuClose {
    void operator()(UBreakIterator* b) const;
    void operator()(UConverter* c) const;
    void operator()(UText* t) const;
};

using BreakIteratorHandle = std::unique_ptr<UBreakIterator, IcuClose>;
using ConverterHandle = std::unique_ptr<UConverter, IcuClose>;
using TextHandle = std::unique_ptr<UText, IcuClose>;

}  // namespace uyum::text
