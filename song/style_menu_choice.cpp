/*
 * Applies a style picked from the style menu, as a style change at the current bar or as the
 * song's own style.
 */
#include "song/style_menu_choice.h"

#include <algorithm>

#include "core/message_boxes.h"
#include "core/string_lookup.h"
#include "song/pending_style_maker.h"
#include "song/settings/style_name_display.h"
#include "song/style/song_style.h"
#include "song/style/style_changes.h"

#include "core/globals_gen.h"

void DoTheStylesChosen(int32_t MenuNum) {
    if (StyleWindowIsOpen()) {
        PauseMessage0(SR80(1202));
        return;
    }
    // Out-of-range menu numbers clamp to 1..24, so 0 picks style 1.
    MenuNum = std::clamp(MenuNum, 1, 24);
    if (StyleChangeWindow != 0) {
        InstallThisStyleChange(CurrBarNum, NV2->ZZStyleName[MenuNum].view(), true);
        return;
    }
    SongStyleNum = static_cast<uint8_t>(MenuNum);
    xLoadInBuiltInStyle();
    WriteSongStyleName();
}
