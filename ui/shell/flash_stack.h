// The rules of the stack of flash-message panels, apart from the widgets:
// which panels a new message pushes out, the colour of a panel and how much
// it is faded by its place in the stack.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/colour_arithmetic.h"

// One panel of the stack as the rules see it, in display order (top first).
struct FlashSlot {
    bool visible = false;
    uint32_t flags = 0;
};

// The places of the visible panels to close, last place first, so that a new
// message with `flags` leaves at most maxNormal normal and maxImportant
// important panels on screen, itself included.
std::vector<int> FlashOverflow(const std::vector<FlashSlot>& panels, uint32_t flags, int maxNormal,
                               int maxImportant);

// The flags a panel keeps: an action number above 0 makes it an action message.
uint32_t FlashPanelFlags(uint32_t flags, int32_t action);
// Orange warnings, lime actions, aqua developer messages, yellow for the rest.
TColor FlashPanelColour(uint32_t panelFlags, int32_t action);
// Each place further down the stack is 55 more desaturated, up to 255.
uint8_t FlashPlaceDesaturation(int place);
