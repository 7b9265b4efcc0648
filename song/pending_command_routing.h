// Stand-ins for the services of command routing that are called before it is built, under their
// final names: queries answer "none" and actions that would show or play something do nothing. The
// commit that builds a real one deletes its stand-in.
#pragma once

#include "platform/window_messages.h"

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

// The range router of the main window's command numbers (message 14920).
void JVW2HandleMenuItemCommand(HWND parent, WPARAM wParam, LPARAM lParam);
// Plays the song again without generating it.
void JVW4Replay();
// Opens the piano roll for the track (none: the current one), docked or moveable.
void PossiblyLaunchPianoRollWindow(const void* track, bool moveable);
// Asks for a translator test dialog number (developer command 9991).
void JVW2Menu9991(WPARAM wParam, LPARAM lParam);
// Scales the pitch bends of a track to percent of their depth.
void ReducePitchBendVibratoEffect(uint8_t track, int32_t percent, bool withUndo,
                                  bool onlyIfNegativesPresent);

// The main window's play-from routine; generates without playing while Shared.CompilingSongOnly is
// set.
void NowPlayFrom();

// Selects the part of a function key (2 master .. 10 THRU) as the current part.
void ChangeToThisFunctionKey(uint8_t functionKey);

// The key table: the accelerator code of a key with its shift state, 0 for none.
int32_t AcceleratorFound(uint16_t key, uint32_t shiftState);

// Hook work of the command routing: redraws, notation child window, drum imports, record, prefs
// tabs and chord-sheet drags.
void NewFileRedraw();

void ToggleNotationChildWindow(bool show);

int32_t HandleImportMIDIFileForDrumNotes();

int32_t HandleImportMIDIFileForDrumGRID();

void JVW2ReduceOrExpandIfNeeded();

void SilentGenerateSolo();

// Clears the notes shown in the notation, lead sheet and guitar windows and switches sounding notes
// off.
void ClearShownAndSoundingNotes();

void JVWRecordFromStartOrAnywhere(bool fromStart, bool anywhere, bool countIn, bool punch);

void PlayAudioRegion();

void ReadInputTXTFileForCommands();

void ProcessDrag(int32_t draggedBar, int32_t droppedBar, bool isControl);

void JVW2WMQueryNewPalette();

void JVW2PaletteChanged();

void JVW4UpdateMeter(int64_t wParam, int64_t lParam);

void JVW2NewKeyNumPressed(int64_t wParam, int64_t lParam);

void PartialTranspose(int64_t wParam, int64_t lParam);

void JVW3PlayThisSongOrStyleMsg(int64_t wParam, int64_t lParam);

int64_t JVWChooseAUserSTYStyle();

// Saving one track as a MIDI file is in progress.
extern bool InSaveTrackAsMIDIFile;
