#pragma once
// The file names under which the built-in programs ship as program files,
// with the lines each file holds.
#include <string>
#include <vector>

namespace velkor {

struct BuiltinProgramFile {
    std::string fileName;  // "skeleton.tgj", "example01.tgj" .. "example15.tgj", "factory.tgj"
    std::vector<std::string> lines;
};

std::vector<BuiltinProgramFile> BuiltinProgramFiles();

}  // namespace velkor
