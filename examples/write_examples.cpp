// Writes the built-in programs as program files into a directory:
// skeleton.tgj, example01.tgj .. example15.tgj and factory.tgj.
//   velkor-write-examples DIRECTORY
#include <cstdio>
#include <string>

#include "examples/example_files.h"
#include "files/program_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velkor-write-examples DIRECTORY\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    int failures = 0;
    for (const velkor::BuiltinProgramFile& file : velkor::BuiltinProgramFiles()) {
        const std::string error = velkor::WriteProgramFile(dir + file.fileName, file.lines);
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
