/*
 * Finds the program file named on the command line, giving its path or a message that names every
 * folder searched.
 */
#include "files/startup_program.h"

#include "files/file_io.h"
#include "files/path_names.h"

namespace velkor {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

StartupProgram FindStartupProgram(const std::string& argument, const std::string& currentDir,
                                  const std::string& progDir) {
    const std::string missing = "The program file " + Quoted(argument) + " was not found";
    if (HasDirectoryPart(argument)) {
        if (FileExists(argument)) return {argument, ""};
        // A name with a folder part is never looked for anywhere else.
        return {"", missing + "."};
    }
    std::string where;
    for (const std::string& dir : {currentDir, progDir}) {
        if (dir.empty()) continue;
        if (FileExists(dir + argument)) return {dir + argument, ""};
        where += (where.empty() ? " in " : " or in ") + Quoted(dir);
    }
    return {"", missing + where + "."};
}

}  // namespace velkor
