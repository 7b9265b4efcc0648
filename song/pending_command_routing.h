// Stand-ins for the services of command routing that are called before it is built, under their
// final names: queries answer "none" and actions that would show or play something do nothing. The
// commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

// Path of the temporary MIDI file of soft-synth rendering.
std::string DXiMIDIFIleName();

void CopyBarInfo(int32_t from, int32_t to);

std::string FXPresetsSlash();

// Asks to save a changed song; false when the user cancels.
bool JVW2OKToProceedWithNewFile();

void JVWStopChosen(int32_t how);

void NewLoopData();

bool LoadMIDIorKaraokeFile(const std::string& fileName, bool karaoke);

bool LoadInABCSong(const std::string& fileName, bool quiet);

void xMaybeShowChordsForThisFile(const std::string& fileName);

void LoadStyle(const std::string& styleName, bool askQuestions);

// The notation moves ahead by the melody's measured lateness when the
// automatic tick offset is on.
void AutoSetTickOffset();

// A synth plug-in chosen by the user is active (none yet).
extern bool UserPlugIn;

// Puts the main window back on top, or not, as the preferences want.
void CorrectAlwaysOnTop();

// Sizes the main window to the saved plug-in window size.
void SizeWindowToPluginWindowSize();

// The harmony names in the synth strip; not built yet.
void JVW2WriteHarmonyNames();

// The visual metronome shows a beat; not built yet.
void JVW2DLLMessageVisualMetronomeBeat(int32_t beatInfo, bool fromUser);

// The loop settings display; not built yet.
void UpdateScreenLoopSettings();

// The woodshed tempo steps at its chosen bar; no woodshed tempo yet.
void BarChangedWoodShedTempo();

// The chord-sheet cursor moves between cells; not built yet.
void JVW2MoveRequest(int32_t fromCell, int32_t toCell, int32_t scrollMove);

// Drains the engine's piano-key ring; not built yet.
void JVW2PianoNotePressed(uint64_t wParam, int64_t lParam);

// The Play command: generates the arrangement and plays it; says it is not
// available yet.
void JVWPlayChosen();

// Bars of the juke-box preview before the next song; none yet (0).
int32_t FnJukeBoxPreviewToNextSongNumberOfBars();

// Tool bars hidden by a bad layout come back; no tool bars yet.
void FixUpInvisibleToolbars();
