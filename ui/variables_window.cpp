#include "ui/variables_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "diagnostics/run_view.h"

namespace velkor::ui {

VariablesWindow::VariablesWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool), status_(new QLabel(this)), table_(new QTableWidget(0, 3, this)) {
    setObjectName("VariablesWindow");
    setWindowTitle("Variables");
    table_->setObjectName("VariablesGrid");
    table_->setHorizontalHeaderLabels({"Scope", "Name", "Value"});
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(table_);
    resize(320, 360);
}

void VariablesWindow::ShowRows(const std::vector<VariableRow>& rows, const std::string& status) {
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const VariableRow& row = rows[static_cast<std::size_t>(r)];
        const std::string* cells[] = {&row.scope, &row.name, &row.value};
        for (int c = 0; c < 3; ++c)
            table_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(*cells[c])));
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    ShowStatus(status);
    if (!isVisible()) show();
}

void VariablesWindow::ShowStatus(const std::string& status) { status_->setText(QString::fromStdString(status)); }

}  // namespace velkor::ui
