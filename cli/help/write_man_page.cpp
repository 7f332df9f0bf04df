// Writes a manual page from the tables of options it describes (a build
// step): velkor-cli.1 from velkor-cli's commands and options, velkor.1 from
// the window's options.
#include <fstream>
#include <iostream>
#include <string_view>

#include "cli/help/help_text.h"
#if VELKOR_WINDOW_MAN_PAGE
#include "cli/help/window_man_page.h"
#endif

int main(int argc, char** argv) {
    const std::string_view page = argc == 3 ? argv[1] : "";
    std::string text;
    if (page == "velkor-cli") text = velkor::ManPage(VELKOR_VERSION);
#if VELKOR_WINDOW_MAN_PAGE
    else if (page == "velkor") text = velkor::WindowManPage(VELKOR_VERSION);
#endif
    else {
        std::cerr << "usage: velkor-write-man-page velkor-cli|velkor OUT.1\n";
        return 64;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "velkor-write-man-page: cannot write " << argv[2] << "\n";
        return 73;
    }
    return 0;
}
