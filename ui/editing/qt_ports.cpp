/*
 * Qt implementations of the editor's ports: the clipboard goes through QGuiApplication's system
 * clipboard, and messages appear as modal boxes titled with the application's display name, over
 * the stored parent.
 */
#include "ui/editing/qt_ports.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>

namespace velkor::ui {

bool QtClipboard::HasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // mimeData can be null, which counts as no text.
    return data != nullptr && data->hasText();
}

std::string QtClipboard::Text() const { return QGuiApplication::clipboard()->text().toStdString(); }

void QtClipboard::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
}

void QtMessages::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), QString::fromStdString(text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

}  // namespace velkor::ui
