#pragma once
// Builds a PCode store from lists of words, one list per line: for tests,
// benchmarks and anything else that runs hand-made PCode on the machine.
#include <memory>
#include <vector>

#include "pcode/pcode_store.h"

namespace velkor {

// Line i + 1 of the store holds lines[i]. Nothing (nullptr) when the lines
// do not fit the store (too many lines or more than 50 words in one).
std::unique_ptr<PCodeStore> BuildPCodeStore(const std::vector<std::vector<Word>>& lines);

}  // namespace velkor
