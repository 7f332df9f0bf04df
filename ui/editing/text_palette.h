#pragma once
// The colours of the program text classes: dark enough on white to read
// from the back of a classroom (each at least 4.5:1 against white), and
// far enough apart to tell the classes from each other on a projector.
#include <QColor>

#include "compiler/program_colouring.h"

namespace velkor::ui {

QColor TextClassColour(TextClass textClass);

// The error mark: the tint behind the error's line and the wavy underline
// under its lexeme.
QColor ErrorLineTint();
QColor ErrorUnderline();

}  // namespace velkor::ui
