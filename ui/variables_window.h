#pragma once
// The variables view of a stopped run: a small tool window of its own, so
// it takes no space from the main window's layout. A status line above the
// table says where the run stands (or why it ended).
#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QTableWidget;

namespace velkor {
struct VariableRow;
}

namespace velkor::ui {

class VariablesWindow final : public QWidget {
public:
    explicit VariablesWindow(QWidget* parent);

    void ShowRows(const std::vector<VariableRow>& rows, const std::string& status);
    void ShowStatus(const std::string& status);

    QLabel* Status() const { return status_; }
    QTableWidget* Table() const { return table_; }

private:
    QLabel* status_;
    QTableWidget* table_;
};

}  // namespace velkor::ui
