#include "ui/editing/grid_keys.h"

#include <QKeyEvent>

namespace velkor::ui {

namespace {

std::optional<EditorKey> NamedKey(int key) {
    switch (key) {
        case Qt::Key_Backspace: return EditorKey::Backspace;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return EditorKey::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return EditorKey::Enter;
        case Qt::Key_PageUp: return EditorKey::PageUp;
        case Qt::Key_PageDown: return EditorKey::PageDown;
        case Qt::Key_Left: return EditorKey::Left;
        case Qt::Key_Up: return EditorKey::Up;
        case Qt::Key_Right: return EditorKey::Right;
        case Qt::Key_Down: return EditorKey::Down;
        case Qt::Key_Delete: return EditorKey::Delete;
        case Qt::Key_Home: return EditorKey::Home;
        case Qt::Key_End: return EditorKey::End;
        default: return std::nullopt;
    }
}

// Keys below the printable range of key codes: the editor never sees them.
bool IgnoredKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_Escape:
        case Qt::Key_unknown: return true;
        default: return false;
    }
}

}  // namespace

std::optional<GridKey> TranslateGridKey(const QKeyEvent& event) {
    const int key = event.key();
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    if (const auto named = NamedKey(key)) return GridKey{*named, {}, shift};
    if (IgnoredKey(key)) return std::nullopt;
    // A Ctrl or Alt combination that no menu item took does nothing, so a
    // disabled Undo or Redo shortcut is not taken for an edit of the line.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    const QString text = event.text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
        return GridKey{EditorKey::Character, text.toStdString(), shift};
    }
    return GridKey{EditorKey::Other, {}, shift};
}

}  // namespace velkor::ui
