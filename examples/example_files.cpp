/*
 * Lists the built-in programs as file name and trimmed lines, in this order: the skeleton, the
 * fifteen examples, then the factory. The "%02d" format yields example01.tgj to example15.tgj.
 */
#include "examples/example_files.h"

#include <cstdio>

#include "examples/example_table.h"

namespace velkor {

std::vector<BuiltinProgramFile> BuiltinProgramFiles() {
    std::vector<BuiltinProgramFile> files;
    files.push_back({"skeleton.tgj", ExampleProgramLines(kSkeletonEntry)});
    for (int k = 1; k <= kLastExample; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "example%02d.tgj", k);
        files.push_back({name, ExampleProgramLines(k)});
    }
    files.push_back({"factory.tgj", FactoryProgramLines()});
    return files;
}

}  // namespace velkor
