#include "ui/editing/text_palette.h"

#include <array>

namespace velkor::ui {

QColor TextClassColour(TextClass textClass) {
    // In the order of TextClass.
    static const std::array<QColor, 7> kColours{
        QColor(0, 0, 0),        // plain: names, operators, punctuation
        QColor(0, 51, 179),     // keywords: blue
        QColor(135, 16, 148),   // commands: purple
        QColor(0, 98, 122),     // method names: teal
        QColor(158, 74, 0),     // named colours: brown
        QColor(6, 125, 23),     // numbers: green
        QColor(105, 105, 105),  // comments: grey
    };
    return kColours[static_cast<std::size_t>(textClass)];
}

QColor ErrorLineTint() { return {255, 226, 226}; }
QColor ErrorUnderline() { return {220, 0, 0}; }

}  // namespace velkor::ui
