/*
 * Fills a fresh PCode store from word lists: opens one line per list, writes its words into the
 * newest line (numbered by the line count), and returns nullptr on any refusal.
 */
#include "machine/pcode_builder.h"

namespace velkor {

std::unique_ptr<PCodeStore> BuildPCodeStore(const std::vector<std::vector<Word>>& lines) {
    auto store = std::make_unique<PCodeStore>();
    store->ClearPCodeStore();
    for (const std::vector<Word>& words : lines) {
        if (!store->NewPCodeLine()) return nullptr;
        for (Word word : words)
            if (!store->EmitWord(store->pcodeLineCount(), word)) return nullptr;
    }
    return store;
}

}  // namespace velkor
