// The program's own sequencer-specific meta events in MIDI files: FF 7F len
// 00 00 00 6A 00 id data. The writer puts the played chord sequence (one
// chord word per beat, scrambled), the song information and the section
// markers per bar at the start of the conductor track; the reader collects
// them back for the chord import.
#pragma once

#include <cstddef>
#include <cstdint>

class TMidiFileImage;

namespace programmeta {
inline constexpr uint8_t kHeader[5] = {0x00, 0x00, 0x00, 0x6A, 0x00};
inline constexpr int kHeaderSize = 6;  // the five bytes and the id
inline constexpr int kMaxData = 120;   // data bytes in one event
inline constexpr uint8_t kChordSequence = 1;
inline constexpr uint8_t kSongInformation = 2;
inline constexpr uint8_t kForcedChannel = 4;
inline constexpr uint8_t kText = 5;
inline constexpr uint8_t kSectionMarkers = 6;
inline constexpr int kMaxChordWords = 8000;  // written
inline constexpr int kStoreEntries = 8011;   // words 0..8,010 kept on reading
}  // namespace programmeta

// What part of the song the file holds, for the chord and marker events.
struct TMetaSongRange {
    bool leadInPresent = true;  // the two lead-in bars are in the file
    bool fullSong = true;
    int32_t offsetTicks = 0;   // song ticks cut from the front
    int32_t rangeEndTick = 0;  // end of a range (exclusive) when !fullSong
};

// Fills ChordArray with one chord word per beat of the file; the count.
int32_t BuildChordArray(const TMetaSongRange& range);
// One program meta event at delta 0: 00 FF 7F len header id data.
void WriteProgramMetaEvent(TMidiFileImage& image, uint8_t id, const uint8_t* data, size_t length);
// The same after a delta the caller has written: FF 7F len header id data.
void WriteProgramMetaBody(TMidiFileImage& image, uint8_t id, const uint8_t* data, size_t length);
// The chord events of the first `count` words of ChordArray (none for 0).
void WriteChordSequenceEvents(TMidiFileImage& image, int32_t count);
// The 16-byte song information; `melodyStartsInLeadIn` is byte 0 and
// `melodyTrackNumber` byte 4.
void WriteSongInformationEvent(TMidiFileImage& image, bool melodyStartsInLeadIn,
                               uint8_t melodyTrackNumber);
// One byte per played bar (0 none, 1 "a", 2 "b"), after two zero bytes for
// the lead-in when it is present; always the whole song.
void WriteSectionMarkerEvents(TMidiFileImage& image, bool leadInPresent);

// ---- Reading (the chord import's stores)
extern int32_t CAMCHordArrayHead;
extern int32_t CAMPartMarkerArrayHead;
// 0 not a file of the program; 1..3 song information of up to 6, up to 16
// or more than 16 data bytes.
extern uint8_t CAMMIDIFileIsJV;
// Chord import running (0 off).
extern uint8_t CAMMode;

uint16_t* CAMChordWords();      // words 0..8,010
uint8_t* CAMPartMarkerBytes();  // bytes 0..8,010
// Clears the stores and their counts before a file is read.
void ResetProgramMetaStores();
// One FF 7F event's data (after its length); the id when it begins
// 00 00 00 6A 00, else 0.
uint8_t ReadProgramMetaEvent(const uint8_t* data, size_t length);
// After the whole file: words to memory order, unscrambled; all-zero
// sequences are dropped.
void FinishProgramChordSequence();
