#pragma once
// The allocator of a large fixed table whose blank entry is all zero bytes
// (the PCode store's lines, the compiler's name index). Its memory comes from calloc, which a
// large block gets from the system already zeroed and untouched, and
// making a blank entry writes nothing: the pages of entries a program never
// fills are never touched, so a short program does not pay at start-up for
// the table's full size.
// Only for a table sized once when it is made: an entry made blank in
// memory that held another entry would keep the old bytes.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace velkor {

template <typename T>
struct ZeroedAllocator {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "calloc's zero bytes can only be an entry of a plain type");
    using value_type = T;

    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        void* memory = std::calloc(count, sizeof(T));
        if (memory == nullptr) throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }

    // A blank entry: calloc's zero bytes already are one.
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) = default;
};

}  // namespace velkor
