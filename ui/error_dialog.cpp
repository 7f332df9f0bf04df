/*
 * Builds the fixed-size error dialog: a sunken frame holding a wrapped label and a read-only,
 * frameless text box, with a default OK button below. Fill writes the title and label, rebuilds
 * the text box with one block per content line in a plain fixed-pitch format, and then restyles
 * the marked span of one line. Present calls Fill, centres the dialog, runs it modally, and only
 * then calls the closing handler.
 */
#include "ui/error_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace velkor::ui {
namespace {

QFont ArialPixels(int pixels, bool italic) {
    QFont font("Arial");
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setItalic(italic);
    return font;
}

QTextCharFormat LineFormat() {
    QTextCharFormat format;
    format.setFontFamilies({"Courier New", "Courier", "monospace"});
    format.setFontStyleHint(QFont::TypeWriter);
    format.setFontPointSize(12);
    format.setForeground(Qt::black);
    format.setFontWeight(QFont::Normal);
    format.setFontUnderline(false);
    return format;
}

QTextCharFormat MarkFormat() {
    QTextCharFormat format;
    format.setForeground(Qt::blue);
    format.setFontWeight(QFont::Bold);
    format.setFontUnderline(true);
    return format;
}

}  // namespace

TErrorDlg::TErrorDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ErrorDlg");
    setWindowTitle("Velkor Error Message");
    setFixedSize(745, 203);

    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel2");
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(8, 10, 729, 143);

    errorMsgLbl_ = new QLabel("ERROR:", this);
    errorMsgLbl_->setObjectName("ErrorMsgLbl");
    errorMsgLbl_->setGeometry(24, 24, 697, 41);
    errorMsgLbl_->setFont(ArialPixels(16, true));
    errorMsgLbl_->setWordWrap(true);
    errorMsgLbl_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    lineRichEdit_ = new QTextEdit(this);
    lineRichEdit_->setObjectName("LineRichEdit");
    lineRichEdit_->setGeometry(24, 72, 697, 65);
    lineRichEdit_->setReadOnly(true);
    lineRichEdit_->setFrameShape(QFrame::NoFrame);
    lineRichEdit_->setLineWrapMode(QTextEdit::NoWrap);
    // With the viewport no longer filling its own background and the style sheet making it
    // transparent, the dialog's background shows behind the lines.
    lineRichEdit_->viewport()->setAutoFillBackground(false);
    lineRichEdit_->setStyleSheet("background: transparent;");

    formatOKBtn_ = new QPushButton("OK", this);
    formatOKBtn_->setObjectName("FormatOKBtn");
    formatOKBtn_->setGeometry(328, 168, 89, 25);
    formatOKBtn_->setFont(ArialPixels(16, false));
    formatOKBtn_->setDefault(true);
    connect(formatOKBtn_, &QPushButton::clicked, this, &QDialog::accept);
}

void TErrorDlg::Fill(const ErrorDialogContent& content) {
    setWindowTitle(content.title);
    errorMsgLbl_->setText(content.label);
    // The old text is cleared first, so each Fill starts from an empty document.
    lineRichEdit_->clear();
    QTextCursor cursor(lineRichEdit_->document());
    const QTextCharFormat plain = LineFormat();
    for (int i = 0; i < content.lines.size(); ++i) {
        // A new block is inserted only before the second and later lines, so n lines give n blocks
        // and block i holds lines[i], which findBlockByNumber below depends on.
        if (i > 0) cursor.insertBlock();
        cursor.insertText(content.lines[i], plain);
    }
    // There is no mark when markLine falls outside the lines or markLength is zero or negative.
    if (content.markLine < 0 || content.markLine >= content.lines.size() || content.markLength <= 0) return;
    const QTextBlock block = lineRichEdit_->document()->findBlockByNumber(content.markLine);
    const int lineLength = static_cast<int>(content.lines[content.markLine].size());
    // Both ends are clamped to the line. For a line of length 10 with markStart 8 and markLength
    // 5, start is 8 and end is 10; with markStart -3 and markLength 5, start is 0 and end is 2.
    const int start = qBound(0, content.markStart, lineLength);
    const int end = qBound(start, content.markStart + content.markLength, lineLength);
    QTextCursor mark(block);
    mark.setPosition(block.position() + start);
    mark.setPosition(block.position() + end, QTextCursor::KeepAnchor);
    // Merging keeps LineFormat's font family and size and adds only the colour, weight and
    // underline of the mark.
    mark.mergeCharFormat(MarkFormat());
}

void TErrorDlg::Present(const ErrorDialogContent& content) {
    Fill(content);
    if (parentWidget() != nullptr) move(parentWidget()->geometry().center() - rect().center());
    exec();
    // The handler runs after exec returns, and only when one is set and the program line is
    // positive.
    if (closed_ && content.programLine > 0) closed_(content.programLine);
}

}  // namespace velkor::ui
