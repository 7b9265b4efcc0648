/*
 * Heap blocks zeroed by calloc; zero bytes give a null address from AllocGlobalMem but a one-byte
 * block from MemAlloc.
 */
#include "core/memory_blocks.h"

#include <cstdlib>

#include "core/system_queries.h"

bool AllocGlobalMem(void*& address, size_t size) {
    address = size == 0 ? nullptr : std::calloc(1, size);
    return address != nullptr;
}

void DeAllocGlobalMem(void*& address) {
    std::free(address);
    address = nullptr;
}

bool ReAllocGlobalMem(void*& address, size_t size) {
    if (size == 0)
        return false;
    // realloc keeps the old block on failure, so the address changes only on success; grown bytes
    // are not zeroed.
    void* moved = std::realloc(address, size);
    if (!moved)
        return false;
    address = moved;
    return true;
}

uint64_t MemAvail() {
    return getAvailableMemory();
}

uint64_t MaxAvail() {
    return getAvailableMemory();
}

void* MemAlloc(size_t size) {
    return std::calloc(1, size == 0 ? 1 : size);
}

bool LowMemory() {
    return false;
}
