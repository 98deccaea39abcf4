// uyum-check --suffix and --parts: a word's form with suffixes, with the
// steps that chose it, and a word's parts.
#pragma once

#include "options.h"
#include "output.h"

namespace uyum::cli {

int RunSuffixes(const Options& options, Output& output);
int RunParts(const Options& options, Output& output);
// --table: each WORD's table of forms; --suffix with --answer: a learner's answer graded.
int RunTable(const Options& options, Output& output);
int RunAnswer(const Options& options, Output& output);

}  // namespace uyum::cli
