/*
 * Writes one bar of drums: a pattern location is picked (or the ending locations), read with
 * xReadSD, and written either as a live pattern or as the step grid here. Along the grid,
 * LoadColumn fills SD1Data and applies alternates. xWritetheOnNotes then adds pushes or shots and
 * writes notes at the current time. SDDrumDelay advances SDTickTot and the track time together. A
 * straight column is 30 ticks; a triplet column is 40, with every fourth column unused.
 */
#include "arrange/drum_writer.h"

#include <algorithm>
#include <string>

#include "arrange/drum_track_loop.h"
#include "arrange/live_drum_pattern.h"
#include "arrange/pattern_choice.h"
#include "arrange/pattern_records.h"
#include "arrange/rests_pushes.h"
#include "arrange/song_ending.h"
#include "arrange/style_log_lines.h"
#include "core/chord/chord_arrays.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "core/shared_operations.h"
#include "core/style_log.h"
#include "song/pending_application_core.h"
#include "song/settings/time_signatures.h"
#include "song/tracks/track_store.h"

uint8_t SD1Data[18] = {};
uint8_t DrumColumn = 0;
int16_t SDTickTot = 0;
// Setting 16 draws a new random value at each beat.
int16_t theLateTriplet = 0;
uint8_t LDMaxBars = 1;
bool LDTwoBarsWritten = false;
bool AnyDrumPushesInThisBar = false;
uint8_t OnceThisTimeSigNum = 4;
uint16_t OnceThisReducedTimeSig120 = 480;

namespace {

constexpr uint8_t kDrumTrack = 1;
// Every drum note is written 25 ticks long.
constexpr uint16_t kDrumNoteTicks = 25;
// Play codes above 100 mark flams. kFlamBoth writes the note plus a flam half a column later;
// kFlamOnly writes only the flam, at Percent(velocity, 80).
constexpr uint8_t kFlamBoth = 101;
constexpr uint8_t kFlamOnly = 102;

bool TripletGrid() {
    return NV3->SDr.TimeBase == 12;
}

bool LateTripletGrid() {
    return TripletGrid() && NV3->SDr.LateTriplet > 0;
}

uint8_t PlayCode(int32_t column, int32_t instrument) {
    return NV3->SDr.xxAltPlayPercent[column][instrument];
}

bool IsFlam(int32_t column, int32_t instrument) {
    const uint8_t code = PlayCode(column, instrument);
    return code == kFlamBoth || code == kFlamOnly;
}

uint8_t SongPushCode(int32_t bar, int32_t beat) {
    const int32_t sheet = BarSequence()[std::clamp(bar, 0, 2000)];
    return (*SongPushes)[std::clamp(sheet, 0, 255)][std::clamp(beat, 1, 4)];
}

// Loads a column; true when it sounds after its alternates.
bool LoadColumn(int32_t column) {
    bool sounds = false;
    bool anyPercent = false;
    for (int j = 0; j < 18; ++j) {
        SD1Data[j] = NV3->SDr.Data[column][j];
        if (SD1Data[j] != 0) {
            sounds = true;
            anyPercent = anyPercent || GetSDrAltPlayPercent(uint8_t(column), uint8_t(j)) > 0;
        }
    }
    if (sounds && anyPercent) {
        AssignTheAlternates(column);
        int32_t sum = 0;
        for (uint8_t v : SD1Data)
            sum += v;
        sounds = sum != 0;
    }
    return sounds;
}

// The push code that marks the current column (second half of a beat, the
// next beat pushed in the sheet); 0 when none.
uint8_t ColumnPushCode(uint8_t beat, int32_t p) {
    if (!AnyDrumPushesInThisBar || !PushIsAllowable(ThisBarNum, 1) || p < 60)
        return 0;
    int32_t bar = ThisBarNum;
    int32_t next = beat + 1;
    if (beat >= OnceThisTimeSigNum) {
        ++bar;
        next = 1;
    }
    if (GetRestTypeForBarBeat(bar, uint8_t(next)) == 2)
        return 0;
    return SongPushCode(bar, next);
}

// Silent columns are counted and paid out as one delay before the next sounding column; on the
// late grid that is whole beats plus LateTickAdd of the remainder. A four-beat triplet bar walks
// 12 columns of 40 ticks, filling 480.
void WriteGridPattern() {
    SDTickTot = 0;
    AssignTheLateTriplet();
    const bool triplet = TripletGrid();
    const bool late = LateTripletGrid();
    const int32_t columnTicks = triplet ? 40 : 30;
    const int32_t half = columnTicks / 2;
    const int32_t last = (StyleBeats == 3 ? 11 : 15) - (triplet ? 1 : 0);
    DrumColumn = 0;
    int32_t skipped = 0;
    while (DrumColumn <= last) {
        bool sounds = false;
        for (; DrumColumn <= last; ++DrumColumn) {
            if (triplet && DrumColumn % 4 == 3)
                continue;  // the unused fourth column of a triplet group
            if ((sounds = LoadColumn(DrumColumn)))
                break;
            ++skipped;
        }
        if (skipped > 0) {
            SDDrumDelay(late ? (skipped / 3) * 120 + LateTickAdd(uint8_t(skipped % 3))
                             : skipped * columnTicks);
            skipped = 0;
        }
        if (!sounds)
            break;
        xWritetheOnNotes();
        bool halfWritten = false;
        for (int j = 0; j < 18; ++j) {
            if (!IsFlam(DrumColumn, j))
                continue;
            if (!halfWritten) {
                SDDrumDelay(half);
                halfWritten = true;
            }
            if (SD1Data[j] != 0)
                WritetheNote(SDNoteNum[j], uint8_t(Percent(SD1Data[j], 80)));
        }
        if (halfWritten)
            SDDrumDelay(columnTicks - half);
        else
            SDDrumDelay(late ? LateTickAdd(1) : columnTicks);
        ++DrumColumn;
    }
}

void WriteBar(int16_t location) {
    OnceThisReducedTimeSig120 = ReducedTimeSig(uint16_t(ThisBarNum));
    OnceThisTimeSigNum = uint8_t(OnceThisReducedTimeSig120 / 120);
    SDLocation = location;
    xReadSD(SDLocation);
    DrumsStyleTxtMessage();
    WriteSDToTheDrumTrack();
}

void CutBackToBar() {
    BackupTheDrumTrack(AmountToBackup(uint16_t(ThisBarNum)));
}

}  // namespace

// A drum channel of 0 writes nothing. An ending writes the first ending location, then the second
// as the next bar, or a silence of the style's beats when there is none. Each is cut back to its
// bar's length.
void BarOfUserDefinedDrums() {
    if (Tr[kDrumTrack]->Chan == 0)
        return;
    if (ThisIsTheEnd) {
        WriteBar(Drum1EndingLocation);
        CutBackToBar();
        if (Drum2EndingLocation != 0) {
            ++ThisBarNum;
            WriteBar(Drum2EndingLocation);
        } else {
            SDDrumDelay(StyleBeats * 120);
        }
        CutBackToBar();
        return;
    }
    SDLocation = PicktheDrumLocation();
    xReadSD(SDLocation);
    // A live pattern has no continuation; the grid record still holds the last grid read.
    SDNext = SSRow == 2 || LDNOW != 0 ? 0 : NV3->SDr.NextLocation;
    DrumsStyleTxtMessage();
    WriteSDToTheDrumTrack();
}

void WriteSDToTheDrumTrack() {
    if (LDNOW != 0)
        WriteLiveDrumPattern();
    else
        WriteGridPattern();
}

// A push on the next beat takes precedence over this beat's rest type. Push code 1 marks p 60 to
// 89, other codes only p 90. Otherwise rest type 2 silences the column. Rest type 1 adds a shot on
// the first column of an unpushed beat, 15 louder (up to 127) when that instrument already sounds.
void xWritetheOnNotes() {
    const uint8_t beat = uint8_t(SDTickTot / 120 + 1);
    const int32_t p = SDTickTot % 120;
    const uint8_t r = GetRestType(beat);
    const uint8_t push = ColumnPushCode(beat, p);
    if (push != 0) {
        const bool marked = push == 1 ? (p >= 60 && p < 90) : p == 90;
        const uint8_t instrument = GetDrumPushInstrument();
        if (marked && instrument != 0 && instrument < 18)
            SD1Data[instrument] = GetDrumPushVelocity();
    } else if (r == 2) {
        return;
    } else if (r == 1) {
        if (p != 0 || SongPushCode(ThisBarNum, beat) != 0)
            return;
        const uint8_t instrument = GetDrumShotInstrument();
        if (instrument != 0 && instrument < 18) {
            uint8_t& v = SD1Data[instrument];
            v = v != 0 ? uint8_t(std::min(127, v + 15)) : GetDrumShotVelocity();
        }
    }
    for (int j = 0; j < 18; ++j) {
        if (SD1Data[j] != 0 && PlayCode(DrumColumn, j) != kFlamOnly)
            WritetheNote(SDNoteNum[j], SD1Data[j]);
    }
}

// An instrument swaps to its alternate when the draw passes 100 minus its percent, or always when
// AlternateHandling is 2. Only alternates numbered 1 to 17 sound, and the original is cleared
// unless it is its own alternate.
void AssignTheAlternates(int32_t column) {
    for (int i = 0; i < 18; ++i) {
        if (NV3->SDr.Data[column][i] == 0)
            continue;
        const uint8_t p = GetSDrAltPlayPercent(uint8_t(column), uint8_t(i));
        if (p == 0)
            continue;
        const int32_t r = RandomInt(100);
        if (!(r > 100 - p || AlternateHandling == 2))
            continue;
        const uint8_t alt = GetSDAltNoteNum(column, i);
        NV->SDAltNoteNum[column][i] = alt;
        if (alt >= 1 && alt <= 17) {
            const uint8_t velocity = GetSDAltVelocity(column, i);
            NV->SDAltVelocity[column][i] = velocity;
            SD1Data[alt] = velocity;
        }
        if (alt != i)
            SD1Data[i] = 0;
    }
}

uint8_t GetSDrAltPlayPercent(uint8_t column, uint8_t instrument) {
    const uint8_t p = PlayCode(column, instrument);
    return p > 100 ? 0 : p;
}

// Reaching a beat boundary redraws theLateTriplet.
void SDDrumDelay(int32_t ticks) {
    SDTickTot = int16_t(SDTickTot + ticks);
    if (SDTickTot % 120 == 0)
        AssignTheLateTriplet();
    Tr[kDrumTrack]->CurTime += ticks;
}

// From the beat's start one column takes 40, from tick 40 it takes 40 + theLateTriplet, and from
// the late third column 40 - theLateTriplet. With 5, columns fall at 0, 40 and 85, and the next
// beat at 120.
uint8_t LateTickAdd(uint8_t columns) {
    if (columns == 0)
        return 0;
    const int32_t pos = SDTickTot % 120;
    const int32_t d = pos == 0 ? 0 : (pos == 40 ? 1 : 2);
    const int32_t L = theLateTriplet;
    static constexpr int32_t kBase[2][3] = {{40, 40, 40}, {80, 80, 80}};
    static constexpr int32_t kLate[2][3] = {{0, 1, -1}, {1, 0, -1}};
    const int32_t n = columns >= 2 ? 1 : 0;
    return uint8_t(kBase[n][d] + kLate[n][d] * L);
}

void AssignTheLateTriplet() {
    theLateTriplet = NV3->SDr.LateTriplet == 16 ? int16_t(5 + RandomInt(5)) : NV3->SDr.LateTriplet;
}

void WritetheNote(uint8_t note, uint8_t velocity) {
    TTrack& t = *Tr[kDrumTrack];
    t.CurNote = note;
    t.CurVel = velocity;
    t.WriteCurEventComplete(kDrumNoteTicks);
}

uint8_t DrumNoteOfGM(uint8_t note) {
    const uint8_t mapped = NV2->drumkit[note & 0x7F];
    return mapped == 0 ? note : mapped;
}

void DrumsStyleTxtMessage() {
    if (!StyleTxtEnabled())
        return;
    std::string line = "Drums: Bar " + std::to_string(ThisBarNum) +
                       ", Drums, Row= " + std::to_string(SSRow + 1) +
                       ", Col=" + std::to_string(SSCol + 1) +
                       ", Location=" + std::to_string(SDLocation) + ChordSTring(ThisBarNum, 1);
    if (LDNOW != 0)
        line += " LiveDrums=" + std::to_string(LDNOW);
    StyleTxtmessage(line);
}
