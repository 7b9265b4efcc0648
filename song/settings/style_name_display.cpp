/*
 * Builds the style name shown in the title area from the 12-character user style name. It adds
 * "->" for an alias, or else ">" when the not-found mark is wanted, then "X " when the style is
 * off, and stores the result for the title window.
 */
#include "song/settings/style_name_display.h"

#include "core/current_style_name.h"
#include "core/records_gen.h"
#include "platform/message_dispatch.h"
#include "song/pending_application_core.h"
#include "song/settings/style_switch.h"
#include "song/window_title.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

std::string xAppropriateStyleName() {
    std::string name = gUserSTYName12();
    if (UsingAlias)
        name = "->" + name;
    else if (StyleNotFoundCharacterNeedsToBeDisplayedOnSTyle)
        name = ">" + name;
    if (!StyleEnabled())
        name = "X " + name;
    // The 80-character cut comes after the marks, so the marks are always kept.
    return name.substr(0, 80);
}

void WriteSongStyleName() {
    NV->DisplayedStyleName = xAppropriateStyleName();
    // While the shared record reports that only the song is being compiled, the name is stored but
    // nothing is redrawn.
    if (Shared && Shared->CompilingSongOnly)
        return;
    // The title window shows the new name.
    constexpr UINT kStyleNameChanged = 2045;
    if (GTitleWindow != 0)
        SendMessage(static_cast<HWND>(GTitleWindow), kStyleNameChanged, 0, 0);
    DrawWindowTitle("");
}

// Checks slots 1..24 in order, so the first short name the text contains wins; empty slots are
// skipped.
uint8_t StyleNameToSongStyleNum(std::string_view TheSTYName80) {
    for (int i = 1; i <= 24; ++i) {
        const std::string_view shortName = NV2->ZZStyleName[i].view();
        if (!shortName.empty() && TheSTYName80.find(shortName) != std::string_view::npos)
            return static_cast<uint8_t>(i);
    }
    return 1;
}
