/*
 * Serialises a GradedRun into a flat byte string and back, and moves such strings over a socket
 * with an 8-byte length in front. Numbers are raw 64-bit integers in host byte order. Strings and
 * the pixel buffer are a length followed by their bytes, and an optional is a presence flag
 * followed by a value. Both ends must therefore share the same memory layout, as a forked child
 * and its parent do. EncodeRun and DecodeRun must keep the same field order, and DecodeRun rejects
 * data that is short, out of range or followed by extra bytes.
 */
#include "cli/grade/grade_wire.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velkor {
namespace {

class WireWriter {
public:
    // Copies the integer's bytes as they lie in memory, with no byte-order conversion.
    WireWriter& Put(std::int64_t value) {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    WireWriter& Put(std::string_view text) {
        Put(static_cast<std::int64_t>(text.size()));
        bytes_.append(text);
        return *this;
    }
    // Always writes two integers, the flag and then the value (0 when absent), so the reader needs
    // no lookahead.
    WireWriter& Put(const std::optional<std::int64_t>& value) { return Put(std::int64_t{value.has_value()}).Put(value.value_or(0)); }
    // Moves the buffer out; call it once, when writing is done.
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

class WireReader {
public:
    explicit WireReader(std::string_view bytes) : rest_(bytes) {}
    bool Get(std::int64_t& value) {
        // Fails without consuming anything when fewer than 8 bytes remain.
        if (rest_.size() < sizeof value) return false;
        std::memcpy(&value, rest_.data(), sizeof value);
        rest_.remove_prefix(sizeof value);
        return true;
    }
    bool Get(std::string& text) {
        std::int64_t size = 0;
        // A negative length, or one longer than the remaining bytes, is rejected, so a corrupt
        // size cannot read past the buffer.
        if (!Get(size) || size < 0 || static_cast<std::uint64_t>(size) > rest_.size()) return false;
        text.assign(rest_.substr(0, static_cast<std::size_t>(size)));
        rest_.remove_prefix(static_cast<std::size_t>(size));
        return true;
    }
    bool Get(std::optional<std::int64_t>& value) {
        std::int64_t present = 0, number = 0;
        if (!Get(present) || !Get(number)) return false;
        // Any non-zero flag counts as present.
        value = present != 0 ? std::optional(number) : std::nullopt;
        return true;
    }
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL makes a closed peer produce an error return instead of SIGPIPE. send also
        // requires fd to be a socket.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        // Zero bytes sent is treated as failure, so the loop cannot spin forever.
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool ReadAll(int fd, char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::read(fd, data, size);
        if (got < 0 && errno == EINTR) continue;
        // got == 0 means end of file: the peer closed before the whole message arrived.
        if (got <= 0) return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

std::string EncodeRun(const GradedRun& run) {
    const GradeRow& row = run.row;
    WireWriter wire;
    // The field order here must match DecodeRun exactly.
    wire.Put(row.file).Put(static_cast<std::int64_t>(row.verdict)).Put(std::int64_t{row.line}).Put(row.message);
    wire.Put(row.cycles).Put(row.pixels).Put(std::int64_t{row.turtle.has_value()});
    // Five values are written even when there is no turtle state (all zero), so the decoder always
    // reads a fixed count.
    for (const Word value : row.turtle.value_or(TurtleState{})) wire.Put(std::int64_t{value});
    wire.Put(row.diffImage);
    // The pixels go as one string of raw Rgb bytes.
    wire.Put(std::string_view(reinterpret_cast<const char*>(run.pixels.data()), run.pixels.size() * sizeof(Rgb)));
    return wire.Take();
}

bool DecodeRun(std::string_view bytes, GradedRun& run) {
    GradeRow& row = run.row;
    WireReader wire(bytes);
    std::int64_t verdict = 0, line = 0, hasTurtle = 0;
    if (!wire.Get(row.file) || !wire.Get(verdict) || !wire.Get(line) || !wire.Get(row.message) ||
        !wire.Get(row.cycles) || !wire.Get(row.pixels) || !wire.Get(hasTurtle))
        return false;
    // Rejects a verdict outside the enum's range before casting it.
    if (verdict < 0 || verdict > static_cast<std::int64_t>(Verdict::Unreadable)) return false;
    row.verdict = static_cast<Verdict>(verdict);
    row.line = static_cast<int>(line);
    TurtleState turtle{};
    for (Word& value : turtle) {
        std::int64_t number = 0;
        if (!wire.Get(number)) return false;
        value = static_cast<Word>(number);
    }
    // The zeros read for an absent turtle state are dropped here.
    if (hasTurtle != 0) row.turtle = turtle;
    std::string pixels;
    // A pixel buffer whose size is not a whole number of Rgb values is rejected.
    if (!wire.Get(row.diffImage) || !wire.Get(pixels) || pixels.size() % sizeof(Rgb) != 0) return false;
    run.pixels.resize(pixels.size() / sizeof(Rgb));
    if (!pixels.empty()) std::memcpy(run.pixels.data(), pixels.data(), pixels.size());
    // Any trailing bytes make the message invalid.
    return wire.AtEnd();
}

bool SendMessage(int fd, std::string_view bytes) {
    const std::uint64_t size = bytes.size();
    // The length goes first, as an 8-byte host-order integer, followed by the bytes.
    return WriteAll(fd, reinterpret_cast<const char*>(&size), sizeof size) && WriteAll(fd, bytes.data(), bytes.size());
}

bool ReceiveMessage(int fd, std::string& bytes) {
    std::uint64_t size = 0;
    // Lengths above 2^32 bytes are refused before allocating, so a corrupt header cannot request a
    // huge buffer.
    if (!ReadAll(fd, reinterpret_cast<char*>(&size), sizeof size) || size > (std::uint64_t{1} << 32)) return false;
    bytes.resize(size);
    return ReadAll(fd, bytes.data(), bytes.size());
}

}  // namespace velkor
