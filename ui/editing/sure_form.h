#pragma once
// TSureForm: the "Are You Sure?" dialog that asks before a modified program
// is lost. Created once and reused; it answers the program editor's
// confirmation requests.
#include <QDialog>

#include "editor/editor_ports.h"

class QLabel;
class QPushButton;

namespace velkor::ui {

class TSureForm final : public QDialog, public ConfirmationPort {
    Q_OBJECT
public:
    explicit TSureForm(QWidget* parent = nullptr);

    // Shows the warning modally; true for OK.
    bool AskSure(const std::string& warning) override;
    void ProcessPendingEvents() override;

    QLabel* WarningLabel() const { return warning_; }
    QPushButton* OkBtn() const { return okBtn_; }
    QPushButton* CancelBtn() const { return cancelBtn_; }

private:
    QLabel* warning_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
};

}  // namespace velkor::ui
