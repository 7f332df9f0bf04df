#pragma once
// How the machine forms memory addresses, and the fault of an address that
// is none: the reference engine, the fast engine and the loop plans all
// form addresses through these.
#include <cstdint>

#include "machine/checked_math.h"
#include "machine/faults.h"
#include "machine/machine_state.h"

namespace velkor {

// Word n of the frame whose base is `base` (D[m] + n, or m + 0 for a
// global, whose base is D[0]): the address, or the fault of a sum outside
// memory ("Numerical range error", or "Numerical overflow" if the sum does
// not even fit a word).
inline Fault FrameAddress(Word base, Word n, std::int64_t& address) {
    address = std::int64_t{base} + n;
    if (MachineState::InMemory(address)) [[likely]] return Fault::None;
    return FitsWord(address) ? Fault::Range : Fault::Overflow;
}

// Word n of method m's frame, D[m] + n, as FrameAddress forms it; a
// display index m outside the display is a range fault.
inline Fault FrameWordAddress(const Word* display, Word m, Word n, std::int64_t& address) {
    if (!MachineState::InDisplay(m)) return Fault::Range;
    return FrameAddress(display[m], n, address);
}

// The address a reference variable holds: a memory address or a range fault.
inline Fault ReferencedAddress(Word value, std::int64_t& address) {
    address = value;
    return MachineState::InMemory(address) ? Fault::None : Fault::Range;
}

// LDVR and STVR: the address the reference variable in word n of the
// frame based at `base` holds, or the fault of either address.
inline Fault ReferenceTarget(const Word* memory, Word base, Word n, std::int64_t& address) {
    std::int64_t holder;
    if (const Fault fault = FrameAddress(base, n, holder); fault != Fault::None) return fault;
    return ReferencedAddress(memory[holder], address);
}

// LDAV m n: the address of a frame's word as a value (which need not lie
// in memory, but must fit a word).
inline Fault FrameAddressValue(Word base, Word n, Word& address) { return CheckedAdd(base, n, address); }

// Whether a fused operation may use word n of the frame based at `base`,
// and its address (otherwise its plain copy meets the fault FrameAddress
// gives).
inline bool FrameAddressFits(Word base, Word n, std::int64_t& address) {
    address = std::int64_t{base} + n;
    return MachineState::InMemory(address);
}
inline bool FrameAddressFits(Word base, Word n) {
    std::int64_t address;
    return FrameAddressFits(base, n, address);
}

}  // namespace velkor
