/*
 * Chooses the drum kit program: the style's own kit with 0 read as 1, replaced by substyle b's
 * kit, or by 1 after brush remapping.
 */
#include "arrange/drum_kit.h"

#include "arrange/patch_changes.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/tracks/track_store.h"

namespace {

constexpr int kSubstyleBDrumKitByte = 153;
constexpr uint8_t kSubstyleB = 2;

}  // namespace

uint8_t DrumPatchOfStyle() {
    uint8_t kit = SV->xNewInstrumentNumber[0];
    if (kit == 0)
        kit = 1;
    // A zero byte leaves substyle b on the main kit.
    const uint8_t substyleBKit = GetStyleByte(kSubstyleBDrumKitByte, 0);
    if (UsingMultiPatches() && NV->BarNewPart[1] == kSubstyleB && substyleBKit != 0)
        kit = substyleBKit;
    return NewVar->xDrumBrushesRemap ? 1 : kit;
}
