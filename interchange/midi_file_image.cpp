/*
 * Builds a MIDI file image in one growing block obtained through a replaceable realloc-style
 * allocator. Every Put goes through Reserve. Once growth fails, failed_ stays set and every later
 * write is dropped, while the old block is kept until the destructor frees it. BeginChunk writes
 * an id and a zero length, which EndChunk patches with the number of bytes written since.
 */
#include "interchange/midi_file_image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Allocator contract: size 0 frees the block and returns null, and any other size allocates or
// resizes it.
void* DefaultAllocator(void* block, size_t size) {
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, size);
}

MidiImageAllocator gAllocator = DefaultAllocator;

}  // namespace

void SetMidiImageAllocator(MidiImageAllocator allocator) {
    gAllocator = allocator ? allocator : DefaultAllocator;
}

int EncodeVarLen(uint32_t value, uint8_t out[4]) {
    // Values above kMaxVarLen are clamped. For example, 200 = 1 x 128 + 72 is written as 0x81 0x48
    // and the call returns 2.
    value = std::min(value, kMaxVarLen);
    int count = 1;
    for (uint32_t rest = value >> 7; rest != 0; rest >>= 7) {
        ++count;
    }
    for (int i = count - 1; i >= 0; --i) {
        out[count - 1 - i] = static_cast<uint8_t>(((value >> (7 * i)) & 0x7F) | (i > 0 ? 0x80 : 0));
    }
    return count;
}

TMidiFileImage::~TMidiFileImage() {
    if (block_) {
        gAllocator(block_, 0);
    }
}

bool TMidiFileImage::Create(size_t size) {
    // With the default allocator a size of 0 returns null, so Create(0) fails.
    void* block = gAllocator(nullptr, size);
    if (!block) {
        return false;
    }
    block_ = static_cast<uint8_t*>(block);
    std::memset(block_, 0, size);
    capacity_ = size;
    position_ = 0;
    failed_ = false;
    return true;
}

// Grows in steps of at least kGrowth, and by half the image for a big one so
// that a long song is not copied over and over.
bool TMidiFileImage::Reserve(size_t extra) {
    if (failed_) {
        return false;
    }
    if (position_ + extra <= capacity_) {
        return true;
    }
    // Asks for whichever is larger: the exact need, or the capacity plus the larger of kGrowth and
    // half the capacity.
    const size_t wanted = std::max(position_ + extra, capacity_ + std::max(kGrowth, capacity_ / 2));
    void* grown = gAllocator(block_, wanted);
    if (!grown) {
        failed_ = true;  // the old block stays ours and is freed later
        return false;
    }
    block_ = static_cast<uint8_t*>(grown);
    std::memset(block_ + capacity_, 0, wanted - capacity_);
    capacity_ = wanted;
    return true;
}

void TMidiFileImage::PutByte(uint8_t b) {
    if (Reserve(1)) {
        block_[position_++] = b;
    }
}

void TMidiFileImage::PutBytes(const uint8_t* bytes, size_t n) {
    if (n != 0 && Reserve(n)) {
        std::memcpy(block_ + position_, bytes, n);
        position_ += n;
    }
}

void TMidiFileImage::PutText(std::string_view text) {
    PutBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void TMidiFileImage::PutWord(uint16_t w) {
    const uint8_t bytes[2] = {uint8_t(w >> 8), uint8_t(w)};
    PutBytes(bytes, 2);
}

void TMidiFileImage::PutLong(uint32_t v) {
    const uint8_t bytes[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    PutBytes(bytes, 4);
}

void TMidiFileImage::PutVarLen(uint32_t value) {
    uint8_t bytes[4];
    PutBytes(bytes, size_t(EncodeVarLen(value, bytes)));
}

void TMidiFileImage::PatchByte(size_t at, uint8_t b) {
    // Only bytes already written can be patched; later positions are ignored.
    if (at < position_) {
        block_[at] = b;
    }
}

void TMidiFileImage::PatchLong(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        PatchByte(at + size_t(i), uint8_t(v >> (24 - 8 * i)));
    }
}

void TMidiFileImage::BeginChunk(std::string_view id) {
    PutText(id);
    chunkLengthAt_ = position_;
    PutLong(0);
}

void TMidiFileImage::EndChunk() {
    // The length counts the bytes after the length field, so with the field at 4 and the position
    // at 14 it is 6. Because there is a single chunkLengthAt_, chunks cannot nest.
    PatchLong(chunkLengthAt_, static_cast<uint32_t>(position_ - chunkLengthAt_ - 4));
}
