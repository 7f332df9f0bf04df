#include "files/options_file.h"

#include <array>
#include <functional>
#include <vector>

#include "files/file_io.h"

namespace velkor {
namespace {

constexpr std::size_t kMaxOptionsFileBytes = 1024 * 1024;

struct KeywordRule {
    const char* keyword;  // upper case, without blanks
    std::function<void(Settings&, bool on, OptionsApplyResult&)> apply;
    const char* unlessAlso = nullptr;  // a longer keyword that, when present, cancels this one
};

// A radio item of the update or directory groups: a "+" line checks it (and
// so unchecks the others); a "-" line unchecks it if it was the checked one.
template <typename Choice>
void SetRadioItem(Choice& group, Choice item, bool on, Choice none) {
    if (on) {
        group = item;
    } else if (group == item) {
        group = none;
    }
}

auto UpdateRule(const char* keyword, UpdateItem item) {
    return KeywordRule{keyword, [item](Settings& s, bool on, OptionsApplyResult&) {
                           SetRadioItem(s.updateItem, item, on, UpdateItem::kNone);
                       }};
}

auto PolicyRule(const char* keyword, DirectoryPolicy policy) {
    return KeywordRule{keyword, [policy](Settings& s, bool on, OptionsApplyResult&) {
                           SetRadioItem(s.directoryPolicy, policy, on, DirectoryPolicy::kNone);
                           if (on && policy == DirectoryPolicy::kFlexible) s.coupling = DirectoryCoupling{};
                       }};
}

auto CheckRule(const char* keyword, bool Settings::*item) {
    return KeywordRule{keyword, [item](Settings& s, bool on, OptionsApplyResult&) { s.*item = on; }};
}

// A radio pair: a match selects one side whatever the line's sign.
auto PairRule(const char* keyword, bool Settings::*firstItem, bool value) {
    return KeywordRule{keyword,
                       [firstItem, value](Settings& s, bool, OptionsApplyResult&) { s.*firstItem = value; }};
}

auto CommentRule(const char* keyword, CommentMode mode) {
    return KeywordRule{keyword, [mode](Settings& s, bool, OptionsApplyResult&) {
                           s.autoFormatOptions.commentMode = mode;
                       }};
}

auto SpacingRule(const char* keyword, SpacingMode mode) {
    return KeywordRule{keyword, [mode](Settings& s, bool, OptionsApplyResult&) {
                           s.autoFormatOptions.spacingMode = mode;
                       }};
}

// Every rule is tried on every line, in this order.
const std::vector<KeywordRule>& Rules() {
    static const std::vector<KeywordRule> rules = {
        PairRule("CANVAS(0,0,1000,1000)", &Settings::smallCanvas, true),
        PairRule("CANVAS(-1000,-1000,1000,1000)", &Settings::smallCanvas, false),
        PairRule("DISPLAYEDITORANDCANVAS", &Settings::displayEditorAndCanvas, true),
        PairRule("DISPLAYFULLWIDTHEDITOR", &Settings::displayEditorAndCanvas, false),
        PairRule("10POINT", &Settings::tenPointFont, true),
        PairRule("9POINT", &Settings::tenPointFont, false),
        PairRule("COURIER", &Settings::courierFont, true),
        PairRule("ARIAL", &Settings::courierFont, false),
        CheckRule("SHOWANALYSIS", &Settings::showAnalysis),
        KeywordRule{"TRACE", [](Settings& s, bool on, OptionsApplyResult&) { s.traceOnRun = on; },
                    "TRACESTACKHEIGHT"},
        CheckRule("TRACESTACKHEIGHT", &Settings::traceStackHeight),
        CheckRule("RETURNSTACK", &Settings::returnStack),
        CheckRule("HEAPCONTROLSTACK", &Settings::heapControlStack),
        CheckRule("PROCEDUREREGISTER", &Settings::methodRegister),
        CheckRule("AUTOCOMPILE", &Settings::autoCompile),
        CheckRule("AUTORUN", &Settings::autoRun),
        CheckRule("AUTOFORMAT", &Settings::autoFormat),
        KeywordRule{"AUTOPCODE",
                    [](Settings& s, bool on, OptionsApplyResult& result) {
                        s.autoPCode = on;
                        if (on) result.pcodeUnsaved = true;
                    }},
        CheckRule("BLANKCANVAS", &Settings::blankCanvas),
        UpdateRule("UPDATE100000", UpdateItem::kEvery100000),
        UpdateRule("UPDATE300000", UpdateItem::kEvery300000),
        UpdateRule("UPDATEMILLION", UpdateItem::kEveryMillion),
        UpdateRule("UPDATENEVER", UpdateItem::kNever),
        PolicyRule("DIRECTORIESINDEPENDENT", DirectoryPolicy::kIndependent),
        PolicyRule("DIRECTORIESLINKED", DirectoryPolicy::kLinked),
        PolicyRule("DIRECTORIESFLEXIBLE", DirectoryPolicy::kFlexible),
        CommentRule("COMMENTSORIGINAL", CommentMode::kOriginalLayout),
        CommentRule("COMMENTSSTANDARD", CommentMode::kAutomaticLayout),
        CommentRule("STRIPCOMMENTSFORMAT", CommentMode::kStripAndFormat),
        CommentRule("STRIPCOMMENTSONLY", CommentMode::kStripOnly),
        SpacingRule("SPACINGORIGINAL", SpacingMode::kOriginal),
        SpacingRule("SPACINGSTANDARD", SpacingMode::kStandard),
    };
    return rules;
}

// Removes blanks anywhere and upper-cases a to z.
std::string Normalised(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        if (c == ' ' || c == '\t') continue;
        out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return out;
}

bool Contains(const std::string& line, std::string_view keyword) {
    return line.find(keyword) != std::string::npos;
}

void ApplyLine(const std::string& line, Settings& settings, OptionsApplyResult& result) {
    const bool on = line.back() != '-';
    for (const auto& rule : Rules()) {
        if (!Contains(line, rule.keyword)) continue;
        if (rule.unlessAlso != nullptr && Contains(line, rule.unlessAlso)) continue;
        rule.apply(settings, on, result);
    }
}

// The lines of the file up to any Ctrl+Z, split at CR and at LF.
std::vector<std::string_view> SplitLines(std::string_view text) {
    text = text.substr(0, text.find('\x1A'));
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

const char* Sign(bool on) { return on ? "+" : "-"; }

const char* UpdateLine(UpdateItem item) {
    switch (item) {
        case UpdateItem::kEvery100000: return "Update100000";
        case UpdateItem::kEvery300000: return "Update300000";
        case UpdateItem::kEveryMillion: return "UpdateMillion";
        case UpdateItem::kNever: return "UpdateNever";
        case UpdateItem::kNone: break;
    }
    return nullptr;
}

const char* PolicyLine(DirectoryPolicy policy) {
    switch (policy) {
        case DirectoryPolicy::kIndependent: return "DirectoriesIndependent";
        case DirectoryPolicy::kLinked: return "DirectoriesLinked";
        case DirectoryPolicy::kFlexible: return "DirectoriesFlexible";
        case DirectoryPolicy::kNone: break;
    }
    return nullptr;
}

const char* CommentLine(CommentMode mode) {
    switch (mode) {
        case CommentMode::kOriginalLayout: return "CommentsOriginal";
        case CommentMode::kAutomaticLayout: return "CommentsStandard";
        case CommentMode::kStripAndFormat: return "StripCommentsFormat";
        case CommentMode::kStripOnly: return "StripCommentsOnly";
    }
    return "CommentsOriginal";
}

}  // namespace

OptionsApplyResult ApplyOptionsText(std::string_view text, Settings& settings) {
    OptionsApplyResult result;
    for (std::string_view raw : SplitLines(text)) {
        const std::string line = Normalised(raw);
        if (line.empty() || line.front() == '{') continue;
        ApplyLine(line, settings, result);
    }
    if (settings.traceOnRun) settings.showAnalysis = true;
    settings.updateInterval = UpdateIntervalFor(settings.updateItem);
    return result;
}

std::string OptionsFileText(const Settings& s) {
    std::string text;
    auto line = [&text](const std::string& content) { text += content + "\r\n"; };
    auto check = [&line](const char* keyword, bool on) { line(std::string(keyword) + Sign(on)); };

    line("{Velkor Layout Menu Settings}");
    line(s.smallCanvas ? "Canvas(0,0,1000,1000)" : "Canvas(-1000,-1000,1000,1000)");
    line(s.displayEditorAndCanvas ? "DisplayEditorAndCanvas" : "DisplayFullWidthEditor");
    line(s.tenPointFont ? "10point" : "9point");
    line(s.courierFont ? "Courier" : "Arial");
    line("");
    line("{Velkor Compile Menu Settings}");
    check("ShowAnalysis", s.showAnalysis);
    check("Trace", s.traceOnRun);
    check("TraceStackHeight", s.traceStackHeight);
    check("ReturnStack", s.returnStack);
    check("HeapControlStack", s.heapControlStack);
    check("ProcedureRegister", s.methodRegister);
    line("");
    line("{Velkor Options Menu Settings}");
    check("AutoCompile", s.autoCompile);
    check("AutoRun", s.autoRun);
    check("AutoFormat", s.autoFormat);
    check("AutoPCode", s.autoPCode);
    check("BlankCanvas", s.blankCanvas);
    if (const char* update = UpdateLine(s.updateItem)) line(update);
    if (const char* policy = PolicyLine(s.directoryPolicy)) line(policy);
    line("");
    line("{Velkor Autoformat Settings}");
    line(CommentLine(s.autoFormatOptions.commentMode));
    line(s.autoFormatOptions.spacingMode == SpacingMode::kOriginal ? "SpacingOriginal" : "SpacingStandard");
    return text;
}

bool LoadOptions(const std::string& path, Settings& settings, OptionsHost& host) {
    const FileReadResult file = ReadWholeFile(path, kMaxOptionsFileBytes);
    if (!file.ok()) {
        host.ShowError(file.error);
        return false;
    }
    if (ApplyOptionsText(file.bytes, settings).pcodeUnsaved) host.SetPCodeUnsaved();
    host.ApplyLayout();
    host.ResetCanvasWithoutBlanking();
    host.ProcessEvents();
    return true;
}

std::string WriteOptionsFile(const std::string& path, const Settings& settings) {
    return WriteFileReplacing(path, OptionsFileText(settings));
}

std::string DefaultOptionsPath(const std::string& progDir) { return progDir + "Default.tgo"; }

OptionsDialogNames InitialOptionsDialogNames(const std::string& progDir) {
    return {DefaultOptionsPath(progDir), DefaultOptionsPath(progDir)};
}

void LoadStartupOptions(const std::string& progDir, Settings& settings, OptionsHost& host) {
    const std::string path = DefaultOptionsPath(progDir);
    if (FileExists(path)) {
        LoadOptions(path, settings, host);
    } else {
        host.ApplyLayout();
    }
}

void LoadSettingsCommand(OptionsDialogNames& names, Settings& settings, OptionsHost& host) {
    FileDialogSpec dialog = OptionsLoadDialog();
    dialog.fileName = names.loadFileName;
    const auto chosen = host.ChooseFile(dialog);
    if (!chosen) return;
    LoadOptions(*chosen, settings, host);
    names.saveFileName = *chosen;
}

void SaveOptions(OptionsDialogNames& names, const Settings& settings, FileUi& ui) {
    FileDialogSpec dialog = OptionsSaveDialog();
    dialog.fileName = names.saveFileName;
    const auto chosen = ui.ChooseFile(dialog);
    if (!chosen) return;
    ui.ProcessEvents();
    if (const std::string error = WriteOptionsFile(*chosen, settings); !error.empty()) {
        ui.ShowError(error);
        return;
    }
    names.loadFileName = *chosen;
}

}  // namespace velkor
