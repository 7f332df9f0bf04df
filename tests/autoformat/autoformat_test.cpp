// The autoformat command on the editor: the backup copy into slot 6 with
// its caption, the new lines in the editor, and the compilation afterwards.
#include <gtest/gtest.h>

#include "autoformat/autoformat.h"
#include "editor/edit_history.h"
#include "tests/autoformat/format_test_support.h"

namespace velkor {
namespace {

class AutoFormatCommand : public ::testing::Test {
protected:
    // Members are built in declaration order, so editor exists before host binds to its lines; the
    // compiler then reads whatever the editor holds and sends its errors to host.reports.
    AutoFormatCommand() : host(editor.lines()) { compiler.SetHost(&host); }

    // Opens slot 2 with the given lines, as New program would.
    void OpenSecondSlotWith(const Lines& program) {
        // ASSERT in a void helper only returns from the helper, so the calling test goes on after
        // a failed open.
        ASSERT_TRUE(editor.OpenSlot(false));
        ASSERT_EQ(editor.currentSlot(), 2);
        SetEditorLines(editor.lines(), program);
        // One recorded step gives the slot an undo history, which the first test expects to find
        // in the backup and not in the formatted slot.
        editor.RecordStep("Typing", StepKind::EDIT, "", 1, 0);
    }

    ProgramEditor editor;
    EditorCompileHost host;
    Compiler compiler;
};

TEST_F(AutoFormatCommand, BacksUpThenFormatsTheEditor) {
    OpenSecondSlotWith({"Program p{void main(){forward(100);}}"});
    const bool ok = AutoFormatAndCompile(editor, compiler, {});
    EXPECT_TRUE(ok);
    EXPECT_EQ(editor.lines().Texts(),
              (Lines{"Program p", "{", " void main()", " {", "  forward(100);", " }", "}"}));
    EXPECT_EQ(editor.currentSlot(), 2) << "the editor stays on the formatted slot";
    EXPECT_TRUE(editor.TabVisible(kBackupSlot));
    EXPECT_EQ(editor.TabCaption(kBackupSlot), "   ( 2 )   ");
    // The backup keeps the unformatted text, its one line ending in a carriage return.
    EXPECT_EQ(editor.Slot(kBackupSlot).progText, "Program p{void main(){forward(100);}}\r");
    EXPECT_TRUE(CanUndo(editor.Slot(kBackupSlot))) << "the backup keeps the history";
    EXPECT_FALSE(CanUndo(editor.CurrentProg())) << "formatting cannot be undone";
}

TEST_F(AutoFormatCommand, ProgramThatFailsIsFormattedUpToTheFailureAndReported) {
    OpenSecondSlotWith({"Program p{", "void main(){", "forward(1 +);", "}}"});
    AutoFormatResult result;
    EXPECT_FALSE(AutoFormatAndCompile(editor, compiler, {}, &result));
    EXPECT_TRUE(result.formatted);
    // The rows before the failing statement are laid out; the failing line and the closing braces
    // after it stay as typed.
    EXPECT_EQ(editor.lines().Texts(), (Lines{"Program p", "{", " void main()", " {", "forward(1 +);", "}}"}));
    // Only the compilation after formatting reports the parser's error.
    ASSERT_EQ(host.reports.size(), 1u);
}

TEST_F(AutoFormatCommand, LexicalErrorOnlyMakesTheBackup) {
    OpenSecondSlotWith({"Program p{void main(){forward(1.5);}}"});
    // AutoFormat runs without the compile step, so the single report can only come from the
    // compilation made while formatting.
    const AutoFormatResult result = AutoFormat(editor, compiler, {});
    EXPECT_FALSE(result.formatted);
    EXPECT_EQ(editor.lines().Texts(), (Lines{"Program p{void main(){forward(1.5);}}"}));
    EXPECT_TRUE(editor.TabVisible(kBackupSlot));
    EXPECT_EQ(host.reports.size(), 1u) << "a lexical error is reported even while formatting";
}

}  // namespace
}  // namespace velkor
