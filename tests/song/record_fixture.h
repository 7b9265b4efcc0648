// A fresh song for every test: the global records reset as start-up leaves
// them, the arrays start-up's later allocation makes, the 29 tracks, no
// lyrics and no captured MIDI.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "core/chord/chord_arrays.h"
#include "core/globals_gen.h"
#include "platform/user_notices.h"
#include "song/pending_chord_sheet.h"
#include "song/pending_midi_playback.h"
#include "song/pending_song_model.h"
#include "song/second_string_table.h"
#include "song/timeline/playback_state.h"
#include "song/tracks/lyrics_store.h"
#include "song/tracks/track_init.h"
#include "song/tracks/track_store.h"
#include "support/records_fixture.h"

class SongTest : public RecordsTest {
  protected:
    void SetUp() override {
        if (LyricArray) {
            VTDeleteAlltheLyrics();  // the texts before the records are zeroed
        }
        RecordsTest::SetUp();
        AllocateChordArrays();
        AllocateLaterArrays();
        ReleaseAllTracks();
        ASSERT_TRUE(OnceOnlyInitAllTracks(uint64_t(1) << 30));
        VTDeleteAlltheLyrics();
        MidiOutCapture().clear();
        HeadlessNotices().shown.clear();
        HeadlessNotices().answer = false;
        SetTrackPageAllocator(nullptr);
        SetChordStringSource(nullptr);
        CustomMIDIWritingTrack = 99;
        std::memset(TempLockTrack, 0, sizeof TempLockTrack);
        StyleBeats = 4;
        SongNewTempo = 120;
    }

    void TearDown() override {
        VTDeleteAlltheLyrics();
        ReleaseAllTracks();
        SV = nullptr;
        RecordsTest::TearDown();
    }

    // Appends events at the given stamps to a track and finishes it.
    static void FillTrack(uint8_t track, std::initializer_list<int32_t> stamps,
                          uint8_t status = 0x90, uint8_t note = 60) {
        TTrack& tr = *Tr[track];
        tr.PrepareTrackToCompose();
        for (int32_t stamp : stamps) {
            tr.AppendThisEv(stamp, status, note, 100, 60);
        }
        tr.FinishTrackCompose();
    }

    static BigEvent At(uint8_t track, uint16_t pos) {
        BigEvent ev;
        std::memset(&ev, 0, sizeof ev);
        Tr[track]->ReadEvt(ev, pos);
        return ev;
    }

    static BigEvent Event(int32_t stamp, uint8_t status, uint8_t d1, uint8_t d2, uint16_t dur) {
        BigEvent ev;
        MakeEv(ev, stamp, status, d1, d2, 0, dur, 0);
        return ev;
    }

    // The style record, zero-filled, for tests that set style bytes.
    static StyleRec& Style() {
        static StyleRec style;
        std::memset(&style, 0, sizeof style);
        SV = &style;
        return style;
    }

  private:
    // The playback module's tables that start-up allocates.
    static void AllocateLaterArrays() {
        static MeterVarsRec meter;
        static uint8_t notChords[20002];
        MeVars = &meter;
        NotChords = notChords;
        std::memset(&meter, 0, sizeof meter);
        std::memset(notChords, 0, sizeof notChords);
    }
};

// Lays the song's timeline out as a plain one: song bar p plays sheet bar
// sheet[p - 1] with `beats` beats (4 unless given).
inline void LayOutTimeline(std::initializer_list<uint8_t> sheetBars, uint8_t beats = 4) {
    auto* bars = static_cast<uint8_t*>(TrackBarSequenceNumber);
    int p = 1;
    for (uint8_t sheet : sheetBars) {
        bars[p] = sheet;
        Shared->RCTimeSig[p] = beats;
        ++p;
    }
    Shared->RCTotalBarsSmall = static_cast<uint16_t>(p - 1);
    Shared->RCTotalBarsPlus = static_cast<uint16_t>(p - 1);
}
