#pragma once
// What the editor needs from the window: a confirmation dialog, the
// clipboard and plain message boxes. A build without a window implements
// them by recording or answering fixed values.
#include <string>

namespace velkor {

class ConfirmationPort {
public:
    virtual ~ConfirmationPort() = default;
    // Shows the "Are You Sure?" dialog with the warning; true for OK.
    virtual bool AskSure(const std::string& warning) = 0;
    // Lets pending window events run (repaint after the dialog).
    virtual void ProcessPendingEvents() {}
};

class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    virtual bool HasText() const = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

class MessagePort {
public:
    virtual ~MessagePort() = default;
    // A plain message box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace velkor
