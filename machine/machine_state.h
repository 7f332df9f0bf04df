#pragma once
// The Turtle machine's stores, pointers and flags. Fixed-size arrays,
// allocated once with the machine; a run resets the pointers and some
// entries. Indices follow the machine's own numbering (slot 0 of every
// stack exists; a push increments the pointer first, so slot 0 of the
// evaluation stack is never used).
#include <array>
#include <cstdint>

#include "machine/drawing_surface.h"
#include "pcode/instructions.h"

namespace velkor {

constexpr int kStackTop = 1000;      // highest slot of each stack
constexpr int kMemoryTop = 10000;    // highest memory address
constexpr int kDisplayTop = 255;     // highest display index
constexpr int kRingSize = 1000;      // remembered points

// Memory addresses of the turtle variables.
namespace TurtleAddress {
enum : int { X = 1, Y = 2, Direction = 3, Thickness = 4, Colour = 5 };
}
constexpr int kFirstGlobalAddress = 6;

struct MachineState {
    std::array<Word, kStackTop + 1> stack{};         // evaluation stack
    std::array<Word, kMemoryTop + 1> memory{};
    std::array<Word, kDisplayTop + 1> display{};
    std::array<Word, kStackTop + 1> returnStack{};   // PCode lines of pending calls
    std::array<Word, kStackTop + 1> heapStack{};     // Heap Control Stack
    std::array<Word, kStackTop + 1> methodStack{};   // Method Register Stack
    int stackPointer = 0;
    int returnPointer = 0;
    int heapPointer = 0;
    int methodPointer = 0;

    bool penDown = true;
    bool update = true;
    bool haltRequest = false;

    std::array<PixelPoint, kRingSize> ring{};        // remembered points
    int ringIndex = 0;

    // The heap top: the Heap Control Stack slot the heap pointer names
    // (0 if the pointer is somehow outside the stack).
    Word HeapTop() const {
        return InStack(heapPointer) ? heapStack[static_cast<std::size_t>(heapPointer)] : 0;
    }
    Word Turtle(int address) const { return memory[static_cast<std::size_t>(address)]; }
    Word& Turtle(int address) { return memory[static_cast<std::size_t>(address)]; }

    static bool InStack(std::int64_t slot) { return slot >= 0 && slot <= kStackTop; }
    static bool InMemory(std::int64_t address) {
        return static_cast<std::uint64_t>(address) <= static_cast<std::uint64_t>(kMemoryTop);
    }
    static bool InDisplay(std::int64_t index) {
        return static_cast<std::uint64_t>(index) <= static_cast<std::uint64_t>(kDisplayTop);
    }
};

}  // namespace velkor
