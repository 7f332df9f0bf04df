/*
 * Puts the file commands' host interface onto Qt. ChooseFile builds a QFileDialog from a
 * FileDialogRequest, unless a test has installed a chooser, and returns the chosen native path.
 * ShowError raises a critical message box over the parent widget. The analysis grids and the RUN
 * button are reached through the Hooks callbacks passed in.
 */
#include "ui/qt_file_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace velkor::ui {

QtFileUi::QtFileUi(QWidget& parent, Hooks hooks) : parent_(parent), hooks_(std::move(hooks)) {}

QString QtFilter(const std::string& filter) {
    // Descriptions carry their patterns in brackets already, so only every
    // description is kept.
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList descriptions;
    // Keeps the even-indexed parts. For example, "Description (*.x)|*.x|All files (*.*)|*.*"
    // splits into four parts, and parts 0 and 2 are kept.
    for (int i = 0; i < parts.size(); i += 2) descriptions.append(parts[i]);
    return descriptions.join(";;");
}

std::optional<std::string> QtFileUi::ChooseFile(const FileDialogRequest& request) {
    // A chooser set by SetChooser answers instead, and no dialog is shown.
    if (chooser_) return chooser_(request);
    QFileDialog dialog(&parent_, QString::fromStdString(request.title));
    dialog.setNameFilter(QtFilter(request.filter));
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // A name typed without an extension takes the chosen filter's one.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString& filter) {
        // Matches only a filter that ends in one "(*.word)" pattern. "All files (*.*)" fails
        // because \w+ cannot match "*", so it falls back to the request's default extension.
        const QRegularExpressionMatch single = QRegularExpression(R"(\(\*\.(\w+)\)$)").match(filter);
        dialog.setDefaultSuffix(single.hasMatch() ? single.captured(1)
                                                  : QString::fromStdString(request.defaultExtension));
    });
    const QFileInfo proposed(QString::fromStdString(request.fileName));
    QString directory = QString::fromStdString(request.initialDir);
    // An absolute proposed name overrides initialDir with that file's own folder.
    if (!request.fileName.empty() && proposed.isAbsolute()) directory = proposed.absolutePath();
    if (!directory.isEmpty()) dialog.setDirectory(directory);
    if (!request.fileName.empty()) dialog.selectFile(proposed.fileName());
    if (request.kind == FileDialogKind::kOpen) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    // A cancel, or an accept with nothing selected, gives no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Converts to the platform's separators, for example backslashes on Windows.
    return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

void QtFileUi::ShowError(const std::string& message) {
    QMessageBox::critical(&parent_, "Velkor", QString::fromStdString(message));
}

void QtFileUi::ProcessEvents() { QCoreApplication::processEvents(); }

}  // namespace velkor::ui
