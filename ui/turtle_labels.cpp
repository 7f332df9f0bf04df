/*
 * Shows the turtle's state as five captioned boxes: x, y, direction and thickness as numbers, and
 * colour as a box's background. New values wait in pending_. Show copies them to the labels only
 * the first time, or when they differ from shown_, which it then updates.
 */
#include "ui/turtle_labels.h"

#include <QLabel>

namespace velkor::ui {
namespace {

// Caption and value box sit side by side. For "Y", the caption spans x 72 to 84 and its box spans
// 84 to 136.
struct Box {
    const char* caption;
    const char* name;
    int captionX, captionWidth, boxX, boxWidth;
};

// Caption and value box positions within the strip (the panel is 473 wide).
constexpr Box kBoxes[5] = {
    {"X", "TurtXLbl", 2, 12, 14, 52},
    {"Y", "TurtYLbl", 72, 12, 84, 52},
    {"Direction", "TurtDirLbl", 142, 52, 194, 44},
    {"Thickness", "TurtThicknessLbl", 244, 56, 300, 40},
    {"Colour", "TurtColLbl", 348, 40, 388, 78},
};

QLabel* MakeValueBox(QWidget* parent, const Box& box) {
    auto* label = new QLabel(parent);
    label->setObjectName(box.name);
    label->setGeometry(box.boxX, 3, box.boxWidth, 21);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // Without an auto-filled background the palette's Window colour is not painted, and the colour
    // box shows its colour that way.
    label->setAutoFillBackground(true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    return label;
}

}  // namespace

TurtleStatusStrip::TurtleStatusStrip(QWidget* parent) : QWidget(parent) {
    setFixedSize(473, 28);
    for (int i = 0; i < 5; ++i) {
        auto* caption = new QLabel(kBoxes[i].caption, this);
        caption->setGeometry(kBoxes[i].captionX, 3, kBoxes[i].captionWidth, 21);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel* box = MakeValueBox(this, kBoxes[i]);
        // The first four boxes are kept in the same order as the numbers array in Show. The fifth
        // is the colour box.
        if (i < 4)
            values_[i] = box;
        else
            colour_ = box;
    }
    // With everShown_ still false, this first call paints even if pending_ equals shown_.
    Show();
}

void TurtleStatusStrip::Show() {
    // Unchanged values cause no label updates, even when Show is called at every repaint.
    if (everShown_ && pending_ == shown_) return;
    const int numbers[4] = {pending_.x, pending_.y, pending_.direction, pending_.thickness};
    for (int i = 0; i < 4; ++i) values_[i]->setText(QString::number(numbers[i]));
    QPalette palette = colour_->palette();
    palette.setColor(QPalette::Window, pending_.colour);
    colour_->setPalette(palette);
    shown_ = pending_;
    everShown_ = true;
}

}  // namespace velkor::ui
