#pragma once
// Helpers for the main window's tests: putting a program into the editor,
// answering the modal dialogs a command opens, and triggering menu items.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "ui/menu_ids.h"
#include "ui/turt_form.h"

class QAction;
class QWidget;

namespace velkor::ui::test {

// Replaces the editor's program with these lines.
void SetProgram(TTurtForm& form, const QStringList& lines);

// Calls `inspect` with the next modal dialog that opens (within the time
// limit) and then closes it. Returns a handle that counts the dialogs seen.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget* dialog)> inspect, int limitMs = 10000);
    ~ModalAnswerer();
    int Seen() const { return state_->seen; }

private:
    struct State {
        std::function<void(QWidget*)> inspect;
        int seen = 0;
        bool stopped = false;
        int remainingMs = 0;
    };
    static void Poll(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};

// Triggers a menu item as a user would (a disabled item does nothing).
void Choose(TTurtForm& form, MenuId id);

// How many receivers an item's triggered signal has, and how many of those
// its menu adds to every item it holds (0 outside a menu).
int TriggeredReceivers(const QAction* action);
int MenuOwnReceivers(QAction* action);

// Processes events until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Processes events until the run in progress (driven from the event loop)
// is over.
bool WaitForRunEnd(TTurtForm& form, int timeoutMs = 10000);

// Runs the program in the editor to its end, however long it takes, and
// saves a picture of the whole window: the README's screenshots.
bool RunAndSaveWindow(TTurtForm& form, const QString& file);

// A short valid program drawing a few lines.
QStringList SquareProgram();

}  // namespace velkor::ui::test
