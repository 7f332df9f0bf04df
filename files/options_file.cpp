/*
 * Reads and writes the options file through keyword tables that both directions share. Loading
 * splits the text into lines, turns each into an OptionsLine and lets ApplyLine test it against
 * every table, setting Settings members through pointers to members. Writing walks the pair and
 * check tables in the same order, and writes each radio group by indexing its keyword array with
 * the enum value. The command functions wrap this in FileUi dialogs and keep the two proposed
 * dialog names.
 */
#include "files/options_file.h"

#include <cctype>
#include <iterator>
#include <span>
#include <vector>

#include "files/file_io.h"

namespace velkor {
namespace {

// A file larger than 1 MiB (1,048,576 bytes) is refused by ReadWholeFile with a message instead of
// being read.
constexpr std::size_t kMaxOptionsFileBytes = 1024 * 1024;

// Each keyword is written as it stands here and matched in upper case.

// Radio pairs: one line names the first item, another the second; a match
// selects its item whatever the line's sign.
struct PairItem {
    const char* first;
    const char* second;
    // Points at the Settings flag that is true when the first item is selected; the second item is
    // its false value.
    bool Settings::*firstChecked;
};
constexpr PairItem kLayoutPairs[] = {
    {"Canvas(0,0,1000,1000)", "Canvas(-1000,-1000,1000,1000)", &Settings::smallCanvas},
    {"DisplayEditorAndCanvas", "DisplayFullWidthEditor", &Settings::displayEditorAndCanvas},
    {"10point", "9point", &Settings::tenPointFont},
    {"Courier", "Arial", &Settings::courierFont},
};

// Check items: the line's sign sets the check mark.
struct CheckItem {
    const char* keyword;
    bool Settings::*checked;
    // "Trace" appears inside "TraceStackHeight", so without this a "TraceStackHeight+" line would
    // also set traceOnRun.
    const char* unlessAlso = nullptr;  // a longer keyword that contains this one

    // Matching is by substring, so a keyword counts wherever it stands in the line.
    bool Matches(const auto& line) const { return line.Has(keyword) && !(unlessAlso && line.Has(unlessAlso)); }
};
constexpr CheckItem kCompileChecks[] = {
    {"ShowAnalysis", &Settings::showAnalysis},
    {"Trace", &Settings::traceOnRun, "TraceStackHeight"},
    {"TraceStackHeight", &Settings::traceStackHeight},
    {"ReturnStack", &Settings::returnStack},
    {"HeapControlStack", &Settings::heapControlStack},
    {"ProcedureRegister", &Settings::methodRegister},
};
constexpr CheckItem kOptionChecks[] = {
    {"AutoCompile", &Settings::autoCompile}, {"AutoRun", &Settings::autoRun},
    {"AutoFormat", &Settings::autoFormat},   {"AutoPCode", &Settings::autoPCode},
    {"BlankCanvas", &Settings::blankCanvas},
};

// Radio groups, by their values (index 0, kNone, has no line).
constexpr const char* kUpdateKeywords[] = {nullptr, "Update100000", "Update300000", "UpdateMillion", "UpdateNever"};
// Index 0 is null because it stands for kNone, which is never written or matched; the loops over
// these two arrays start at 1.
constexpr const char* kPolicyKeywords[] = {nullptr, "DirectoriesIndependent", "DirectoriesLinked",
                                           "DirectoriesFlexible"};
// These arrays start at index 0 because every CommentMode and SpacingMode value has a keyword; the
// index is cast straight to the enum.
constexpr const char* kCommentKeywords[] = {"CommentsOriginal", "CommentsStandard", "StripCommentsFormat",
                                            "StripCommentsOnly"};
constexpr const char* kSpacingKeywords[] = {"SpacingOriginal", "SpacingStandard"};

// Converts only ASCII a to z, so the result does not depend on the C locale.
std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The line, blanks removed and upper-cased, with its sign.
class OptionsLine {
public:
    explicit OptionsLine(std::string_view raw) {
        for (char c : raw)
            if (c != ' ' && c != '\t') text_.push_back(c);
        text_ = UpperCase(text_);
    }
    // Empty lines, including the empty piece between CR and LF, and lines starting with '{', such
    // as the section headers, carry no setting.
    bool Ignored() const { return text_.empty() || text_.front() == '{'; }
    // Only a trailing '-' turns an item off; '+' or any other last character means on. The text
    // must be non-empty, which ApplyOptionsText ensures by skipping Ignored lines.
    bool on() const { return text_.back() != '-'; }
    bool Has(const char* keyword) const { return text_.find(UpperCase(keyword)) != std::string::npos; }

private:
    std::string text_;
};

// A radio item of the update or directory groups: a "+" line checks it (and
// so unchecks the others); a "-" line unchecks it if it was the checked one.
template <typename Choice>
void SetRadioItem(Choice& group, Choice item, bool on) {
    // Example: with the group at kFlexible, "DirectoriesFlexible-" resets it to kNone, but
    // "DirectoriesLinked-" leaves it unchanged.
    if (on) {
        group = item;
    } else if (group == item) {
        group = Choice{};  // kNone
    }
}

void ApplyLine(const OptionsLine& line, Settings& s, OptionsApplyResult& result) {
    // If one line named both items of a pair, the second, checked later, would win.
    for (const PairItem& pair : kLayoutPairs) {
        if (line.Has(pair.first)) s.*pair.firstChecked = true;
        if (line.Has(pair.second)) s.*pair.firstChecked = false;
    }
    for (const auto& checks : {std::span<const CheckItem>(kCompileChecks), std::span<const CheckItem>(kOptionChecks)}) {
        for (const CheckItem& check : checks) {
            if (check.Matches(line)) s.*check.checked = line.on();
        }
    }
    // Runs after the check loops, so it sees the value this line just set: "AutoPCode+" reports
    // pcodeUnsaved, "AutoPCode-" does not.
    if (line.Has("AutoPCode") && s.autoPCode) result.pcodeUnsaved = true;
    for (int item = 1; item < static_cast<int>(std::size(kUpdateKeywords)); ++item) {
        if (line.Has(kUpdateKeywords[item])) SetRadioItem(s.updateItem, static_cast<UpdateItem>(item), line.on());
    }
    for (int policy = 1; policy < static_cast<int>(std::size(kPolicyKeywords)); ++policy) {
        if (!line.Has(kPolicyKeywords[policy])) continue;
        SetRadioItem(s.directoryPolicy, static_cast<DirectoryPolicy>(policy), line.on());
        // Selecting the flexible policy resets the per-kind directory couplings to their defaults;
        // a "-" line never does.
        if (line.on() && s.directoryPolicy == DirectoryPolicy::kFlexible) s.coupling = DirectoryCoupling{};
    }
    for (int mode = 0; mode < static_cast<int>(std::size(kCommentKeywords)); ++mode) {
        // A line naming several modes keeps the last in table order; the line's sign is not
        // consulted.
        if (line.Has(kCommentKeywords[mode])) s.autoFormatOptions.commentMode = static_cast<CommentMode>(mode);
    }
    for (int mode = 0; mode < static_cast<int>(std::size(kSpacingKeywords)); ++mode) {
        if (line.Has(kSpacingKeywords[mode])) s.autoFormatOptions.spacingMode = static_cast<SpacingMode>(mode);
    }
}

// The lines of the file up to any Ctrl+Z, split at CR and at LF.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // Cuts at the first Ctrl+Z (0x1A); with none, find gives npos and substr keeps the whole text.
    text = text.substr(0, text.find('\x1A'));
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Example: "A\r\nB\r\n" gives "A", "", "B", "". The "<=" gives a text that ends in a break, or
    // an empty text, a final empty line, which is later ignored.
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

class OptionsWriter {
public:
    void Line(const char* content) { text_ += std::string(content ? content : "") + "\r\n"; }
    void Checks(std::span<const CheckItem> checks, const Settings& s) {
        // Each check is written as its keyword followed by "+" or "-" from its flag, e.g.
        // "AutoRun+".
        for (const CheckItem& check : checks) text_ += std::string(check.keyword) + (s.*check.checked ? "+" : "-") + "\r\n";
    }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

}  // namespace

OptionsApplyResult ApplyOptionsText(std::string_view text, Settings& settings) {
    OptionsApplyResult result;
    for (std::string_view raw : SplitLines(text)) {
        const OptionsLine line(raw);
        if (!line.Ignored()) ApplyLine(line, settings, result);
    }
    // Applied after all lines, so trace forces analysis whatever the line order, and a
    // "ShowAnalysis-" line cannot turn it off while trace is on.
    if (settings.traceOnRun) settings.showAnalysis = true;
    return result;
}

std::string OptionsFileText(const Settings& s) {
    OptionsWriter out;
    out.Line("{Velkor Layout Menu Settings}");
    for (const PairItem& pair : kLayoutPairs) out.Line(s.*pair.firstChecked ? pair.first : pair.second);
    out.Line("");
    out.Line("{Velkor Compile Menu Settings}");
    out.Checks(kCompileChecks, s);
    out.Line("");
    out.Line("{Velkor Options Menu Settings}");
    out.Checks(kOptionChecks, s);
    // A kNone group writes no line, so loading this file later leaves that group as it was before
    // the load.
    if (s.updateItem != UpdateItem::kNone) out.Line(kUpdateKeywords[static_cast<int>(s.updateItem)]);
    if (s.directoryPolicy != DirectoryPolicy::kNone) out.Line(kPolicyKeywords[static_cast<int>(s.directoryPolicy)]);
    out.Line("");
    out.Line("{Velkor Autoformat Settings}");
    out.Line(kCommentKeywords[static_cast<int>(s.autoFormatOptions.commentMode)]);
    out.Line(kSpacingKeywords[static_cast<int>(s.autoFormatOptions.spacingMode)]);
    return out.Take();
}

// Settings are touched only after the whole file was read, so a failed read leaves them unchanged.
std::optional<OptionsApplyResult> LoadOptions(const std::string& path, Settings& settings, FileUi& ui) {
    const FileReadResult file = ReadWholeFile(path, kMaxOptionsFileBytes);
    if (!file.ok()) {
        ui.ShowError(file.error);
        return std::nullopt;
    }
    return ApplyOptionsText(file.bytes, settings);
}

std::string WriteOptionsFile(const std::string& path, const Settings& settings) {
    return WriteFileReplacing(path, OptionsFileText(settings));
}

// Plain concatenation: progDir must already end in the path delimiter.
std::string DefaultOptionsPath(const std::string& progDir) { return progDir + "Default.tgo"; }

OptionsDialogNames InitialOptionsDialogNames(const std::string& progDir) {
    return {DefaultOptionsPath(progDir), DefaultOptionsPath(progDir)};
}

// A missing default file gives nothing and no error box; an existing but unreadable one shows its
// error through LoadOptions.
std::optional<OptionsApplyResult> LoadStartupOptions(const std::string& progDir, Settings& settings, FileUi& ui) {
    const std::string path = DefaultOptionsPath(progDir);
    if (!FileExists(path)) return std::nullopt;
    return LoadOptions(path, settings, ui);
}

bool NamesOptionsFile(const std::string& argument) {
    std::string lower = argument;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Example: "Setup.TGO" counts, but "prog.tgj.tgo" does not because it also contains ".tgj".
    return lower.ends_with(".tgo") && lower.find(".tgj") == std::string::npos;
}

std::optional<OptionsApplyResult> LoadSettingsCommand(OptionsDialogNames& names, Settings& settings, FileUi& ui) {
    FileDialogRequest dialog = OptionsLoadDialog();
    dialog.fileName = names.loadFileName;
    const auto chosen = ui.ChooseFile(dialog);
    if (!chosen) return std::nullopt;
    // The save dialog's proposal changes even when the chosen file then fails to load.
    names.saveFileName = *chosen;
    return LoadOptions(*chosen, settings, ui);
}

void SaveOptions(OptionsDialogNames& names, const Settings& settings, FileUi& ui) {
    FileDialogRequest dialog = OptionsSaveDialog();
    dialog.fileName = names.saveFileName;
    const auto chosen = ui.ChooseFile(dialog);
    if (!chosen) return;
    ui.ProcessEvents();
    if (const std::string error = WriteOptionsFile(*chosen, settings); !error.empty()) {
        ui.ShowError(error);
        return;
    }
    // Only a successful save becomes the next load proposal.
    names.loadFileName = *chosen;
}

}  // namespace velkor
