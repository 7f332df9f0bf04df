#pragma once
// The system clipboard and plain message boxes for the editor's commands.
#include <QPointer>
#include <QWidget>

#include "editor/editor_ports.h"

namespace velkor::ui {

class QtClipboard final : public ClipboardPort {
public:
    bool HasText() const override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
};

class QtMessages final : public MessagePort {
public:
    explicit QtMessages(QWidget* parent) : parent_(parent) {}
    void ShowMessage(const std::string& text) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace velkor::ui
