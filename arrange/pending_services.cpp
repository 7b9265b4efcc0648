#include "arrange/pending_services.h"

#include <filesystem>

#include "core/files/folder_locations.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/pending_timeline_services.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/track_store.h"

bool GuitarStyle(uint8_t) {
    return false;
}

int32_t Percent(int32_t value, int32_t percent) {
    return value * percent / 100;
}

void EnableStyle(bool) {}

void SaveLKSubInforForStyle(const std::string&) {}
void PostStyleLoadedMessages(bool) {}
void ApplyStyleMixSettings() {}

uint8_t SongGSTransform(uint8_t patch) {
    return patch;
}

bool DrumPatchesOn() {
    return true;
}

bool SoundTrackWindowIsOpen() {
    return false;
}

void WriteDrumAudioLeadIn() {}

void DM(const std::string&) {}
