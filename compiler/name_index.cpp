/*
 * Keeps names in an open-addressed hash table of kSlots entries with linear probing. Each claimed
 * slot holds the newest method and the head of a variable chain, and variablePrev_ links each
 * variable to the older one of the same name. Reset clears only the slots recorded in usedSlots_.
 */
#include "compiler/name_index.h"

namespace velkor {

namespace {
std::uint32_t HashName(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char ch : name) {
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619u;
    }
    return h;
}
}  // namespace

NameIndex::NameIndex(int maxVariables, int /*maxMethods*/)
    : slots_(kSlots), variablePrev_(static_cast<std::size_t>(maxVariables) + 1, 0) {
    usedSlots_.reserve(kSlots);
}

void NameIndex::Reset() {
    for (int s : usedSlots_) slots_[static_cast<std::size_t>(s)] = Slot{};
    usedSlots_.clear();
}

int NameIndex::FindSlot(std::string_view name) const {
    // The slot count is a power of two, so the mask picks the start slot; probing then steps one
    // slot forward, wrapping, until it finds the name or a free slot.
    int s = static_cast<int>(HashName(name) & (kSlots - 1));
    while (slots_[static_cast<std::size_t>(s)].used && slots_[static_cast<std::size_t>(s)].key != name)
        s = (s + 1) & (kSlots - 1);
    return s;
}

NameIndex::Slot& NameIndex::Claim(std::string_view name) {
    int s = FindSlot(name);
    Slot& slot = slots_[static_cast<std::size_t>(s)];
    if (!slot.used) {
        slot = Slot{name, 0, -1, true};
        usedSlots_.push_back(s);
    }
    return slot;
}

void NameIndex::AddVariable(std::string_view name, int v) {
    if (v <= 0 || v >= static_cast<int>(variablePrev_.size())) return;
    Slot& slot = Claim(name);
    // Pushes v onto the front of the name's chain: adding 5 and then 9 for "x" gives head 9,
    // PreviousVariable(9) = 5 and PreviousVariable(5) = 0.
    variablePrev_[static_cast<std::size_t>(v)] = slot.variableHead;
    slot.variableHead = v;
}

void NameIndex::AddMethod(std::string_view name, int m) { Claim(name).methodHead = m; }

int NameIndex::NewestVariable(std::string_view name) const {
    const Slot& slot = slots_[static_cast<std::size_t>(FindSlot(name))];
    return slot.used ? slot.variableHead : 0;
}

int NameIndex::NewestMethod(std::string_view name) const {
    const Slot& slot = slots_[static_cast<std::size_t>(FindSlot(name))];
    return slot.used ? slot.methodHead : -1;
}

}  // namespace velkor
