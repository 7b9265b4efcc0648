// The side song: a second song file read into buffers of its own (XBSong
// and the side tracks) for song import, medleys, chord comparison, song
// lists and loop chords, without touching the current song, its style or
// the user interface. The side loader reads the song file format but only
// the parts those callers need, shows no message, and answers through its
// result alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/record_types.h"
#include "core/records_gen.h"

class ByteSource;

using XBSheetBeats = PArray<PArray<uint8_t, 1, 4>, 0, 255>;
using XBPlayedBeats = PArray<PArray<uint8_t, 1, 4>, 0, 2000>;
using XBPlayedBars = PArray<uint8_t, 0, 2000>;

struct TXBSong {
    XBSheetBeats BarChordNum, BarRootNum, BarSlashNum, SongPushes, RestNumber;
    PArray<uint8_t, 0, 255> BarNewPart, BarStyleNum, BarTimeSig;
    PArray<uint16_t, 0, 255> BarTempoNum;
    PArray<uint8_t, 0, 9999> V7;
    PArray<PString<78>, 0, 65> BarLyrics;
    PString<60> SongTitle;
    uint8_t SongStyleNum, SongKeyNum;
    bool SongGenericLoopDesirable;
    uint8_t SongChorusBegin, SongChorusEnd, SongTagBegin, SongTagEnd, SongTagJump;
    bool SongTagExists;
    uint8_t SongTotalChoruses;
    bool SongVaryMiddleStyle;
    PString<12> EmbeddedSTYName;
    PString<255> ExpandedEmbeddedStyName;
    bool ExpandedEmbeddedSTYNameLoaded;
    PArray<uint8_t, 0, 9> SavedSongPatch;
    bool AllowPushesInMiddleChoruses, NewAllowRestsInFirstChorus, AllowRestsInMiddleChoruses,
        AllowRestsInLastChorus, SongEmbellishOk;
    bool MelodyHarmonyLoadedWithThisSong, ThruHarmonyLoadedWithThisSong;
    PArray<char, 0, 35> Composer1, Composer2, Style1, Style2;
    PArray<char, 0, 55> SongCR;
    uint16_t SongNewTempo;
    PArray<PArray<Tf5ChorusChange, 0, 255>, 0, 40> f5ChorusChanges;
    PArray<PArray<uint8_t, 0, 255>, 0, 7> BarGM2PatchChange;
    PArray<PArray<uint8_t, 0, 5>, 0, 8> SongYesBPDGHSMT_VPRCBL;
    PArray<PArray<uint8_t, 0, 11>, 0, 255> RCType;
    XBPlayedBeats RCRoot, RCChord, RCActualChord, RCSlash;
    XBPlayedBars RCmode, RCStyleNum, RCNth, RCSFbar;
    PArray<uint8_t, 0, 255> TempStyleNum, TempTimeSig;
    XBPlayedBars TrackBarSequenceNumber, RCTimeSig;
    XBPlayedBeats xRCRestNumber;
    int32_t RCTotalBarsSmall, RCTotalBarsPlus;
    bool GenerateSongEndingBars;
    uint8_t OverallTimeSigNumerator;
    PArray<PArray<uint8_t, 1, 4>, 1, 2000> TempBarRootNum, TempBarChordNum;
    int32_t RCTotalBeats;
    XBPlayedBars RCChorusNum;
    bool xAnyMeterChangesInThisSong;
    PArray<uint8_t, -1, 2000> RCSongKeyNum;
    bool SongHasKeySignChanges;
    PArray<uint16_t, 0, 8010> ChordArray;
    int32_t ChordArrayHead;
    bool ExactStyleFound, EmbeddedStyleLoaded;
    PString<255> SongFileName;
    uint8_t styleBeats;
    PArray<PString<255>, 0, 6> AnyLoopStringsForTrack;
    tV8 v8;
};

// The side song, allocated by the first load.
extern std::unique_ptr<TXBSong> XBSong;

void InitXBSong();
void XBSongDefaults();
// Reads the song file into the side song; with TransposeKeyNum not 0 the
// side song is transposed to that key. False for a missing or empty file.
bool LoadJVFile(const std::string& fileName, bool loadStyleToo, uint8_t transposeKeyNum);
bool xbReadInTheSGU(const std::string& fileName);
// LoadJVFile of bytes already opened under that file name.
bool LoadJVFileFromSource(const ByteSource& source, const std::string& fileName, bool loadStyleToo,
                          uint8_t transposeKeyNum);

// The side song's own lyric texts, by number.
std::string xbGetLyric(uint16_t number);
uint16_t xbHighestLyric();
uint16_t xbNumLyrics();
// Bar-lyric lines 1..64 that hold more than a blank or two.
int32_t xbGetLineLyricCount();
uint8_t xbGetSongByte(int32_t index);
// The note number (1..17) that spells a pitch class in a key (0..34), by the
// side song's own spelling table.
uint8_t xbNoteNumOf(uint8_t key, uint8_t pitchClass);

// The path of a style file a song names: a bare name looked up beside the
// song, then where styles are installed; empty when none.
std::string ExpandedStyName(const std::string& songFileName, const std::string& styleName);
// Reads the style's beats per bar; false for a file of 130 bytes or less,
// of 100,000 bytes or more, or one that cannot be read.
bool xbReadCompiledStyleIntoMemory(const std::string& path);

// The LiveLayers folder of entry `soloistNumber` of the soloist table
// "DEFAULT.SOL" in `folder` (read again when asked); empty when none.
std::string GetXBSoloistName(const std::string& folder, int32_t soloistNumber, bool reLoadSoloists);
std::string LiveLayersFolderName(int32_t soloistNumber, bool includeVariationName);
// The ST2 file name (xST2StyleName) of entry `soloistNumber`; empty when none.
std::string SoloistST2Name(int32_t soloistNumber);
std::string DisplayLiveLayersFolderName(int32_t soloistNumber);
