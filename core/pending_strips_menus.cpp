#include "core/pending_strips_menus.h"

#include "core/colour_records.h"
#include "core/globals_gen.h"

// The tool panel's and the audio editor's colour defaults are known here.
void TJVToolPanel_loadDefaultSettings() {
    TGUIcolors_setDefaults(JVWI->guiColors);
}

void TJVToolPanel_setDefaultCustomButtonOrder() {}
