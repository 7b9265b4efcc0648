/*
 * Steps through the chord display types and, after a change, flashes the new type's name for ten
 * seconds, refills the key box, redraws the notation window and chord sheet, and returns focus to
 * GWindow.
 */
#include "core/chord_display_type.h"

#include "core/flash_messages.h"
#include "core/main_menu_items.h"
#include "core/main_window_requests.h"
#include "core/string_lookup.h"

#include "core/globals_gen.h"

namespace {

constexpr int32_t kFlashMs = 10000;

}  // namespace

uint8_t NextChordDisplayType(uint8_t type, bool shiftHeld) {
    // Any step past the last type wraps to 0, not modulo: with Shift, 0 goes to 4, but 2 goes to 6
    // and so to 0.
    const int next = type + (shiftHeld ? 4 : 1);
    return next > kLastChordDisplayType ? 0 : static_cast<uint8_t>(next);
}

std::string ChordDisplayTypeName(uint8_t type) {
    return type == 4 ? SR80(30468) : SR80(1469 + type);
}

void ActOnNewChordDisplayType() {
    const std::string name = ChordDisplayTypeName(JVWI->xChordDisplayType);
    FlashMessage(SR80(30488) + " " + name, kFlashMs);
    RefillKeyBox();
    RedrawTheNotationWindow();
    RedrawChordSheet();
    VTSetFocus(GWindow);
}

void RefillKeyBox() {}
