#pragma once
// TErrorDlg: the modal dialog that shows one compile-time or run-time error:
// a title with the error code, a message label naming the program lines, and
// the lines themselves rebuilt in a fixed-pitch font with the offending
// lexeme in blue, bold and underlined. Created once and reused.
#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QTextEdit;
class QPushButton;

namespace velkor::ui {

// What one report shows; the text is composed by the diagnostics code.
struct ErrorDialogContent {
    QString title;
    QString label;
    QStringList lines;
    int markLine = -1;    // 0-based index into lines, -1 for no mark
    int markStart = 0;    // 0-based character position within that line
    int markLength = 0;
    int programLine = 0;  // the program line the error is on; 0 for none
};

class TErrorDlg : public QDialog {
public:
    explicit TErrorDlg(QWidget* parent = nullptr);

    // Fills the dialog (title, label, lines box) without showing it.
    void Fill(const ErrorDialogContent& content);
    // Fills the dialog and shows it modally, centred on its parent; once it
    // is closed, hands the error's program line to the closing handler.
    void Present(const ErrorDialogContent& content);
    void OnClosed(std::function<void(int programLine)> handler) { closed_ = std::move(handler); }

    QLabel* ErrorMsgLbl() const { return errorMsgLbl_; }
    QTextEdit* LineRichEdit() const { return lineRichEdit_; }
    QPushButton* FormatOKBtn() const { return formatOKBtn_; }

private:
    QLabel* errorMsgLbl_;
    QTextEdit* lineRichEdit_;
    QPushButton* formatOKBtn_;
    std::function<void(int)> closed_;
};

}  // namespace velkor::ui
