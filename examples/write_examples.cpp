// Writes the built-in programs as program files into a directory:
// skeleton.tgj, example01.tgj .. example15.tgj and factory.tgj.
//   velkor-write-examples DIRECTORY
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "examples/example_files.h"
#include "files/program_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velkor-write-examples DIRECTORY\n");
        // Exit status 2 means wrong usage; status 1 means a failure while making the directory or
        // writing.
        return 2;
    }
    std::error_code error;
    // create_directories does not fail when the directory already exists, so writing into an
    // existing directory works.
    std::filesystem::create_directories(argv[1], error);
    if (error) {
        std::fprintf(stderr, "Cannot make the directory \"%s\": %s\n", argv[1], error.message().c_str());
        return 1;
    }
    // The '/' is added even when the argument already ends in one; a doubled slash still names the
    // same place.
    const std::string dir = std::string(argv[1]) + "/";
    int failures = 0;
    // A failed file does not stop the loop: each failure is printed, and any failure makes the
    // exit status 1.
    for (const velkor::BuiltinProgramFile& file : velkor::BuiltinProgramFiles()) {
        const std::string error = velkor::WriteProgramFile(dir + file.fileName, file.lines);
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
