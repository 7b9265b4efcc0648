/*
 * Writes option bytes into the loaded style record's FillerTo4K area, at indices 0..381, and gives
 * the chained-style-name bytes that start at offset 207.
 */
#include "song/settings/style_option_bytes.h"

#include "core/globals_gen.h"

namespace {
constexpr int kMultiStyleNames = 207;
}

void StoreStyleByte(int32_t index, int32_t amount) {
    if (!SV || index < 0 || index > 381)
        return;
    SV->FillerTo4K[index] = amount == 255 ? 0 : static_cast<uint8_t>(amount + 1);
}

uint8_t* StyleMultiStyleNameBytes() {
    return SV ? &SV->FillerTo4K[kMultiStyleNames] : nullptr;
}
