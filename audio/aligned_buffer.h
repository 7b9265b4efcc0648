// A growable sample block for the ratio resamplers, and the allocation
// helpers behind it. Blocks are 64-byte aligned.
#pragma once

#include <cstddef>
#include <cstdint>

void* GetMemAligned64(size_t bytes);
void FreeMemAligned64(void* p);
// Copies with overlap allowed; nothing when either pointer is null.
void FastMove(const void* src, void* dst, size_t bytes);

class TAlignedBuffer {
  public:
    TAlignedBuffer() = default;
    ~TAlignedBuffer();
    TAlignedBuffer(const TAlignedBuffer&) = delete;
    TAlignedBuffer& operator=(const TAlignedBuffer&) = delete;

    // The block when it holds at least `bytes`; otherwise a new block of
    // exactly that size (old contents are not kept). Null when allocation fails.
    void* data(uint32_t bytes);
    float* dataFloat32(uint32_t samples) { return static_cast<float*>(data(samples * 4)); }
    int32_t* dataSint32(uint32_t samples) { return static_cast<int32_t*>(data(samples * 4)); }
    int16_t* dataSint16(uint32_t samples) { return static_cast<int16_t*>(data(samples * 2)); }
    uint32_t byteCount() const { return msize; }
    uint32_t floatCount() const { return msize / 4; }
    uint32_t shortCount() const { return msize / 2; }

  private:
    void* mdata = nullptr;
    uint32_t msize = 0;
};
