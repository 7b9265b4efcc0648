/*
 * Decides the program number, bank values and channel the MIDI file writer emits for each of the
 * seven band tracks, and adjusts notes and velocities by the synth set-up. GetPatchNumberOfTrack
 * chooses among the track's own patch, the style's instrument, the song's saved patch and a forced
 * patch. It leaves the chosen patch's bank pair in Bank0Value and Bank32Value, which callers read
 * after the call. The melody and soloist harmony helpers pick patches and channels per harmony
 * voice from gTrackFilter and HarmonyMIDIFileType, both set by the writer.
 */
#include "interchange/track_patches.h"

#include <algorithm>

#include "arrange/style_file/style_extra.h"
#include "core/globals_gen.h"
#include "interchange/midi_file_writer.h"
#include "midi/patch_model.h"
#include "song/pending_application_core.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_switch.h"
#include "song/style/style_instruments.h"
#include "song/tracks/track_store.h"

// The value 128 lies outside the 0..127 controller range and means "no bank value".
uint8_t Bank0Value = 128;
uint8_t Bank32Value = 128;
int32_t NumKZNTracksWritten = 0;

namespace {

constexpr uint8_t kNoBank = 128;
constexpr int kKeepChannelsFlag = 8239;  // + track - 5: melody, soloist

struct TrackPatchSource {
    int32_t styleSlot;  // style instrument slot
    int32_t bPartByte;  // style byte of the instrument in the "b" part
    int32_t songPatch;  // index into NV.SavedSongPatch
    bool gsMap;         // the synth set-up's patch map applies
};

// Tracks 0..6: bass, drums, piano, guitar, strings, melody, soloist.
constexpr TrackPatchSource kSources[7] = {
    {1, 154, 1, true}, {0, 153, 3, false}, {2, 155, 2, true}, {4, 157, 4, true},
    {3, 156, 6, true}, {6, 159, 7, true},  {5, 158, 5, true},
};

constexpr uint8_t kDrumKits[] = {1, 9, 17, 25, 26, 33, 41, 49};
constexpr uint8_t kBrushKit = 41;
constexpr uint8_t kStandardKit = 1;

// The synth set-up's data bytes (Part of the set-up record).
namespace dk {
constexpr int kBanksInUse = 0;
constexpr int kMSB = 0;         // + patch
constexpr int kLSB = 128;       // + patch
constexpr int kOctave = 256;    // + patch
constexpr int kVelocity = 384;  // + patch
constexpr int kMSBInUse = 513;
constexpr int kLSBInUse = 514;
constexpr int kOctavesInUse = 515;
constexpr int kVelocitiesInUse = 516;
constexpr int kDrumVelocity = 517;
}  // namespace dk

// With no set-up record, SetupByte reads 0 and MappedPatch keeps the patch unchanged.
GSRecordType* SynthSetup() {
    return static_cast<GSRecordType*>(xNewGSRecord);
}

uint8_t SetupByte(int index) {
    const GSRecordType* gs = SynthSetup();
    return gs ? gs->DKNewData[index] : 0;
}

uint8_t MappedPatch(uint8_t patch) {
    const GSRecordType* gs = SynthSetup();
    const uint8_t mapped = gs ? gs->GSPatchesMap[patch] : 0;
    return mapped != 0 ? mapped : patch;  // an unset map entry keeps the patch
}

// Both banks stay at 128 unless the patch is non-zero and the set-up has banks in use; the MSB and
// LSB tables are each read only when their own in-use flag is set.
void BanksOfSetupPatch(uint8_t patch) {
    Bank0Value = Bank32Value = kNoBank;
    if (patch == 0 || SetupByte(dk::kBanksInUse) == 0) {
        return;
    }
    if (SetupByte(dk::kMSBInUse)) {
        Bank0Value = SetupByte(dk::kMSB + patch);
    }
    if (SetupByte(dk::kLSBInUse)) {
        Bank32Value = SetupByte(dk::kLSB + patch);
    }
}

// The style's instrument of a track, with the "b" part's own instrument when
// the song starts in "b" and the style has one.
uint8_t StylePatchOfTrack(uint8_t track) {
    const TrackPatchSource& src = kSources[track];
    uint8_t g = NewInstrumentGM2Number(src.styleSlot);
    // The "b" part's instrument replaces the style slot only when style byte 152 is 151, bar 1
    // starts part 2 and the "b" byte is non-zero.
    const bool severalPatches = GetStyleByte(152, 0) == 151;
    if (severalPatches && NV->BarNewPart[1] == 2 && GetStyleByte(src.bPartByte, 0) > 0) {
        g = GetStyleByte(src.bPartByte, 0);
    }
    // The drum track goes through DrumKitOfStyleKit, so a value that is not a listed kit becomes
    // 0.
    return track == 1 ? DrumKitOfStyleKit(g) : g;
}

uint8_t ThePatchToUse(uint8_t track, uint8_t ownPatch, uint8_t songPatch, uint8_t styleG,
                      uint8_t forcePatch) {
    const TrackPatchSource& src = kSources[track];
    Bank0Value = Bank32Value = kNoBank;
    const uint8_t g = PatchOfGM2(styleG);
    uint8_t p = 0;
    // Each later source that applies overrides the earlier pick, so the forced patch beats the
    // saved song patch, which beats the style's patch, which beats the track's own.
    if (ownPatch != 0 && NewVar->SongPatchChangesOn)
        p = ownPatch;
    if (g != 0 && NewVar->SongStylePatchChangesOn)
        p = g;
    if (songPatch != 0 && SongsCanChangePatches)
        p = songPatch;
    if (forcePatch != 0)
        p = forcePatch;
    // With no patch, or on the drum track (gsMap false), the patch is returned unmapped and both
    // banks stay at 128.
    if (p == 0 || !src.gsMap) {
        return p;
    }
    // Banks follow the patch's source: the track's bank fields when a saved song patch exists, the
    // style's GM2 banks for a style patch (replaced by the style's higher banks when either is
    // non-zero), and otherwise the set-up's bank tables.
    if (songPatch != 0) {
        Bank0Value = Tr[track]->Bank0;
        Bank32Value = Tr[track]->Bank32;
    } else if (p == g) {
        Bank0Value = Bank0OfGM2(styleG);
        Bank32Value = Bank32OfGM2(styleG);
        if (SV && StyleHigherBank0MSB(src.styleSlot) + StyleHigherBank32LSB(src.styleSlot) > 0) {
            Bank0Value = StyleHigherBank0MSB(src.styleSlot);
            Bank32Value = StyleHigherBank32LSB(src.styleSlot);
        }
    } else {
        BanksOfSetupPatch(p);
    }
    // The map is applied only after the banks have been chosen from the unmapped patch.
    return MappedPatch(p);
}

const THarmony* HarmonyOfTrack(uint8_t track) {
    if (!Shared) {
        return nullptr;
    }
    return track == 5 ? &Shared->MelodyHarmony : track == 6 ? &Shared->ThruHarmony : nullptr;
}

// Output channels of harmony groups 1 and 2 of the melody or soloist.
uint8_t GroupChannel(uint8_t track, int32_t group) {
    // There are two channel slots per track, the melody's at 0 and 1 and the soloist's at 2 and 3;
    // Shared must not be null.
    return Shared->HarmonyChannelOf[(track - 5) * 2 + group - 1];
}

bool OnDrumChannel(uint8_t status) {
    // Tr[1] is the drum track; its Chan is 1-based while the status nibble is 0-based, hence the
    // +1.
    return Tr[1] && (status & 0x0F) + 1 == Tr[1]->Chan;
}

}  // namespace

uint8_t DrumKitOfStyleKit(uint8_t kit) {
    // Only the eight listed kit numbers count as kits; any other value gives 0.
    if (std::find(std::begin(kDrumKits), std::end(kDrumKits), kit) == std::end(kDrumKits)) {
        return 0;
    }
    // Setting 2 always remaps brushes and setting 1 follows the song's switch; a remapped brush
    // kit 41 becomes standard kit 1.
    const bool remap =
        JVWI->RemapDrumBrushes == 2 || (JVWI->RemapDrumBrushes == 1 && NewVar->xDrumBrushesRemap);
    return kit == kBrushKit && remap ? kStandardKit : kit;
}

uint8_t GetPatchNumberOfTrack(uint8_t track, uint8_t ForcePatch) {
    Bank0Value = Bank32Value = kNoBank;
    // If any needed global is missing, or song patch changes are off, the result is 0 with both
    // banks at 128.
    if (!NewVar || !NV || !JVWI || !NewVar->SongPatchChangesOn || track > 6 || !Tr[track]) {
        return 0;
    }
    const uint8_t songPatch = NV->SavedSongPatch[kSources[track].songPatch];
    return ThePatchToUse(track, Tr[track]->Patc, songPatch, StylePatchOfTrack(track), ForcePatch);
}

int32_t HarmonyGroupOfVoice(uint8_t track, uint8_t voice) {
    const THarmony* harmony = HarmonyOfTrack(track);
    // Voices below 2 belong to group 0.
    if (!harmony || voice < 2) {
        return 0;
    }
    // A group above 2 has no patch or channel of its own; it wraps as the
    // voices' groups do.
    const uint8_t group =
        voice == 18 ? harmony->FutureBytes[3] : harmony->xChannel[(voice - 2) % 8];
    // Voice 18 takes its group from FutureBytes[3], while voices 2..17 read xChannel repeating
    // every 8 voices, so voice 10 uses the same entry as voice 2.
    return group % 3;
}

uint8_t PossiblyForcedMELPatch(uint8_t track) {
    const THarmony* harmony = HarmonyOfTrack(track);
    // A part written without harmony (type 1) gets no forced patch; a track holding every event
    // uses the lead patch, and a single-voice track uses its voice's group patch.
    if (!harmony || HarmonyMIDIFileType[track - 5] == 1) {
        return 0;
    }
    return gTrackFilter == 0 ? harmony->Patches[0]
                             : harmony->Patches[HarmonyGroupOfVoice(track, gTrackFilter)];
}

uint8_t MelodyHarmonyPatchOfChannel(uint8_t track, uint8_t channel) {
    const THarmony* harmony = HarmonyOfTrack(track);
    if (!harmony || !Tr[track]) {
        return 0;
    }
    // The lead channel gives group 0's patch and the two group channels give groups 1 and 2; any
    // other channel gives 0.
    if (channel == Tr[track]->Chan)
        return harmony->Patches[0];
    if (channel == GroupChannel(track, 1))
        return harmony->Patches[1];
    if (channel == GroupChannel(track, 2))
        return harmony->Patches[2];
    return 0;
}

uint8_t KZNChannel(uint8_t) {
    // The result depends on the harmony tracks written so far: 2..7 tracks give 10..15, 8 or more
    // give 15, otherwise the melody channel less one, never below 0. For example, 3 tracks gives
    // 11. Tr[5] must exist.
    const int32_t v = NumKZNTracksWritten;
    if (v > 1 && v < 8)
        return static_cast<uint8_t>(v + 8);
    if (v >= 8)
        return 15;
    return static_cast<uint8_t>(std::max(Tr[5]->Chan - 1, 0));
}

uint8_t AdjustNote(uint8_t status, uint8_t note, uint8_t, uint8_t patch) {
    // Octaves shift only when there is a patch and the set-up's octaves are in use, only for
    // statuses below 0xA0, and never on the drum channel.
    if (patch == 0 || !SetupByte(dk::kOctavesInUse) || status >= 0xA0 || OnDrumChannel(status)) {
        return note;
    }
    // The set-up byte is a signed octave count. Below 0 the note keeps only its pitch class in the
    // lowest octave; above 127 it keeps its pitch class from 116 up. For example, note 120 shifted
    // up one octave is 132, which gives 0 + 116 = 116.
    const int shifted = note + 12 * static_cast<int8_t>(SetupByte(dk::kOctave + patch));
    if (shifted < 0)
        return note % 12;
    if (shifted > 127)
        return static_cast<uint8_t>(note % 12 + 116);
    return static_cast<uint8_t>(shifted);
}

uint8_t AdjustVelocity(uint8_t status, uint8_t, uint8_t velocity, uint8_t patch) {
    // Velocity 0 (a note-off) is never changed.
    if (patch == 0 || !SetupByte(dk::kVelocitiesInUse) || velocity == 0) {
        return velocity;
    }
    // Drums use one set-up offset for every patch and other tracks the patch's own; the sum is
    // held to 1..127 so that a note-on never turns into a note-off.
    const int offset = static_cast<int8_t>(
        SetupByte(OnDrumChannel(status) ? dk::kDrumVelocity : dk::kVelocity + patch));
    return static_cast<uint8_t>(std::clamp(velocity + offset, 1, 127));
}

uint8_t MelodyChannelToUse(uint8_t track, uint8_t status) {
    // When harmony is written as separate notes (types 2 and 3), each event keeps its own 1-based
    // channel from the status; otherwise the track's channel is used.
    const uint8_t type = track == 5 || track == 6 ? HarmonyMIDIFileType[track - 5] : 0;
    if (type == 2 || type == 3) {
        return static_cast<uint8_t>((status & 0x0F) + 1);
    }
    return Tr[track]->Chan;
}

uint8_t RechannelstatusForMIDIFile(uint8_t channel, uint8_t status, uint8_t track) {
    // `own` is the event's 1-based channel. The six channels 11..16 stay as they are for guitar
    // styles written on six channels and for multi-channel guitar tracks.
    const int own = (status & 0x0F) + 1;
    const bool onStringChannels = own >= 11 && own <= 16;
    if (GuitarStyle(track) && JVWI->WriteGuitarStylesOnSixChannelstoMIDIFIle && onStringChannels) {
        return status;
    }
    if (ThisIsAMultiChannelGuitarTrack(track) && onStringChannels) {
        return status;
    }
    // For the melody or soloist with the keep-channels setting on, tablature types keep channels
    // 11..16, type 3 keeps 8 and 9, and type 1 keeps every channel.
    if ((track == 5 || track == 6) && GetSongBoolean(kKeepChannelsFlag + track - 5)) {
        const uint8_t type = GetTrackType(track);
        if ((TrackTypeHasTab[type] && onStringChannels) || (type == 3 && (own == 8 || own == 9)) ||
            type == 1) {
            return status;
        }
    }
    if (channel < 1 || channel > 16) {
        return status;  // the track has no channel to move to
    }
    // Otherwise the message nibble stays and the channel nibble becomes the 0-based form of
    // `channel`, e.g. 0x92 moved to channel 5 gives 0x94.
    return static_cast<uint8_t>((status & 0xF0) | (channel - 1));
}
