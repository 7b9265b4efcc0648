/*
 * Gives the MIDI reader and writer fixed answers for services of other subsystems. Actions do
 * nothing and queries return a plain or "none" value. The track-type and multi-channel guitar
 * rules are worked out from the song settings.
 */
#include "interchange/pending_services.h"

#include <algorithm>
#include <filesystem>

#include "core/files/folder_locations.h"
#include "core/globals_gen.h"
#include "song/settings/bar_tempo.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_timeline.h"

bool ForceLiveChartsRenders = false;

uint8_t GetTrackType(uint8_t track) {
    // Only the melody (5) and soloist (6) have a stored type, and a stored value above 20 reads as
    // 0, so callers only ever get 0..20.
    if (track != 5 && track != 6) {
        return 0;
    }
    const uint8_t type = GetSongByte(v7::kTrackType + track - 5);
    return type <= 20 ? type : 0;
}

bool ThisIsAMultiChannelGuitarTrack(uint8_t track) {
    constexpr int kMultiChannelGuitar = 8250;
    const uint8_t type = GetTrackType(track);
    return TrackTypeHasTab[type] && GetSongBoolean(kMultiChannelGuitar);
}

void SetMeter(int32_t) {}

void JVWCompileSong(bool) {}


bool TrackIsMuted(uint8_t) {
    return false;
}

int32_t gMIDIFileChoiceAnswer = 2;

// Returns the settable answer; with its default of 2 every save counts as cancelled.
int32_t RunMIDIFileChoiceDialog() {
    return gMIDIFileChoiceAnswer;
}

std::string DXiMIDIFIleName() {
    return JVWBootPathSlash() + "DXiTemp.MID";
}

bool GetSongFileOKToPlay_OfTrack(uint8_t) {
    return true;
}

bool RenderDrumAudioToFile(const std::string&) {
    return false;
}

bool PumpTheChordsToaTrack(uint8_t, bool) {
    return false;
}

int32_t GuitarCurrentPosition() {
    return -1;
}

std::string KZNHarmonyMIDIName() {
    return {};
}

std::string VSCDirectoryName() {
    return JVWBootPathSlash();
}
