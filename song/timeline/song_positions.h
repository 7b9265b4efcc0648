// Position arithmetic of the played song: ticks (120 per beat, tick 0 at the
// first lead-in bar), song bars (lead-in bars -1 and 0, then 1..2000),
// measures (song bar + 2), sheet bars and choruses.
#pragma once

#include <cstdint>
#include <string>

int32_t LongAdd(int32_t a, int32_t b);
int32_t LongSub(int32_t a, int32_t b);
int32_t LongSubTract(int32_t a, int32_t b);

int32_t MeasureForTagBegin();
int32_t MeasureForTagEnd();
int32_t MeasureForSongEndStart();
int32_t HighestBarInSong();
uint8_t SongNumberMiddleChoruses();

// The sheet bar that song bar p plays (TrackBarSequenceNumber), 0 outside
// 0..2000 or before the timeline exists.
uint8_t SheetBarOfSongBar(int32_t p);

int32_t TickOfAnyBar(int32_t theBar);
int32_t MeasureAndBeatOfTick(int32_t theTick, uint8_t& theBeat);
int32_t BeatOfAnyTick(int32_t theTick);
int32_t BarBeatTickToStamp(int32_t bar, int32_t beat, int32_t tick);
int32_t StampOfBarBeatTick(int32_t bar, int32_t beat, int32_t tick);
int32_t BarOfBarChorus(int32_t theBar, int32_t theChorus);
int32_t ChorusOfMeasure(int32_t measure);
int32_t MeasureOfChorus(int32_t theChorus);
int32_t MeasureOfNextChorusOrTag(uint8_t chorus);
void StampToChorusBarBeatTick(int32_t stamp, int32_t& chorus, int32_t& bar, int32_t& beat,
                              int32_t& tick);
int32_t StampOfChorusBarBeatTick(int32_t chorus, int32_t bar, int32_t beat, int32_t tick);
int32_t NewGetPlayRecordFromAnyBar();
int32_t EarlierNow(int32_t n);
int32_t DisplayRCBarCount();
uint8_t DisplayRCBeatCount(uint8_t currentBeat);
// The label of a measure; always ends with a character of code 0.
void VTMakeMeasureString(int32_t measure, std::string& measureStr, bool partMarkersOnly,
                         uint8_t aPrintVal);

// The two splits of a tick into song bar, beat and tick, by two rules.
namespace jvwutils {
void StampToBarBeatTick(int32_t stamp, int32_t& bar, int32_t& beat, int32_t& tick);
}
namespace wmyutils {
void StampToBarBeatTick(int32_t stamp, int32_t& bar, int32_t& beat, int32_t& tick);
}

// The played bar of a tick (0 in the lead-in), from the compiled song's
// meters when it has changes; sets gBeat. recompile first rebuilds the
// played chords.
int32_t BarOfAnyTick(int32_t tick, bool recompile);
// Milliseconds as ticks at the song's tempo.
int32_t MSToTicks(int32_t ms);
