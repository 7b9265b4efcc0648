/*
 * Encodes and decodes the program's own sequencer-specific meta events. On writing,
 * BuildChordArray fills ChordArray with one chord word per beat. WriteChordSequenceEvents,
 * WriteSongInformationEvent and WriteSectionMarkerEvents then emit it through
 * WriteProgramMetaEvent, splitting long data into events of at most 120 bytes. On reading,
 * ResetProgramMetaStores must run first, ReadProgramMetaEvent appends each chord or marker payload
 * to two static stores at the CAM heads, and FinishProgramChordSequence runs last. The stores are
 * function-local statics whose accessors also point CAMChordArray and CAMPartMarkerArray at them.
 */
#include "interchange/program_meta_events.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/globals_gen.h"
#include "interchange/meta_scrambler.h"
#include "interchange/midi_file_image.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"

int32_t CAMCHordArrayHead = 0;
int32_t CAMPartMarkerArrayHead = 0;
uint8_t CAMMIDIFileIsJV = 0;
uint8_t CAMMode = 0;

namespace {

// Maps a played bar to its sheet bar through TrackBarSequenceNumber; a missing table or a bar
// outside 0..2000 gives sheet bar 0.
uint8_t SheetBarOf(int32_t playedBar) {
    const auto* bars = static_cast<const uint8_t*>(TrackBarSequenceNumber);
    return bars && playedBar >= 0 && playedBar <= 2000 ? bars[playedBar] : 0;
}

// Packs the chord type into the high byte and root + 18 × slash into the low byte, with the root
// taken mod 18 and a slash above 11 counted as 0; for example type 3, root 5, slash 2 gives 0x0300
// | 41 = 0x0329.
uint16_t ChordWordOfSheetSlot(uint8_t sheetBar, int slot) {
    if (!BarChordNum || !BarRootNum || !BarSlashNum) {
        return 0;
    }
    const uint8_t type = (*BarChordNum)[sheetBar][slot];
    const uint8_t root = (*BarRootNum)[sheetBar][slot] % 18;
    const uint8_t slash = (*BarSlashNum)[sheetBar][slot];
    return static_cast<uint16_t>((type << 8) | (root + 18 * (slash <= 11 ? slash : 0)));
}

// Only markers 0, 1 and 2 pass; any other stored value is written as 0.
uint8_t SectionMarkerOfPlayedBar(int32_t playedBar) {
    if (!NV) {
        return 0;
    }
    const uint8_t marker = NV->BarNewPart[SheetBarOf(playedBar)];
    return marker <= 2 ? marker : 0;
}

// Events of up to kMaxData bytes each, back to back, over `bytes`.
void WriteSplit(TMidiFileImage& image, uint8_t id, const uint8_t* bytes, size_t count) {
    // Example: 250 bytes become events of 120, 120 and 10 bytes, and a count of 0 writes no event
    // at all.
    for (size_t done = 0; done < count; done += programmeta::kMaxData) {
        WriteProgramMetaEvent(image, id, bytes + done,
                              std::min<size_t>(programmeta::kMaxData, count - done));
    }
}

// Every access re-points CAMChordArray at the static store, so that global holds the store's
// address from the first call on.
std::array<uint16_t, programmeta::kStoreEntries>& ChordStore() {
    static std::array<uint16_t, programmeta::kStoreEntries> store{};
    CAMChordArray = store.data();
    return store;
}

std::array<uint8_t, programmeta::kStoreEntries>& MarkerStore() {
    static std::array<uint8_t, programmeta::kStoreEntries> store{};
    CAMPartMarkerArray = store.data();
    return store;
}

}  // namespace

int32_t BuildChordArray(const TMetaSongRange& range) {
    // Runs before the overall numerator is read below, which sets the lead-in beat count and the
    // fallback beats per bar.
    AssignTheOverallTimeSigNumerator();
    if (!ChordArray || !Shared) {
        return 0;
    }
    const int32_t numerator = Shared->OverallTimeSigNumerator;
    int32_t count = 0;
    auto add = [&](uint16_t word) {
        // Words past kMaxChordWords are dropped and not counted, so the result never exceeds 8000.
        if (count < programmeta::kMaxChordWords) {
            (*ChordArray)[count++] = word;
        }
    };
    // Each lead-in bar adds one zero word per beat, e.g. a lead-in of 2 in 4/4 adds 8 zero words.
    if (range.leadInPresent && SongLeadIn > 0) {
        for (int32_t i = 0; i < SongLeadIn * numerator; ++i) {
            add(0);
        }
    }
    int32_t first = 1;
    int32_t last = Shared->RCTotalBarsPlus;
    if (!range.fullSong) {
        // A range runs from its start tick's bar to the bar of its last tick (the end is
        // exclusive, hence -1), never starting before bar 1 and never ending before it starts.
        first = std::max(1, BarOfAnyTick(range.offsetTicks, false));
        last = std::max(first, BarOfAnyTick(range.rangeEndTick - 1, false));
    }
    // Bars stop at 2000, the same bound SheetBarOf accepts.
    last = std::min(last, 2000);
    for (int32_t bar = first; bar <= last; ++bar) {
        const uint8_t ts = Shared->RCTimeSig[bar];
        // A bar's own time signature counts only when it is 1..4, otherwise the overall numerator
        // does, and the loop below writes at most 4 words per bar.
        const int32_t beats = ts >= 1 && ts <= 4 ? ts : numerator;
        const uint8_t sheetBar = SheetBarOf(bar);
        for (int32_t beat = 1; beat <= std::min(beats, 4); ++beat) {
            add(ChordWordOfSheetSlot(sheetBar, beat));
        }
    }
    return count;
}

void WriteProgramMetaEvent(TMidiFileImage& image, uint8_t id, const uint8_t* data, size_t length) {
    // Writes delta time 0 before the body.
    image.PutByte(0x00);
    WriteProgramMetaBody(image, id, data, length);
}

void WriteProgramMetaBody(TMidiFileImage& image, uint8_t id, const uint8_t* data, size_t length) {
    image.PutByte(0xFF);
    image.PutByte(0x7F);
    // The length covers the five header bytes, the id byte and the data.
    image.PutVarLen(static_cast<uint32_t>(programmeta::kHeaderSize + length));
    image.PutBytes(programmeta::kHeader, sizeof programmeta::kHeader);
    image.PutByte(id);
    image.PutBytes(data, length);
}

void WriteChordSequenceEvents(TMidiFileImage& image, int32_t count) {
    if (count <= 0 || !ChordArray) {
        return;
    }
    // ChordArray is scrambled in place, copied out byte-swapped and then unscrambled, so it holds
    // the same words on return as before the call.
    auto* bytes = reinterpret_cast<uint8_t*>(ChordArray->items);
    const size_t n = size_t(count) * 2;
    ScrambleChordBytes(bytes, n);
    // Each word high byte first, as the format stores numbers.
    std::vector<uint8_t> data(n);
    for (int32_t k = 0; k < count; ++k) {
        data[2 * size_t(k)] = bytes[2 * size_t(k) + 1];
        data[2 * size_t(k) + 1] = bytes[2 * size_t(k)];
    }
    UnscrambleChordBytes(bytes, n);
    WriteSplit(image, programmeta::kChordSequence, data.data(), data.size());
}

void WriteSongInformationEvent(TMidiFileImage& image, bool melodyStartsInLeadIn,
                               uint8_t melodyTrackNumber) {
    uint8_t data[16] = {};
    data[0] = melodyStartsInLeadIn ? 1 : 0;
    // Byte 1 is SongLeadIn + 1, less one when the melody starts in the lead-in, and byte 2 is
    // SongLeadIn + SongChorusEnd + 1; with a lead-in of 2, a chorus end of 32 and no melody in the
    // lead-in they are 3 and 35.
    data[1] = static_cast<uint8_t>(SongLeadIn + 1 - data[0]);
    data[2] = static_cast<uint8_t>(SongLeadIn + SongChorusEnd + 1);
    data[3] = MelodyIsStraight ? 4 : 3;
    data[4] = melodyTrackNumber;
    data[5] = Shared ? Shared->OverallTimeSigNumerator : 4;
    WriteProgramMetaEvent(image, programmeta::kSongInformation, data, sizeof data);
}

void WriteSectionMarkerEvents(TMidiFileImage& image, bool leadInPresent) {
    // Two zero bytes cover the lead-in, followed by played bars 1..RCTotalBarsPlus (at most 2000);
    // with no Shared only the lead-in bytes are written.
    const int32_t leadIn = leadInPresent ? 2 : 0;
    const int32_t bars = Shared ? std::min<int32_t>(Shared->RCTotalBarsPlus, 2000) : 0;
    std::vector<uint8_t> data(size_t(leadIn + bars), 0);
    for (int32_t k = leadIn; k < leadIn + bars; ++k) {
        data[size_t(k)] = SectionMarkerOfPlayedBar(k - leadIn + 1);
    }
    WriteSplit(image, programmeta::kSectionMarkers, data.data(), data.size());
}

uint16_t* CAMChordWords() {
    return ChordStore().data();
}

uint8_t* CAMPartMarkerBytes() {
    return MarkerStore().data();
}

// Must run before a file is read, because ReadProgramMetaEvent only appends at the heads and never
// clears the stores.
void ResetProgramMetaStores() {
    ChordStore().fill(0);
    MarkerStore().fill(0);
    CAMCHordArrayHead = 0;
    CAMPartMarkerArrayHead = 0;
    CAMMIDIFileIsJV = 0;
}

uint8_t ReadProgramMetaEvent(const uint8_t* data, size_t length) {
    // Data that is too short or has a foreign header returns 0 and leaves the stores unchanged.
    if (length < size_t(programmeta::kHeaderSize) ||
        std::memcmp(data, programmeta::kHeader, sizeof programmeta::kHeader) != 0) {
        return 0;
    }
    // The id is the byte right after the five header bytes.
    const uint8_t id = data[5];
    const uint8_t* payload = data + programmeta::kHeaderSize;
    const size_t count = length - programmeta::kHeaderSize;
    // Chord and marker payloads are kept only while the chord import runs and JVWI allows chord
    // names from the file; song information is examined in every case.
    const bool collecting = CAMMode != 0 && JVWI && JVWI->CAM.CAMOKToUseChordNamesFromMIDIFile;
    if (id == programmeta::kChordSequence && collecting) {
        auto* bytes = reinterpret_cast<uint8_t*>(ChordStore().data());
        // Appends after the words already held, rounding down to whole words and capping at the
        // store's room; e.g. with a head of 8000 and 40 incoming bytes the room is 22 bytes, so 11
        // words are kept and the rest is dropped.
        const size_t at = size_t(CAMCHordArrayHead) * 2;
        const size_t room = size_t(programmeta::kStoreEntries) * 2 - at;
        std::memcpy(bytes + at, payload, std::min(count, room) & ~size_t(1));
        CAMCHordArrayHead += int32_t(std::min(count, room) / 2);
    } else if (id == programmeta::kSectionMarkers && collecting) {
        const size_t at = size_t(CAMPartMarkerArrayHead);
        // Marker bytes append up to the 8011-byte store, and anything beyond that is dropped.
        const size_t take = std::min(count, size_t(programmeta::kStoreEntries) - at);
        std::memcpy(MarkerStore().data() + at, payload, take);
        CAMPartMarkerArrayHead += int32_t(take);
    } else if (id == programmeta::kSongInformation) {
        // Records the size class of the song information (more than 16 bytes gives 3, 7..16 gives
        // 2, else 1), which also marks the file as one of the program's.
        CAMMIDIFileIsJV = count > 16 ? 3 : count > 6 ? 2 : 1;
        if (CAMMode == 1 && JVWI && count >= 3) {
            // The start bar is 1 when byte 1 is 3 or less, else byte 1 − 2, plus 1 when byte 0 is
            // 1. The bar count is byte 2 − start − 2 taken in 8 bits and is kept only when
            // non-zero. For example, bytes 0, 3, 35 give start 1 and 32 bars.
            const int16_t start =
                payload[1] <= 3 ? 1 : int16_t(payload[1] + (payload[0] == 1 ? 1 : 0) - 2);
            JVWI->CAM.CAMJVStartBar = start;
            const auto bars = static_cast<uint8_t>(payload[2] - start - 2);
            if (bars > 0) {
                JVWI->CAM.CAMJVNumBars = bars;
            }
        }
    }
    return id;
}

void FinishProgramChordSequence() {
    // With no collected words there is nothing to convert.
    if (CAMCHordArrayHead <= 0) {
        return;
    }
    uint16_t* words = ChordStore().data();
    bool any = false;
    for (int32_t k = 0; k < CAMCHordArrayHead; ++k) {
        // Swapping each word's bytes undoes the writer's high-byte-first swap, so the bytes are
        // back in the order they were scrambled in before the unscramble runs.
        words[k] = static_cast<uint16_t>((words[k] >> 8) | (words[k] << 8));
    }
    UnscrambleChordBytes(reinterpret_cast<uint8_t*>(words), size_t(CAMCHordArrayHead) * 2);
    for (int32_t k = 0; k < CAMCHordArrayHead; ++k) {
        any = any || words[k] != 0;
    }
    // A sequence whose words are all zero, such as one holding only lead-in beats, resets the head
    // to 0 so it counts as no sequence.
    if (!any) {
        CAMCHordArrayHead = 0;
    }
}
