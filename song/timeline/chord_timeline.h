// The played chord timeline: the chord sheet unrolled along the song form
// (intro, every chorus, the tag and the two ending bars) into one entry per
// played bar, with its sheet bar, section mode, style, time signature, key
// and chorus, and per beat the root as a degree of the key, the chord class,
// the chord type, the slash bass and the rest byte, carried over empty beats.
#pragma once

#include <cstdint>

// While set, the build does not copy the song's last chord into an empty
// ending bar; while gSetLastBarWithChord is set it does so even when that
// chord is in bar 1.
extern bool OKtoSetLastBarWithChord;
extern bool gSetLastBarWithChord;

void AssignRCChords();
void AssignRCChordsEndBar();
void AssignRCChordsNoEndBar();
void AssignRCChorusNum();
// Chorus 0..40 of a played bar (1 before the chorus; the tag and the ending
// count as the choruses after the last one).
int32_t ChorusOfBar(int32_t playedBar);
void AssignRCTotalBeats();
void AssignTheOverallTimeSigNumerator();
// The last part marker stated at or before a sheet bar.
int32_t LastStatedMultiPart(int32_t bar);
// The sheet bar after the chorus (or the tag) where the ending starts.
int32_t EndingBar();

// Section mode (RCmode div 20: 0/1 intro, 2/3 first chorus, 4/5 middle
// choruses, 6/7 last chorus, 8/9 tag) and relative bar of a played bar.
int32_t Modeof(int32_t playedBar);
int32_t RelBar(int32_t playedBar);
bool ThisIsMiddleChorus(int32_t playedBar);
bool ThisIsLastChorus(int32_t playedBar);
// The same for the bar being written (ThisBarNum).
int32_t ThisMode();
int32_t ThisRelBar();
int32_t ThisSubstyle();
bool ThisIsLastBar();
bool ThisIsSecondLastBar();
int32_t NextMode();
int32_t NextModeSubstyle();
int32_t BarofBeat(int32_t beat);
int32_t ThisBeatStyle(int32_t beat);

// Whether the song ends with generated ending bars.
bool GenerateSongEndings();

// Refreshes StyleBeats from the loaded style's option byte 34 (4 when it has
// none), unless the style is temporary or a part is written in triple time;
// a change rebuilds the played chords.
void GetStyleBeats();
// Stores StyleBeats (3, anything else becomes 4) in the style and for the
// engine.
void StoreStyleBeats();
