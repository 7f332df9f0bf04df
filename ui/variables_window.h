#pragma once
// The variables view of a stopped run: a small tool window of its own, so
// it takes no space from the main window's layout. A status line above the
// table says where the run stands (or why it ended).
#include <QWidget>
#include <string>
#include <vector>

#include "ui/stepper.h"

class QLabel;
class QTableWidget;

namespace velkor::ui {

// Where a window of `size` (its frame included) opens beside `owner` (the
// main window's frame) on `screen`: to its right when there is room, else
// below it, else at the screen's right edge as low as it goes, so that it
// covers the canvas side of the owner rather than its editor or menu.
QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen);

class VariablesWindow final : public QWidget, public StopReport {
public:
    explicit VariablesWindow(QWidget* parent);

    void ShowRows(const std::vector<VariableRow>& rows, const std::string& status) override;
    void ShowStatus(const std::string& status) override;
    std::string StatusText() const override;
    // Shows the window (placed beside the main window when it was hidden).
    void ShowBesideOwner();

    QLabel* Status() const { return status_; }
    QTableWidget* Table() const { return table_; }

private:
    QLabel* status_;
    QTableWidget* table_;
};

}  // namespace velkor::ui
