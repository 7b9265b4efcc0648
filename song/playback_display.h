// The main window's playback display: how the notation window, the lead
// sheet, the piano roll and the lyric windows follow the NOW position and the
// played bar, and the notation track switch.
#pragma once

#include <cstdint>

// A window is open while its handle is published.
bool NotationOpen();
bool LeadSheetOpen();
bool BigPianoOpen();

// Stops playback and starts it again at tick aNow (the engine asks for this,
// and so does the recorded-part generator).
void PlayFromHere(int32_t aNow);
// Feeds one THRU note to the play-along wizard.
void THRUPlayWizard(uint8_t noteNum, uint8_t velocity);

void ReDrawNotationWindow();
void ScrollNotationWindowToHRow();
void PlaybackScrollTheNotationWindow(int32_t theBar);
void MoveToNowPosition();
void SyncCurrentCellAndNOW(bool forceNow);
// The new track is the low byte of `param`, at most 6.
void ChangeNotationTrack(uint64_t param);
// After the colour scheme changed.
void RedrawAllWindows();
// The chord-sheet cursor moves from one cell to another.
void MoveRequest(int32_t fromCell, int32_t toCell, int32_t scrollMove);
void MoveNotationAndCellToNOW();
void NotationAdvanceNowPosition(int32_t numBeats);
// WM_USER+1 to the big lyrics window and the transport lyrics window.
void RedrawBigLyricsWindow();

extern bool PlayingaHighlitedRegion;
extern bool ScrollAheadRequired;
extern bool StyleTitleNeedsRestoring;
extern bool NWTrackWasChangedWithNotationWindowsClosed;
