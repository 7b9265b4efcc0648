/*
 * Wraps a platform shared-memory block whose first four bytes hold a size and whose data, at fMem,
 * follows. Every factory ends in Attach, which checks the block is large enough, takes ownership
 * and writes the header. Reads and writes are bounded by both that header and the block's real
 * room.
 */
#include "core/mem_map.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/string_lookup.h"
#include "platform/shared_memory.h"
#include "platform/user_notices.h"

namespace {
constexpr int32_t kHeader = 4;
}  // namespace

void TMemMap::Attach(std::unique_ptr<SharedMemoryBlock> block, int32_t size, const char* tooSmall) {
    // The sum is taken in 64 bits so a size near the int32 limit cannot wrap; a block of 104 bytes
    // admits sizes up to 100.
    if (size < 0 || static_cast<int64_t>(block->size()) < int64_t{kHeader} + size) {
        throw EMemMapException(tooSmall);
    }
    block_ = std::move(block);
    auto* base = static_cast<uint8_t*>(block_->data());
    std::memcpy(base, &size, kHeader);
    fMem = base + kHeader;
}

int64_t TMemMap::Room() const {
    return block_ ? static_cast<int64_t>(block_->size()) - kHeader : 0;
}

std::unique_ptr<TMemMap> TMemMap::Create(std::string_view name, int32_t size) {
    std::unique_ptr<TMemMap> map(new TMemMap);
    if (size > 0) {
        auto block = SharedMemoryBlock::Create(name, static_cast<size_t>(size) + kHeader);
        if (!block)
            throw EMemMapException("Error creating memory mapping 1");
        map->Attach(std::move(block), size, "Error creating memory mapping 2");
        return map;
    }
    auto block = SharedMemoryBlock::Open(name);
    if (!block)
        return nullptr;
    // Opening writes 0 into the header, replacing the creator's size, so afterwards reads copy
    // nothing and any write of more than 0 bytes raises.
    map->Attach(std::move(block), 0, "Error creating memory mapping 2");
    return map;
}

std::unique_ptr<TMemMap> TMemMap::CreateFromHandle(int32_t handle, int32_t size) {
    if (handle == 0)
        throw EMemMapException("Error creating memory mapping 3");
    auto block = SharedMemoryBlock::FromHandle(handle);
    if (!block)
        throw EMemMapException("Error creating memory mapping 4");
    std::unique_ptr<TMemMap> map(new TMemMap);
    map->Attach(std::move(block), size, "Error creating memory mapping 4");
    return map;
}

std::unique_ptr<TMemMap> TMemMap::CreateFromExistingMap(std::string_view name, int32_t size) {
    std::unique_ptr<TMemMap> map(new TMemMap);
    auto block = SharedMemoryBlock::Open(name);
    if (!block) {
        // Unlike Create, a missing block gives an object without memory, not null, after the
        // message.
        Notices().showMessage(SR80(26000) + " " + std::string(name), "Error");
        return map;
    }
    const std::string failure = SR80(26001);
    map->Attach(std::move(block), size, failure.c_str());
    return map;
}

TMemMap::~TMemMap() = default;

int32_t TMemMap::GetMemSize() const {
    if (!fMem)
        throw EMemMapException("Error getting mapping size");
    int32_t size = 0;
    std::memcpy(&size, fMem - kHeader, kHeader);
    return size;
}

void TMemMap::ReadBuffer(void* buffer) const {
    if (!fMem)
        return;
    // The header is written by either side: never trust it beyond the block.
    const int64_t count = std::clamp<int64_t>(GetMemSize(), 0, Room());
    std::memcpy(buffer, fMem, static_cast<size_t>(count));
}

void TMemMap::WriteBuffer(const void* buffer, int32_t size) {
    if (!fMem)
        return;
    // A write beyond the header's size or the room behind it raises before any byte is copied.
    if (size < 0 || size > GetMemSize() || size > Room()) {
        throw EMemMapException("Buffer 'Size' is too big!");
    }
    std::memcpy(fMem, buffer, static_cast<size_t>(size));
}

void* TMemMap::GetRealPointer() const {
    // The header's address, four bytes before the data.
    return fMem ? fMem - kHeader : nullptr;
}

int32_t TMemMap::GetHandle() const {
    return block_ ? block_->handle() : 0;
}
