// Stand-ins for the services of the application core that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

bool FnSongEmbellishOK(uint8_t track);

int32_t Percent(int32_t value, int32_t percent);

void DM(const std::string& text);

// Track type of the melody (5) or soloist (6) track from the song settings
// (0..20, anything else 0); other tracks 0.
uint8_t GetTrackType(uint8_t track);
// Stores the type of track 5 or 6 in its song setting (other tracks: nothing).
void SetTrackType(uint8_t track, uint8_t type);

// The track type has tablature and the song's multi-channel guitar switch
// (song setting 8250) is on.
bool ThisIsAMultiChannelGuitarTrack(uint8_t track);

// The main window's progress meter (0..100).
void SetMeter(int32_t percent);

// Directory the Virtual Sound Canvas renders in.
std::string VSCDirectoryName();

std::string SR80(int32_t number);

void PM(const std::string& text);

// Opens the help at the topic of a dialog's help number; no help is shipped yet.
void HelpHook(int32_t helpNumber);
// Opens the help directly at a context number; no help is shipped yet.
void DisplayHelp(int32_t contextNumber);

void SetFileIsDirty(bool dirty);

void SetFileIsDirtyToTrue(uint8_t track);

uint8_t GetNWTrk();

void SetNWTrk(uint8_t track);

std::string TotalTimeMS(int32_t ms);

void CalculategTotalTimeMS();

bool ALLF5Empty();

bool AnyVolumeChanges();

bool AnyLiveKitsChanges();

void JVWHook(int32_t code, bool send, int64_t data);

int64_t MenuItem(int32_t id);

bool PostMenuItem(int32_t id);

void MainMenuCheck(int32_t id, bool checked);

void CheckAllPlayMenuItems();

void SingleFreezeChecksOnMainMenu();

void DrumColor();

void DrawWindowTitle(std::string_view text);

void ChangeSongEmbellishBasedOnJVWIDefaults();

void CompileSong(int32_t how);

bool FileExistsNonZero(const std::string& path);

std::string programResourcePath();

std::string jvDataPath();

// The images folder of the program language (or English) below the shipped
// data folder, with a final separator.
std::string imageResourcePath(bool forceEnglish);

uint32_t TimeGetTime();

extern uint8_t LastFavChosen;

void Beep();

void SetNotationLayoutToDefaults();

bool SoloPreventsMessage();

void SetFileIsDirtyToFalse();

bool StyleIsStraight(int32_t style);

std::string PreferredFirstStyleName();

void ReduceOrExpandIfNeeded();

void AssignAllF5Empty();

void FixOutOfRangeToneSettings();

void ChangeNotationTrackTo(uint8_t track);

void WriteSongFileName();

void SetMenuForTrackTypes();

void FixUpLiveKitsChangeAtBar1();

bool InPlusMinus();

bool ForceSave();

std::string FileDisplayName(const std::string& name, int maxLength);

// A text entry box; code 1 when cancelled. Until the dialog exists it
// answers from HeadlessTextAnswers (cancelling when that is empty).
std::string JVWPopString(const std::string& prompt, const std::string& defaultText, int32_t& code);

std::deque<std::string>& HeadlessTextAnswers();

bool CurrentlyLoadingFromVideoWin();

bool StyleIsBuiltIn(int32_t style);

// Whether a LiveLayers metal part plays one chord throughout.
bool FnLiveLayersMetalOneChord();

// Set while the arrangement engine writes the ending, a custom MIDI part, or
// prepares the recorded-drum list.
extern bool NowWritingEnding;

extern bool WritingCustomMIDI;

// The data of a main-window hook request.
extern int32_t JVWHookData1;

void AssignF5Status(int32_t bar);

void RedrawTheNotationWindow();
