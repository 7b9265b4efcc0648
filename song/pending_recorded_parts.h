// Stand-ins for the services of the recorded-part engine that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

// 3 triple) in which it holds the song while it writes a part; it never
// changes it until it exists.
extern uint8_t gNormalHalftimeDoubletime;

// The tick offset of a track's LiveLayers part in the style: none until
// recorded parts exist.
int16_t StyleMakerGetLiveLayersTICKOffsetOfTk(uint8_t tk);

int32_t StyleMaker_GetTrack_NoneHalftimeDoubleTime(uint8_t track);

bool gPerfTrackExists(uint8_t track);

int32_t RecordedPartPhraseCount(uint8_t track);

int32_t GetLiveLayersNumberOfTk(uint8_t track);

int32_t GetLiveorMegaLayersNumberOfTk(uint8_t track);

int32_t GetMegaLayersNumberOfTk(uint8_t track);

bool MegaLayer(uint8_t track);

bool LLSilent(int32_t part);

// Per track, the LiveLayers parts the song uses: their count and numbers.
// Empty until recorded parts exist.
struct TLLList {
    int32_t Count[29];
    int32_t Parts[29][101];
};
extern TLLList LLList;

uint8_t* LLExtraEntryBytes(int32_t part);

int32_t LLExtraNormalHalfDoubleTime(int32_t part);

std::string LiveLayersName(int32_t part);

std::string LiveLayersFolderNameTranslationLine(int32_t part);

std::string UserPathLiveLayers();

void ShowPossibleTempoSwapMessage();

void StopRenderThread();

void EraseUnneededBeatTempoFiles();

void ClearRecordedPartLists();

bool UsesFourBarEnding();

void HandlePerformanceTracks();

void NotePerformanceAudio();

void CopyPerfFiles(const std::string& oldSongName);

struct MissingRecordedPart {
    bool isMegaLayers = false;
    int32_t number = 0;
    std::string setName;
    std::string folder;
};

bool LiveLayersPartMissing(uint8_t track, MissingRecordedPart& part);

int32_t StyleLiveLayersNumberOfTk(uint8_t track);

bool BrillexTrack(uint8_t track);

void UpdateForEnding4Bar();

// "~" when the part could be tempo-swapped, "~~" when it is, else empty.
std::string TempoSwapChar(int32_t part);

// Non-zero for the pseudo part numbers of loops, OwnLayers and several drum parts.
int32_t SoloistNumberIsLLSpecial_noneLoopOwnlayerMulti(int32_t part);

// A LiveLayers or MegaLayers part number.
bool SoloistNumberIsLiveSuper(int32_t part);

// Set while a LiveLayers soloist part is being generated.
extern bool CurrentlyGeneratingLiveLayerStyleSong;
