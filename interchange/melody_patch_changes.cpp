/*
 * Writes the per-bar patch changes of track melx, and optionally its harmony patches, as events on
 * track 8, whose channel is set to melx's. It then merges track melx with track 8 into track 9 and
 * copies the result back to melx. TPatchComposer turns each change into bank-select and
 * program-change events at a tick set beforehand by At. The last function only reports whether the
 * song holds any such per-bar change.
 */
#include "interchange/melody_patch_changes.h"

#include <cstring>

#include "arrange/mix_preparation.h"
#include "core/globals_gen.h"
#include "midi/patch_model.h"
#include "song/pending_application_core.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/style_switch.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

namespace {

constexpr uint8_t kComposeTrack = 8;
constexpr uint8_t kMergeTrack = 9;
constexpr uint8_t kSoloist = 6;
constexpr uint8_t kMelodyMark = 2;  // byte 3 of the events written

int32_t InstrumentSlot(uint8_t melx) {
    return melx == kSoloist ? 4 : 6;
}

// Writes onto a track being composed. At must come before Patch or GM2Patch, since every event
// takes the tick last set.
class TPatchComposer {
  public:
    explicit TPatchComposer(TTrack& track) : track_(track) {}

    void At(int32_t tick) {
        tick_ = tick;
        track_.CurTime = tick;
    }
    // Bank selects in GM2 mode, then the program change; nothing on channel
    // 0 or for patch 0.
    void Patch(uint8_t channel, uint8_t program, uint8_t bank0, uint8_t bank32) {
        // Channel and program are one-based here, and 0 means none. Program 1 is written as data
        // byte 0, and channel 10 gives status 0xB9 for the controllers and 0xC9 for the program
        // change.
        if (channel < 1 || channel > 16 || program == 0) {
            return;
        }
        const auto cc = static_cast<uint8_t>(0xB0 + channel - 1);
        if (GM2()) {
            Write(cc, 0, bank0);
            Write(cc, 32, bank32);
        }
        Write(static_cast<uint8_t>(0xC0 + channel - 1), static_cast<uint8_t>(program - 1), 0);
    }
    void GM2Patch(uint8_t channel, uint8_t gm2) {
        if (gm2 != 0) {
            Patch(channel, SongGSTransform(PatchOfGM2(gm2)), Bank0OfGM2(gm2), Bank32OfGM2(gm2));
        }
    }

  private:
    void Write(uint8_t status, uint8_t d1, uint8_t d2) {
        BigEvent ev;
        std::memset(&ev, 0, sizeof ev);
        ev.Stamp = tick_;
        ev.Data[0] = status;
        ev.Data[1] = d1;
        ev.Data[2] = d2;
        ev.Data[3] = kMelodyMark;
        track_.AppendEvent(ev);
    }

    TTrack& track_;
    int32_t tick_ = 0;
};

}  // namespace

void WriteMelodyPatchChangesToBU1(uint8_t melx) {
    TTrack& bu = *Tr[kComposeTrack];
    bu.PrepareTrackToCompose();
    const uint8_t channel = Tr[melx]->Chan;
    bu.Chan = channel;
    const int32_t inst = InstrumentSlot(melx);
    const auto* sheetBars = static_cast<const uint8_t*>(TrackBarSequenceNumber);
    auto* harmonies = static_cast<const THarmony*>(Harmony);
    TPatchComposer out(bu);
    // Bars run from 1 up to RCTotalBarsSmall but never past 2000, and not at all without a bar
    // sequence; sheetBars is indexed by the bar number itself.
    for (int32_t p = 1; sheetBars && p <= Shared->RCTotalBarsSmall && p <= 2000; ++p) {
        const int32_t t = TickOfAnyBar(p);
        const uint8_t sfbar = sheetBars[p];
        const int32_t k = ChorusOfBar(p);
        out.At(t);
        if (channel != 0) {
            out.GM2Patch(channel, ChorusBarGetBarGM2Patch(k, inst, sfbar, false));
            THBPatch hb{};
            // The HB patch is appended after the GM2 patch at the same tick, so where both exist
            // for a bar the track gets both changes.
            if (GetChorusBarHBPatch(k, inst, sfbar, false, hb) > 0 && hb.HBPatchNum != 0) {
                out.Patch(channel, hb.HBPatchNum, hb.HBBank0MSBNum, hb.HBBank32LSBNum);
            }
        }
        const int16_t h = JVWI->WriteHarmonyToMIDIFile
                              ? ChorusBarGetHarmonyChange(k, 0, sfbar, false)
                              : int16_t(0);
        if (h >= 1 && h <= 256 && harmonies) {
            // The harmony change sits at its beat within the bar, at 120 ticks a beat, so beat 2
            // puts it at t + 240. The value h is a one-based index into Harmony.
            out.At(t + ChorusBarGetBeatHarmonyChange(k, 0, sfbar, false) * 120);
            Shared->TempHarmony = harmonies[h - 1];
            const THarmony& th = Shared->TempHarmony;
            out.GM2Patch(channel, th.Patches[0]);
            out.GM2Patch(Shared->HarmonyChannelOf[0], th.Patches[1]);
            out.GM2Patch(Shared->HarmonyChannelOf[1], th.Patches[2]);
        }
    }
    bu.FinishTrackCompose();
}

void AddMelodyPatchChanges(uint8_t melx) {
    WriteMelodyPatchChangesToBU1(melx);
    MergeTracks(melx, kComposeTrack, kMergeTrack, false);
    CopyTrack(kMergeTrack, melx);
}

bool AnyMelodyVOLUMEHarmonyorPatchChangesInTheSong(uint8_t melx) {
    bool volumeChanges = false;
    PrepareVolBarADjust(melx, volumeChanges);
    if (volumeChanges) {
        return true;
    }
    const int32_t inst = InstrumentSlot(melx);
    const int32_t harmonyKind = melx == kSoloist ? 1 : 0;
    for (int32_t chorus = 0; chorus <= 40; ++chorus) {
        for (int32_t bar = 1; bar <= 255; ++bar) {
            THBPatch hb{};
            if (ChorusBarGetBarGM2Patch(chorus, inst, bar, true) != 0 ||
                GetChorusBarHBPatch(chorus, inst, bar, true, hb) > 0 ||
                ChorusBarGetHarmonyChange(chorus, harmonyKind, bar, true) != 0) {
                return true;
            }
        }
    }
    return false;
}
