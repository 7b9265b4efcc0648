// The slow part of start-up, run once after the main window's first paint,
// with the start-up checks it makes and the main window's boot dimensions.
#pragma once

#include <cstdint>
#include <string>

// Set when the whole post-paint sequence has run.
extern bool PostPaintIsDone;
extern bool AllowLiveLayersDeveloperMode;
extern bool NumberedDeveloperFiles;
extern bool THACtiveHideDone;
extern int32_t gFirstResponseToCreateTheDXPlugHostResult;

// The whole sequence; the command that ends the first paint runs it once.
void PostPaintMIDIDialog_MIDIConnect_MySetup_SysEx_Cache();

// Steps of the sequence that need no window.
// A latency outside 100..2000 ms with driver type 0 becomes 500 ms.
void MakeAudioPlaybackLatencySane();
void SendStartupSysExIfPresent();
// More than two of tracks 0..6 on a patch above 118.
bool BizarrePatches();
void CorrectMessedUpTHRUChannel();
void FixUpBustedPianoChannel();
void FixUpDimChord();
void AskAboutArchiving();
void ShowFlashTipAboutRemovingUnNeededFiles();
void ShowFlashTipAboutProgramFilesFolder();
void VariousShowFlashTip();
bool FnCheckForProgramUpdates();
std::string BootupFastString();
// Opens the folder of the first recent file when the preferences ask for it.
void ChangeToBootupFolder();

// The main window's saved place and size, made safe in the preferences
// (width and height 300..3000, left and top at least -150); false when the
// stored width or height was below 1.
bool getBootDimensions(int32_t& x, int32_t& y, int32_t& w, int32_t& h, bool& maximized);

// Window-size helpers of the main window (nothing as the sibling helper).
void ResizeMainWindow(int32_t x, int32_t y, int32_t w, int32_t h, bool maximized);
void SizeWindowToThis(int32_t x, int32_t y, int32_t w, int32_t h, bool maximize);
// As the sibling helper, moves the main window and its strips out of sight once.
void THACtiveHide();
