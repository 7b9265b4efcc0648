// The image of a Standard MIDI File being written: one block of memory that
// grows as needed, with the big-endian numbers, variable-length quantities
// and chunk lengths of the format. A failed growth is remembered: the image
// is then incomplete and must not be saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Grows or frees the block (realloc semantics: null old pointer allocates,
// size 0 frees); null when the memory cannot be had. Replaceable so that
// tests can make growth fail.
using MidiImageAllocator = void* (*)(void* block, size_t size);
void SetMidiImageAllocator(MidiImageAllocator allocator);  // null = realloc

// The largest value a variable-length quantity of four bytes can carry.
inline constexpr uint32_t kMaxVarLen = 0x0FFFFFFF;

class TMidiFileImage {
  public:
    static constexpr size_t kInitialSize = 1400000;
    static constexpr size_t kGrowth = 8192;

    TMidiFileImage() = default;
    ~TMidiFileImage();
    TMidiFileImage(const TMidiFileImage&) = delete;
    TMidiFileImage& operator=(const TMidiFileImage&) = delete;

    // Creates the zero-filled block; false when there is no memory.
    bool Create(size_t size = kInitialSize);

    void PutByte(uint8_t b);
    void PutBytes(const uint8_t* bytes, size_t n);
    void PutText(std::string_view text);
    void PutWord(uint16_t w);  // high byte first
    void PutLong(uint32_t v);  // high byte first
    // One to four bytes; values above kMaxVarLen are the caller's to split.
    void PutVarLen(uint32_t value);
    // Overwrites bytes already written (chunk lengths, the track count).
    void PatchByte(size_t at, uint8_t b);
    void PatchLong(size_t at, uint32_t v);

    // Starts a chunk: its identifier and a length of 0 to be patched by
    // EndChunk, which writes the count of bytes since.
    void BeginChunk(std::string_view id);
    void EndChunk();

    const uint8_t* data() const { return block_; }
    size_t size() const { return position_; }
    // A write did not fit because the block could not grow.
    bool failed() const { return failed_; }

  private:
    bool Reserve(size_t extra);

    uint8_t* block_ = nullptr;
    size_t capacity_ = 0;
    size_t position_ = 0;
    size_t chunkLengthAt_ = 0;
    bool failed_ = false;
};

// The bytes of a variable-length quantity (1 to 4); out must hold 4.
int EncodeVarLen(uint32_t value, uint8_t out[4]);
