#pragma once
// The menu commands that open the built-in programs, and the rule that
// decides which illustrative programs the Help menu shows.
//
// Opening a built-in program works on the program editor (slot, label,
// directories, lines, history); what it needs from the window besides is
// the small port below.
#include <string>
#include <vector>

namespace velkor {

class ProgramEditor;

class BuiltinProgramPort {
public:
    virtual ~BuiltinProgramPort() = default;
    // Empties the analysis tables of the last compilation.
    virtual void ClearAnalysisGrids() = 0;
    // Opens the help viewer at a named topic.
    virtual void OpenHelpTopic(const std::string& topic) = 0;
};

// The help topic the Recursion Factory command opens.
inline constexpr const char* kFactoryHelpTopic = "HelpFactory";

// "S&keleton program" (k = 0) and the items of "&Illustrative programs"
// (k = 1..15): puts entry k of exampleTable into a program tab. Returns false
// when the user declined to lose the current program (nothing changed) or k
// is not an entry.
bool MenuHelpEgprogsClick(ProgramEditor& editor, BuiltinProgramPort& port, int k);

// "&Recursion factory": puts the factory into a tab and opens its help topic.
bool MenuHelpFactoryClick(ProgramEditor& editor, BuiltinProgramPort& port);

// One item of the "&Illustrative programs" submenu.
struct IllustrativeMenuItem {
    int number = 0;       // the entry of exampleTable it opens
    std::string caption;  // the entry's title
    bool visible = true;
};

// The fifteen items, in menu order, all visible.
std::vector<IllustrativeMenuItem> IllustrativeMenuItems();

// The rule run when the Help menu opens: an item whose caption contains
// "Integer" is shown only while reference parameters are enabled.
bool IllustrativeItemVisible(const std::string& caption, bool integerRef);
void MenuHelpClick(std::vector<IllustrativeMenuItem>& items, bool integerRef);

}  // namespace velkor
