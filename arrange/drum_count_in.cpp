#include "arrange/drum_count_in.h"

#include <algorithm>

#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/lead_sheet_rows.h"
#include "song/playback_state.h"
#include "song/track_store.h"

namespace {

// The beats (two bars of four) of each count-in pattern the user can choose.
constexpr const char* kLeadInPatterns[15] = {
    "10101111", "10101110", "10101100", "10101000", "10100101", "11111111", "11111110", "11111100",
    "11110101", "11111000", "11110000", "00001111", "01010101", "01010100", "00000000"};

// Melody or soloist notes that start inside the count-in silence its clicks
// from there on.
void SilenceUnderPickup(bool (&active)[8]) {
    if (!JVWI->SmartDrumLeadIn || Recording != 0)
        return;
    int32_t t = 10000;
    for (uint8_t track : {uint8_t(5), uint8_t(6)}) {
        int32_t first = 10000;
        FirstNoteOnTrackGreaterThanLeadIn(track, first);
        t = std::min(t, first);
    }
    if (t > 944)
        return;
    t += 15;
    for (int i = 0; i < 8; ++i) {
        if (i + 1 >= t / 120)
            active[i] = false;
    }
}

uint8_t BeatVelocity(const bool (&active)[8], int i, uint8_t base, uint8_t accent) {
    if (!active[i])
        return 0;
    if (i % 2 == 1)
        return accent;
    const bool neighbour = (i < 7 && active[i + 1]) || (i > 0 && active[i - 1]);
    return neighbour ? base : accent;
}

}  // namespace

void DN(uint8_t b) {
    TTrack& t = *Tr[1];
    t.CurByte = b;
    t.AddByteToTrack();
}

void NODN(uint8_t b) {
    DN(b);
}

void d1(uint8_t note, uint8_t velocity, uint8_t duration) {
    if (velocity == 0)
        note = 0;
    if (note == 0)
        velocity = 0;
    DN(uint8_t(std::clamp(Wait, 0, 239)));
    DN(note);
    DN(velocity);
    NODN(duration);
    NODN(note);
    NODN(0);
    Wait = 0;
    DrumTickTot += duration;
}

uint8_t LeadInMIDINumber() {
    if (JVWI->GMLeadInInstrument == 0)
        return 37;  // side stick
    const uint8_t n = NV2->GMDrumMap[std::min<int>(JVWI->GMLeadInInstrument - 1, 60)];
    const uint8_t mapped = NV2->drumkit[n & 0x7F];
    return mapped > 10 ? mapped : n;
}

bool JukeOrRenderMuting() {
    if (FnCurrentlyRenderingAudio())
        return false;
    return DoingJukeBoxPlay && !JVWI->JukeAudibleLeadIn;
}

void xWriteDrumLeadIn() {
    bool active[8];
    const uint8_t choice = JVWI->GMLeadInPattern;
    for (int i = 0; i < 8; ++i)
        active[i] = choice >= 15 || kLeadInPatterns[choice][i] != '0';
    SilenceUnderPickup(active);
    const uint8_t n = LeadInMIDINumber();
    if (SongLeadIn == 0)
        return;
    uint8_t base = 0;
    uint8_t accent = 0;
    if (SongMetronomeOn && !JukeOrRenderMuting()) {
        base = JVWI->AudibleMetronome ? JVWI->SongMetronomeVolume : 0;
        if (base > 0)
            accent = uint8_t(std::min(base + 20, 127));
    }
    if (Shared->OverallTimeSigNumerator == 4) {
        for (int bar = 1; bar < SongLeadIn; ++bar) {
            for (int i = 0; i < 4; ++i)
                d1(n, BeatVelocity(active, i, base, accent), 120);
        }
        for (int i = 4; i < 8; ++i)
            d1(n, BeatVelocity(active, i, base, accent), 120);
        return;
    }
    for (int bar = 0; bar < SongLeadIn; ++bar) {
        d1(n, accent, 120);
        d1(n, base, 120);
        d1(n, base, 120);
    }
}
