/*
 * Fixed answers for timeline, chord-set and window-refresh services: queries return false or 0,
 * refreshes return at once, and the shared flags, hook data and part names start empty or zero.
 */
#include "song/pending_timeline_services.h"

#include "song/tracks/track_store.h"

PArray<PString<63>, 0, 32> StyleMultiStylePartNames{};
bool NowWritingEnding = false;
bool WritingCustomMIDI = false;
bool InPrepareTheLKList = false;
int32_t JVWHookData1 = 0;

void GetStyleBeats() {}
bool StyleIsBuiltIn(int32_t) {
    return false;
}
bool FnLiveLayersMetalOneChord() {
    return false;
}
int32_t LiveLayers() {
    return 0;
}

int32_t RunChordSetChoiceDialog(int32_t, int32_t, int32_t) {
    return 0;
}
void AdjustMelXForChangedNumberOfChoruses(uint8_t, int32_t, int32_t, bool, bool) {}
void TJVToolPanel_displayChorusStructure(bool) {}

// A track number past kTrackCount, a track with no store and a stored track with no play events
// all count as empty; the text and show flag are not used.
bool EmptyMelodyMessage(uint8_t track, std::string_view, bool) {
    return track >= kTrackCount || !Tr[track] || Tr[track]->PlayEvCount == 0;
}

void AssignF5Status(int32_t) {}
void RedrawTheNotationWindow() {}
void RedrawTheChordSheet() {}
void TGuitarWin_AutoSetOctave(bool) {}
void VTUPdateBigPianoGuideNotes(bool) {}
void UpdateForEnding4Bar() {}
