#include "core/memory_lines.h"

#include <algorithm>

namespace {

constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;
constexpr int32_t kLongestLine = 250;

// The byte at `i` starts a line because the one before it ends one.
bool StartsLine(const uint8_t* bytes, int32_t i) {
    if (i < 1 || bytes[i - 1] != kLineFeed)
        return false;
    return i < 2 || bytes[i - 2] == kCarriageReturn || bytes[i - 2] < 128;
}

}  // namespace

bool ReadLnMem(const uint8_t* byteArray, int32_t lineNum, std::string& theString, int32_t maxLen,
               int32_t maxSize, int32_t& lineOffset, int32_t& byteOffset) {
    theString.clear();
    maxSize = std::clamp(maxSize, 0, 65535);
    if (!byteArray || lineNum < 0)
        return false;
    if (byteOffset < 0 || byteOffset > maxSize - 1 || lineOffset < 0 || lineOffset > lineNum) {
        lineOffset = 0;
        byteOffset = 0;
    }
    int32_t line = lineOffset;
    for (int32_t i = byteOffset; i < maxSize; ++i) {
        if (i > byteOffset && StartsLine(byteArray, i))
            ++line;
        if (line != lineNum)
            continue;
        // Up to a carriage return within the first 249 bytes, or the next
        // line's start (text with bare line feeds).
        const int32_t count = std::min(kLongestLine, maxSize - i);
        int32_t length = 0;
        while (length < count &&
               !(length < kLongestLine - 1 && byteArray[i + length] == kCarriageReturn) &&
               !(length > 0 && StartsLine(byteArray, i + length)))
            ++length;
        if (length > 0 && StartsLine(byteArray, i + length))
            --length;  // the line feed itself
        theString.assign(byteArray + i, byteArray + i + length);
        if (static_cast<int32_t>(theString.size()) > maxLen)
            theString.resize(std::max(maxLen, 0));
        lineOffset = line;
        byteOffset = i;
        return true;
    }
    return false;
}
