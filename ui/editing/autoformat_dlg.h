#pragma once
// TAutoFormatDlg: "Autoformat Options", where the user picks how comments
// and lexical spacing are treated before the autoformatter rewrites the
// program, warned that the change cannot be undone.
#include <QDialog>

#include "autoformat/autoformat_options.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace velkor::ui {

class TAutoFormatDlg final : public QDialog {
    Q_OBJECT
public:
    explicit TAutoFormatDlg(QWidget* parent = nullptr);

    // Shows the dialog modally with the given options, the warning in fuchsia
    // when `warnModified`. On "Format" the options take the dialog's choices
    // and the result is true; "Cancel" changes nothing.
    bool Execute(AutoFormatOptions& options, bool warnModified);

    QLabel* WarnLabel() const { return warnLabel_; }
    QPushButton* FormatOKBtn() const { return formatOKBtn_; }
    QPushButton* FormatCancelBtn() const { return formatCancelBtn_; }
    QGroupBox* SpacingRadio() const { return spacingRadio_; }
    QButtonGroup* CommentButtons() const { return commentButtons_; }

private:
    void FormShow(const AutoFormatOptions& options);
    void CommentsRadioClick();

    QLabel* warnLabel_;
    QPushButton* formatOKBtn_;
    QPushButton* formatCancelBtn_;
    QGroupBox* commentsRadio_;
    QGroupBox* spacingRadio_;
    QButtonGroup* commentButtons_;
    QButtonGroup* spacingButtons_;
};

}  // namespace velkor::ui
