#include "arrange/pedal_bass.h"

#include <algorithm>

#include "arrange/bass_writer.h"
#include "arrange/chord_cursor.h"
#include "arrange/pattern_choice.h"
#include "arrange/style_file/style_storage.h"
#include "arrange/walking_bass.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "song/settings/song_settings.h"
#include "song/settings/time_signatures.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

namespace {

constexpr int32_t LowPedalVel = 80;
constexpr int32_t HighPedalVel = 80;
bool BarredInThisMiddleChorus() {
    return !GetAllowPedalBass() && NewThisIsMiddleChorus(ThisBarNum);
}

// The pedal type a sheet bar starts; types the writers do not know count as
// none, so a damaged song never leaves bars without bass time.
uint8_t PedalTypeOf(int32_t playedBar) {
    const uint8_t sheet = SheetBarOfSongBar(PlayedBar(playedBar));
    if (sheet == 0)
        return 0;
    const uint8_t type = GetPedalBassType(sheet, 0);
    return type <= 5 ? type : 0;
}

// Beats of the a2-th bar of the section.
int32_t BeatsOf(int32_t a2) {
    return Shared->RCTimeSig[PlayedBar(ThisBarNum + a2 - 1)];
}

bool OddRelativeBar() {
    return ThisRelBar() % 2 == 1;
}

int32_t Feel() {
    return F4StyleIsStraight ? 60 : 85;
}

// Delta, explicit note-on status and a silent note 0: time moves on a beat,
// TickTot does not.
void SilentBeat() {
    const uint8_t c = BassChannel();
    for (uint8_t b : {uint8_t(120), uint8_t(0x90 + c), uint8_t(0), uint8_t(0)})
        BN(b);
}

// A note that would not fit in what is left of the bar starts a new one, so
// that no note is cut at a bar line and the stream keeps its time.
void Pedal(bool high, int32_t velocity, int32_t slot, int32_t sounding) {
    if (TickTot + slot > ThisBeatReducedTimeSig())
        BNF9();
    Note(high ? HighPedalx() : LowPedalx(), velocity, slot, sounding);
}

void L(int32_t slot) {
    Pedal(false, LowPedalVel, slot, slot - 5);
}

void H(int32_t slot) {
    Pedal(true, HighPedalVel, slot, slot - 5);
}

void Either(bool high, int32_t slot) {
    if (high)
        H(slot);
    else
        L(slot);
}

// Type 2 plays a beat behind the bar line once a bar of three or four beats
// has started it; until then its bars keep to the bar line.
bool Type2RunsLateBefore(int32_t a2) {
    for (int32_t j = 1; j < a2; ++j) {
        const int32_t n = BeatsOf(j);
        if (n == 3 || n == 4)
            return true;
    }
    return false;
}

}  // namespace

int32_t NumberofBassPedalsBarsNeededfor(int32_t aBarNum) {
    if (BarredInThisMiddleChorus() || PedalTypeOf(aBarNum) == 0)
        return 0;
    return GetPedalBassNumBars(SheetBarOfSongBar(PlayedBar(aBarNum)), 0);
}

void WritePedalType1(int32_t a2, int32_t NumBars) {
    const bool last = a2 == NumBars;
    if (a2 == 1)
        SilentBeat();
    switch (BeatsOf(a2)) {
        case 1:
            if (!last)
                SilentBeat();
            break;
        case 2:
            H(last ? 120 : 240);
            break;
        case 3:
            L(last ? 240 : 360);
            break;
        case 4: {
            const bool accent = ThisTimePercent(30);
            bool closingHigh = false;
            int32_t closingVelocity = LowPedalVel;
            if ((ThisRelBar() + a2 - 1) % 2 == 0 && accent) {
                Pedal(false, LowPedalVel, 200, 195);
                const bool lowPickup = ThisTimePercent(10);
                Pedal(!lowPickup, (lowPickup ? LowPedalVel : HighPedalVel) + 10, 40, 30);
                closingHigh = lowPickup;
                closingVelocity = closingHigh ? HighPedalVel : LowPedalVel;
            } else {
                L(240);
                closingHigh = ThisTimePercent(10);
            }
            const int32_t slot = last ? 120 : 240;
            Pedal(closingHigh, closingVelocity, slot, slot - 5);
            break;
        }
        default:
            break;
    }
}

void WritePedalType2(int32_t a2, int32_t NumBars) {
    const int32_t nbeats = BeatsOf(a2);
    const bool lateBefore = Type2RunsLateBefore(a2);
    const bool last = a2 == NumBars;
    // The last bar gives back the beat the section runs late.
    const bool giveBack = last && lateBefore;
    const int32_t t = !F4StyleIsStraight ? 80 : (SongNewTempo <= 90 ? 90 : 60);
    auto pair = [t] {
        Pedal(false, LowPedalVel, t + 120, t + 115);
        Pedal(true, HighPedalVel, 120 - t, 105 - t);
    };
    switch (nbeats) {
        case 1:
            if (!giveBack)
                SilentBeat();
            break;
        case 2:
            if (!giveBack)
                SilentBeat();
            L(120);
            break;
        case 3:
            if (!lateBefore)
                SilentBeat();
            L(last ? 240 : 360);
            break;
        case 4:
            if (!lateBefore) {
                for (uint8_t b :
                     {uint8_t(t), uint8_t(0x90 + BassChannel()), uint8_t(0), uint8_t(0)})
                    BN(b);
                Pedal(true, HighPedalVel, 120 - t, 105 - t);
            }
            pair();
            if (last)
                L(120);
            else
                pair();
            break;
        default:
            break;
    }
}

void WritePedalType3(int32_t a2) {
    switch (BeatsOf(a2)) {
        case 1:
            L(120);
            break;
        case 2:
            L(240);
            break;
        case 3:
            L(240);
            L(120);
            break;
        case 4:
            L(240);
            Either(ThisTimePercent(OddRelativeBar() ? 20 : 40), 240);
            break;
        default:
            break;
    }
}

void WritePedalType4(int32_t a2) {
    const int32_t f = Feel();
    switch (BeatsOf(a2)) {
        case 1:
            L(120);
            break;
        case 2:
            L(240);
            break;
        case 3:
            L(f + 240);
            L(120 - f);
            break;
        case 4:
            if (ThisTimePercent(OddRelativeBar() ? 80 : 30)) {
                L(480);
            } else {
                L(f + 360);
                Either(ThisTimePercent(20), 120 - f);
            }
            break;
        default:
            break;
    }
}

void WritePedalType5(int32_t a2) {
    const int32_t nbeats = BeatsOf(a2);
    if (nbeats < 1 || nbeats > 4)
        return;
    const int32_t f = Feel();
    for (int32_t beat = 0; beat < nbeats; ++beat) {
        L(f);
        L(120 - f);
    }
}

void WritePedalBass(int32_t NumBars) {
    if (!BassOn)  // false on a locked bass track
        return;
    if (Tr[0]->HoldPendingChord != 0)
        Tr[0]->EndHolds();
    if (PedalBassBarWritten >= ThisBarNum || BarredInThisMiddleChorus())
        return;
    const uint8_t type = PedalTypeOf(ThisBarNum);
    BassPedalSlash = uint8_t(((*RCSlash)[PlayedBar(ThisBarNum)][1] + 24) % 12);
    // The section ends with the song proper; the ending writes its own bass.
    NumBars = std::min<int32_t>(NumBars, Shared->RCTotalBarsSmall - ThisBarNum + 1);
    if (type == 0 || NumBars <= 0)
        return;
    // Note closes bars by the length of the cursor's bar: point the cursor
    // at each bar while it is written.
    const int32_t cursor = BeatTotal;
    for (int32_t a2 = 1; a2 <= NumBars; ++a2) {
        BeatTotal = 4 * (ThisBarNum + a2 - 2) + 1;
        switch (type) {
            case 1:
                WritePedalType1(a2, NumBars);
                break;
            case 2:
                WritePedalType2(a2, NumBars);
                break;
            case 3:
                WritePedalType3(a2);
                break;
            case 4:
                WritePedalType4(a2);
                break;
            default:
                WritePedalType5(a2);
                break;
        }
    }
    BeatTotal = cursor;
    BN(uint8_t(std::clamp(Wait, 0, 239)));
    BN(0xF9);
    Wait = 0;
    BNF9();
    PedalBassBarWritten = int16_t(ThisBarNum + NumBars - 1);
}

void CutChunkBeforePedalBass() {
    if (!BassOn || ProcessNumber != 8)
        return;
    const int32_t bar = ThisBarNum;
    int32_t lastCovered = PedalBassBarWritten;
    if (lastCovered < bar) {
        const int32_t n = NumberofBassPedalsBarsNeededfor(bar);
        if (n > 0)
            lastCovered = bar + n - 1;
    }
    // The chunk would either skip the next bar's bass with this bar's pedal,
    // or the next bar's pedal with this bar's bass.
    const bool sectionEndsHere = lastCovered == bar;
    const bool sectionStartsNext =
        lastCovered < bar + 1 && NumberofBassPedalsBarsNeededfor(bar + 1) > 0;
    if (!sectionEndsHere && !sectionStartsNext)
        return;
    ProcessNumber = 4;
    ReducedProcessNumber = 4;
}
