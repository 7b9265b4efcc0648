/*
 * Writes the set-up events a MIDI file track starts with. WriteAllThePatchChanges chooses the
 * channel or channels and the patch for a track. Each WritePatchChangeTCP call then writes its
 * events in a fixed order: an optional forced-channel meta event, bank selects and program change,
 * the mixer controllers, and a guitar position controller. Guitar tracks written per string have
 * their program and controllers repeated on channels 11..16. Harmony tracks 5 and 6 whose
 * HarmonyMIDIFileType is 2 or 3 get one set-up per harmony channel group, or only the set-up for
 * the voice that gTrackFilter selects.
 */
#include "interchange/track_setup_events.h"

#include <algorithm>

#include "core/globals_gen.h"
#include "interchange/midi_file_image.h"
#include "interchange/midi_file_writer.h"
#include "interchange/program_meta_events.h"
#include "interchange/track_patches.h"
#include "song/pending_application_core.h"
#include "song/pending_mixer_windows.h"
#include "song/settings/style_switch.h"
#include "song/tracks/track_store.h"

namespace {

constexpr uint8_t kNoBank = 128;
constexpr uint8_t kChordOutputTrack = 10;

// Each event is a zero delta byte followed by status and two data bytes, with no running status,
// so events can be appended in any order.
void PutEvent(TMidiFileImage& image, uint8_t status, uint8_t d1, uint8_t d2) {
    image.PutByte(0x00);
    image.PutByte(status);
    image.PutByte(d1);
    image.PutByte(d2);
}

// Channel 1..16 becomes status nibble 0..15, and patch 1..128 becomes program byte 0..127; channel
// 3 with patch 1 writes C2 00. Bank selects (controllers 0 and 32) come before the program change
// so that it picks them up, and each is left out while its value is the 128 sentinel.
void PutProgram(TMidiFileImage& image, uint8_t channel, uint8_t patch) {
    const auto n = static_cast<uint8_t>(channel - 1);
    if (Bank0Value != kNoBank)
        PutEvent(image, 0xB0 | n, 0, Bank0Value);
    if (Bank32Value != kNoBank)
        PutEvent(image, 0xB0 | n, 32, Bank32Value);
    image.PutByte(0x00);
    image.PutByte(0xC0 | n);
    image.PutByte(static_cast<uint8_t>(patch - 1));
}

// Tracks 0..6 send their own mixer values, and other tracks send fixed defaults. Pan is stored as
// an offset from centre: Pann -80 gives -16, which is clamped to 0. Controller 123 with value 0 is
// written between pan and the effect sends.
void PutControllers(TMidiFileImage& image, uint8_t track, uint8_t channel) {
    const auto n = static_cast<uint8_t>(0xB0 | (channel - 1));
    const TTrack& tr = *Tr[track];
    const bool part = track <= 6;
    PutEvent(image, n, 7, part ? tr.Volu : 100);
    PutEvent(image, n, 10, part ? uint8_t(std::clamp(tr.Pann + 64, 0, 127)) : 64);
    PutEvent(image, n, 123, 0);
    PutEvent(image, n, 91, part ? tr.Reve : 64);
    PutEvent(image, n, 93, part ? tr.Flan : 0);
}

// When true, channels 11..16 receive the same set-up as the track's own channel.
bool WritesOnStringChannels(uint8_t track) {
    return ThisIsAMultiChannelGuitarTrack(track) ||
           (GuitarStyle(track) && JVWI->WriteGuitarStylesOnSixChannelstoMIDIFIle);
}

// Only the melody and soloist tracks qualify, and then only with track type 2 or 3 or a type that
// has tab.
bool HasForcedChannel(uint8_t track) {
    if (track != 5 && track != 6) {
        return false;
    }
    const uint8_t type = GetTrackType(track);
    return type == 2 || type == 3 || TrackTypeHasTab[type];
}

}  // namespace

void WritePatchChangeTCP(TMidiFileImage& image, uint8_t track, uint8_t channel,
                         uint8_t ForcePatch) {
    // A bad channel or a missing track writes nothing, not even the meta event.
    if (channel < 1 || channel > 16 || track >= kTrackCount || !Tr[track]) {
        return;
    }
    // This meta event is written even when the track turns out to have no patch below.
    if (JVWI->WriteForcedChannelMetaToMultiChannelFiles && HasForcedChannel(track)) {
        WriteProgramMetaEvent(image, programmeta::kForcedChannel, &channel, 1);
    }
    // This call must come before PutProgram, because it sets the Bank0Value and Bank32Value that
    // PutProgram reads.
    const uint8_t patch = GetPatchNumberOfTrack(track, ForcePatch);
    // With no patch, no program change, controllers or guitar position are written.
    if (patch == 0) {
        return;
    }
    const bool strings = WritesOnStringChannels(track);
    if (JVWI->WritePatchesToMIDIFIle) {
        PutProgram(image, channel, patch);
        // If the track's own channel is itself one of 11..16, that channel is written twice.
        for (uint8_t c = 11; strings && c <= 16; ++c) {
            PutProgram(image, c, patch);
        }
    }
    if (JVWI->WriteControllersToMIDIFIle) {
        PutControllers(image, track, channel);
        for (uint8_t c = 11; strings && c <= 16; ++c) {
            PutControllers(image, track, c);
        }
    }
    // A negative position means none. The position is capped at 127 to fit a data byte and is sent
    // on the track's own channel only.
    const int32_t position = GuitarCurrentPosition();
    if (JVWI->xWriteGuitarControllerPositionToMIDIFile && position >= 0) {
        PutEvent(image, static_cast<uint8_t>(0xB0 | (channel - 1)), 84,
                 static_cast<uint8_t>(std::min(position, 127)));
    }
}

void WriteAllThePatchChanges(TMidiFileImage& image, uint8_t track) {
    // The chord output track gets no set-up at all.
    if (track == kChordOutputTrack || track >= kTrackCount || !Tr[track]) {
        return;
    }
    const uint8_t channel = Tr[track]->Chan;
    const bool melodic = track == 5 || track == 6;
    const uint8_t type = melodic ? HarmonyMIDIFileType[track - 5] : 0;
    // A plain track, a harmony type other than 2 or 3, or a missing Shared all get a single set-up
    // with the track's own patch (ForcePatch 0).
    if (!melodic || (type != 2 && type != 3) || !Shared) {
        WritePatchChangeTCP(image, track, channel, 0);
        return;
    }
    const THarmony& harmony = track == 5 ? Shared->MelodyHarmony : Shared->ThruHarmony;
    // Two channels per track (groups 1 and 2): the melody uses entries 0..1 and the soloist
    // entries 2..3.
    const uint8_t* groupChannels = &Shared->HarmonyChannelOf[(track - 5) * 2];
    // With no voice filter, the whole track is written: the main channel with the group 0 patch,
    // then each other group that has its own channel and a patch. A group on the main channel is
    // skipped so that channel is not set up twice.
    if (gTrackFilter == 0) {
        WritePatchChangeTCP(image, track, channel, harmony.Patches[0]);
        for (int group = 1; group <= 2; ++group) {
            const uint8_t c = groupChannels[group - 1];
            if (c != channel && harmony.Patches[group] != 0) {
                WritePatchChangeTCP(image, track, c, harmony.Patches[group]);
            }
        }
        return;
    }
    if (Shared->KZNMode && track == 5) {
        // KZNChannel is 0-based, hence +1.
        WritePatchChangeTCP(image, track, static_cast<uint8_t>(KZNChannel(gTrackFilter) + 1),
                            harmony.Patches[0]);
        return;
    }
    // Group 0 plays on the track's own channel. For example, a soloist voice in group 2 uses
    // HarmonyChannelOf[3].
    const int32_t group = HarmonyGroupOfVoice(track, gTrackFilter);
    const uint8_t c = group == 0 ? channel : groupChannels[group - 1];
    WritePatchChangeTCP(image, track, c, harmony.Patches[group]);
}
