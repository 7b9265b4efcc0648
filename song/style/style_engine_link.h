// The services of the arrangement engine (the style reader, the alias
// table, the style's feel, its rows, extra settings and patches, and what a
// style installs) that the song document calls. The engine's library is built on this one, so the
// song code reaches them through this link, which start-up fills with the engine's functions
// (InstallStyleEngineLink). Until it is filled, songs load no style: the
// reader answers false and the other services do nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/record_types.h"
#include "platform/window_messages.h"

struct StyleEngineLink {
    // ReadCompiledStyleIntoMemory: loads NV.gUserSTYNameBig.
    bool (*readCompiledStyleIntoMemory)(HWND theWin, bool changeToBootDirectory, bool okIfSSIOOpen,
                                        int32_t styleSongChangeStyle) = nullptr;
    // FindAliasName: the full name of a style's substitute, or empty.
    std::string (*findAliasName)(const std::string& name, bool search, bool showMessage) = nullptr;
    // AssignF4StyleIsStraight.
    void (*assignF4StyleIsStraight)(bool changeNotationRes) = nullptr;
    // FindIndexOfStyleName: the style's row in the built-in style table.
    bool (*findIndexOfStyleName)(std::string_view styleName, int32_t& index) = nullptr;
    // InstallStuffFromStyle.
    void (*installStuffFromStyle)() = nullptr;
    // ReduceOrExpandPossible: 1 or 2 when the new style's feel differs.
    const uint8_t* reduceOrExpandPossible = nullptr;
    // NameOf_InstallTGSFileToTrack: the instrument files installed per track.
    PArray<PString<255>, 0, 10>* nameOfInstallTGSFileToTrack = nullptr;
    // OKtoWipeSongLiveLayers: a style load may reset the song's recorded parts.
    bool* okToWipeSongLiveLayers = nullptr;
    // OKToChangeStylesWithLiveKits.
    const bool* okToChangeStylesWithLiveKits = nullptr;
    // StylePriorToAlias and StyleAfterAlias.
    std::string* stylePriorToAlias = nullptr;
    std::string* styleAfterAlias = nullptr;
    // AllPrepareVolBarADjust: the per-bar volume table saved with the song.
    void (*allPrepareVolBarADjust)() = nullptr;
    // xReQuantizeMelodyIfNeeded: the melody follows a new style's feel.
    void (*reQuantizeMelodyIfNeeded)() = nullptr;
    // FlashMessagesForMissingCustomMIDITracks.
    void (*flashMessagesForMissingCustomMIDITracks)() = nullptr;
    // AnythingInTheseRows and PatternCount: the loaded style's patterns.
    bool (*anythingInTheseRows)(int32_t startRow, int32_t endRow) = nullptr;
    int32_t (*patternCount)(int32_t startRow, int32_t endRow) = nullptr;
    // StyleXStyleSimpleVersionWanted and StyleXStyleAnyLoopNames: the
    // style's extra settings for a track.
    bool (*styleXStyleSimpleVersionWanted)(int32_t tk) = nullptr;
    std::string (*styleXStyleAnyLoopNames)(int32_t tk) = nullptr;
    // FixLoopName: a loop name resolved to a file that exists.
    std::string (*fixLoopName)(const std::string& name) = nullptr;
    // The drum-bank warning of a loaded song, when the song has such changes.
    void (*songDrumBankWarning)() = nullptr;
    // GetPatchNumberOfTrack with no forced patch: the patch a track is sent.
    uint8_t (*patchNumberOfTrack)(uint8_t tk) = nullptr;
};

void InstallStyleEngineLink(const StyleEngineLink& link);
const StyleEngineLink& StyleEngine();

// The calls the song code makes through the link.
bool LinkedReadCompiledStyle(int32_t styleSongChangeStyle);
std::string LinkedFindAliasName(const std::string& name);
void LinkedAssignF4StyleIsStraight();
void LinkedInstallStuffFromStyle();
uint8_t LinkedReduceOrExpandPossible();
bool LinkedOKToChangeStylesWithLiveKits();
// The style's row in the style table; false when it has none.
bool LinkedFindIndexOfStyleName(std::string_view styleName, int32_t& index);
void LinkedForgetStyleAlias();
void LinkedAllPrepareVolBarADjust();
void LinkedReQuantizeMelodyIfNeeded();
void LinkedFlashMessagesForMissingCustomMIDITracks();
// Without the engine: no patterns, no extra settings, names as they are.
bool LinkedAnythingInTheseRows(int32_t startRow, int32_t endRow);
int32_t LinkedPatternCount(int32_t startRow, int32_t endRow);
bool LinkedStyleXStyleSimpleVersionWanted(int32_t tk);
std::string LinkedStyleXStyleAnyLoopNames(int32_t tk);
std::string LinkedFixLoopName(const std::string& name);
void LinkedSongDrumBankWarning();
uint8_t LinkedPatchNumberOfTrack(uint8_t tk);
