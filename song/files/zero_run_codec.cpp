/*
 * Packs blocks by replacing each run of zero bytes with a zero followed by the run's length,
 * keeping other bytes as they are; ZeroRunCompress also closes the code with two zero bytes.
 * ZeroRunCompress and ZeroRunExpand work on the caller's memory. CompressThis and UnCompressThis
 * do the same through the globals CompressedArray and CompressedSize, with the code kept in a
 * buffer this module grows and points CompressedArray at.
 */
#include "song/files/zero_run_codec.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "core/flash_messages.h"
#include "core/globals_gen.h"

namespace {

// The buffer behind CompressedArray, grown on demand. Start-up's 1,000,001
// bytes are too few for a densely filled per-chorus table (its code can be
// half as long again as the table), so this module owns the buffer.
std::vector<uint8_t>& Buffer() {
    static std::vector<uint8_t> buffer;
    return buffer;
}

// Counts 1 byte per literal and 2 per zero run, which is the code length before the closing pair.
size_t CodeLength(const uint8_t* block, size_t size) {
    size_t length = 0;
    ForEachZeroRunToken(block, size, [&](size_t, size_t run) { length += run == 0 ? 1 : 2; });
    return length;
}

}  // namespace

std::vector<uint8_t> ZeroRunCompress(const uint8_t* block, size_t size) {
    // An all-zero block, including an empty one, yields empty code, which callers take as nothing
    // to store.
    if (std::all_of(block, block + size, [](uint8_t b) { return b == 0; })) {
        return {};
    }
    std::vector<uint8_t> code;
    code.reserve(CodeLength(block, size) + 2);
    // The bytes 5 0 0 0 7, reported as a literal, a run of 3 and a literal, become 5, 0, 3, 7 and
    // then the closing 0, 0.
    ForEachZeroRunToken(block, size, [&](size_t at, size_t run) {
        if (run == 0) {
            code.push_back(block[at]);
        } else {
            code.push_back(0);
            code.push_back(static_cast<uint8_t>(run));
        }
    });
    code.push_back(0);
    code.push_back(0);
    return code;
}

int64_t ZeroRunExpand(const uint8_t* code, size_t codeSize, uint8_t* target, size_t maxSize) {
    // The whole target is cleared first, so runs need no writing and anything past the code stays
    // zero.
    std::memset(target, 0, maxSize);
    int64_t count = 0;
    size_t pos = 0;
    while (pos < codeSize) {
        if (code[pos] != 0) {
            if (count >= int64_t(maxSize)) {
                DebugFlashMessage("UnCompressThis OverFlow, type 2, MaxSize is " +
                                      std::to_string(maxSize) + ", Normal Count is " +
                                      std::to_string(count),
                                  20000, 0);
                // A return above maxSize signals overflow to the caller.
                return count + 1;
            }
            target[count++] = code[pos++];
            continue;
        }
        // A zero byte: its count follows. A zero with no count after it
        // ends the code.
        if (pos + 1 >= codeSize) {
            break;
        }
        const int64_t run = code[pos + 1];
        // The target is already zero: a run only moves the count on.
        count += run;
        pos += 2;
        if (count > int64_t(maxSize)) {
            DebugFlashMessage("UnCompressThis OverFlow, type 1, MaxSize is " +
                                  std::to_string(maxSize) + ", Normal Count is " +
                                  std::to_string(count),
                              20000, 0);
            return count;
        }
    }
    return count;
}

uint8_t* ReserveCompressedArray(int32_t size) {
    std::vector<uint8_t>& buffer = Buffer();
    if (size < 0) {
        return nullptr;
    }
    // The buffer only grows; a failed allocation returns null and leaves CompressedArray where it
    // was.
    if (buffer.size() < size_t(size)) {
        try {
            buffer.resize(size_t(size));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    CompressedArray = buffer.data();
    return buffer.data();
}

size_t CompressedArrayCapacity() {
    // A buffer allocated at start-up has the size start-up gives it.
    constexpr size_t kStartupCapacity = 1000001;
    if (!CompressedArray) {
        return 0;
    }
    return CompressedArray == Buffer().data() ? Buffer().size() : kStartupCapacity;
}

bool CompressThis(const void* normal, int32_t normalSize) {
    const auto* block = static_cast<const uint8_t*>(normal);
    CompressedSize = 0;
    if (normalSize <= 0) {
        return false;
    }
    const std::vector<uint8_t> code = ZeroRunCompress(block, size_t(normalSize));
    if (code.empty()) {
        return false;
    }
    uint8_t* out = ReserveCompressedArray(static_cast<int32_t>(code.size()));
    if (!out) {
        return false;
    }
    std::memcpy(out, code.data(), code.size());
    // CompressedSize leaves out the two closing zeros, though the buffer holds them.
    CompressedSize = static_cast<int32_t>(code.size() - 2);
    return true;
}

bool UnCompressThis(void* normal, int32_t maxSize, int32_t& normalCount) {
    normalCount = 0;
    const size_t available = CompressedArrayCapacity();
    // The code is clipped to the buffer's capacity; a null CompressedArray expands nothing and
    // only clears the target.
    const size_t codeSize =
        std::min<size_t>(CompressedSize > 0 ? size_t(CompressedSize) : 0, available);
    const auto* code = static_cast<const uint8_t*>(CompressedArray);
    const int64_t count =
        ZeroRunExpand(code ? code : nullptr, code ? codeSize : 0, static_cast<uint8_t*>(normal),
                      maxSize > 0 ? size_t(maxSize) : 0);
    normalCount = static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
    // Always true; an overflow shows only as a normalCount above maxSize.
    return true;
}
