// The side song unfolded into the bars that would play (intro, every chorus,
// the tag, two ending bars) with the chords, rests, modes, styles, beats,
// chorus numbers and keys of each played bar, one chord word per played
// beat, and the read-only questions the side song's users ask. It follows
// the current song's timeline rules in a reduced form: one part marker per
// bar, no repeats, endings or song form.
#pragma once

#include <cstdint>

#include "core/records_gen.h"

namespace xb {

void AssignRCChords();
void PrepareTheChordArray();

// The chord written on that very beat of a song bar.
void xbAssignVariablesToTChord(TChord& chord, uint8_t songBar, uint8_t beat);
// The last beat at or before (bar, beat) that holds a chord.
void xbFindBarBeatThatHasAChordOnItForThisBarBeat(int32_t bar, int32_t beat, int32_t& foundBar,
                                                  int32_t& foundBeat);
void xbCHASEDAssignVariablesToTChord(TChord& chord, int32_t bar, int32_t beat);

// Chorus 0..40 of a played bar (the tag counts as the chorus after the
// last, the ending as 40).
int32_t xbChorusOfBar(int32_t playedBar);
int32_t xbChaseTempoRC(int32_t playedBar);
// Milliseconds of `ticks` at `tempo` (120 ticks a beat); 0 for tempo 0.
int32_t TicksToMSAtTempo(int32_t ticks, int32_t tempo);
// Milliseconds from the start of the lead-in to `tick`, through the tempo
// of every played bar.
int32_t ChasedTicksToMS(int32_t tick);
int32_t xbTickOfAnyBar(int32_t playedBar);
int32_t LeadInLengthOfxbSong(int32_t playedBar);
int32_t xbNumBarsInTheSGUSmall();
int32_t xbNumBarsToPartMarker(int32_t playedBar);
int32_t xbChasePartMarkerOfBarVARYMiddle(int32_t playedBar);
int32_t LastStatedPart(int32_t playedBar);
bool ThisIsMiddleChorus(int32_t playedBar);
bool NewThisIsMiddleChorus(int32_t playedBar);
bool ChangeAPartMarkersToBinMiddlechoruses(int32_t& low, int32_t& high);

using txbMultiChordLoop = PArray<TChord, 0, 8000>;
extern txbMultiChordLoop xbMultiChord;
void CreateaMultiLoopChordList();

int32_t ChorusBarGetTempoNum(int32_t chorus, int32_t songBar, bool fromChorusLayerOnly);
int32_t ChorusBarGetPercentTempoChange(int32_t chorus, int32_t songBar, uint8_t type,
                                       bool fromChorusLayerOnly);
uint8_t xbGetBarSongKeyNum(int32_t songBar);
int32_t SongNumberMiddleChoruses();
bool GenerateSongEndings();

}  // namespace xb
