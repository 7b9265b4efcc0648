/*
 * Plays one stored bass pattern into track 0's byte stream as a chunk of ReducedProcessNumber
 * beats. SBWritetheBassPat sets the tonic factors, jumps and walking notes, and AssigntheSBMap
 * builds the pitch-class and walking tables. WriteThisSBBassLocationToTheBassTr then reads the
 * pattern byte by byte, passing each delta through StepPatternDelta and each note through
 * ConvertMPBassNote. The globals below carry one chunk's state between these steps, and LowNotes
 * also keeps the previous chunk's last note.
 */
#include "arrange/bass_writer.h"

#include <algorithm>
#include <cstdlib>

#include "arrange/chord_cursor.h"
#include "arrange/pattern_masks.h"
#include "arrange/pattern_records.h"
#include "arrange/rests_pushes.h"
#include "arrange/song_ending.h"
#include "arrange/walking_bass.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "core/shared_operations.h"
#include "song/pending_application_core.h"
#include "song/tracks/track_store.h"

LowNotesRec LowNotes;
int32_t SBLoc = 0;
uint8_t SBChordMask = 0;
bool SBPedalOn = false;
bool SBBendOn = false;
// Once set, ZeroVelocity and HalfVelocity stay set until the next chunk resets them, so every
// later note of the chunk is silenced or softened too.
bool ZeroVelocity = false;
bool HalfVelocity = false;
int32_t theCurrentSBWalkingNoteTotal = 0;

namespace {

constexpr uint8_t kEnd = 252;
constexpr uint8_t kBarMark = 249;
constexpr uint8_t kWait240 = 248;

bool OnPatternScreen() {
    return SSIOScreen && !AltF4Playback;
}

uint8_t Tension(int32_t slot) {
    if (!TensionMap || ThisActualChord < 0 || ThisActualChord > 255)
        return 0;
    return (*TensionMap)[ThisActualChord][slot];
}

void WriteStatus(uint8_t status) {
    BN(status);
    BassRunningStatus = status;
}

void NoteLowNotes(int32_t note) {
    if (note <= 10)
        return;
    if (LowNotes.FirstNoteWritten == 0)
        LowNotes.FirstNoteWritten = note;
    LowNotes.LastNoteWritten = note;
    LowNotes.LowestNoteOfPattern = std::min(LowNotes.LowestNoteOfPattern, note);
}

void ApplyLowNoteRule() {
    // The rule weighs the lowest note against the instrument's range, so it
    // takes the sounding note, not the written one.
    const int32_t sounding = LowNotes.LowestNoteOfPattern + kBassSoundsBelowWritten;
    if (sounding < 0 || !ThisTimeLowNoteTranspose(uint8_t(sounding)) || OnPatternScreen())
        return;
    const bool leadsIn =
        std::abs(LowNotes.FirstNoteWritten - LowNotes.PreviousPatternLastNoteWritten) == 1;
    if (leadsIn && LowNotes.LowestNoteOfPattern <= 57)
        return;
    // The drop covers everything written since PatternTail, the play head at the chunk's start.
    // LastNoteWritten follows it, so the next chunk's semitone test uses the moved pitch.
    Tr[0]->TransposeRange(LowNotes.PatternTail, Tr[0]->xPlayHd, -12);
    if (LowNotes.LastNoteWritten > 12)
        LowNotes.LastNoteWritten -= 12;
}

}  // namespace

// Worked, with total 480: t 400 and d 100 give late 500, past 490, so ZeroVelocity is set, d is
// cut to 80 and t ends at 480, where the next positive delta returns Stop. With t 400, d 40 and
// cutoff 60, only HalfVelocity is set.
PatternDelta StepPatternDelta(int32_t& d, int32_t& t, int32_t total, int32_t cutoff,
                              bool finished) {
    if (d == kEnd)  // only a pattern that lost its end byte gets here
        return PatternDelta::WaitOutAndStop;
    if (d == kWait240)
        d = 240;
    const int32_t late = t + d;
    if (late + 10 > total)
        ZeroVelocity = true;
    if (late + cutoff > total)
        HalfVelocity = true;
    if (d > 0) {
        if (t == total)
            return PatternDelta::Stop;
        if (Shared->Shot && d > 25)
            ZeroVelocity = true;
    }
    if (finished)
        return PatternDelta::Stop;
    if (late > total) {
        ZeroVelocity = true;
        if (d == 240)
            return PatternDelta::WaitOutAndStop;
        d = total - t;
    }
    t += d;
    return PatternDelta::Advance;
}

uint8_t GetSBMidiData() {
    if (SBLoc < 0 || SBLoc >= kMPDataSize)
        return kEnd;  // a pattern without its end byte stops at the buffer's end
    return NV3->SB.MidiData[SBLoc++];
}

uint8_t NoteType(uint8_t status, uint8_t, uint8_t velocity) {
    if (status >= 144 && status <= 159)
        return velocity > 0 ? 1 : 2;
    if (status >= 128 && status <= 143)
        return 2;
    return 0;
}

uint8_t HalfVelocityAdjust(uint8_t velocity) {
    return uint8_t(Percent(velocity, velocity <= 70 ? 70 : 60));
}

void NoteBN(int32_t note) {
    const int32_t o = Tr[0]->Octa * 12 + SongConcertAdjust + kBassSoundsBelowWritten;
    BN(uint8_t(o == 0 ? note : std::clamp(note + o, 0, 127)));
}

// Worked: 600 ticks give two BNF8 waits of 240 and then a 120-tick delta with data bytes 0, 0
// under the running status.
void BassDelay(int32_t ticks) {
    if (ticks <= 0)
        return;
    DelayingTrack = true;
    for (; ticks >= 240; ticks -= 240)
        BNF8();
    if (ticks > 0) {
        BN(uint8_t(ticks));
        BN(0);
        BN(0);
    }
    DelayingTrack = false;
}

void AssigntheSBMap() {
    for (int i = 0; i < 12; ++i)
        NV->SBBassNote[i] = int16_t(i);
    const bool seventhOrOddThird = Tension(3) != 0 || Tension(1) != 1;
    // ConvertMPBassNote adds entry minus class to each pattern note, moving the pattern's pitch
    // classes onto the chord. Entry 10 falls back to ThisSlash + 12 when Tension(3) is 0 and
    // Tension(1) is 1.
    const int32_t map[12] = {ThisSlash,
                             1,
                             SndA(),
                             3,
                             thDA(),
                             5,
                             fthA() - 1,
                             fthA(),
                             fthA() + 1,
                             SixA(),
                             seventhOrOddThird ? sevA() : ThisSlash + 12,
                             11};
    for (int i = 0; i < 12; ++i)
        NV->SBBassNote[i] = int16_t(map[i]);
    const bool fifthFirst = RandomInt(2) == 0;
    // Macro note 72 reads these from the walking count down. A count of 3 plays BassN2, BassN3,
    // BassN4, then ThisSlash, and stays there, since each note-off lowers the count only while it
    // is above 0.
    const int32_t walking[9] = {ThisSlash,
                                BassN4,
                                BassN3,
                                BassN2,
                                0,
                                fifthFirst ? fthA() : fthB(),
                                fifthFirst ? thDA() : fthA(),
                                ThisSlash,
                                ThisSlash};
    for (int i = 0; i < 9; ++i)
        NV->SBWalkingNoteNumber[i] = int16_t(walking[i]);
}

uint8_t ConvertMPBassNote(uint8_t patternNote, uint8_t noteClass) {
    if (OnPatternScreen())
        return patternNote;
    int32_t interval = 0;
    const bool macro =
        NV3->SB.MacrosOK != 0 && (patternNote == 72 || (patternNote >= 76 && patternNote <= 79));
    if (macro) {
        ThisSlashJump = NextTonicFactor - TonicFactor;
        switch (patternNote) {
            case 72:
                // The note-off reads the entry before the count drops, so it closes the same pitch
                // its note-on opened.
                interval = NV->SBWalkingNoteNumber[std::clamp(theCurrentSBWalkingNoteTotal, 0, 15)];
                if (noteClass == 2 && theCurrentSBWalkingNoteTotal > 0)
                    --theCurrentSBWalkingNoteTotal;
                break;
            case 79:
                interval = BestFth();
                break;
            // Worked: 76, 77 and 78 give a semitone below, at and above NextSlash over
            // NextTonicFactor, once TonicFactor is added back below.
            default:
                // Approach notes lead to the next chord's bass note: its slash
                // note when it has one, not its root.
                interval = ThisSlashJump + NextSlash + (patternNote - 77);
                break;
        }
    } else {
        // Worked: pattern note 55 with fthA() 6 and no chord mask gives 7 + 6 - 7 = 6 above
        // TonicFactor.
        interval = patternNote - 48;
        if (SBChordMask == 0)
            interval += NV->SBBassNote[patternNote % 12] - patternNote % 12;
    }
    return uint8_t(std::clamp(interval + TonicFactor, 0, 127));
}

// Each open count is closed with a velocity-0 note-on. Only the first takes finalWait as its
// delta, so later ones and the caller's bar mark get 0.
void EndOfftheSBBar(uint8_t& finalWait) {
    for (int n = 0; n < 128; ++n) {
        for (int8_t open = NV->gSBNoteOn[n]; open > 0; --open) {
            BN(finalWait);
            finalWait = 0;
            WriteStatus(uint8_t(0x90 + BassChannel()));
            NoteBN(n);
            BN(0);
        }
    }
    if (SBPedalOn)
        BASSPedalOff();
    if (SBBendOn)
        BASSBENDOff();
    for (int n = 0; n < 128; ++n)
        NV->gSBNoteOn[n] = 0;
}

uint8_t WriteThisSBBassLocationToTheBassTr(int32_t location) {
    LowNotes.FirstNoteWritten = 0;
    LowNotes.PatternTail = Tr[0]->xPlayHd;
    LowNotes.LowestNoteOfPattern = 127;
    ZeroVelocity = false;
    HalfVelocity = false;
    uint8_t running = uint8_t(0x90 + BassChannel());
    const int32_t T = ReducedProcessNumber * 120;
    int32_t t = 0;
    bool finished = false;
    uint8_t finalWait = 0;
    SBLoc = 0;
    ReadSB(location);
    SBChordMask = ChordType(SSRow, SSCol, location);
    theCurrentSBWalkingNoteTotal = std::clamp<int32_t>(NV3->SB.WalkingTotal, 0, 8);
    SBPedalOn = false;
    SBBendOn = false;
    for (int n = 0; n < 128; ++n)
        NV->gSBNoteOn[n] = 0;
    WriteBassStatusEvent();
    BassRunningStatus = running;
    const int32_t cutoff = GetEndNoteCutoffTicks(0, true, OnPatternScreen());
    while (true) {
        int32_t d = GetSBMidiData();
        const PatternDelta step = StepPatternDelta(d, t, T, cutoff, finished);
        if (step == PatternDelta::WaitOutAndStop)
            BassDelay(T - t);
        if (step != PatternDelta::Advance)
            break;
        if (d == 240) {
            BNF8();
            continue;
        }
        BN(uint8_t(d));
        uint8_t b = GetSBMidiData();
        // An end byte after a delta means no event follows it: BackupCurrentTrackOneByte is called
        // for that delta and the rest of the chunk is waited out.
        if (b == kEnd) {
            Tr[0]->BackupCurrentTrackOneByte();
            BassDelay(T - t);
            break;
        }
        // Past the chunk's end the bar mark is held back: the delta is kept in finalWait, and both
        // are written after the hanging notes close.
        if (b == kBarMark) {
            if (t > T) {
                finished = true;
                Tr[0]->BackupCurrentTrackOneByte();
                finalWait = uint8_t(d);
            } else {
                BN(kBarMark);
            }
            continue;
        }
        if (b >= 128) {
            running = uint8_t((b & 0xF0) | BassChannel());
            WriteStatus(running);
            b = GetSBMidiData();
        }
        // Program change and channel pressure carry one data byte. For other events the next byte
        // is peeked, not consumed, to tell a note-on from a note-off and to see whether controller
        // 64 turns the pedal on.
        const bool oneData = running >= 192 && running <= 223;
        const uint8_t ahead = oneData || SBLoc >= kMPDataSize ? 0 : NV3->SB.MidiData[SBLoc];
        const uint8_t k = NoteType(running, b, ahead);
        if (k == 0) {
            if ((running & 0xF0) == 0xB0 && b == 64)
                SBPedalOn = ahead != 0;
            if ((running & 0xF0) == 0xE0)
                SBBendOn = true;
            BN(b);
        } else {
            const uint8_t note = ConvertMPBassNote(b, k);
            int8_t& open = NV->gSBNoteOn[note];
            open = int8_t(std::clamp(open + (k == 1 ? 1 : -1), 0, 127));
            NoteBN(note);
            NoteLowNotes(note);
        }
        if (oneData)
            continue;
        uint8_t v = GetSBMidiData() & 0x7F;
        if (running < 160) {
            if (ZeroVelocity)
                v = 0;
            else if (HalfVelocity)
                v = HalfVelocityAdjust(v);
        }
        BN(v);
    }
    EndOfftheSBBar(finalWait);
    if (finished) {
        BN(finalWait);
        BN(kBarMark);
    }
    DoThePushes(0);
    // The low-note rule runs after the closing notes are written, so its range from PatternTail to
    // the play head includes them.
    ApplyLowNoteRule();
    LowNotes.PreviousPatternLastNoteWritten = LowNotes.LastNoteWritten;
    return uint8_t(LowNotes.LastNoteWritten);
}

void SBWritetheBassPat(int32_t location) {
    WaitLowestGetGetNext();
    ThisSlashJump = NextTonicFactor - TonicFactor;
    xThisJump = NextRoot - ThisRoot;
    Get3WalkingNotes();
    AssigntheSBMap();
    WriteThisSBBassLocationToTheBassTr(location);
    const int32_t n = ReducedProcessNumber;
    // One- and two-beat chunks add to the bar's tick count; larger ones restart it.
    if (n == 1)
        TickTot += 120;
    else if (n == 2)
        TickTot += 240;
    else
        TickTot = 0;
    Wait = 0;
    // A chunk of up to 3 beats that runs through beat 4, such as 2 beats from beat 3, closes the
    // bar with a bar mark at delta 0.
    if (n <= 3 && Bnow() + n == 5) {
        BN(0);
        BN(kBarMark);
        TickTot = 0;
    }
}

// Chan 1 to 16 give 0 to 15; Chan 0 gives 15.
uint8_t BassChannel() {
    return uint8_t((Tr[0]->Chan + 15) % 16);
}
