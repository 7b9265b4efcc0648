// The head and tail of the rings the engine's timer thread shares with the UI
// thread. Each side writes only its own index: the producer writes an entry
// and then publishes the head with release, the consumer reads the head with
// acquire before it reads the entries, and publishes its tail with release.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ring_index {

// Some indexes sit at odd offsets of the packed shared record, where
// std::atomic_ref may not be used. x86-64 makes a plain load or store of up to
// 8 bytes atomic as long as it stays inside one cache line, which the callers
// check with StaysInOneCacheLine.
template <typename T>
T LoadAcquire(const T* index) {
    static_assert(std::is_integral_v<T>);
    if (reinterpret_cast<std::uintptr_t>(index) % std::atomic_ref<T>::required_alignment == 0)
        return std::atomic_ref<T>(*const_cast<T*>(index)).load(std::memory_order_acquire);
#if defined(__x86_64__)
    return __atomic_load_n(index, __ATOMIC_ACQUIRE);
#else
#error "ring indexes at unaligned offsets need x86-64"
#endif
}

template <typename T>
void StoreRelease(T* index, T value) {
    static_assert(std::is_integral_v<T>);
    if (reinterpret_cast<std::uintptr_t>(index) % std::atomic_ref<T>::required_alignment == 0) {
        std::atomic_ref<T>(*index).store(value, std::memory_order_release);
        return;
    }
#if defined(__x86_64__)
    __atomic_store_n(index, value, __ATOMIC_RELEASE);
#else
#error "ring indexes at unaligned offsets need x86-64"
#endif
}

// The shared record comes from the heap, aligned for max_align_t: a field that
// does not cross such a block cannot cross a cache line either.
constexpr bool StaysInOneCacheLine(std::size_t offset, std::size_t size) {
    return offset % alignof(std::max_align_t) + size <= alignof(std::max_align_t);
}

// The field of `Record` at `offset`, as a plain pointer (a packed member's
// address may not be taken directly).
template <typename T, typename Record>
T* FieldAt(Record* record, std::size_t offset) {
    return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(record) + offset);
}

}  // namespace ring_index
