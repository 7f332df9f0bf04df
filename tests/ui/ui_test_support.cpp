/*
 * Drives a TTurtForm in tests: fills the editor, answers modal dialogs, triggers menu items,
 * counts a signal's receivers, waits on the event loop and saves a picture of the window after a
 * run. ModalAnswerer polls every 10 ms with single-shot timers whose lambdas share its State
 * through a shared_ptr. That State therefore outlives the answerer, and its destructor only sets a
 * flag that ends the chain at the next poll. The waiting helpers process events in a loop until
 * their condition holds or the time runs out.
 */
#include "ui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <limits>

#include "editor/editor_lines.h"
#include "editor/program_editor.h"
#include "ui/editor_area.h"
#include "ui/run_control.h"
#include "ui/turt_menus.h"

namespace velkor::ui::test {

// Lines are numbered from 1 in EditorLines. The count is set before any line text, and ReloadLines
// comes last so the grid shows the new lines.
void SetProgram(TTurtForm& form, const QStringList& lines) {
    EditorLines& editorLines = form.TheProgramEditor().lines();
    editorLines.Reset();
    editorLines.SetLineCount(static_cast<int>(lines.size()));
    for (int i = 0; i < lines.size(); ++i) editorLines.SetLineText(i + 1, lines[i].toStdString());
    form.Editor().ReloadLines();
}

ModalAnswerer::ModalAnswerer(std::function<void(QWidget*)> inspect, int limitMs)
    : state_(std::make_shared<State>()) {
    state_->inspect = std::move(inspect);
    state_->remainingMs = limitMs;
    QTimer::singleShot(10, [state = state_] { Poll(state); });
}

// Timers already queued cannot be withdrawn; the flag makes the next Poll return without
// scheduling another.
ModalAnswerer::~ModalAnswerer() { state_->stopped = true; }

// The limit drops by 10 on each poll, not by the time that really passed, so 10000 allows 1000
// polls. Every poll that finds an active modal widget counts and inspects it, but only a QDialog
// is closed, as Accepted. Any other modal widget is counted again on later polls.
void ModalAnswerer::Poll(const std::shared_ptr<State>& state) {
    if (state->stopped || state->remainingMs <= 0) return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        ++state->seen;
        if (state->inspect) state->inspect(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Accepted);
    }
    state->remainingMs -= 10;
    QTimer::singleShot(10, [state] { Poll(state); });
}

namespace {

// Qt keeps the count of a signal's receivers protected; a member pointer
// taken through a class that makes it public asks it of any object.
struct ReceiverQuery : QObject {
    using QObject::receivers;
};

}  // namespace

// The using declaration makes the protected QObject::receivers public through ReceiverQuery. The
// member pointer can then be applied to any QObject, here with the SIGNAL signature string.
int TriggeredReceivers(const QAction* action) {
    constexpr auto receivers = &ReceiverQuery::receivers;
    return (action->*receivers)(SIGNAL(triggered(bool)));
}

// A fresh action has no connections of its own, so after it is added to the menu its receiver
// count is just what the menu connects to each item. The probe is removed before it goes out of
// scope.
int MenuOwnReceivers(QAction* action) {
    auto* menu = qobject_cast<QMenu*>(action->parent());
    if (menu == nullptr) return 0;
    QAction probe;
    menu->addAction(&probe);
    const int own = TriggeredReceivers(&probe);
    menu->removeAction(&probe);
    return own;
}

void Choose(TTurtForm& form, MenuId id) {
    QAction* action = form.Menus().Item(id);
    if (action != nullptr && action->isEnabled()) action->trigger();
}

// The condition is tested before any events are processed, so a condition that already holds
// returns true at once. The timeout is checked only between passes of up to 10 ms.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

bool WaitForRunEnd(TTurtForm& form, int timeoutMs) {
    return WaitUntil([&form] { return !form.Runs().Running(); }, timeoutMs);
}

// The run is waited for with no real limit and the wait's result is ignored. The extra
// processEvents lets pending repaints land before the window is grabbed.
bool RunAndSaveWindow(TTurtForm& form, const QString& file) {
    form.Runs().RunBtnClick();
    WaitForRunEnd(form, std::numeric_limits<int>::max());
    QApplication::processEvents();
    return form.grab().save(file);
}

QStringList SquareProgram() {
    return {"Program Square", "{", " void main()", " {", "  int i;", "  for (i = 1; i <= 4; i++)", "  {",
            "   forward(200);", "   right(90);", "  }", " }", "}"};
}

}  // namespace velkor::ui::test
