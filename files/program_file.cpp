#include "files/program_file.h"

#include "files/file_io.h"
#include "files/program_text_encoding.h"

namespace velkor {
namespace {

constexpr char kCtrlZ = 26;

std::string_view UpToCtrlZ(std::string_view bytes) {
    const auto end = bytes.find(kCtrlZ);
    return end == std::string_view::npos ? bytes : bytes.substr(0, end);
}

bool IsKept(unsigned char c) { return c >= 32 && c <= 126; }

// Splits text (already cut at any Ctrl+Z) into lines by the counter rule.
// The CR and LF counters are reset only by a kept character, so the second
// byte of a CR LF or LF CR pair ends no line. A line ends at a break or at
// the end of the text; a new line starts only while bytes remain.
// Collects at most maxLines lines; reports whether a non-empty line was
// lost beyond them.
class LineSplitter {
public:
    explicit LineSplitter(std::size_t maxLines) : maxLines_(maxLines) {}

    bool Split(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) i = ReadOneLine(text, i);
        if (lines_.empty()) lines_.emplace_back();
        return !overflow_;
    }

    std::vector<std::string> TakeLines() { return std::move(lines_); }

private:
    std::size_t ReadOneLine(std::string_view text, std::size_t i) {
        std::string line;
        for (; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (IsKept(c)) {
                line.push_back(static_cast<char>(c));
                cr_ = lf_ = 0;
            } else if (c == '\n') {
                if (++lf_ > cr_) return Finish(std::move(line), i + 1);
            } else if (c == '\r') {
                if (++cr_ > lf_) return Finish(std::move(line), i + 1);
            }
        }
        return Finish(std::move(line), i);
    }

    std::size_t Finish(std::string line, std::size_t next) {
        if (lines_.size() < maxLines_) {
            lines_.push_back(std::move(line));
        } else if (!line.empty()) {
            overflow_ = true;
        }
        return next;
    }

    std::size_t maxLines_;
    std::vector<std::string> lines_;
    std::size_t cr_ = 0;
    std::size_t lf_ = 0;
    bool overflow_ = false;
};

}  // namespace

std::vector<std::string> ReadProgramText(std::string_view bytes) {
    std::string decoded;
    LineSplitter splitter(static_cast<std::size_t>(-1));
    splitter.Split(UpToCtrlZ(DecodeProgramBytes(bytes, decoded)));
    return splitter.TakeLines();
}

ProgramReadResult ReadProgramBytes(std::string_view bytes, const std::string& name) {
    ProgramReadResult result;
    std::string decoded;
    const std::string_view text = UpToCtrlZ(DecodeProgramBytes(bytes, decoded));
    if (LooksBinary(text)) {
        result.error = "\"" + name + "\" is not a program file: it contains binary data";
        return result;
    }
    LineSplitter splitter(kMaxProgramLines);
    if (!splitter.Split(text)) {
        result.error = "\"" + name + "\" has more than " + std::to_string(kMaxProgramLines) +
                       " lines, more than the editor can hold";
        return result;
    }
    result.lines = splitter.TakeLines();
    return result;
}

ProgramReadResult ReadProgramFile(const std::string& path) {
    FileReadResult file = ReadWholeFile(path, kMaxProgramFileBytes);
    if (!file.ok()) return ProgramReadResult{{}, file.error};
    return ReadProgramBytes(file.bytes, path);
}

std::size_t SavedLineCount(const std::vector<std::string>& lines) {
    std::size_t count = lines.size();
    while (count > 0 && lines[count - 1].empty()) --count;
    return count;
}

std::string ProgramFileBytes(const std::vector<std::string>& lines) {
    const std::size_t last = SavedLineCount(lines);
    std::string bytes;
    std::size_t size = 0;
    for (std::size_t i = 0; i < last; ++i) size += lines[i].size() + 2;
    bytes.reserve(size);
    for (std::size_t i = 0; i < last; ++i) {
        bytes += lines[i];
        bytes += "\r\n";
    }
    return bytes;
}

std::string WriteProgramFile(const std::string& path, const std::vector<std::string>& lines) {
    return WriteFileReplacing(path, ProgramFileBytes(lines));
}

}  // namespace velkor
