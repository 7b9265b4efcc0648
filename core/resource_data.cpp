/*
 * Finds a numbered raw-data resource in a compiled resource file by walking its headers one after
 * another, and copies the resource into a caller's fixed-size block. Each header must give both
 * its type and its name as numbers. Every size is checked against the image before any data is
 * copied.
 */
#include "core/resource_data.h"
#include "core/message_boxes.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/files/folder_locations.h"

namespace {

constexpr uint16_t kRawData = 10;
constexpr size_t kHeaderSize = 32;

uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

uint16_t Read16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

bool FindRawResource(const std::vector<uint8_t>& image, int32_t resourceNumber,
                     std::vector<uint8_t>& data) {
    size_t at = 0;
    while (at + kHeaderSize <= image.size()) {
        const uint32_t dataSize = Read32(image, at);
        const uint32_t headerSize = Read32(image, at + 4);
        // Only headers that give type and name as numbers are read.
        if (headerSize < kHeaderSize || headerSize > image.size() - at ||
            dataSize > image.size() - at - headerSize)
            return false;
        // A 0xFFFF word before the type and before the name marks each as a number rather than a
        // text name.
        const bool numbered = Read16(image, at + 8) == 0xFFFF && Read16(image, at + 12) == 0xFFFF;
        if (numbered && Read16(image, at + 10) == kRawData &&
            Read16(image, at + 14) == static_cast<uint16_t>(resourceNumber)) {
            const auto begin = image.begin() + static_cast<std::ptrdiff_t>(at + headerSize);
            data.assign(begin, begin + dataSize);
            return true;
        }
        at += headerSize + dataSize;
        // Headers start on 4-byte boundaries, e.g. a resource ending at 45 puts the next header at
        // 48.
        at += (4 - at % 4) % 4;
    }
    return false;
}

void xLoadResourceToVariable(void* block, uint16_t size, int32_t resourceNumber) {
    std::memset(block, 0, size);
    // A file that cannot be opened gives an empty image, which then counts as not found and beeps.
    std::ifstream in(ShippedDataPathSlash() + "jamvera.res", std::ios::binary);
    const std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::vector<uint8_t> data;
    if (!FindRawResource(image, resourceNumber, data)) {
        for (int step = 0; step < 3; ++step)
            softbeep();
        return;
    }
    // The copy is limited to the smaller of the block and the resource; the rest of the block
    // stays zero.
    std::memcpy(block, data.data(), std::min<size_t>(size, data.size()));
}
