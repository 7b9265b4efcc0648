// A named block of memory shared with helper programs: a 4-byte size header
// followed by the data. The program opens a block that a helper created
// under an agreed name, reads or fills it, and frees the object; the block
// itself lives on (platform/shared_memory.h).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

class SharedMemoryBlock;

class EMemMapException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TMemMap {
  public:
    // Size above 0: creates the block (an existing one of that name is taken
    // over); size 0: opens an existing block, none when there is no such block.
    static std::unique_ptr<TMemMap> Create(std::string_view name, int32_t size);
    // Wraps a block from its handle.
    static std::unique_ptr<TMemMap> CreateFromHandle(int32_t handle, int32_t size);
    // Opens an existing block and writes `size` into its header. A missing
    // block is reported to the user and gives an object without memory
    // (`GetMemPtr` is null); a block smaller than `size` raises.
    static std::unique_ptr<TMemMap> CreateFromExistingMap(std::string_view name, int32_t size);
    ~TMemMap();
    TMemMap(const TMemMap&) = delete;
    TMemMap& operator=(const TMemMap&) = delete;

    // The header's value; raises without memory.
    int32_t GetMemSize() const;
    // Copies the header's count of bytes (at most the block's room).
    void ReadBuffer(void* buffer) const;
    // Raises when `size` is beyond the header's value.
    void WriteBuffer(const void* buffer, int32_t size);
    void* GetRealPointer() const;
    void* GetMemPtr() const { return fMem; }
    int32_t GetHandle() const;

    bool fDontFree = true;

  private:
    TMemMap() = default;
    // Takes the block and sets its header.
    void Attach(std::unique_ptr<SharedMemoryBlock> block, int32_t size, const char* tooSmall);
    // Bytes behind the header.
    int64_t Room() const;

    std::unique_ptr<SharedMemoryBlock> block_;
    uint8_t* fMem = nullptr;
};
