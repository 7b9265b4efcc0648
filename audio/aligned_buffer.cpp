/*
 * Allocates 64-byte aligned blocks, and lets TAlignedBuffer keep one block that is replaced only
 * when a caller asks for more bytes than it holds.
 */
#include "audio/aligned_buffer.h"

#include <cstdlib>
#include <cstring>

void* GetMemAligned64(size_t bytes) {
    if (bytes == 0)
        return nullptr;
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(64, (bytes + 63) & ~size_t(63));
}

void FreeMemAligned64(void* p) {
    std::free(p);
}

void FastMove(const void* src, void* dst, size_t bytes) {
    if (src && dst)
        std::memmove(dst, src, bytes);
}

TAlignedBuffer::~TAlignedBuffer() {
    FreeMemAligned64(mdata);
}

void* TAlignedBuffer::data(uint32_t bytes) {
    if (mdata && msize >= bytes)
        return mdata;
    // Growing discards the old contents; a failed allocation leaves a null block and a size of 0.
    FreeMemAligned64(mdata);
    mdata = GetMemAligned64(bytes);
    msize = mdata ? bytes : 0;
    return mdata;
}
