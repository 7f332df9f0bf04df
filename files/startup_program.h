#pragma once
// Where the program file named on the window's command line is. A name with
// a folder part is taken as given. A bare name is looked for in the current
// folder first (where a file manager or xdg-open starts the window), then in
// the program's own folder, as velkor-cli looks for it.
#include <string>

namespace velkor {

struct StartupProgram {
    std::string path;     // the file to load; empty when none was found
    std::string missing;  // then the message that says so
};

// currentDir and progDir end in a path delimiter; an empty currentDir (the
// system could not tell) is passed over.
StartupProgram FindStartupProgram(const std::string& argument, const std::string& currentDir,
                                  const std::string& progDir);

}  // namespace velkor
