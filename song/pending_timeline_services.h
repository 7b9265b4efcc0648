// Services that the played timeline, the chord sets, the chorus form and the
// style changes call and that other parts of the program own, under their
// final names, until their owners exist. Queries answer "none" and window
// refreshes do nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/record_types.h"

// Style and song state.
// Refreshes StyleBeats from the style; with no style reader yet it keeps it.
void GetStyleBeats();
bool StyleIsBuiltIn(int32_t style);
// Whether a LiveLayers metal part plays one chord throughout.
bool FnLiveLayersMetalOneChord();
// The soloist's LiveLayers mode (2: a LiveLayers soloist).
int32_t LiveLayers();
// The substyle part names of the current style (name of substyle B at B - 1).
extern PArray<PString<63>, 0, 32> StyleMultiStylePartNames;
// Set while the arrangement engine writes the ending, a custom MIDI part, or
// prepares the recorded-drum list.
extern bool NowWritingEnding;
extern bool WritingCustomMIDI;
extern bool InPrepareTheLKList;

// The data of a main-window hook request.
extern int32_t JVWHookData1;

// Dialogs and windows.
// The chord-set choice; 0 when cancelled (and until the dialog exists).
int32_t RunChordSetChoiceDialog(int32_t choices, int32_t current, int32_t helpItem);
void AdjustMelXForChangedNumberOfChoruses(uint8_t track, int32_t oldCount, int32_t newCount, bool a,
                                          bool b);
void TJVToolPanel_displayChorusStructure(bool redraw);
// True when the track holds no notes (its message is not shown yet).
bool EmptyMelodyMessage(uint8_t track, std::string_view text, bool show);
void AssignF5Status(int32_t bar);
void RedrawTheNotationWindow();
void RedrawTheChordSheet();
void TGuitarWin_AutoSetOctave(bool force);
void VTUPdateBigPianoGuideNotes(bool force);
void UpdateForEnding4Bar();
