// Writes the manual page velkor-cli.1 from velkor-cli's own tables of
// commands and options (a build step).
#include <fstream>
#include <iostream>

#include "cli/help/help_text.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velkor-write-man-page OUT.1\n";
        return 64;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << velkor::ManPage(VELKOR_VERSION);
    out.close();
    if (!out) {
        std::cerr << "velkor-write-man-page: cannot write " << argv[1] << "\n";
        return 73;
    }
    return 0;
}
