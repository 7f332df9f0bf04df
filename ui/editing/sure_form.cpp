/*
 * Builds a fixed-size modal OK and Cancel dialog from hand-placed widgets and answers the editor's
 * confirmation requests. AskSure sets the warning text, centres the dialog over its parent and
 * runs it, returning true only for OK. One instance can be reused, because each call replaces the
 * text.
 */
#include "ui/editing/sure_form.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace velkor::ui {

namespace {

QFont ArialPixels(int pixels, bool bold) {
    QFont font("Arial");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QPushButton* DialogButton(const QString& caption, QStyle::StandardPixmap glyph, QWidget* parent) {
    auto* button = new QPushButton(parent->style()->standardIcon(glyph), caption, parent);
    button->setFont(ArialPixels(16, true));
    return button;
}

}  // namespace

TSureForm::TSureForm(QWidget* parent) : QDialog(parent) {
    setObjectName("SureForm");
    setWindowTitle("Are You Sure?");
    setWindowIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    // The size is fixed, so the hand-set geometries below always fit.
    setFixedSize(241, 169);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setGeometry(8, 8, 225, 97);

    warning_ = new QLabel(frame);
    warning_->setObjectName("WarnLabel");
    warning_->setGeometry(6, 4, 213, 89);
    warning_->setAlignment(Qt::AlignCenter);
    warning_->setWordWrap(true);
    warning_->setFont(ArialPixels(16, false));

    okBtn_ = DialogButton("OK", QStyle::SP_DialogOkButton, this);
    okBtn_->setGeometry(8, 118, 105, 41);
    cancelBtn_ = DialogButton("Cancel", QStyle::SP_DialogCancelButton, this);
    cancelBtn_->setGeometry(128, 118, 105, 41);
    // Closing the dialog or pressing Escape also rejects, so AskSure returns false.
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TSureForm::AskSure(const std::string& warning) {
    warning_->setText(QString::fromStdString(warning));
    if (parentWidget() != nullptr) {
        // Recentred on every call in case the parent moved: with a parent centre of (500, 400) and
        // a rect centre of (120, 84), the dialog moves to (380, 316).
        move(parentWidget()->geometry().center() - rect().center());
    }
    return exec() == QDialog::Accepted;
}

// Lets pending events such as repaints run before the caller goes on.
void TSureForm::ProcessPendingEvents() { QApplication::processEvents(); }

}  // namespace velkor::ui
