/*
 * Gives simple answers for services of other subsystems. The guitar-style check compares one style
 * byte per comping track 2..4, and Percent scales by a whole percent. Most display, install and
 * message calls do nothing. QuantizeTheMelody is the one service that changes data: it moves
 * off-beat notes of the melody track in place and records the new feel.
 */
#include "arrange/pending_services.h"

#include <filesystem>

#include "core/files/folder_locations.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/pending_timeline_services.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/track_store.h"

// A comping track is a guitar style when the style marks its part so (the
// style byte a guitar macro pattern sets).
bool GuitarStyle(uint8_t track) {
    switch (track) {
        case 2:
            return GetStyleByte(131, 0) == 23;
        case 3:
            return GetStyleByte(98, 0) == 23;
        case 4:
            return GetStyleByte(132, 0) == 23;
        default:
            return false;
    }
}

int32_t Percent(int32_t value, int32_t percent) {
    // Integer division truncates, so Percent(7, 50) gives 3, and a negative product truncates
    // toward zero.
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

void QuantizeTheMelody(uint8_t kind) {
    if ((kind != 1 && kind != 2) || MELX >= kTrackCount || !Tr[MELX])
        return;
    constexpr int32_t kStraight = 60;
    constexpr int32_t kSwung = 80;
    const int32_t from = kind == 1 ? kStraight : kSwung;
    const int32_t to = kind == 1 ? kSwung : kStraight;
    TTrack& t = *Tr[MELX];
    for (uint16_t i = 0; i < t.PlayEvCount; ++i) {
        BigEvent ev{};
        t.ReadEvt(ev, i);
        if (!IsMIDINote(ev) || ev.Stamp < 0)
            continue;
        // Only notes within 10 ticks of the source spot in the 120-tick beat move, and they land
        // exactly on the target spot. In kind 1, a note at 305 (65 into its beat) moves by 15 to
        // 320. Negative stamps are skipped.
        const int32_t inBeat = ev.Stamp % 120;
        if (inBeat < from - 10 || inBeat > from + 10)
            continue;
        ev.Stamp += to - inBeat;
        t.WriteEvt(ev, i);
    }
    MelodyIsStraight = kind == 2;
}
