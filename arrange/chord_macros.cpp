/*
 * Turns macro notes of comping patterns into whole voicings written to the comping stream.
 * IsThisAMacroCompNote sorts a pattern note as plain, comping macro or guitar macro. xMacroComp
 * writes the voicing at note-on and records it in MacroCompNote, and xOFFMacroComp ends those same
 * notes. Guitar macros instead write a chord shape from the guitar phrase library straight into
 * the comping track; at note-off their events' durations are patched through the positions held in
 * NewVar3->GuitarMacroNotesLocations. StartMacroChunk must run before a chunk's notes to clear
 * that state, and EndMacroChunk afterwards ends whatever is still sounding.
 */
#include "arrange/chord_macros.h"

#include <algorithm>

#include "arrange/bass_writer.h"
#include "arrange/chord_cursor.h"
#include "arrange/comping_voicings.h"
#include "arrange/comping_writer.h"
#include "arrange/guitar_phrases.h"
#include "arrange/guitar_pump.h"
#include "arrange/guitar_strum_writer.h"
#include "arrange/walking_bass.h"
#include "core/globals_gen.h"
#include "core/questions.h"
#include "core/records_gen.h"
#include "song/pending_application_core.h"
#include "song/settings/style_option_bytes.h"
#include "song/settings/style_switch.h"
#include "song/tracks/track_store.h"

// Written by DoMacroComp and read back by xOFFMacroComp and EndMacroChunk, so a note-off ends
// exactly the pitches its note-on sounded.
uint8_t MacroCompNote[6] = {};

namespace {

// Note length handed to the guitar writer, chosen by the macro note's beat within the phrase.
constexpr uint8_t kFourFourDurs[8] = {110, 40, 110, 40, 110, 40, 110, 40};
constexpr int kFirstGuitarMacro = 24;
constexpr int kLastGuitarMacro = 112;

// A guitar macro note: how it plays the chord shape.
struct GuitarMacro {
    // The pattern note that selects this entry.
    uint8_t note;
    // Passed to WriteGuitarChordFromNote as the kind of strum or pick to write.
    uint8_t type;
    // Passed to the guitar writer as the note's shift.
    int8_t shift;
    // Takes the chord shape from the following beat, but only when that beat still lies inside the
    // chunk.
    bool nextBeat = false;
    // Asks GetStrumSpeed for its fast strum.
    bool fast = false;
    // Sets QPOmitRoot, but only while this one chord is written.
    bool omitRoot = false;
    // Passes false for the writer's string-switch flag.
    bool noStringSwitch = false;
};

// A note in 24..112 that has no entry here still counts as a guitar macro and is marked on, but it
// writes nothing.
constexpr GuitarMacro kGuitarMacros[] = {
    {43, 8, 0},
    {47, 7, -1},
    {48, 7, 0},
    {49, 7, 1},
    {50, 7, 0, true},
    {52, 9, 0},
    {55, 6, 0},
    {60, 5, 0},
    {64, 4, 0},
    {65, 3, 0},
    {67, 3, 0, false, false, false, true},
    {71, 0, -1},
    {72, 0, 0},
    {73, 0, 1},
    {74, 0, 0, false, true},
    {76, 0, 0, false, false, true},
    {78, 1, -1},
    {79, 1, 0},
    {80, 1, 1},
    {81, 1, 1, false, true},
};

const GuitarMacro* FindGuitarMacro(uint8_t note) {
    for (const GuitarMacro& m : kGuitarMacros) {
        if (m.note == note)
            return &m;
    }
    return nullptr;
}

// Comping stream index KompNumber + 2, so parts 0, 1, 2 and 3 map to tracks 2, 3, 4 and 1.
uint8_t CompTrackNumber() {
    return KNTrack(KompNumber + 2);
}

// On the pattern screen, macro notes play as written, so the pattern itself can be heard.
bool OnPatternScreen() {
    return SSIOScreen && !AltF4Playback;
}

// Velocity comes from the current pattern event's data byte, kept to 7 bits and then zeroed or
// halved by the song's velocity switches.
uint8_t PatternVelocity() {
    if (ZeroVelocity)
        return 0;
    const uint8_t v = PeekSCMidiData() & 0x7F;
    return HalfVelocity ? HalfVelocityAdjust(v) : v;
}

// Returns 0 when there is no table, when the chord type lies outside 0..255, or when the code is
// above 4.
int32_t TensionOffsetOf(int slot) {
    if (!TensionMap || ThisActualChord < 0 || ThisActualChord > 255)
        return 0;
    const uint8_t code = (*TensionMap)[ThisActualChord][slot];
    return code <= 4 ? TensionOffset[code] : 0;
}

bool HasTension(int slot) {
    return TensionMap && ThisActualChord >= 0 && ThisActualChord <= 255 &&
           (*TensionMap)[ThisActualChord][slot] != 0;
}

uint8_t Byte(int32_t n) {
    return uint8_t(std::clamp(n, 0, 255));
}

// Moves the four main voices by shift semitones. Extra notes go one lower for any negative shift,
// and an extra note of 0 stays 0, so there is never a phantom note. Example: shift 1 turns
// CompRoot 60 into 61.
void JazzVoicing(int32_t shift) {
    auto extra = [shift](uint8_t n) {
        return shift < 0 ? OneLess(n) : (n == 0 ? uint8_t(0) : Byte(n + shift));
    };
    DoMacroComp(Byte(CompSev + shift), Byte(CompRoot + shift), Byte(CompThd + shift),
                Byte(CompFth + shift), extra(ExtraNote1), extra(ExtraNote2));
}

// The passing voicings over the pop right hand (83 and 85).
void PopPassingVoicing(uint8_t note) {
    uint8_t root = PopRHRoot;
    uint8_t third = PopRHThd;
    uint8_t fifth = PopRHFth;
    // When the little finger doubles the thumb an octave up, any pop note that equals that doubled
    // pitch drops an octave.
    if (RightBaby == RightThumb + 12) {
        for (uint8_t* n : {&root, &third, &fifth}) {
            if (*n == RightBaby)
                *n = Byte(*n - 12);
        }
    }
    int32_t r = root;
    int32_t f = fifth;
    // With a ninth or thirteenth, the root or fifth is lowered by that tension's offset plus 2.
    if (HasTension(4))
        r -= TensionOffsetOf(4) + 2;
    if (HasTension(6))
        f -= TensionOffsetOf(6) + 2;
    if (note == 83) {
        DoMacroComp(Byte(r + SevB()), Byte(third - thDA() + SndA()), Byte(f), 0, 0, 0);
        return;
    }
    // The middle voice of 85 sits one semitone lower when the chord's third is coded 3, which is
    // sharp.
    const bool codeThree = TensionMap && (*TensionMap)[std::clamp(ThisActualChord, 0, 255)][1] == 3;
    DoMacroComp(Byte(r), Byte(third - thDA() + 5 - (codeThree ? 1 : 0)), Byte(f + SixA() - fthA()),
                0, 0, 0);
}

// Example: a phrase starting at tick 960 with 2 beats left ends at 1200.
int32_t ChunkEnd() {
    return QPPhraseStartTime + ReducedProcessNumber * 120;
}

}  // namespace

uint8_t IsThisAMacroCompNote(uint8_t runningStatus, uint8_t note) {
    // Only note-off and note-on statuses (below 0xA0) can carry a macro. Nothing expands on the
    // pattern screen, for part 3, or while a chord mask is set.
    if (runningStatus >= 160 || OnPatternScreen() || KompNumber == 3 || SCChordMask != 0)
        return 0;
    switch (NV3->SC.xMacrosOK) {
        case 1:
            switch (note) {
                case 83:
                case 84:
                case 85:
                case 88:
                case 89:
                case 90:
                case 93:
                    return 1;
                default:
                    return 0;
            }
        case 2:
            return note >= kFirstGuitarMacro && note <= kLastGuitarMacro ? 2 : 0;
        default:
            return 0;
    }
}

void ZeroOutExtraNotes() {
    ExtraNote1 = ExtraNote2 = 0;
}

void AdjustNote(uint8_t& note) {
    if (note < 30 || note > 127)
        note = 0;
}

uint8_t OneLess(uint8_t value) {
    return value == 0 ? 0 : uint8_t(value - 1);
}

// Each note is first dropped to 0 if it lies outside 30..127 and then dropped if it repeats an
// earlier one. Example: 60, 64, 60, 67 becomes 60, 64, 0, 67.
void DoMacroComp(uint8_t n1, uint8_t n2, uint8_t n3, uint8_t n4, uint8_t n5, uint8_t n6) {
    uint8_t notes[6] = {n1, n2, n3, n4, n5, n6};
    for (int i = 0; i < 6; ++i) {
        AdjustNote(notes[i]);
        for (int k = 0; k < i; ++k) {
            if (notes[k] == notes[i])
                notes[i] = 0;
        }
        MacroCompNote[i] = notes[i];
    }
    // The writer writes the velocity of the last note; the first note that
    // survived leads, so that no note 0 sounds.
    int lead = 0;
    while (lead < 5 && MacroCompNote[lead] == 0)
        ++lead;
    const uint8_t v = PatternVelocity();
    CNote(MacroCompNote[lead]);
    // Each further note chains on: the previous note's velocity, a zero delta, then its own
    // number. Notes of 30 or less are skipped, so zeros never sound.
    for (int i = lead + 1; i < 6; ++i) {
        if (MacroCompNote[i] <= 30)
            continue;
        CN(v);
        CN(0);
        CNote(MacroCompNote[i]);
    }
}

void xOFFMacroComp(uint8_t note) {
    if (NV3->SC.xMacrosOK == 2) {
        GuitarMacroCompNoteOFF(note);
        return;
    }
    // The same chain as the note-on, but with velocity 0, which ends every note.
    int lead = 0;
    while (lead < 5 && MacroCompNote[lead] == 0)
        ++lead;
    CNote(MacroCompNote[lead]);
    for (int i = lead + 1; i < 6; ++i) {
        if (MacroCompNote[i] <= 30)
            continue;
        CN(0);
        CN(0);
        CNote(MacroCompNote[i]);
    }
    // Cleared so that EndMacroChunk does not end these notes a second time.
    std::fill(std::begin(MacroCompNote), std::end(MacroCompNote), uint8_t(0));
}

void xMacroComp(uint8_t note) {
    if (NewVar->WritingALiveDrumPattern)
        return;
    if (NV3->SC.xMacrosOK == 2) {
        const uint8_t track = CompTrackNumber();
        // When the comping track is not set up as guitar, a style byte is stored for the part
        // (KompNumber capped at 2) before the macro plays.
        if (!GuitarStyle(track)) {
            static constexpr int kGuitarStyleByte[3] = {131, 98, 132};
            if (DebugVersion)
                PauseMessage(std::string(KompNumber == 0   ? "Piano"
                                         : KompNumber == 1 ? "Guitar"
                                                           : "Strings") +
                             " Track. Error in style, you need to Set StyleMaker-MISC-Guitar "
                             "Macros Enable=true");
            StoreStyleByte(kGuitarStyleByte[std::min<int>(KompNumber, 2)], 23);
        }
        GuitarMacroCompNoteOn(note);
        return;
    }
    switch (note) {
        // Writes the next chord's voicing and then rebuilds this chord's voicing, so the Comp
        // globals again describe the current chord. Extras are cleared before each build so that
        // one chord's embellishment cannot leak into the other.
        case 93:
            ZeroOutExtraNotes();
            GetNEXTJazzComp();
            JazzVoicing(0);
            ZeroOutExtraNotes();
            GetJazzComp();
            break;
        case 88:
            JazzVoicing(-1);
            break;
        case 89:
            JazzVoicing(0);
            break;
        case 90:
            JazzVoicing(1);
            break;
        case 84:
            // The pop right hand: the little finger is left out when it only doubles the thumb an
            // octave up.
            DoMacroComp(RightMiddle, RightIndex, RightThumb,
                        RightBaby == RightThumb + 12 ? 0 : RightBaby, 0, 0);
            break;
        case 83:
        case 85:
            PopPassingVoicing(note);
            break;
        default:
            break;
    }
}

void GuitarMacroCompNoteOn(uint8_t note) {
    // A second note-on for a note already held is ignored.
    if (ZeroVelocity || note > 127 || NewVar3->GuitarMacroNoteOn[note])
        return;
    NewVar3->GuitarMacroNoteOn[note] = true;
    const GuitarMacro* m = FindGuitarMacro(note);
    const TTrack* track = Tr[CompTrackNumber()];
    if (!m || !track)
        return;
    if (m->omitRoot)
        QPOmitRoot = true;
    // The stream has already moved the track to the note's time.
    const int32_t start = track->CurTime;
    // Example: a note 250 ticks into the phrase falls on beat 2.
    const int32_t beat = std::clamp((start - QPPhraseStartTime) / 120, 0, kPhraseBeats - 1);
    const int32_t shapeBeat = m->nextBeat && beat + 1 < ReducedProcessNumber ? beat + 1 : beat;
    WriteGuitarChordFromNote(CompTrackNumber(), CurrentQPDatabase(), CUrrentQPChord,
                             QPPhraseStartTime, CurrentQPChordFretTranspose, ReducedProcessNumber,
                             start, GetStrumSpeed(false, m->fast), shapeBeat, PatternVelocity(),
                             kFourFourDurs[beat], m->type, note, m->shift,
                             !xStyle_GetOmitHighestNoteForStrum(), !m->noStringSwitch, false);
    QPOmitRoot = false;
}

void GuitarMacroCompNoteOFF(uint8_t note) {
    if (note > 127 || !NewVar3->GuitarMacroNoteOn[note])
        return;
    NewVar3->GuitarMacroNoteOn[note] = false;
    TTrack* track = Tr[CompTrackNumber()];
    if (!track)
        return;
    int32_t end = track->CurTime;
    // At or past the chunk's end, the end is pulled back 3 ticks.
    if (end >= ChunkEnd() && end > 3)
        end -= 3;
    auto& slots = NewVar3->GuitarMacroNotesLocations[note];
    // Every recorded position, with -1 meaning free, has its event's duration set to the distance
    // from its stamp to the end. Example: stamp 1000 and end 1240 give 240. A negative or
    // out-of-range result is replaced, and the position is freed.
    for (int i = 0; i < 16; ++i) {
        if (slots[i] == -1)
            continue;
        BigEvent ev{};
        track->ReadEvt(ev, uint16_t(slots[i]));
        int32_t dur = end - ev.Stamp;
        if (dur < 0 || dur > 65535)
            dur = 0;
        else if (dur > 20000)
            dur = 11;
        ev.Dur = uint16_t(dur);
        track->WriteEvt(ev, uint16_t(slots[i]));
        slots[i] = -1;
    }
}

void StartMacroChunk() {
    std::fill(std::begin(MacroCompNote), std::end(MacroCompNote), uint8_t(0));
    // All 128 notes are marked off, with all 16 positions of each freed, whatever the part.
    for (int n = 0; n < 128; ++n) {
        NewVar3->GuitarMacroNoteOn[n] = false;
        for (int i = 0; i < 16; ++i)
            NewVar3->GuitarMacroNotesLocations[n][i] = -1;
    }
    // Only guitar macro patterns on parts 0..2 pick a phrase and record their strum width.
    if (NV3->SC.xMacrosOK != 2 || KompNumber > 2)
        return;
    NewVar3->GuitarPatternsFoundOnTrack[CompTrackNumber()] = true;
    QPSetupVariablesAndPickPhrase(false);
    Shared->CurrentStrumWidthMSOfTrack[KompNumber] = int16_t(GetStrumSpeed(false, false));
}

void EndMacroChunk(uint8_t noteOnStatus) {
    // Each held voicing note gets a zero delta, the part's note-on status, the note and velocity
    // 0.
    for (int i = 0; i < 6; ++i) {
        if (MacroCompNote[i] == 0)
            continue;
        CN(0);
        CN(noteOnStatus);
        CNote(MacroCompNote[i]);
        CN(0);
    }
    std::fill(std::begin(MacroCompNote), std::end(MacroCompNote), uint8_t(0));
    // Guitar chords still on are measured to the track's current time.
    for (int n = 0; n < 128; ++n) {
        if (NewVar3->GuitarMacroNoteOn[n])
            GuitarMacroCompNoteOFF(uint8_t(n));
    }
}
