/*
 * Builds the autoformat options dialog: warning text, one radio group each for comment handling
 * and lexical spacing, and Format and Cancel buttons. Execute colours the warning, and FormShow
 * checks the items for the incoming options and sets whether the spacing group is enabled. After
 * the modal run, the checked button ids are cast back to the option enums. This works because each
 * radio's id is its caption index.
 */
#include "ui/editing/autoformat_dlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velkor::ui {

namespace {

const char* const kWarning =
    "Note that autoformatting cannot be undone, so you are advised to save your program before proceeding. The "
    "current version of the program will however remain available temporarily in the right hand open program tab.";
const char* const kPrimaryJob =
    "The autoformatter's primary job is to organise the program into lines and to indent them appropriately.";
const char* const kOptionsNote =
    "The options below determine how comments and lexical spacing (within each program line) will be treated by "
    "the autoformatter.";
// The radio at caption index i stands for the mode whose value is i, because RadioGroup uses the
// index as the button id.
const auto& kCommentItems = kCommentModeCaptions;
const auto& kSpacingItems = kSpacingModeCaptions;
constexpr int kStripOnlyItem = 3;
const QColor kFuchsia(255, 0, 255);

QLabel* WrappedLabel(const char* text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

// N is taken from the caption array, so the group gets exactly one radio per caption.
template <std::size_t N>
QGroupBox* RadioGroup(const char* caption, const char* name, const char* const (&items)[N], QButtonGroup*& buttons,
                      QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    buttons = new QButtonGroup(box);
    for (std::size_t i = 0; i < N; ++i) {
        auto* radio = new QRadioButton(items[i], box);
        column->addWidget(radio);
        buttons->addButton(radio, static_cast<int>(i));
    }
    return box;
}

}  // namespace

TAutoFormatDlg::TAutoFormatDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("AutoFormatDlg");
    setWindowTitle("Autoformat Options");
    auto* column = new QVBoxLayout(this);

    warnLabel_ = WrappedLabel(kWarning, "WarnLabel", this);
    QFont warnFont = warnLabel_->font();
    warnFont.setBold(true);
    warnFont.setItalic(true);
    warnLabel_->setFont(warnFont);
    // Without auto-fill, the label would not paint the Window colour that Execute puts in its
    // palette.
    warnLabel_->setAutoFillBackground(true);
    column->addWidget(warnLabel_);
    column->addWidget(WrappedLabel(kPrimaryJob, "Label1", this));
    column->addWidget(WrappedLabel(kOptionsNote, "Label2", this));

    commentsRadio_ = RadioGroup(" Treatment of comments ", "CommentsRadio", kCommentItems, commentButtons_, this);
    spacingRadio_ = RadioGroup("Lexical spacing", "SpacingRadio", kSpacingItems, spacingButtons_, this);
    column->addWidget(commentsRadio_);
    column->addWidget(spacingRadio_);
    // Only the comments group has a handler, so a spacing click changes nothing else in the
    // dialog.
    connect(commentButtons_, &QButtonGroup::idClicked, this, &TAutoFormatDlg::CommentsRadioClick);

    auto* buttons = new QHBoxLayout;
    formatOKBtn_ = new QPushButton("Format", this);
    formatOKBtn_->setObjectName("FormatOKBtn");
    formatCancelBtn_ = new QPushButton("Cancel", this);
    formatCancelBtn_->setObjectName("FormatCancelBtn");
    buttons->addStretch();
    buttons->addWidget(formatOKBtn_);
    buttons->addWidget(formatCancelBtn_);
    column->addLayout(buttons);
    connect(formatOKBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(formatCancelBtn_, &QPushButton::clicked, this, &QDialog::reject);

    setFixedWidth(440);
    setSizeGripEnabled(false);
}

namespace {

// Checks the item of a mode; a mode out of range checks the default item.
void CheckItem(QButtonGroup* buttons, int mode, int fallback) {
    QAbstractButton* item = buttons->button(mode);
    (item != nullptr ? item : buttons->button(fallback))->setChecked(true);
}

}  // namespace

void TAutoFormatDlg::FormShow(const AutoFormatOptions& options) {
    const AutoFormatOptions defaults;
    CheckItem(commentButtons_, static_cast<int>(options.commentMode), static_cast<int>(defaults.commentMode));
    CheckItem(spacingButtons_, static_cast<int>(options.spacingMode), static_cast<int>(defaults.spacingMode));
    // It is called directly because setChecked from code does not emit idClicked.
    CommentsRadioClick();
    // Cancel is the default button and has focus, so Enter cancels rather than formats.
    formatCancelBtn_->setDefault(true);
    formatCancelBtn_->setFocus();
}

void TAutoFormatDlg::CommentsRadioClick() {
    // The spacing group is disabled while the comment item at index 3 is checked, and enabled for
    // any other item.
    spacingRadio_->setEnabled(commentButtons_->checkedId() != kStripOnlyItem);
}

bool TAutoFormatDlg::Execute(AutoFormatOptions& options, bool warnModified) {
    QPalette palette = warnLabel_->palette();
    // Without the warning flag, the label takes the button colour and does not stand out.
    palette.setColor(QPalette::Window, warnModified ? kFuchsia : this->palette().color(QPalette::Button));
    warnLabel_->setPalette(palette);
    FormShow(options);
    if (parentWidget() != nullptr) {
        // adjustSize runs first so that rect() has the final size before the dialog is centred
        // over its parent.
        adjustSize();
        move(parentWidget()->geometry().center() - rect().center());
    }
    if (exec() != QDialog::Accepted) return false;
    // FormShow always leaves one item checked in each exclusive group, so neither id is -1 here.
    options.commentMode = static_cast<CommentMode>(commentButtons_->checkedId());
    options.spacingMode = static_cast<SpacingMode>(spacingButtons_->checkedId());
    return true;
}

}  // namespace velkor::ui
