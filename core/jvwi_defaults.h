// Factory values of the preferences record, and the group setters that the
// start-up, the corrections after a read and the dialogs' "Defaults" buttons
// share, so that resetting a group gives what a fresh installation has.
#pragma once

#include "core/records_defaults_gen.h"

// Records which optional chord-symbol fonts are installed.
void VeryEarlyInit();
// Gives every preference in JVWI its factory value. Only writes; may run any
// number of times; the machine-dependent steps use the state of the moment.
void JVWIInit();

void SetCAMToDefaults();
void SetRangeBarToDefaults(int rangeIndex);
void SetBigPianoXYPixelsToDefaults();
void SetStaffFontsToNormal();
void SetStaffFontsToArial();
void SetStaffFontsToJazz();
void FindChordSheetTitleFontName();
void DefaultDragWindowSize();
// The drag-and-drop group; the custom folder name stays for the next time.
void DragDropDefaults();
// What happens when a song's style is missing: substitute a similar style,
// else use "VURIDE.STY"; say so until OK, and briefly when substituted.
void SetStyleNotFoundDefaults();
void DealWithChordFontOne();
void SoundTrackDefaults();

// Other records' setters of the same family.
void SetSZToDefaults();
void SetLoopSettingsToDefaults();
