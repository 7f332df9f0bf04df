/*
 * Writes velkor(1), the window's manual page, from the startup tables: synopsis lines, the
 * description, one .TP per window option and then a paragraph naming Qt's options. FILES, EXIT
 * STATUS and SEE ALSO follow as fixed text. Text taken from the tables goes through Roff, while
 * the fixed text is written already escaped.
 */
#include "cli/help/window_man_page.h"

#include "app/startup_options.h"
#include "cli/help/roff.h"

namespace velkor {
namespace {

constexpr std::string_view kSummary = "learn to program by making a turtle draw";

// Joins the names, the first after a space and the rest after commas, adding " VALUE" to each that
// takes one. The whole sentence is escaped once at the end, so every hyphen in the names comes out
// as \-.
std::string QtOptionsParagraph() {
    std::string out = "Qt's own options are accepted too and left to Qt:";
    const char* separator = " ";
    for (const QtStartupOption& option : QtStartupOptionsTable()) {
        out += separator + std::string(option.name) + (option.takesValue ? " VALUE" : "");
        separator = ", ";
    }
    return Roff(out + ".");
}

}  // namespace

std::string WindowManPage(std::string_view version) {
    std::string out = ".TH VELKOR 1 \"\" \"Velkor " + Roff(version) + "\" \"User Commands\"\n";
    out += ".SH NAME\nvelkor \\- " + Roff(kSummary) + "\n";
    out += ".SH SYNOPSIS\n";
    for (const std::string_view line : StartupSynopsis()) out += ".B " + Roff(line) + "\n.br\n";
    out += ".SH DESCRIPTION\n" + Roff(StartupDescription()) + "\n";
    out += ".PP\nvelkor\\-cli compiles, runs and formats programs without a window.\n";
    out += ".SH OPTIONS\n";
    for (const StartupOption& option : StartupOptionsTable())
        out += ".TP\n.B " + Roff(option.name) + "\n" + Roff(option.help) + "\n";
    out += ".PP\n" + QtOptionsParagraph() + "\n";
    out += ".SH FILES\n";
    out += ".TP\n.B Default.tgo\nThe settings of the Layout, Compile and Options menus. " +
           Roff(StartupOptionsFileOrder()) + "\n";
    out += ".TP\n.B $XDG_CONFIG_HOME/velkor/view.ini\n"
           "The window's own view settings: whether the canvas fills the window, and the zoom step.\n";
    out += ".TP\n.B Velkor.hlp\nThe help file: beside the executable, or in share/velkor under the "
           "installation prefix, with the built-in programs in share/velkor/programs.\n";
    out += ".SH EXIT STATUS\n.TP\n.B 0\nThe window was closed, or the help or the version was shown.\n";
    // Taken from kStartupUsageExit rather than written as a number, so the page states the
    // window's own value.
    out += ".TP\n.B " + std::to_string(kStartupUsageExit) + "\nAn unknown option was given.\n";
    out += ".SH SEE ALSO\n.BR velkor\\-cli (1)\n";
    return out;
}

}  // namespace velkor
