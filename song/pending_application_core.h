// Stand-ins for the services of the application core that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

bool FnSongEmbellishOK(uint8_t track);

bool GuitarStyle(uint8_t track);

int32_t Percent(int32_t value, int32_t percent);

void EnableStyle(bool on);

void WriteSongStyleName();

// The song's GS transform of a program number 1..128.
uint8_t SongGSTransform(uint8_t patch);

// Track type of the melody (5) or soloist (6) track from the song settings
// (0..20, anything else 0); other tracks 0.
uint8_t GetTrackType(uint8_t track);

// The track type has tablature and the song's multi-channel guitar switch
// (song setting 8250) is on.
bool ThisIsAMultiChannelGuitarTrack(uint8_t track);

// The main window's progress meter (0..100).
void SetMeter(int32_t percent);

// Directory the Virtual Sound Canvas renders in.
std::string VSCDirectoryName();

std::string SR80(int32_t number);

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

bool StyleEnabled();

std::string programResourcePath();

std::string jvDataPath();

uint32_t TimeGetTime();

extern uint8_t LastFavChosen;

void Beep();

void SetNotationLayoutToDefaults();

uint8_t LiveChartType(uint8_t track);

bool SoloPreventsMessage();

void SetFileIsDirtyToFalse();

bool StyleIsStraight(int32_t style);

int32_t StyleNameToSongStyleNum(const std::string& name);

std::string PreferredFirstStyleName();

void ReduceOrExpandIfNeeded();

void AssignAllF5Empty();

void FixOutOfRangeToneSettings();

void ChangeNotationTrackTo(uint8_t track);

void xQ2TSetup(uint8_t track);

void SetLiveChartTrackType(uint8_t track);

void WriteSongFileName();

void SetMenuForTrackTypes();

void FixUpLiveKitsChangeAtBar1();

bool InPlusMinus();

bool ForceSave();

std::string FileDisplayName(const std::string& name, int maxLength);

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
