/*
 * Tracks where generation stands in the song and writes the bass and comping byte streams.
 * BeatTotal counts beats from 1, four to a bar. FindProcessNumber and then GetReducedProcessNumber
 * decide how many beats the current chord's chunk covers, and the tonic factors place the chord
 * roots as notes. BN and CN append bytes to the bass and comping tracks, StatusBN and StatusCN
 * write a status only when it changes, and Note and Dur write a bass note and its end, adding bar
 * marks through BNF9 as TickTot reaches the bar length.
 */
#include "arrange/chord_cursor.h"

#include <algorithm>

#include "core/chord/chord_arrays.h"
#include "core/chord/chord_words.h"
#include "core/current_style_name.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/time_signatures.h"
#include "song/timeline/chord_text.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

int32_t MNote = 0;
uint8_t BassRunningStatus = 0;
uint8_t NewBassRunningStatus = 0x90;
int32_t KompTickTot = 0;
uint8_t KompRunningStatus = 0;
uint8_t NewKompRunningStatus = 0x90;
uint8_t SongKompChannel = 0;
int32_t OFactor = 0;

int32_t PlayedBar(int32_t bar) {
    return std::clamp(bar, 0, 2000);
}

namespace {

// The chord-sheet slot of a played bar and beat slot.
bool SheetContinuesChord(int32_t slot, int32_t slash) {
    // slot counts beats from 1, four to a bar: slot 6 is bar 2, beat 2. The chord continues when
    // that bar has a sheet bar with the same root, no new chord on that beat, and either no slash
    // or the same one.
    const int32_t p = (slot - 1) / 4 + 1;
    const int32_t q = (slot - 1) % 4 + 1;
    const int32_t sheet = BarSequence()[PlayedBar(p)];
    if (sheet == 0)
        return false;
    if ((*RCRoot)[PlayedBar(p)][q] != ThisRoot)
        return false;
    if ((*BarChordNum)[sheet][q] != 0)
        return false;
    const uint8_t sheetSlash = (*BarSlashNum)[sheet][q];
    return sheetSlash == 0 || sheetSlash == slash;
}

// True when any of instruments 0 to 7 has a GM2 or HB patch change for the next bar in its chorus.
bool NextBarChangesInstrument(int32_t nextBar) {
    const int32_t chorus = ChorusOfBar(nextBar);
    const int32_t sheet = BarSequence()[PlayedBar(nextBar)];
    for (int32_t instrument = 0; instrument <= 7; ++instrument) {
        THBPatch patch{};
        if (ChorusBarGetBarGM2Patch(chorus, instrument, sheet, false) != 0)
            return true;
        if (GetChorusBarHBPatch(chorus, instrument, sheet, false, patch) != 0)
            return true;
    }
    return false;
}

// A chunk of two bars must stop after the first one.
bool CutEightToFour() {
    const int32_t bar = Rnow();
    const int32_t next = bar + 1;
    const auto& modes = RCModeArray();
    if (modes[PlayedBar(next)] != modes[PlayedBar(bar)] + 1)
        return true;
    if (BeatTotal >= MaxBeatTotal - 8)
        return true;
    if (BarSequence()[PlayedBar(next)] < BarSequence()[PlayedBar(bar)])
        return true;
    const std::string change =
        ChorusBarGetStyleChange(ChorusOfBar(next), BarSequence()[PlayedBar(next)], false);
    if (!change.empty() && change != gUserSTYName12())
        return true;
    if (Shared->RCTimeSig[PlayedBar(next)] != Shared->RCTimeSig[PlayedBar(bar)])
        return true;
    if (ThisBeatReducedTimeSig() != ThisBeatMaxTimeSig())
        return true;
    if (NextBarChangesInstrument(next))
        return true;
    return UserStylePlayback && ThisRelBar() % 2 == 0;
}

// A missing track or Chan 0 gives channel 0.
uint8_t Channel(uint8_t track) {
    const uint8_t chan = Tr[track] ? Tr[track]->Chan : 1;
    return chan > 0 ? static_cast<uint8_t>(chan - 1) : 0;
}

void FixedGroup(void (*out)(uint8_t), uint8_t status, uint8_t d1, uint8_t d2) {
    out(0);
    out(status);
    out(d1);
    out(d2);
}

}  // namespace

int32_t Rnow() {
    return (BeatTotal - 1) / 4 + 1;
}
int32_t Bnow() {
    return (BeatTotal - 1) % 4 + 1;
}
int32_t ThisBeatSFBar() {
    return BarSequence()[PlayedBar(BarofBeat(BeatTotal))];
}
int32_t LeadInTickLength() {
    return Shared->OverallTimeSigNumerator * 240;
}
int32_t TickOfAnyTick(int32_t theStamp) {
    return theStamp % 120;
}

uint16_t ChordWordOfAnyBeat(int32_t theBeat, bool mostRecent) {
    const int32_t b = BarOfAnyTick(120 * theBeat, false);
    if (b > Shared->RCTotalBarsPlus || b < 0)
        return 0;
    const int32_t beat = gBeat;
    uint8_t type = 0;
    uint8_t root = 0;
    uint8_t slash = 0;
    // The most recent chord comes from the played-bar RC arrays; otherwise the chord typed on the
    // bar's sheet is read. A beat with no chord type, or one out of range, gives 0.
    if (mostRecent) {
        type = (*RCChord)[b][beat];
        root = (*RCRoot)[b][beat];
        slash = (*RCSlash)[b][beat];
    } else {
        const int32_t sheet = BarSequence()[b];
        type = (*BarChordNum)[sheet][beat];
        root = (*BarRootNum)[sheet][beat];
        slash = (*BarSlashNum)[sheet][beat];
    }
    return type == 0 ? 0 : MakeChordWord(type, root, slash);
}

std::string GetChordStringOfThisBeat(int32_t theBeat, bool punctuationOK,
                                     uint8_t (&thePushNoteExtSlashRestLength)[5],
                                     uint8_t miscNotationChordSource) {
    const int32_t b = BarOfAnyTick(120 * theBeat, false);
    if (b > Shared->RCTotalBarsPlus || b < 0)
        return {};
    ChordTextLengths lengths{};
    std::string text =
        MakeChordString(BarSequence()[b], gBeat, punctuationOK, lengths, miscNotationChordSource);
    for (int i = 0; i < 5; ++i)
        thePushNoteExtSlashRestLength[i] = lengths[i];
    return text;
}

// Moves WLNOW one chorus ahead and returns that measure's row, with d kept two above the bar WLNOW
// is set to. Worked: bar 10 with choruses on 1 to 32 gives d 12, then 44, and WLNOW at bar 42.
// From the last chorus, or past the end, d goes to the start of the song's ending.
int16_t RowOneChorusDownFromNow() {
    const int32_t b = BarOfAnyTick(WLNOW, false);
    int32_t d = std::max(b + 2, SongChorusBegin + 2);
    if (ChorusOfMeasure(d) < SongTotalChoruses) {
        d += SongChorusEnd - SongChorusBegin + 1;
    } else {
        d = MeasureForSongEndStart();
    }
    if (d >= Shared->RCTotalBarsPlus)
        d = MeasureForSongEndStart();
    d = std::clamp(d, 2, 2000);
    WLNOW = TickOfAnyBar(d - 2);
    return Shared->RowOfMeasure[d];
}

int16_t RowOneChorusUpFromNow() {
    const int32_t b = BarOfAnyTick(WLNOW, false);
    int32_t d = 0;
    if (ChorusOfMeasure(b + 2) <= 1) {
        d = SongChorusBegin < b ? SongChorusBegin + 2 : 3;
    } else {
        // Otherwise d steps back one chorus length from b + 2: bar 40 with choruses on 1 to 32
        // gives 10, and WLNOW lands at bar 8.
        d = b + SongChorusBegin - SongChorusEnd + 1;
    }
    d = std::clamp(d, 3, 2000);
    WLNOW = TickOfAnyBar(d - 2);
    return Shared->RowOfMeasure[d];
}

void All12(int32_t type, uint8_t value) {
    for (int pc = 0; pc < 12; ++pc)
        RCTypeTable()[type][pc] = value;
}

void Ass12(int32_t type, const uint8_t (&values)[12]) {
    for (int pc = 0; pc < 12; ++pc)
        RCTypeTable()[type][pc] = values[pc];
}

void InitializeRCtype() {
    for (int type = 0; type < 256; ++type)
        All12(type, 0);
    for (int type = 1; type <= 15; ++type)
        All12(type, 1);
    for (int type = 16; type <= 26; ++type)
        All12(type, 8);
    All12(27, 2);
    All12(28, 12);
    All12(32, 12);
    All12(33, 13);
    All12(34, 12);
    All12(40, 1);
    // Types 56 to 113 take a value per pitch class; unlisted types stay 0.
    static constexpr uint8_t kDominant[12] = {5, 6, 6, 6, 5, 6, 6, 5, 5, 5, 6, 5};
    for (int type = 56; type <= 113; ++type)
        Ass12(type, kDominant);
    for (int type = 128; type <= 184; ++type)
        All12(type, 7);
    All12(250, 15);
}

void FindProcessNumber() {
    int32_t s = ThisSlash;
    // A negative slash folds into 0..11: -3 becomes 9.
    if (s < 0)
        s = (s + 48) % 12;
    // count caps the chunk: 8 beats on beat 1, otherwise the beats left in the bar (2 from beat
    // 3), and near MaxBeatTotal the beats left in the song.
    int32_t count = Bnow() == 1 ? 8 : 5 - Bnow();
    if (BeatTotal >= MaxBeatTotal - 3)
        count = MaxBeatTotal - BeatTotal + 1;
    int32_t same = 1;
    for (int32_t i = 1; i <= count; ++i) {
        if (!SheetContinuesChord(BeatTotal + i, s))
            break;
        ++same;
    }
    // same counts the current beat and each following beat the sheet continues. Values 5 to 7
    // become 4, 8 stays only when CutEightToFour finds no reason, and user styles turn 3 into 2 or
    // 1.
    ProcessNumber = std::min(same, count);
    if (ProcessNumber > 4 && ProcessNumber != 8)
        ProcessNumber = 4;
    if (ProcessNumber == 8 && CutEightToFour())
        ProcessNumber = 4;
    if (UserStylePlayback && ProcessNumber == 3) {
        ProcessNumber = Bnow() == 1 ? (StyleBeats == 3 ? 1 : 2) : 1;
    }
    ProcessNumber = std::max<int32_t>(ProcessNumber, 1);
}

void GetReducedProcessNumber() {
    if (UserStylePlayback && ProcessNumber == 3) {
        ReducedProcessNumber = Bnow() == 1 ? 2 : 1;
        return;
    }
    ReducedProcessNumber = static_cast<uint8_t>(ProcessNumber);
    if (ProcessNumber == 8)
        return;
    // n is the reduced bar in 120-tick beats. Worked: with n 3 under a maximum other than 360,
    // starting from beat 2 leaves 2 beats, so 3 becomes 2. Under 360, a chunk starting past the
    // reduced bar gets 0.
    const int32_t n = ThisBeatReducedTimeSig() / 120;
    const int32_t s = Bnow();
    if (ThisBeatMaxTimeSig() != 360) {
        const int32_t left = std::max(0, n - s + 1);
        if (left < ProcessNumber)
            ReducedProcessNumber = static_cast<uint8_t>(left);
        return;
    }
    if (n == 1) {
        ReducedProcessNumber = s == 1 ? 1 : 0;
    } else if (n == 2) {
        if (s == 1) {
            ReducedProcessNumber = ProcessNumber > 1 ? 2 : 1;
        } else if (s >= 3) {
            ReducedProcessNumber = 0;
        }
    }
}

namespace {
// Places the root at 36 to 47 and raises it an octave or two to reach LowestStartNote, leaving the
// raise in OFactor: with 45, note 40 becomes 52 and OFactor 12.
int32_t TonicOf(int32_t root) {
    const int32_t n = (root + TFactor) % 12 + 36;
    OFactor = 0;
    if (n < LowestStartNote)
        OFactor = 12;
    if (n + 12 < LowestStartNote)
        OFactor = 24;
    return n + OFactor;
}
}  // namespace

void GetTonicFactor() {
    TonicFactor = TonicOf(ThisRoot);
}
void GetNextTonicFactor() {
    NextTonicFactor = TonicOf(NextRoot);
}

void WaitLowestGetGetNext() {
    LowestStartNote = 45;
    // OFactor is left holding the next chord's raise, since that factor is found last.
    GetTonicFactor();
    GetNextTonicFactor();
}

// Indexes 2 to 5 pick tracks 2, 3, 4 and 1; anything outside 0..5 gives 1.
uint8_t KNTrack(int32_t index) {
    static constexpr uint8_t kTracks[6] = {0, 0, 2, 3, 4, 1};
    return index >= 0 && index < 6 ? kTracks[index] : 1;
}

void BN(uint8_t b) {
    if (!Tr[0])
        return;
    Tr[0]->CurByte = b;
    Tr[0]->AddByteToTrack();
}

void CN(uint8_t b) {
    TTrack* track = Tr[KNTrack(KompNumber + 2)];
    if (!track)
        return;
    track->CurByte = b;
    track->AddByteToTrack();
}

void StatusBN() {
    if (BassRunningStatus == NewBassRunningStatus)
        return;
    BassRunningStatus = NewBassRunningStatus;
    BN(BassRunningStatus);
}

void StatusCN() {
    if (KompRunningStatus == NewKompRunningStatus)
        return;
    KompRunningStatus = NewKompRunningStatus;
    CN(KompRunningStatus);
}

// Wait, held to 0..239, is the delta before the note, and the velocity gets RandomInt(20) minus 5
// added.
void Note(int32_t nn, int32_t vv, int32_t dd, int32_t pTime) {
    const int32_t barLength = ThisBeatReducedTimeSig();
    if (TickTot == barLength)
        BNF9();
    const int32_t octave = Tr[0] ? Tr[0]->Octa : 0;
    MNote = std::clamp(nn + TonicFactor + 12 * octave + SongConcertAdjust + kBassSoundsBelowWritten,
                       0, 127);
    BN(static_cast<uint8_t>(std::clamp(Wait, 0, 239)));
    StatusBN();
    BN(static_cast<uint8_t>(MNote));
    // A velocity byte must stay a data byte: 1..127.
    BN(static_cast<uint8_t>(std::clamp(vv + RandomInt(20) - 5, 1, 127)));
    Dur(pTime);
    if (TickTot == barLength)
        BNF9();
    // Wait becomes the gap after the note's end: dd 120 and pTime 90 leave 30, which is counted
    // into TickTot now and written as the next note's delta.
    Wait = dd - pTime;
    TickTot += Wait;
}

// Worked: with a bar of 480, TickTot 0 and pTime 300, one BNF8 takes 240 and the note ends 60
// ticks later, at 300, as a velocity-0 note under the running status.
void Dur(int32_t pTime) {
    const int32_t barLength = ThisBeatReducedTimeSig();
    while (pTime >= 240 && TickTot + 240 <= barLength) {
        BNF8();
        TickTot += 240;
        pTime -= 240;
    }
    // A note that would reach past its bar ends at the bar line, at once when
    // the stream is already past it.
    pTime = std::clamp(std::min(pTime, barLength - TickTot), 0, 239);
    BN(static_cast<uint8_t>(pTime));
    BN(static_cast<uint8_t>(MNote));
    BN(0);
    TickTot += pTime;
}

// KompNumber 3 is not transposed; otherwise a shifted note below 20 becomes 0.
void CNote(uint8_t theNote) {
    const int32_t d = KompNumber == 3 ? 0 : SongConcertAdjust + 12 * SongKompOctave;
    int32_t note = theNote;
    if (d != 0) {
        note = theNote + d;
        if (note < 20)
            note = 0;
        if (note > 127)
            note = 127;
    }
    CN(static_cast<uint8_t>(note));
}

// Makes a 240-tick wait as two 120-tick events with data bytes 0, 0 under the running status.
void BNF8() {
    DelayingTrack = true;
    for (int i = 0; i < 2; ++i) {
        BN(120);
        BN(0);
        BN(0);
    }
    DelayingTrack = false;
}

void BNF9() {
    BN(static_cast<uint8_t>(std::clamp(Wait, 0, 239)));
    BN(0xF9);
    Wait = 0;
    TickTot = 0;
}

// With no pending KompWait, no mark is written.
void CNF9() {
    if (KompWait == 0)
        return;
    CN(static_cast<uint8_t>(std::min<int32_t>(KompWait, 239)));
    CN(0xF9);
    KompTickTot = 0;
    KompWait = 0;
}

void WriteBassStatusEvent() {
    FixedGroup(BN, static_cast<uint8_t>(0x90 + Channel(0)), 0, 0);
}

void BASSPedalOff() {
    FixedGroup(BN, static_cast<uint8_t>(0xB0 + Channel(0)), 64, 0);
    WriteBassStatusEvent();
}

// Pitch-bend data 0, 64 is the centre. Like the pedal reset, it ends with a note-on status event,
// so later running-status data reads as notes.
void BASSBENDOff() {
    FixedGroup(BN, static_cast<uint8_t>(0xE0 + Channel(0)), 0, 64);
    WriteBassStatusEvent();
}

void RestoreKompRunningStatus() {
    const uint8_t c = SongKompChannel > 0 ? SongKompChannel - 1 : 0;
    FixedGroup(CN, static_cast<uint8_t>(0x90 + c), 0, 0);
}

void PedalOff() {
    const uint8_t c = SongKompChannel > 0 ? SongKompChannel - 1 : 0;
    CN(0);
    if (SongKompChannel != 0)
        CN(static_cast<uint8_t>(0xB0 + c));
    CN(64);
    CN(0);
    RestoreKompRunningStatus();
}

void BENDOff() {
    const uint8_t c = SongKompChannel > 0 ? SongKompChannel - 1 : 0;
    CN(0);
    if (SongKompChannel != 0)
        CN(static_cast<uint8_t>(0xE0 + c));
    CN(0);
    CN(64);
    RestoreKompRunningStatus();
}
