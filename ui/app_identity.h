#pragma once
// The application's name as the desktop sees it.
namespace velkor::ui {

// Names the application "Velkor" (the task bar's name) without giving it a
// display name, which Qt would append to every window's caption: the main
// window's title stays "Velkor Programming System" alone.
void NameApplication();

}  // namespace velkor::ui
