// The second stage of start-up, run while the main window is set up: the name
// tables, the song-editing variables, the chord-sheet grid, the note colours
// and the sequencer state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/record_types.h"

// Developer switches set from marker files by InitGSNames.
extern bool NormalizeManually;
extern bool DebugVennick;
extern bool DebugPosition;
extern bool DebugDisplay9483;
extern bool ShowPRQCandidates;
extern bool ShowWAVInstructions;
extern bool OKToShortenMultiBarRiffs;

// Colour indexes of the old screen code.
extern uint8_t MyGreen;
extern uint8_t MyBrown;
extern uint8_t MyCyan;
extern uint8_t MyRed;
extern int32_t FileVersionNumber;
extern bool SongSwingEighths;

// Style-maker state set once at start-up.
extern bool CompiledStyleInstalled;
extern int32_t KCSWalk;

// The name tables behind the untyped pointers SynthNames, ComboNames,
// GSDrumNames, StyleNamesShort and StyleNamesLong.
inline constexpr int kSynthNameCount = 400;
inline constexpr int kHighestStyleNameSlot = 3997;
using SynthNameTable = PArray<PString<255>, 0, kSynthNameCount - 1>;
using ShortNameTable12 = PArray<PString<21>, 0, 11>;
using ShortNameTable10 = PArray<PString<21>, 0, 9>;
using StyleShortNameTable = PArray<PString<12>, 0, kHighestStyleNameSlot>;
using StyleLongNameTable = PArray<PString<40>, 0, kHighestStyleNameSlot>;
SynthNameTable& SynthNameEntries();
ShortNameTable12& ComboNameEntries();
ShortNameTable10& GSDrumNameEntries();
StyleShortNameTable& StyleShortNames();
StyleLongNameTable& StyleLongNames();

// Runs initial_set_up; the main window's set-up calls it.
void InitJVOldCode();
void initial_set_up();

void InitGSNames();
void initialize_variables();
// Numbers the chord-sheet grid: four bars a row, two columns a bar.
void Setup();
void OnceOnlySequencerInit();
void OnceOnlySEInitialize();

// The title generator's word lists from the TITL files of the data folder.
void AssignTitleNouns();

// Style file names and long names from the text of the style list file, run
// when the list is loaded.
void InitStyleNames(std::string_view listText);

// Scheme 0 sets the twelve factory note colours; then DEFAULT.NCL applies.
void InitExtraColors(int32_t schemeNum);
void InstallCustomNoteColors(const std::string& fileName);
// "RGB=r,g,b" (any case, anything after ";" ignored) as red in the low byte.
bool StringToTColorRef(std::string_view text, uint32_t& colour);

// The packed DOS date and time of a local moment (seconds in steps of two).
uint32_t MakePackedTime(int y, int m, int d, int h, int min, int s);
// The file's modification time is later than the given local moment.
bool FileIsNewer(const std::string& fileName, int y, int m, int d, int h, int min, int s);
