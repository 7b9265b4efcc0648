/*
 * Picks the GM2 slot of a style instrument from the style's settings and turns it into a plain
 * program outside GM2 mode.
 */
#include "song/style/style_instruments.h"

#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "midi/patch_model.h"
#include "song/tracks/track_store.h"

uint8_t NewInstrumentGM2Number(int32_t index) {
    constexpr int kFirstSlotByte = 137;
    if (!SV || index < 0 || index > 7)
        return 0;
    const uint8_t slot = GetStyleByte(kFirstSlotByte + index, SV->xNewInstrumentNumber[index]);
    return GM2() ? slot : PatchOfGM2(slot);
}
