#pragma once
// Where the window's classroom settings (a canvas that fills the window, the
// zoom step) are kept: the options file cannot hold them, its lines are
// fixed. They live in the user's configuration folder and are written when
// changed. The folder is the one "Default.tgo" is saved in when the program's
// own folder is read-only.
namespace velkor {
struct Settings;
}

namespace velkor::ui {

// Reads canvasFills and zoomStep; the other settings are left as they are.
void LoadViewSettings(Settings& settings);
void StoreViewSettings(const Settings& settings);

}  // namespace velkor::ui
