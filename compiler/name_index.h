#pragma once
// Finds variables and methods by name in constant time. The tables are
// searched newest entry first; this index gives the same answers: for each
// name the newest method, and a chain of the variables of that name, newest
// first. Fixed size, allocated once; a reset clears only the slots in use.
#include <cstdint>
#include <string_view>
#include <vector>

#include "pcode/zeroed_allocator.h"

namespace velkor {

class NameIndex {
public:
    NameIndex(int maxVariables, int maxMethods);

    void Reset();

    // The key view must stay valid until the next Reset (it points into the
    // variable or method table).
    void AddVariable(std::string_view name, int v);
    void AddMethod(std::string_view name, int m);

    // Newest variable of the name, 0 when none; PreviousVariable follows the
    // chain to older variables of the same name (0 at its end).
    int NewestVariable(std::string_view name) const;
    int PreviousVariable(int v) const { return variablePrev_[static_cast<std::size_t>(v)]; }
    // Newest method of the name, -1 when none.
    int NewestMethod(std::string_view name) const;

private:
    // A free slot is all zero bytes, so the table costs nothing until used.
    struct Slot {
        std::string_view key;
        int variableHead = 0;
        int methodHead = 0;  // -1 from the slot's claim until a method takes it
        bool used = false;
    };
    static constexpr int kSlots = 4096;  // > 4 x (1000 variables + 256 methods)

    int FindSlot(std::string_view name) const;  // slot holding name, or the free slot where it goes
    Slot& Claim(std::string_view name);

    std::vector<Slot, ZeroedAllocator<Slot>> slots_;
    std::vector<int> usedSlots_;
    std::vector<int> variablePrev_;
};

}  // namespace velkor
