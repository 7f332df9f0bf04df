#pragma once
// Stand-ins for the window: a clipboard, message boxes and the
// confirmation dialog that record what they were asked.
#include <string>
#include <vector>

#include "editor/editor_lines.h"
#include "editor/editor_ports.h"

namespace velkor::testing {

class FakeClipboard : public ClipboardPort {
public:
    bool hasText = true;
    std::string text;
    bool HasText() const override { return hasText; }
    std::string Text() const override { return text; }
    void SetText(const std::string& newText) override {
        hasText = true;
        text = newText;
    }
};

class FakeMessages : public MessagePort {
public:
    std::vector<std::string> shown;
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
};

class FakeConfirmation : public ConfirmationPort {
public:
    std::vector<bool> answers;  // answered in order; true once they run out
    std::vector<std::string> asked;
    int eventsProcessed = 0;
    bool AskSure(const std::string& warning) override {
        const bool answer = asked.size() < answers.size() ? answers[asked.size()] : true;
        asked.push_back(warning);
        return answer;
    }
    void ProcessPendingEvents() override { ++eventsProcessed; }
};

inline void SetLines(EditorLines& lines, const std::vector<std::string>& texts) { lines.ReplaceLines(texts); }

inline std::vector<std::string> Lines(const EditorLines& lines) { return lines.Texts(); }

}  // namespace velkor::testing
