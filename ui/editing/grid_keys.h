#pragma once
// Which line editor key a Qt key press is. Keys the editor must not see at
// all (modifiers alone, Escape) give nothing.
#include <optional>
#include <string>

#include "editor/line_editor_keys.h"

class QKeyEvent;

namespace velkor::ui {

struct GridKey {
    EditorKey key = EditorKey::Other;
    std::string typed;  // the text of a Character key
    bool shift = false;
};

std::optional<GridKey> TranslateGridKey(const QKeyEvent& event);

}  // namespace velkor::ui
