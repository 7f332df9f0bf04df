#include "ui/qt_file_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace velkor::ui {

QtFileUi::QtFileUi(QWidget& parent, Hooks hooks) : parent_(parent), hooks_(std::move(hooks)) {}

QString QtFilter(const std::string& filter) {
    // Descriptions carry their patterns in brackets already, so only every
    // description is kept.
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList descriptions;
    for (int i = 0; i < parts.size(); i += 2) descriptions.append(parts[i]);
    return descriptions.join(";;");
}

std::optional<std::string> QtFileUi::ChooseFile(const FileDialogSpec& spec) {
    if (chooser_) return chooser_(spec);
    QFileDialog dialog(&parent_, QString::fromStdString(spec.title));
    dialog.setNameFilter(QtFilter(spec.filter));
    dialog.setDefaultSuffix(QString::fromStdString(spec.defaultExtension));
    const QFileInfo proposed(QString::fromStdString(spec.fileName));
    QString directory = QString::fromStdString(spec.initialDir);
    if (!spec.fileName.empty() && proposed.isAbsolute()) directory = proposed.absolutePath();
    if (!directory.isEmpty()) dialog.setDirectory(directory);
    if (!spec.fileName.empty()) dialog.selectFile(proposed.fileName());
    if (spec.kind == FileDialogKind::kOpen) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

void QtFileUi::ShowError(const std::string& message) {
    QMessageBox::critical(&parent_, "Velkor", QString::fromStdString(message));
}

void QtFileUi::ProcessEvents() { QCoreApplication::processEvents(); }

}  // namespace velkor::ui
