#pragma once
// A FileCommandsHost with scripted dialog answers that records what the
// commands asked of the window.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_ports.h"
#include "files/file_commands.h"

namespace velkor {

class ScriptedHost : public FileCommandsHost {
public:
    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override {
        dialogs.push_back(request);
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowError(const std::string& message) override { errors.push_back(message); }
    void ClearAnalysisGrids() override { ++gridClears; }
    void PressRun() override { ++runs; }

    std::deque<std::optional<std::string>> answers;  // one per dialog; cancelled when empty
    std::vector<FileDialogRequest> dialogs;
    std::vector<std::string> errors;
    int gridClears = 0;
    int runs = 0;
};

// Answers the "Are You Sure?" dialog.
class FixedConfirmation : public ConfirmationPort {
public:
    bool AskSure(const std::string&) override {
        ++asked;
        return answer;
    }
    bool answer = true;
    int asked = 0;
};

}  // namespace velkor
