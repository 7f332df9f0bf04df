// Opening the built-in programs from the menus: the tab they go into, the
// label, the lines, the history, the directories, and the Help menu's rule
// for the examples that need reference parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/program_editor.h"
#include "examples/builtin_programs.h"
#include "examples/example_table.h"
#include "tests/editor/editor_fakes.h"

namespace velkor {
namespace {

// Counts the requests to clear the analysis grids and keeps, in order, every help topic asked for,
// so the tests can check the side effects of a menu click.
class RecordingPort : public BuiltinProgramPort {
public:
    void ClearAnalysisGrids() override { ++gridsCleared; }
    void OpenHelpTopic(const std::string& topic) override { topics.push_back(topic); }
    int gridsCleared = 0;
    std::vector<std::string> topics;
};

class BuiltinPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        editor.InitSlots();
        // The directories of a newly opened built-in program are expected to be reset to this
        // value.
        editor.progDir = "/opt/velkor/";
    }

    // Types a line into the current program, as the line editor would.
    void TypeLine(const std::string& text) {
        editor.RecordStep("Edit line 1", StepKind::EDIT, editor.lines().LineText(1), 1, 0);
        editor.lines().SetLineText(1, text);
    }

    std::vector<std::string> EditorTexts() const { return editor.lines().Texts(); }

    testing::FakeConfirmation sure;
    // The fake confirmation answers each question from answers, in order, and logs every question
    // in asked. An empty asked proves that no question was put.
    ProgramEditor editor{&sure};
    RecordingPort port;
};

TEST_F(BuiltinPrograms, SkeletonFillsAnEmptyUnchangedTab) {
    Tprog& prog = editor.CurrentProg();
    prog.loadFile = "old.tgj";
    prog.saveFile = "old.tgj";
    prog.pcodeFile = "old.tgc";
    prog.imageFile = "old.bmp";
    // canvasSlot is set away from 0 so that the check below shows that opening the skeleton resets
    // it.
    editor.canvasSlot = 1;

    ASSERT_TRUE(MenuHelpEgprogsClick(editor, port, 0));
    EXPECT_EQ(editor.currentSlot(), 1);
    // The first tab is empty and unchanged, so the skeleton reuses it and no second tab appears.
    EXPECT_FALSE(editor.TabVisible(2));
    EXPECT_EQ(editor.ProgLabel(), "Skeleton program");
    EXPECT_EQ(prog.progName, "Skeleton program");
    EXPECT_EQ(EditorTexts(), ExampleProgramLines(0));
    // The skeleton has nine lines; the padding at the end of its table entry is not loaded.
    EXPECT_EQ(editor.lines().LineCount(), 9);
    EXPECT_EQ(editor.lines().CurrentLine(), 1);
    EXPECT_EQ(editor.lines().Caret(), 0);
    EXPECT_FALSE(editor.lines().HasBlock());
    for (const std::string* file : {&prog.loadFile, &prog.saveFile, &prog.pcodeFile, &prog.imageFile}) {
        EXPECT_EQ(*file, "");
    }
    for (const std::string* dir : {&prog.loadDir, &prog.saveDir, &prog.pcodeDir, &prog.imageDir}) {
        EXPECT_EQ(*dir, "/opt/velkor/");
    }
    EXPECT_EQ(editor.canvasSlot, 0);
    EXPECT_FALSE(editor.IsModified());
    // A freshly opened program has no history, so there is nothing to undo.
    EXPECT_FALSE(editor.RefreshUndoRedoItems().undoEnabled);
    EXPECT_EQ(port.gridsCleared, 1);
    EXPECT_TRUE(port.topics.empty());
    EXPECT_TRUE(sure.asked.empty());
}

// Each example keeps its own line count: the unused lines at the end of its
// entry are dropped, also when a longer program was in the editor before.
TEST_F(BuiltinPrograms, EveryExampleOpensWithItsOwnLines) {
    // The factory's 90 lines go in first, so each example that later replaces it must drop the
    // longer text.
    ASSERT_TRUE(MenuHelpFactoryClick(editor, port));
    for (int k = kLastExample; k >= 1; --k) {
        // All five tabs fill up; from then on the current tab is replaced,
        // without a question since the program is unchanged.
        ASSERT_TRUE(MenuHelpEgprogsClick(editor, port, k)) << k;
        EXPECT_EQ(editor.ProgLabel(), exampleTable()[k][0]);
        EXPECT_EQ(EditorTexts(), ExampleProgramLines(k)) << k;
        EXPECT_FALSE(editor.IsModified());
        EXPECT_FALSE(editor.RefreshUndoRedoItems().undoEnabled);
    }
    EXPECT_TRUE(sure.asked.empty());
    // The indices 16 and -1 are refused.
    EXPECT_FALSE(MenuHelpEgprogsClick(editor, port, 16));
    EXPECT_FALSE(MenuHelpEgprogsClick(editor, port, -1));
}

TEST_F(BuiltinPrograms, ModifiedProgramKeepsItsTabAndTheExampleGetsANewOne) {
    TypeLine("Program mine");
    ASSERT_TRUE(editor.IsModified());
    ASSERT_TRUE(MenuHelpEgprogsClick(editor, port, 6));
    EXPECT_EQ(editor.currentSlot(), 2);
    EXPECT_TRUE(editor.TabVisible(2));
    // Tab 1 keeps the typed line as its stored text, ended by "\r".
    EXPECT_EQ(editor.Slot(1).progText, "Program mine\r");
    EXPECT_EQ(editor.ProgLabel(), "Recursion");
    EXPECT_EQ(editor.CurrentProg().progName, "Recursion");
    EXPECT_TRUE(sure.asked.empty());
}

TEST_F(BuiltinPrograms, AllTabsFullAskBeforeReplacingAModifiedProgram) {
    for (int k = 1; k <= 4; ++k) {
        TypeLine("Program p" + std::to_string(k));
        // Each TypeLine makes the current tab modified, so each example opens a new tab: k = 1 to
        // 4 fill tabs 2 to 5.
        ASSERT_TRUE(MenuHelpEgprogsClick(editor, port, k));
    }
    ASSERT_EQ(editor.currentSlot(), 5);
    TypeLine("Program changed");

    sure.answers = {false, true};
    // The first answer, false, refuses the replacement: the click reports failure and the changed
    // line and the label of example 4 stay.
    EXPECT_FALSE(MenuHelpEgprogsClick(editor, port, 9));
    EXPECT_EQ(sure.asked.size(), 1u);
    EXPECT_EQ(editor.lines().LineText(1), "Program changed");
    EXPECT_EQ(editor.ProgLabel(), exampleTable()[4][0]);
    EXPECT_TRUE(editor.IsModified());

    // The second answer, true, lets example 9 replace tab 5 in place.
    EXPECT_TRUE(MenuHelpEgprogsClick(editor, port, 9));
    EXPECT_EQ(sure.asked.size(), 2u);
    EXPECT_EQ(editor.currentSlot(), 5);
    EXPECT_EQ(EditorTexts(), ExampleProgramLines(9));
    EXPECT_EQ(editor.ProgLabel(), "Combining structures");
}

TEST_F(BuiltinPrograms, FactoryLeavesNinetyLinesAndOpensItsHelpTopic) {
    ASSERT_TRUE(MenuHelpFactoryClick(editor, port));
    EXPECT_EQ(editor.lines().LineCount(), 90);
    EXPECT_EQ(EditorTexts(), FactoryProgramLines());
    EXPECT_EQ(editor.ProgLabel(), "Recursion Factory");
    EXPECT_EQ(editor.CurrentProg().progName, "Recursion Factory");
    EXPECT_EQ(port.topics, std::vector<std::string>{"HelpFactory"});
    EXPECT_FALSE(editor.IsModified());

    // A refusal changes nothing and opens no help.
    for (int k = 1; k <= 4; ++k) ASSERT_TRUE(MenuHelpEgprogsClick(editor, port, k));
    TypeLine("changed");
    sure.answers = {false};
    EXPECT_FALSE(MenuHelpFactoryClick(editor, port));
    // Only the factory's first opening asked for its help topic.
    EXPECT_EQ(port.topics.size(), 1u);
}

TEST(IllustrativeMenu, ReferenceExamplesShowOnlyWithReferenceParameters) {
    std::vector<IllustrativeMenuItem> items = IllustrativeMenuItems();
    ASSERT_EQ(items.size(), 15u);
    for (int k = 1; k <= 15; ++k) {
        // Item k - 1 holds example k, so items[13] and items[14] are examples 14 and 15.
        EXPECT_EQ(items[k - 1].number, k);
        EXPECT_EQ(items[k - 1].caption, exampleTable()[k][0]);
    }
    const auto visibleCount = [&] {
        int count = 0;
        for (const IllustrativeMenuItem& item : items) count += item.visible ? 1 : 0;
        return count;
    };
    // With reference parameters off, only examples 14 and 15 are hidden. Turning them on shows all
    // 15, and turning them off again hides the same two.
    MenuHelpClick(items, false);
    EXPECT_EQ(visibleCount(), 13);
    EXPECT_FALSE(items[13].visible);
    EXPECT_FALSE(items[14].visible);
    MenuHelpClick(items, true);
    EXPECT_EQ(visibleCount(), 15);
    MenuHelpClick(items, false);
    EXPECT_EQ(visibleCount(), 13);
}

}  // namespace
}  // namespace velkor
