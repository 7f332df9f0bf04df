#pragma once
// The turtle status strip above the canvas: the captions "X", "Y",
// "Direction", "Thickness" and "Colour" beside white value boxes
// (TurtXLbl, TurtYLbl, TurtDirLbl, TurtThicknessLbl, TurtColLbl).
// The machine reports the turtle whenever a user could see it (at a yield, a
// pause, a report and the end of a run); the strip keeps the latest values
// and writes them into the labels only when the window shows them (Show), so
// a run that yields often does not pay for text layout at every report.
#include <QColor>
#include <QWidget>

class QLabel;

namespace velkor::ui {

struct TurtleState {
    int x = 0, y = 0, direction = 0, thickness = 0;
    QColor colour = Qt::black;
    bool operator==(const TurtleState&) const = default;
};

class TurtleStatusStrip : public QWidget {
public:
    explicit TurtleStatusStrip(QWidget* parent = nullptr);

    // Remembers the turtle's state (cheap; called once per PCode line).
    void Refresh(const TurtleState& state) { pending_ = state; }
    // Writes the remembered state into the labels when it changed.
    void Show();

    QLabel* TurtXLbl() const { return values_[0]; }
    QLabel* TurtYLbl() const { return values_[1]; }
    QLabel* TurtDirLbl() const { return values_[2]; }
    QLabel* TurtThicknessLbl() const { return values_[3]; }
    QLabel* TurtColLbl() const { return colour_; }

private:
    QLabel* values_[4];
    QLabel* colour_;
    TurtleState pending_;
    TurtleState shown_;
    bool everShown_ = false;
};

}  // namespace velkor::ui
