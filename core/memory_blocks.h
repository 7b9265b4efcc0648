// Zero-filled memory blocks of the older code and the memory queries.
#pragma once

#include <cstddef>
#include <cstdint>

// A zero-filled block; false and a null address when it cannot be had.
bool AllocGlobalMem(void*& address, size_t size);
// Frees the block; the address becomes null.
void DeAllocGlobalMem(void*& address);
// Resizes the block (it may move); false with the address unchanged when it
// cannot.
bool ReAllocGlobalMem(void*& address, size_t size);
uint64_t MemAvail();
uint64_t MaxAvail();
// A zero-filled block from the heap, or null.
void* MemAlloc(size_t size);
bool LowMemory();
