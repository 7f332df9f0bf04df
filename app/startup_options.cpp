/*
 * Parses the window's arguments and builds the usage and help text from the same constant tables,
 * so the parser and --help list the same options. ParseStartupArguments walks the arguments once:
 * TakenByQt skips Qt's options with their values, the first non-option or program-file argument
 * becomes programArg, and the first own option ends the walk. The accessors hand the tables out as
 * spans.
 */
#include "app/startup_options.h"

#include <algorithm>
#include <cctype>

namespace velkor {
namespace {

// Only these spellings are the window's own options; any other argument starting with "-" that is
// neither Qt's nor a program name is refused.
constexpr StartupOption kStartupOptions[] = {
    {"--help", StartupCommand::Action::ShowHelp, "show this help and exit"},
    {"-h", StartupCommand::Action::ShowHelp, "the same as --help"},
    {"--version", StartupCommand::Action::ShowVersion, "show Velkor's version and exit"},
};

// QGuiApplication's and QApplication's options, and the X11 platform's.
constexpr QtStartupOption kQtOptions[] = {
    {"-platform", true},   {"-platformpluginpath", true}, {"-platformtheme", true}, {"-plugin", true},
    {"-qwindowgeometry", true}, {"-qwindowicon", true},   {"-qwindowtitle", true},  {"-reverse", false},
    {"-session", true},    {"-display", true},            {"-geometry", true},      {"-title", true},
    {"-icon", true},       {"-name", true},               {"-visual", true},        {"-nograb", false},
    {"-dograb", false},    {"-style", true},              {"-stylesheet", true},    {"-widgetcount", false},
    {"-testability", false}, {"-qmljsdebugger", true},
};

constexpr std::string_view kSynopsis[] = {"velkor [FILE.tgj | OPTIONS.tgo]", "velkor --help | --version"};

constexpr std::string_view kDescription =
    "Opens the Velkor window, the environment in which learners write programs, compile them to PCode "
    "and watch the turtle draw. A program file given (its name contains .tgj) is loaded into the first "
    "tab; a name without a folder is looked for in the current folder, then in the program's own folder, "
    "and the window says so when it is in neither. An options file given (its name ends in .tgo) is "
    "loaded after Default.tgo.";

constexpr std::string_view kOptionsFileOrder =
    "Default.tgo is read at start-up from the program's own folder when that folder is writable (a "
    "portable copy or a build folder). Otherwise it is read from the user's folder "
    "($XDG_CONFIG_HOME/velkor, by default ~/.config/velkor), where Save settings to options file proposes "
    "it, and when the user has saved none there, from the first velkor folder of the site-wide "
    "configuration folders ($XDG_CONFIG_DIRS, by default /etc/xdg/velkor/Default.tgo); an installed "
    "program's folder is not read.";

// Lowercases a copy (through unsigned char, as tolower requires) so ".TGJ" counts too; the test is
// containment, not a suffix, so "a.tgj.bak" or "-x.tgj" names a program file as well.
bool NamesProgramFile(std::string_view arg) {
    std::string lower(arg);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(".tgj") != std::string::npos;
}

// How many arguments from args[at] Qt takes as its option: 0 when it is none.
std::size_t TakenByQt(const std::vector<std::string>& args, std::size_t at) {
    // Example: {"-platform", "offscreen"} at 0 takes 2; a final "-platform" with nothing after it
    // takes 1; "-platform=offscreen" takes 1; "-platformx" matches no entry and gives 0.
    const std::string& arg = args[at];
    for (const QtStartupOption& option : kQtOptions) {
        if (arg == option.name) return option.takesValue && at + 1 < args.size() ? 2 : 1;
        if (option.takesValue && arg.starts_with(option.name) && arg.size() > option.name.size() &&
            arg[option.name.size()] == '=')
            return 1;
    }
    return 0;
}

}  // namespace

std::span<const StartupOption> StartupOptionsTable() { return kStartupOptions; }
std::span<const QtStartupOption> QtStartupOptionsTable() { return kQtOptions; }
std::span<const std::string_view> StartupSynopsis() { return kSynopsis; }
std::string_view StartupDescription() { return kDescription; }
std::string_view StartupOptionsFileOrder() { return kOptionsFileOrder; }

StartupCommand ParseStartupArguments(const std::vector<std::string>& args) {
    StartupCommand command;
    bool programSeen = false;
    for (std::size_t at = 0; at < args.size();) {
        const std::string& arg = args[at];
        if (const std::size_t taken = TakenByQt(args, at); taken > 0) {
            at += taken;
            continue;
        }
        ++at;
        // A lone "-" and a name without a leading "-" are program arguments, as is any .tgj name
        // even with one, since this test comes before the option lookup; an options file lands
        // here too. Only the first is kept, later ones are passed over.
        if (!arg.starts_with("-") || arg == "-" || NamesProgramFile(arg)) {
            if (!programSeen) command.programArg = arg;
            programSeen = true;
            continue;
        }
        const auto option = std::find_if(std::begin(kStartupOptions), std::end(kStartupOptions),
                                         [&arg](const StartupOption& o) { return o.name == arg; });
        // The first own option ends the parse, so "--help --bogus" shows help while "--bogus
        // --help" is a usage error; neither result carries a programArg seen earlier.
        if (option == std::end(kStartupOptions))
            return {StartupCommand::Action::UsageError, "", "unknown option \"" + arg + "\"", arg};
        return {option->action, "", "", ""};
    }
    return command;
}

std::string StartupUsage() {
    std::string text;
    for (const std::string_view line : kSynopsis)
        text += std::string(text.empty() ? "usage: " : "       ") + std::string(line) + "\n";
    return text;
}

std::string StartupHelpText() {
    std::string text = StartupUsage() + "\n" + std::string(kDescription) + "\n\nOptions:\n";
    for (const StartupOption& option : kStartupOptions) {
        std::string name = "  " + std::string(option.name);
        // Pads the indented name to 14 columns so the help texts start in one column: "  -h" gets
        // ten blanks.
        name.resize(14, ' ');
        text += name + std::string(option.help) + "\n";
    }
    text += "\nQt's own options (such as -platform offscreen) are accepted too. velkor-cli compiles, runs "
            "and formats programs without a window; see velkor-cli --help.\n\n" +
            std::string(kOptionsFileOrder) + "\n";
    return text;
}

}  // namespace velkor
