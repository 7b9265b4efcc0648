// The Standard MIDI File reader: a format 0 or 1 file from disk, from the
// clipboard, or the melody track filtered again, becomes one track of song
// events at 120 ticks per quarter note: channel events that pass a filter,
// note-offs folded into note lengths, tempo and time signatures as the
// program's internal events, and the file's lyrics in the lyrics track. For
// the chord import it also keeps the file's first tempo, meter and key, its
// title and section markers and the program's own meta events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records_gen.h"

// The reader's filter. Not stored anywhere; its layout is the natural one.
struct TMidiFileFilter {
    bool Enabled = false;
    bool ChannelOK[16] = {};
    bool NonNoteEventsOK = false;  // controllers, channel pressure, pitch bend
    bool PatchChangesOK = false;
    bool TempoChangesOK = false;
    int32_t MinimumTick = 0;  // set when reading starts
    int32_t MaximumTick = 0;
    int32_t TickAdjust = 0;  // not read
    bool LyricsOK = false;   // import lyrics (the song's are deleted first)
};
static_assert(sizeof(TMidiFileFilter) == 36);

extern TMidiFileFilter DefaultMIDIFileFilter;
extern TMidiFileFilter gMIDIFileFilter;
extern TMidiFileFilter CAMMIDIFIleFilter;
// Text events count as lyrics.
extern bool ForceKaraoke;
// Section markers of the file by its bar (entry b - 1 for bar b), and the
// index of the last one set.
extern uint8_t CAMSectionTextMarker[2001];
extern uint8_t CAMSectionTextMarkerHead;

// Internal events of the program that the reader makes.
inline constexpr uint8_t kInternalEvent = 0xFE;
inline constexpr uint8_t kInternalTempo = 1;      // Dur = beats per minute
inline constexpr uint8_t kInternalTimeSig = 2;    // Data[2] numerator, Data[3] denominator
inline constexpr int32_t kMaxWorkEvents = 65000;  // events a read keeps

// Reads the file (the clipboard for an empty name) into the destination
// track. False only when the reader cannot be made; failures are told in
// `error` (at most maxLength characters, empty on success). Unless
// soft-synth rendering, the tempo and time-signature events are removed
// from the destination afterwards.
bool MIDIFileToBigArray(const std::string& fileName, const TMidiFileFilter& filter,
                        uint8_t destination, std::string& error, size_t maxLength,
                        int32_t& eventsImported);
// The same on a file image in memory (the fuzzer's and the clipboard's way).
bool MIDIImageToBigArray(const uint8_t* bytes, size_t size, const TMidiFileFilter& filter,
                         uint8_t destination, std::string& error, int32_t& eventsImported);

// The bar map of the chord-import track 13 from its time signatures.
void DoTimeSigs();
// Bar (1..1999) and beat of a stamp in that bar map.
int32_t CAMBarOfStamp(int32_t stamp, int32_t& beat);
// Key number of a key signature (sf sharps, flats as 256 - n; mi minor).
int32_t MIDIFileKeyNumToKeyNum(uint8_t sf, uint8_t mi);

// The import settings, or 0, 0 and 1,000 while the chord import runs.
int32_t FnImportBarsToINsertInJV();
int32_t FnImportStartingBarOffset();
int32_t FnImportForHowManyBars();

int32_t PPQStampfrom120(int32_t ticks, int32_t resolution);
uint16_t FlipWord(uint16_t w);

// Header values and first meter, tempo and key of the last file read.
struct TMidiFileSummary {
    int32_t format = 0;
    int32_t tracks = 0;
    int32_t ticksPerBeat = 0;
    int32_t firstTempo = 120;
    int32_t firstTimeSigNumerator = 4;
    int32_t firstTimeSigDenominator = 4;
};
const TMidiFileSummary& LastMidiFileSummary();
