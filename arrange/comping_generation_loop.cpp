/*
 * Writes the comping byte streams of parts 0..2 through CN, each as deltas, statuses and data,
 * closing bars with F9 and the part with FC. ForEachComp loads each active part's variables, skips
 * parts that are off, have no channel or are locked, and always leaves part 0 loaded. The
 * generation loop calls these pieces in order: headers and count-in, chunks, bar closes, the
 * ending, then the closing bytes.
 */
#include "arrange/comping_generation_loop.h"

#include <algorithm>
#include <initializer_list>

#include "arrange/chord_cursor.h"
#include "arrange/chunk_rests.h"
#include "arrange/comping_writer.h"
#include "arrange/pattern_choice.h"
#include "arrange/pattern_records.h"
#include "arrange/rests_pushes.h"
#include "arrange/song_ending.h"
#include "arrange/style_file/style_storage.h"
#include "arrange/style_log_lines.h"
#include "core/chord/chord_arrays.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/tracks/track_store.h"

namespace {

constexpr uint8_t kBarMark = 0xF9;
constexpr uint8_t kEndMark = 0xFC;

void Bytes(std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes)
        CN(b);
}

// Maps the song channel 1..16 to the status nibble 0..15. Example: channel 1 gives 0.
uint8_t Channel() {
    return uint8_t((SongKompChannel + 15) % 16);
}

TTrack* CompTrack() {
    return Tr[KNTrack(KompNumber + 2)];
}

// The part is written: switched on, with a channel and an open track.
bool Writing() {
    const TTrack* track = CompTrack();
    return SongKompChannel != 0 && track && !track->LockedAgainstGeneration();
}

// Runs `write` for every comping part that is on, with its variables loaded,
// and leaves the piano's loaded.
template <typename F>
void ForEachComp(F write) {
    for (uint8_t k = 0; k <= 2; ++k) {
        if (!KompOn[k])
            continue;
        ChangeToKompVariables(k);
        if (Writing())
            write();
    }
    ChangeToKompVariables(0);
}

// 0 plays, 1 a shot, 2 a rest; -1 when the sheet's rules decide.
int32_t SyntheticRestType() {
    if (SyntheticEndingBarNum != 2)
        return -1;
    if (StyleBeats == 4) {
        switch (SyntheticEndingBeatNum) {
            case 2:
            case 4:
                return 2;
            case 3:
                return 1;
            default:
                return -1;
        }
    }
    return SyntheticEndingBeatNum == 1 ? 1 : 2;
}

}  // namespace

void WriteCompHeadersAndCountIn() {
    // Every generation starts its voicings from the same hand position.
    LastPopHighNote = 68;
    LastLittleFinger = 55;
    ForEachComp([] {
        const uint8_t c = Channel();
        // Sustain pedal (controller 64) off, then a silent note-on that sets the running status
        // the later events rely on.
        Bytes({0, uint8_t(0xB0 + c), 64, 0, 0, uint8_t(0x90 + c), 0, 0});
        KompRunningStatus = uint8_t(0x90 + c);
        for (int bar = 0; bar < kCountInBars; ++bar) {
            for (int beat = 0; beat < Shared->OverallTimeSigNumerator; ++beat)
                Bytes({120, 0, 0});
            Bytes({0, kBarMark});
        }
    });
}

void InnerWriteAUserCompChunk() {
    SCLocation = ThisIsTheEnd ? KompEndingLocation(KompNumber) : PicktheCompLocation();
    if (SCLocation <= 0) {  // the part has no pattern here: it waits the chunk out
        SCCompDelay(ReducedProcessNumber * 120);
        return;
    }
    SCWritetheCompPat(SCLocation);
    SCNext = NV3->SC.NextLocation;
}

void WriteAUserCompChunk() {
    WriteChunkWithRests({KNTrack(KompNumber + 2), false, SyntheticRestType(),
                         InnerWriteAUserCompChunk, SCCompDelay});
}

// Held chords of the bass and of every comping part that plays end here.
void FinalHolds() {
    Tr[0]->EndHolds();
    ForEachComp([] { CompTrack()->EndHolds(); });
}

void WriteCompChunks() {
    ForEachComp([] {
        WriteAUserCompChunk();
        KompStyleTxtMessage(KompNumber);
    });
}

void CloseCompBar() {
    ForEachComp([] {
        if (KompTickTot <= 0)
            return;
        // The bar's remaining wait, capped at 239 ticks, ends the bar.
        Bytes({uint8_t(std::min<int32_t>(KompWait, 239)), kBarMark});
        KompWait = 0;
        KompTickTot = 0;
    });
}

void WriteEndingCompChunks() {
    const uint8_t n = ReducedProcessNumber;
    const bool saved = TheEndingUserBassAndKomp;
    TheEndingUserBassAndKomp = true;
    ForEachComp([n] {
        ReducedProcessNumber = n;
        // A 3-beat ending chunk is written as a 2-beat chunk followed by a 1-beat chunk.
        if (n == 3) {
            ReducedProcessNumber = 2;
            WriteAUserCompChunk();
            ReducedProcessNumber = 1;
        }
        WriteAUserCompChunk();
        Bytes({uint8_t(std::min<int32_t>(KompWait, 239)), kBarMark});
        KompWait = 0;
        KompTickTot = 0;
    });
    TheEndingUserBassAndKomp = saved;
    ReducedProcessNumber = n;
}

void WriteCompClosingBytes() {
    ForEachComp([] {
        const uint8_t c = Channel();
        Bytes({0, uint8_t(0xB0 + c), 64, 0});
        Bytes({uint8_t(std::min<int32_t>(KompWait, 239)), kBarMark});
        KompWait = 0;
        // Sixteen empty bars follow the last one, then FC ends the part.
        for (int i = 0; i < 16; ++i)
            Bytes({0, kBarMark});
        Bytes({0, kEndMark});
    });
}
