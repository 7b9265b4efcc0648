// Per-song settings and operations the song lifecycle and the menus use: the
// tone and audio-reverb levels of the recorded parts and their bytes in V7,
// the pitch-bend range sent to the synthesizer and read from a track, the
// track the soloist commands work on, and transposing the chord sheet's
// roots together with the melody and soloist.
#pragma once

#include <cstdint>
#include <string>

std::string ClickHere();

void JVWLiveAudioReverbChange(int32_t theByte);
void JVWLiveToneChange(int32_t theInt);
void SetAudioReverbAndToneToDefaults(bool refresh);
void SaveAudioReverbAndTone();
void LoadAudioReverbAndTone();

// Registered parameter 0 (pitch-bend sensitivity, `theRange` semitones) on
// channels chanLow..chanHigh (1-based).
void SetPitchBendRange(uint8_t theRange, int32_t chanLow, int32_t chanHigh);
// The range set by the first controller sequence 101, 100, 6 in the track;
// -1 when there is none.
int32_t TheCurrentPitchBendRangeOfTrack(uint8_t tk);

// 5 the melody, 6 the soloist (14 with the solo wizard on).
void xChangeSOLTo(uint8_t tra);

// A chord root moved from one key to another, spelled as the new key spells it.
uint8_t Transpose(uint8_t songKeyNum, uint8_t newKeyNum, uint8_t prevNote);
// Transposes bars startB..endB (255 = to the end) from SongKeyNum to
// NewKeyNum, with the melody and soloist over the played bars concerned.
void Transpose64BarsAndDisplay(uint8_t startB, uint8_t endB);
