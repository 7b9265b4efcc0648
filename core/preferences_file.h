// The preferences file "intrface.jvw": the preferences record written byte
// for byte, judged valid by five sentinel bytes; its side files (style
// aliases, default colours, sixteenth-note styles); and the corrections that
// every read applies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// When not empty, the preferences file to use instead of the usual one (set
// while a saved preferences file is being opened).
extern std::string OpenPreferencesName;
// The screen's colour count when the program started.
extern int32_t xgNumVGAColors;
// Set when a custom library folder had to be dropped, so that the library
// index is rebuilt.
extern bool StartupForceLLRebuild;
extern bool StartupForceLKRebuild;

// The hint timing that the UI applies to its tool tips.
struct HintSettings {
    int pauseMs = 0;
    int hidePauseMs = 0;
    bool show = false;
};
extern HintSettings gHintSettings;

inline constexpr int kSentinelValue = 231;

std::string IntrfaceJVW();
// True when all five sentinel bytes of the record hold 231.
bool JVWISentinelsValid();
void ReadInIntrfaceJVWFile(bool SourceIsOpenPreferences);
void ForceJVWIToCertainValues();
void ForceJVWIAfterScreenResIsKNown();
void InstallHintSettings();
bool FixIllogicalLiveLayersCustomFolder(bool showmessage);
bool FixIllogicalLiveKitsCustomFolder(bool showmessage);
// Whether the current style's file name appears in the sixteenth-note list.
bool SixteenthStyleListContains(std::string_view styleFileName);

// The prefix of per-build file names ("jvwexe_" for the program itself).
std::string NamePartOnlyParamStr0exe();
// The sibling helper's start-up read of the cached library scan.
void THACtive_ReadSomeVariablesFromJVWI();
bool InnerTHACtive_ReadSomeVariablesFromJVWI(const std::string& path);
void MaybeSaveJVWIForTHACtiveForNextTime();

// The number of bytes of the record the file holds.
int32_t TJVWI_significantSize();
// Writes the record (stamped with the program's version) to `filepath`:
// 0 when written, -45 when the folder is missing or the file cannot be
// written. The old file is replaced only by a complete new one.
int32_t TJVWI_saveToDisk(struct TJVWI& record, const std::string& filepath);
int32_t TJVWI_saveToDisk(struct TJVWI& record);
