/*
 * Maps each cell of the on-screen mixer, a row 0..9 and a data type 0..8, to the setting it shows,
 * and reads or writes it there. Both GetOnScreenMixerValue and SetOnScreenMixerValue check the
 * cell with ValidCell and handle the master row's two boosts. They then turn the data type into a
 * controller with ControllerOf and dispatch on the row: row 7 to the play-along song values, row 8
 * to the audio-track values, and rows 0..6 to the arrangement track that TrackOfRow gives. Patches
 * are read here, with a display name, but setting one does nothing.
 */
#include "song/tracks/onscreen_mixer_values.h"

#include <cstring>

#include "core/globals_gen.h"
#include "midi/patch_model.h"
#include "song/pending_application_core.h"
#include "song/pending_arrangement.h"
#include "song/pending_audio_engine.h"
#include "song/pending_localisation.h"
#include "song/pending_midi_playback.h"
#include "song/pending_mixer_windows.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_strips_menus.h"
#include "song/settings/song_settings.h"
#include "song/tracks/track_store.h"

namespace {

// Rows 7, 8 and 9 are the play-along, audio-track and master rows; rows below 7 are arrangement
// tracks.
constexpr uint8_t kThruRow = 7;
constexpr uint8_t kAudioRow = 8;
constexpr uint8_t kMasterRow = 9;
constexpr int32_t kSongBoost = 6;
constexpr int32_t kAllSongsBoost = 7;
constexpr int32_t kPatchType = 0;
constexpr int32_t kReverbType = 4;
constexpr int32_t kLastDataType = 8;
constexpr int32_t kRecordedDrums = 8888;
constexpr int32_t kFirstRecordedPart = 360;
constexpr int32_t kToneLimit = 18;
// Where the style's per-track tones sit in the style's extra settings.
constexpr size_t kStyleToneOffset = 5724;

// The values are the entries of ControllerOfMixerDataType; kNone marks a data type with no per-row
// value.
enum Controller : uint8_t {
    kMidiReverb = 0,
    kPan = 2,
    kVolume = 4,
    kAudioReverb = 5,
    kTone = 6,
    kPatch = 7,
    kNone = 70
};

// Two lookups, row to function key and then key to track; e.g. row 0 gives key 3 and row 6 gives
// key 7.
uint8_t TrackOfRow(uint8_t row) {
    return TrackNumOfFunctionKey[FunctionKeyOfMixerTrack[row]];
}

// Reverb (type 4) maps to kAudioReverb. The play-along row, and an arrangement row whose track is
// not live for reverb, get kMidiReverb instead, while the audio row treats both alike.
uint8_t ControllerOf(uint8_t row, int32_t dataType) {
    const uint8_t controller = ControllerOfMixerDataType[dataType];
    if (dataType == kReverbType &&
        (row == kThruRow || (row < kThruRow && !TrackIsLiveForReverb(TrackOfRow(row))))) {
        return kMidiReverb;
    }
    return controller;
}

// A negative maxLength means no limit; e.g. "Strings" with 3 gives "Str".
std::string Cut(std::string text, int32_t maxLength) {
    if (maxLength >= 0 && text.size() > static_cast<size_t>(maxLength)) {
        text.resize(static_cast<size_t>(maxLength));
    }
    return text;
}

// The name starts as the label of the row's function key. When the program language is not 0, a
// patch number above kFirstRecordedPart other than kRecordedDrums gets a built name:
// TempoSwapChar's result, then e.g. "400:", then the translated soloist title, cut to
// maxNameLength.
int32_t PatchValue(uint8_t row, std::string& name, int32_t maxNameLength) {
    const int32_t functionKey = FunctionKeyOfMixerTrack[row];
    const std::string label = JustInstrumentLabel(functionKey);
    name = Cut(label, maxNameLength);
    const int32_t value =
        row == kThruRow ? SongPlayAlongPatchNumber : MixerPatchNumofTrack(TrackOfRow(row));
    if (value > kFirstRecordedPart && value != kRecordedDrums && ProgramLanguageNumber() != 0) {
        name = Cut(TempoSwapChar(value) + std::to_string(value) + ":" +
                       TranslateSoloistTitle(value, label),
                   maxNameLength);
    }
    return value;
}

// Patch and kNone have no track field here and give kNoMixerValue.
int32_t ArrangementValue(TTrack& t, uint8_t controller) {
    switch (controller) {
        case kMidiReverb:
            return t.Reve;
        case kPan:
            return t.Pann;
        case kVolume:
            return t.Volu;
        case kAudioReverb:
            return t.AudioReverb;
        case kTone:
            return t.Tone;
        default:
            return kNoMixerValue;
    }
}

// The play-along row has a fixed tone of 0 and no audio reverb.
int32_t ThruValue(uint8_t controller) {
    switch (controller) {
        case kMidiReverb:
            return SongPlayAlongReverbNumber;
        case kPan:
            return SongPlayAlongPanNumber;
        case kVolume:
            return SongPlayAlongVolumeNumber;
        case kTone:
            return 0;
        default:
            return kNoMixerValue;
    }
}

// The audio track has a fixed pan of 0.
int32_t AudioValue(uint8_t controller) {
    switch (controller) {
        case kMidiReverb:
        case kAudioReverb:
            return SongAudioAudioReverbNumber;
        case kPan:
            return 0;
        case kVolume:
            return AudioTrackVolume;
        case kTone:
            return SongAudioToneNumber;
        default:
            return kNoMixerValue;
    }
}

// Reverb and volume keep only the low byte, so 300 is stored as 44; pan and tone keep the full
// value.
void SetArrangementValue(TTrack& t, uint8_t controller, int32_t value) {
    const auto byte = static_cast<uint8_t>(value);
    switch (controller) {
        case kMidiReverb:
            t.Reve = byte;
            break;
        case kPan:
            t.Pann = value;
            break;
        case kVolume:
            t.Volu = byte;
            break;
        case kAudioReverb:
            t.AudioReverb = byte;
            break;
        case kTone:
            t.Tone = value;
            break;
        default:
            break;
    }
}

void SetThruValue(uint8_t controller, int32_t value) {
    const auto byte = static_cast<uint8_t>(value);
    switch (controller) {
        case kMidiReverb:
            SongPlayAlongReverbNumber = byte;
            break;
        case kPan:
            SongPlayAlongPanNumber = value;
            break;
        case kVolume:
            SongPlayAlongVolumeNumber = byte;
            break;
        default:
            break;
    }
}

// Pan, fixed at 0 in AudioValue, is not stored; reverb of either kind goes to the one audio-reverb
// value.
void SetAudioValue(uint8_t controller, int32_t value) {
    const auto byte = static_cast<uint8_t>(value);
    switch (controller) {
        case kMidiReverb:
        case kAudioReverb:
            SongAudioAudioReverbNumber = byte;
            break;
        case kVolume:
            AudioTrackVolume = byte;
            break;
        case kTone:
            SongAudioToneNumber = value;
            break;
        default:
            break;
    }
}

bool ValidCell(uint8_t row, int32_t dataType) {
    return row <= kMasterRow && dataType >= 0 && dataType <= kLastDataType;
}

}  // namespace

int32_t GetOnScreenMixerValue(uint8_t row, int32_t dataType, std::string& name,
                              int32_t maxNameLength) {
    name.clear();
    if (!ValidCell(row, dataType)) {
        return kNoMixerValue;
    }
    // The master row has only the song boost (type 6) and, when JVWI exists, the all-songs boost
    // (type 7); every other type there gives kNoMixerValue.
    if (row == kMasterRow) {
        if (dataType == kSongBoost) {
            return GetSongdBBoost();
        }
        return dataType == kAllSongsBoost && JVWI ? JVWI->Global_MasterVolumeBoost_dB
                                                  : kNoMixerValue;
    }
    const uint8_t controller = ControllerOf(row, dataType);
    if (controller == kPatch) {
        return PatchValue(row, name, maxNameLength);
    }
    if (row == kThruRow) {
        return ThruValue(controller);
    }
    if (row == kAudioRow) {
        return AudioValue(controller);
    }
    TTrack* t = Tr[TrackOfRow(row)];
    return t ? ArrangementValue(*t, controller) : kNoMixerValue;
}

void SetOnScreenMixerValue(uint8_t row, int32_t dataType, int32_t value) {
    if (!ValidCell(row, dataType)) {
        return;
    }
    if (row == kMasterRow) {
        if (dataType == kSongBoost) {
            SetSongdBBoost(static_cast<int16_t>(value));
        } else if (dataType == kAllSongsBoost && JVWI) {
            JVWI->Global_MasterVolumeBoost_dB = value;
        }
        return;
    }
    if (dataType == kPatchType) {
        return;
    }
    const uint8_t controller = ControllerOf(row, dataType);
    if (row == kThruRow) {
        SetThruValue(controller, value);
    } else if (row == kAudioRow) {
        SetAudioValue(controller, value);
    } else if (TTrack* t = Tr[TrackOfRow(row)]) {
        SetArrangementValue(*t, controller, value);
    }
}

void UpdateW8Mixer() {
    TJVMixer_updateMixer(-1);
}

void FixOutOfRangeToneSettings() {
    // Only tracks 0..6 are checked, and missing ones are skipped. An out-of-range tone is zeroed
    // in the track and, when the style has extra bytes, in its 4-byte slot; e.g. track 3 clears
    // bytes 5736..5739.
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        if (!Tr[tk] || !RangeError(Tr[tk]->Tone, -kToneLimit, kToneLimit)) {
            continue;
        }
        Tr[tk]->Tone = 0;
        if (uint8_t* style = StyleXBytes()) {
            std::memset(style + kStyleToneOffset + 4 * tk, 0, 4);
        }
    }
}

// Both bounds lie inside the range: with -18..18, 18 passes and 19 or -19 is an error.
bool RangeError(int32_t value, int32_t low, int32_t high) {
    return value < low || value > high;
}
