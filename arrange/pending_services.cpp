#include "arrange/pending_services.h"

#include <filesystem>

#include "core/folder_locations.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/chord_timeline.h"
#include "song/pending_timeline_services.h"

bool NonAlteredDominant(int32_t chordClass, int32_t root, int32_t actualChord) {
    return actualChord >= 56 && actualChord <= 118 &&
           !AlteredDominant(chordClass, root, actualChord);
}

bool GuitarStyle(uint8_t) {
    return false;
}

int32_t Percent(int32_t value, int32_t percent) {
    return value * percent / 100;
}

void EnableStyle(bool) {}

void StyleTxtmessage(const std::string&) {}
void SaveLKSubInforForStyle(const std::string&) {}
void PostStyleLoadedMessages(bool) {}
void ApplyStyleMixSettings() {}
