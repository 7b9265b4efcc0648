/*
 * Writes the bass track's event bytes and drives the comping and guitar-pump tracks alongside it.
 * WriteBassTrack resets the shared state and writes the headers and count-in, then walks the song
 * in chunks of beats. Each chunk reads this and the next chord, sizes itself through ProcessNumber
 * and ReducedProcessNumber, and hands off to FillBass. FillBass writes the bar's patches, any
 * pedal bass, the bass chunk and the comp chunks, then closes bars by tick count. After the loop
 * it writes the song's ending, synthetic or from the style, then the holds and the closing bytes.
 * All of these share globals such as BeatTotal, TickTot, Wait and the This/Next chord facts.
 */
#include "arrange/bass_generation_loop.h"

#include <algorithm>

#include "arrange/bass_writer.h"
#include "arrange/chord_cursor.h"
#include "arrange/chunk_rests.h"
#include "arrange/comping_generation_loop.h"
#include "arrange/guitar_pump.h"
#include "arrange/patch_changes.h"
#include "arrange/pattern_choice.h"
#include "arrange/pattern_records.h"
#include "arrange/pedal_bass.h"
#include "arrange/rests_pushes.h"
#include "arrange/song_ending.h"
#include "arrange/style_file/style_storage.h"
#include "arrange/style_log_lines.h"
#include "core/chord/chord_arrays.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "core/style_log.h"
#include "song/settings/song_settings.h"
#include "song/settings/time_signatures.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/track_store.h"

namespace {

// Whether the style has a bass part. Asking the fallback choice instead would
// draw from the random generator with the chord facts the last song left
// behind, and a fixed seed would no longer repeat its arrangement.
bool StyleHasBass() {
    return PanicSBLocationASub != 0 || PanicSBLocationBSub != 0 || AnyLocations(4, 11) != 0;
}

// 0xF9 follows each bar and 0xFC ends the track.
constexpr uint8_t kBarMark = 0xF9;
constexpr uint8_t kEndMark = 0xFC;

int32_t Sheet(int32_t bar) {
    // The bar-sequence entry is clamped to 0..255 so it can index the chord-sheet rows.
    return std::clamp<int32_t>(BarSequence()[PlayedBar(bar)], 0, 255);
}

bool BassLocked() {
    return Tr[0]->LockedAgainstGeneration();
}

int32_t OneAsTwo(int32_t chord) {
    // Chord 2 becomes 1; every other value passes through.
    return chord == 2 ? 1 : chord;
}

void Bytes(std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes)
        BN(b);
}

// The chord at the cursor.
void ReadThisChord() {
    // ThisSlash and ThisActualChord change only when the sheet has a typed chord on this beat;
    // otherwise they keep their earlier values.
    const int32_t r = PlayedBar(Rnow());
    const int32_t b = Bnow();
    ThisRoot = (*RCRoot)[r][b];
    ThisChord = (*RCChord)[r][b];
    ThisSFBar = uint16_t(BarSequence()[r]);
    const int32_t sheet = Sheet(r);
    const uint8_t typed = (*BarChordNum)[sheet][b];
    if (typed != 0) {
        ThisSlash = (*BarSlashNum)[sheet][b];
        ThisActualChord = OneAsTwo(typed);
    }
}

// The chord of the first beat after the chunk: at the song's end the first
// chord of the chorus, so that the line leads back into the form.
void ReadNextChord() {
    int32_t off = 0;
    // Beats count from 1 and each bar has 4 slots. With BeatTotal 5 and ProcessNumber 4 the next
    // beat is 9: bar 8/4+1 = 3, slot 8%4+1 = 1. At or past the song's last beat the chorus's first
    // bar is used, though the slot still comes from the beat count.
    if (BeatTotal + ProcessNumber < MaxBeatTotal)
        off = (BeatTotal + ProcessNumber - 1) / 4 + 1;
    else
        off = SongChorusBegin;
    const int32_t slot = (BeatTotal + ProcessNumber - 1) % 4 + 1;
    NextRoot = (*RCRoot)[PlayedBar(off)][slot];
    NextChord = (*RCChord)[PlayedBar(off)][slot];
    NextSFBar = uint16_t(BarSequence()[PlayedBar(off)]);
    // The next slash and chord are updated only for a non-zero sheet bar with a typed chord.
    if (NextSFBar != 0) {
        const uint8_t typed = (*BarChordNum)[Sheet(off)][slot];
        if (typed != 0) {
            NextActualChord = OneAsTwo(typed);
            NextSlash = (*BarSlashNum)[Sheet(off)][slot];
        }
    }
}

// A slash note an octave or more above the lowest start note drops an octave.
void LowerSlashes() {
    GetTonicFactor();
    // With TonicFactor 40 and LowestStartNote 36, slash 7 stays (40+7-12 = 35) but slash 9 becomes
    // -3 (37 ≥ 36). The jumps below use the lowered slashes.
    if (ThisSlash > 0 && TonicFactor + ThisSlash - 12 >= LowestStartNote)
        ThisSlash -= 12;
    GetNextTonicFactor();
    if (NextSlash > 0 && NextTonicFactor + NextSlash - 12 >= LowestStartNote)
        NextSlash -= 12;
    ThisSlashJump = NextTonicFactor + NextSlash - TonicFactor - ThisSlash;
    xThisJump = NextRoot - ThisRoot;
}

void CloseBassBar() {
    // The wait left in the bar is written, clamped to 0..239, before the bar mark; both counters
    // then start again.
    BN(uint8_t(std::clamp(Wait, 0, 239)));
    BN(kBarMark);
    Wait = 0;
    TickTot = 0;
}

void WriteHeaderAndCountIn() {
    // A track locked against generation gets no bytes here.
    if (BassLocked())
        return;
    const uint8_t c = BassChannel();
    Bytes({0, uint8_t(0xB0 + c), 64, 0, 0, uint8_t(0x90 + c), 0, 0});
    WriteBassPatchOfBar(1);
    // Each count-in bar is one 120-tick wait per beat of the time signature, then a bar mark.
    for (int bar = 0; bar < kCountInBars; ++bar) {
        for (int beat = 0; beat < Shared->OverallTimeSigNumerator; ++beat)
            Bytes({120, 0, 0});
        Bytes({0, kBarMark});
    }
}

void WriteClosingBytes() {
    if (BassLocked())
        return;
    CloseBassBar();
    // 21 empty bars follow the last one, then the end mark.
    for (int i = 0; i < 21; ++i)
        Bytes({0, kBarMark});
    Bytes({0, kEndMark});
}

// Rest type of the chunk in the made-up ending's second bar: -1 when the
// ordinary rules apply.
int32_t SyntheticRestType() {
    // With 4 beats, beat 3 gives 1, beat 4 gives 2, and the others keep the ordinary rules. In
    // other meters beat 1 gives 1 and any other beat 2.
    if (SyntheticEndingBarNum != 2)
        return -1;
    if (StyleBeats == 4)
        return SyntheticEndingBeatNum == 3 ? 1 : (SyntheticEndingBeatNum == 4 ? 2 : -1);
    return SyntheticEndingBeatNum == 1 ? 1 : 2;
}

}  // namespace

void InnerWriteAUserBassChunk() {
    WaitLowestGetGetNext();
    // At the end the ending's location is used; otherwise one is chosen. The next location is read
    // only after the pattern is written.
    SBLocation = ThisIsTheEnd ? BassEndingLocation : PicktheBassLocation();
    SBWritetheBassPat(SBLocation);
    SBNext = NV3->SB.NextLocation;
}

void WriteAUserBassChunk() {
    // Nothing is written while the bass is off or pedal bass already covers this bar.
    if (!BassOn || PedalBassBarWritten >= ThisBarNum)
        return;
    WriteChunkWithRests({0, true, SyntheticRestType(), InnerWriteAUserBassChunk, BassDelay});
}

void ChunkOfUserDefinedBassAndComp() {
    StyleTxtmessage("");
    QPPumpChunk();
    if (BassOn) {
        WriteAUserBassChunk();
        BassStyleTxtMessage();
    }
    WriteCompChunks();
    // The next chord's guitar shape stays near this one.
    CalculateNextQPTargetRootFret(true, CurrentQPDatabase());
}

void EndingUserBassAndKomp() {
    WriteEndingCompChunks();
    // A 3-beat ending chunk is written as 2 beats and then 1.
    if (ReducedProcessNumber == 3) {
        ReducedProcessNumber = 2;
        WriteAUserBassChunk();
        ReducedProcessNumber = 1;
        WriteAUserBassChunk();
    } else {
        WriteAUserBassChunk();
    }
    BNF9();
}

void FillBass(uint8_t) {
    ThisBarNum = int16_t(Rnow());
    const int32_t barTicks = ThisBeatReducedTimeSig();
    WriteBassPatchOfBar(ThisBarNum);
    WriteCompingPatchesOfBar(ThisBarNum);
    if (StyleBeats == 3) {
        // In 3-beat styles the chunk shrinks to fit: 8 becomes 6, 4 becomes 3, and 2 starting
        // after beat 2 becomes 1.
        if (ReducedProcessNumber == 8)
            ReducedProcessNumber = 6;
        else if (ReducedProcessNumber == 4)
            ReducedProcessNumber = 3;
        else if (ReducedProcessNumber == 2 && Bnow() > 2)
            ReducedProcessNumber = 1;
    }
    // A 1-beat chunk on slot 4 of a 3-beat style writes nothing, though its beats are still
    // counted below.
    if (!(StyleBeats == 3 && ReducedProcessNumber == 1 && Bnow() == 4)) {
        const int32_t pedalBars = NumberofBassPedalsBarsNeededfor(ThisBarNum);
        if (pedalBars > 0)
            WritePedalBass(pedalBars);
        ChunkOfUserDefinedBassAndComp();
    }
    BeatTotal += ReducedProcessNumber;
    if (ReducedProcessNumber != ProcessNumber) {
        // When the chunk was cut short, the skipped beats still count. The bars are closed once
        // the beat reaches the bar's ticks: 4 × 120 = 480 ≥ 480 for a 4-beat bar. A bass bar is
        // closed only if it holds ticks.
        if (Bnow() * 120 >= barTicks) {
            if (TickTot > 0)
                CloseBassBar();
            CloseCompBar();
        }
        BeatTotal += ProcessNumber - ReducedProcessNumber;
    }
    // A bar filled exactly to its length is closed here.
    if (TickTot == barTicks)
        CloseBassBar();
}

void WriteSyntheticEndingBassAndComp() {
    SetUpSongEnding();
    // Builds two made-up bars after the song's last bar, with rests cleared in all four slots of
    // both. The first bar is one full-length chunk, with BeatTotal already past the song's last
    // beat.
    const int32_t last = Shared->RCTotalBarsSmall;
    SyntheticEndingBarNum = 1;
    SyntheticEndingBeatNum = 1;
    ThisBarNum = int16_t(last + 1);
    for (int slot = 1; slot <= 4; ++slot) {
        Shared->xRCRestNumber[PlayedBar(last + 1)][slot] = 0;
        Shared->xRCRestNumber[PlayedBar(last + 2)][slot] = 0;
    }
    ReducedProcessNumber = StyleBeats;
    BeatTotal = MaxBeatTotal + 1;
    ChunkOfUserDefinedBassAndComp();
    ThisBarNum = int16_t(last + 2);
    SyntheticEndingBarNum = 2;
    if (StyleBeats == 4) {
        for (int beat = 1; beat <= 4; ++beat) {
            SyntheticEndingBeatNum = uint8_t(beat);
            BeatTotal = MaxBeatTotal + 4 + beat;
            ReducedProcessNumber = 1;
            const int32_t savedSlash = ThisSlash;
            // On beat 2 of a chord whose fifth status is 0, slash 7 is used for that beat only,
            // then the saved slash is restored.
            if (beat == 2 && NV->FthStatus[std::clamp(ThisActualChord, 0, 255)] == 0)
                ThisSlash = 7;
            ChunkOfUserDefinedBassAndComp();
            ThisSlash = savedSlash;
        }
    } else {
        SyntheticEndingBeatNum = 1;
        ReducedProcessNumber = 3;
        BeatTotal = MaxBeatTotal + 5;
        ChunkOfUserDefinedBassAndComp();
    }
    for (uint8_t tk = 0; tk <= 4; ++tk)
        Tr[tk]->EndHolds();
    // Resetting the bar number makes SyntheticRestType fall back to the ordinary rules again.
    SyntheticEndingBarNum = 0;
}

void WriteBassTrack() {
    PedalBassBarWritten = 0;
    BeginBassSideStyleChanges();
    LowNotes.PreviousPatternLastNoteWritten = 0;
    SongStyleNum = 1;
    ThisIsTheEnd = false;
    LowestStartNote = 36;
    Wait = 0;
    // The key index is clamped to 0..34 before the look-up.
    TFactor = uint8_t(ModNoteOfKeyNum[std::clamp<int>(SongKeyNum, 0, 34)]);
    BeatTotal = 1;
    TickTot = 0;
    BassRunningStatus = 0;
    NewBassRunningStatus = uint8_t(0x90 + BassChannel());
    SBNext = 0;
    WriteHeaderAndCountIn();
    StartGuitarPumpTrack();
    WriteCompingPatchesOfBar(1);
    WriteCompHeadersAndCountIn();
    WriteBassSideStartStylePatches();
    ExactBeatTotal = uint16_t(kCountInBars * Shared->OverallTimeSigNumerator);
    // Four beat slots per bar whatever the meter: 32 bars give 128. A song with no bars gives 0,
    // so the loop never runs.
    MaxBeatTotal = 4 * Shared->RCTotalBarsSmall;
    BeatTotal = std::min(BeatTotal, MaxBeatTotal);
    ThisSlash = NextSlash = xThisJump = ThisSlashJump = 0;
    // Decided once for the whole track; a locked track or a style without bass leaves the bass
    // off.
    BassOn = !BassLocked() && StyleHasBass();
    while (BeatTotal <= MaxBeatTotal && MaxBeatTotal > 0) {
        ReadThisChord();
        ThisBarNum = int16_t(Rnow());
        FindProcessNumber();
        GetReducedProcessNumber();
        CutChunkBeforePedalBass();
        BassSideStyleChanges(Bnow() == 1);
        ExactBeatTotal = uint16_t(ExactBeatTotal + ReducedProcessNumber);
        ReadNextChord();
        LowerSlashes();
        // A chunk cut to nothing writes nothing and skips its ProcessNumber beats.
        if (ReducedProcessNumber != 0)
            FillBass(SongStyleNum);
        else
            BeatTotal += ProcessNumber;
        // A keystroke stops generation at once, without the ending or the closing bytes.
        if (xPlayLoopTerminatedByKeystroke)
            return;
        LastRoot = uint8_t(ThisRoot);
        LastChord = uint8_t(ThisChord);
        LastActualChord = uint8_t(ThisActualChord);
    }
    ThisBarNum = int16_t(Shared->RCTotalBarsSmall + 1);
    if (GenerateSongEndings()) {
        BassSideEndingStyle();
        SetUpSongEnding();
        if (SyntheticEnding()) {
            WriteSyntheticEndingBassAndComp();
        } else {
            PrepareTheEnding();
            // When the two ending parts fill exactly two bars, as with 4 + 4 in a 4-beat style,
            // they are written as one 8-beat chunk; otherwise each part is written on its own.
            if (Ending1Length + Ending2Length == 2 * StyleBeats) {
                ReducedProcessNumber = 8;
                ChunkOfUserDefinedBassAndComp();
            } else {
                ReducedProcessNumber = uint8_t(Ending1Length);
                EndingUserBassAndKomp();
                ReducedProcessNumber = uint8_t(Ending2Length);
                EndingUserBassAndKomp();
            }
            ThisIsTheEnd = false;
        }
    }
    // The holds are written before the comping and bass tracks get their closing bytes.
    FinalHolds();
    WriteCompClosingBytes();
    WriteClosingBytes();
}
