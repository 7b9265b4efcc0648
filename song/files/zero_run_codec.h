// The zero-run code of song files, undo snapshots and styles: a non-zero
// byte stands for itself, a zero byte followed by a count n (1..255) for n
// zero bytes. Two bytes 0, 0 follow the code and are not counted in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Walks the tokens of the zero-run code of block[0..size) that every packer
// of the code shares: visit(at, run) for each token in order, where `at` is
// where it starts in the block and `run` is 0 for the non-zero byte
// block[at], else the length (1..255) of the zero run starting there.
// Packers that must keep a marker out of their code adjust single tokens.
template <typename Visit>
void ForEachZeroRunToken(const uint8_t* block, size_t size, Visit&& visit) {
    for (size_t i = 0; i < size;) {
        if (block[i] != 0) {
            visit(i, size_t{0});
            ++i;
            continue;
        }
        const size_t start = i;
        size_t run = 0;
        while (i < size && block[i] == 0 && run < 255) {
            ++run;
            ++i;
        }
        visit(start, run);
    }
}

// The code of `block`, followed by the two closing zero bytes. Empty when
// every byte of the block is zero (nothing is stored then).
std::vector<uint8_t> ZeroRunCompress(const uint8_t* block, size_t size);

// Expands `code` (code.size() bytes, without the closing bytes) into
// `target`, which receives at most `maxSize` bytes and is zero-filled first.
// Returns the number of bytes the code stands for, which exceeds maxSize
// when the code was too long for the target; bytes past maxSize are not
// written and the expansion stops after that token.
int64_t ZeroRunExpand(const uint8_t* code, size_t codeSize, uint8_t* target, size_t maxSize);

// The program's interface over the shared buffer CompressedArray /
// CompressedSize. CompressThis keeps the buffer large enough for any code it
// writes, so it never writes past it; false for an all-zero block.
bool CompressThis(const void* normal, int32_t normalSize);
// Expands CompressedArray[0..CompressedSize); always true. NormalCount tells
// the length the code stands for.
bool UnCompressThis(void* normal, int32_t maxSize, int32_t& normalCount);
// Makes CompressedArray hold at least `size` bytes (for a reader that fills
// it from a file) and returns it; null when memory cannot be had.
uint8_t* ReserveCompressedArray(int32_t size);
// Capacity of CompressedArray as this module knows it.
size_t CompressedArrayCapacity();
