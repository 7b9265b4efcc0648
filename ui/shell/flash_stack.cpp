/*
 * Decides, apart from any widget, which panels a new flash message pushes out, what colour a panel
 * has and how much its place fades it.
 */
#include "ui/shell/flash_stack.h"

#include <algorithm>

#include "core/flash_messages.h"

std::vector<int> FlashOverflow(const std::vector<FlashSlot>& panels, uint32_t flags, int maxNormal,
                               int maxImportant) {
    // The new message is counted first, in its own class.
    int normal = FlashIsImportantClass(flags) ? 0 : 1;
    int important = 1 - normal;
    for (const FlashSlot& s : panels) {
        if (s.visible)
            ++(FlashIsImportantClass(s.flags) ? important : normal);
    }
    // The counts become excesses. With maxNormal 1 and one normal panel visible, a new normal
    // message gives 2 - 1 = 1 to close.
    normal -= maxNormal;
    important -= maxImportant;
    std::vector<int> closed;
    if (normal <= 0 && important <= 0)
        return closed;
    // Walking from the bottom closes the lowest panels of each class first, one for each unit of
    // excess.
    for (int place = int(panels.size()) - 1; place >= 0; --place) {
        const FlashSlot& s = panels[place];
        if (!s.visible)
            continue;
        int& excess = FlashIsImportantClass(s.flags) ? important : normal;
        if (excess > 0) {
            --excess;
            closed.push_back(place);
        }
    }
    return closed;
}

uint32_t FlashPanelFlags(uint32_t flags, int32_t action) {
    return action > 0 ? flags | kFlashAction : flags;
}

TColor FlashPanelColour(uint32_t panelFlags, int32_t action) {
    // Warning is tested first, so a warning that is also an action stays orange.
    if (panelFlags & kFlashWarning)
        return RGBColor(255, 127, 0);
    if (panelFlags & kFlashAction)
        return RGBColor(0, 255, 0);
    if ((panelFlags & kFlashDeveloper) || action == -2)
        return RGBColor(0, 255, 255);
    return RGBColor(255, 255, 0);
}

uint8_t FlashPlaceDesaturation(int place) {
    // Place 2 gives 110; place 5 and beyond are capped at 255.
    return static_cast<uint8_t>(std::min(place * 55, 255));
}
