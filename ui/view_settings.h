#pragma once
// The window's classroom settings (a canvas that fills the window, the
// zoom step), which the options file cannot hold: its lines are fixed. They
// live in the user's configuration folder and are written when changed.
namespace velkor::ui {

struct ViewSettings {
    bool canvasFills = false;
    int zoomStep = 0;  // 0: the design sizes
};

ViewSettings LoadViewSettings();
void StoreViewSettings(const ViewSettings& settings);

}  // namespace velkor::ui
