/*
 * Turns a program file's raw bytes into text the line reader can take, and judges whether that
 * text is binary. DecodeProgramBytes either skips a UTF-8 mark or, after a UTF-16 mark, reads the
 * rest as code units through Utf16Units and re-encodes them with Utf16ToUtf8 and AppendUtf8 into
 * the caller's storage. LooksBinary then scans the text, counting printable bytes and the
 * well-formed UTF-8 sequences that Utf8SequenceLength measures.
 */
#include "files/program_text_encoding.h"

#include <cstdint>
#include <cstring>

namespace velkor {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

// One to four bytes by range: U+00E9 is below 0x800, so it gives 0xC0|3 = 0xC3, then 0x80|0x29 =
// 0xA9.
void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Code units of UTF-16 text in one byte order; a lone last byte is no unit.
class Utf16Units {
public:
    Utf16Units(std::string_view bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}
    std::size_t size() const { return bytes_.size() / 2; }
    char32_t operator[](std::size_t i) const {
        const auto first = static_cast<unsigned char>(bytes_[2 * i]);
        const auto second = static_cast<unsigned char>(bytes_[2 * i + 1]);
        // For the bytes 0x41 0x00, little-endian gives 0x0041 and big-endian 0x4100.
        return bigEndian_ ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    }

private:
    std::string_view bytes_;
    bool bigEndian_;
};

std::string Utf16ToUtf8(const Utf16Units& units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        // A high unit followed by a low one is one code point: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600, written as four bytes.
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00), out);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(kReplacement, out);
        } else {
            AppendUtf8(unit, out);
        }
    }
    return out;
}

bool IsPrintableByte(unsigned char c) {
    return (c >= 32 && c <= 126) || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The length of the well-formed UTF-8 sequence of two to four bytes that
// starts at text[i], or 0 if none does.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    // Only the lead byte's range and the 10xxxxxx form of each following byte are checked; a
    // sequence cut short by the end of text gives 0.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

std::string_view DecodeProgramBytes(std::string_view bytes, std::string& storage) {
    // No decoding is needed here, so storage is left untouched.
    if (bytes.starts_with(kUtf8Mark)) return bytes.substr(kUtf8Mark.size());
    const bool littleEndian = bytes.starts_with(kUtf16LeMark);
    // The result views either bytes or storage, so storage must outlive it after UTF-16 decoding.
    if (!littleEndian && !bytes.starts_with(kUtf16BeMark)) return bytes;
    storage = Utf16ToUtf8(Utf16Units(bytes.substr(2), !littleEndian));
    return storage;
}

bool LooksBinary(std::string_view text) {
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) return true;
    std::size_t printable = 0;
    std::size_t i = 0;
    // Stops as soon as the printable bytes are half the text: the rest
    // cannot make it binary.
    while (i < text.size() && printable * 2 < text.size()) {
        // A byte that is neither printable nor the start of a sequence counts as unprintable and
        // is skipped alone.
        if (IsPrintableByte(static_cast<unsigned char>(text[i]))) {
            ++printable;
            ++i;
        } else if (const std::size_t length = Utf8SequenceLength(text, i); length > 0) {
            printable += length;
            i += length;
        } else {
            ++i;
        }
    }
    // Exactly half is still text: 5 printable of 10 gives 10, not below 10. Empty text gives 0 <
    // 0, so it is not binary.
    return printable * 2 < text.size();
}

}  // namespace velkor
