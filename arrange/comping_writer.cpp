/*
 * Writes one chunk of a comping part: it reads a stored pattern from NV3->SC.MidiData, copies its
 * deltas and controller messages into the part's track, and replaces each pattern note with the
 * current chord's tone. Each chunk runs in a fixed order: SetUpChunk finds the transposition,
 * voicing map and first embellishments, then WriteThisSCLocationToTheCompTr streams the bytes, and
 * xEndOffTheSCBar closes any notes, pedal or bend still open. The Komp variables hold one part's
 * stream state at a time; StartWithKompVariables and EndWithKompVariables copy it in from, and
 * back to, that part's own globals.
 */
#include "arrange/comping_writer.h"

#include <algorithm>

#include "arrange/bass_writer.h"
#include "arrange/chord_cursor.h"
#include "arrange/chord_macros.h"
#include "arrange/chord_tones.h"
#include "arrange/comping_voicings.h"
#include "arrange/drum_writer.h"
#include "arrange/pattern_masks.h"
#include "arrange/pattern_records.h"
#include "arrange/rests_pushes.h"
#include "arrange/song_ending.h"
#include "arrange/walking_bass.h"
#include "core/chord/chord_arrays.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "midi/chord_classes.h"
#include "song/pending_application_core.h"
#include "song/song_shared_operations.h"
#include "song/tracks/track_store.h"

// Semitones from the pattern's C up to the chord root, 0..11 as GetTheMod returns it;
// theComPadjust turns it into SCComPadjust.
int32_t SCMod = 0;
// Transposition added to every converted pattern note in this chunk, so that the part stays in its
// register.
int32_t SCComPadjust = 0;
// Set by theComPadjust when the pattern is moved down an octave from its plain transposition;
// GetVoicingMap then chooses its inverted shifts.
bool SCInversion = false;
// Filled by GetVoicingMap for each chunk and read only by VoiceTheNote.
int16_t VoicingMap[4] = {0, 0, 0, 0};
uint8_t SCChordMask = 0;
// Pattern note being converted; ConvertMPCompNote reads it and WriteNote stores the result back
// here.
uint8_t theSCNote = 72;
// The voiced chord tone last produced, before embellishment; the root and fifth embellishers use
// it to check the register.
uint8_t theCurrentSCNote = 72;
bool gRiffNotesGetMappedChromatically = false;
bool TheEndingUserBassAndKomp = false;

namespace {

// End-of-pattern byte; GetSCMidiData also returns it when reading runs past the buffer.
constexpr uint8_t kEnd = 252;
constexpr uint8_t kBarMark = 249;
// Columns of a TensionMap row, which gives one tension code per chord degree.
enum Slot { kThird = 1, kFifth = 2, kSeventh = 3, kNinth = 4, kEleventh = 5, kThirteenth = 6 };

// Read position in NV3->SC.MidiData; SetUpChunk resets it and GetSCMidiData advances it.
int32_t SCLoc = 0;
// Length of the chunk in ticks, at 120 ticks for each unit of ReducedProcessNumber.
int32_t SCTotalTime = 0;
bool xSCPedalOn = false;
bool SCBendOn = false;
bool SCAlteredDominant = false;
bool SCNonAlteredDominant = false;
// Set by the first converted note. After that, if PatternEmbellishOk is 1, every embellisher
// returns the value saved for the chunk, so all notes share one random choice.
bool AlreadyEmbellishedOne = false;
int32_t TheFirstEmbellishTheRoot = 0;
int32_t TheFirstEmbellishTheThird = 0;
int32_t TheFirstEmbellishTheFifth = 0;
int32_t TheFirstEmbellishTheSeventh = 0;

// Parts 0..2 (piano, guitar, strings) use tracks 2..4, and any other part number uses track 1.
uint8_t CompTrack(uint8_t comp) {
    return comp <= 2 ? uint8_t(comp + 2) : 1;
}

bool OnPatternScreen() {
    return SSIOScreen && !AltF4Playback;
}

// Note-on status on the part's channel; a channel of 0 falls back to 0x90.
uint8_t NoteOnStatus() {
    return uint8_t(0x90 + (SongKompChannel > 0 ? SongKompChannel - 1 : 0) % 16);
}

// Returns 0 when there is no map or the chord number is outside 0..255, so callers treat this as
// "no such tension".
uint8_t Tension(int32_t slot) {
    if (!TensionMap || ThisActualChord < 0 || ThisActualChord > 255)
        return 0;
    return (*TensionMap)[ThisActualChord][slot];
}

// Semitones from the natural interval: codes 1..4 are 0, -1, +1, -2.
int32_t OffsetOf(int32_t slot) {
    const uint8_t code = Tension(slot);
    return code <= 4 ? TensionOffset[code] : 0;
}

// How far the chord moves the pattern's third where it has none, so that a
// note leading into the third leads into what takes its place.
int32_t ThirdMove() {
    const uint8_t third = Tension(kThird);
    return third == 1 || third == 2 ? 0 : ThirdVoiceInterval(ThisActualChord) - 4;
}

bool Jazz() {
    return SV && static_cast<bool>(SV->Jazz);
}

// True only after a note of this chunk has been converted and the pattern asks for one shared
// embellishment.
bool EmbellishOnce() {
    return AlreadyEmbellishedOne && NV3->SC.PatternEmbellishOk == 1;
}

// Clamps into 0..127, the MIDI note range, so shifted notes never wrap around a byte.
uint8_t ToByte(int32_t note) {
    return uint8_t(std::clamp(note, 0, 127));
}

}  // namespace

// Loads the part's channel, octave and stream state into the shared Komp variables that the writer
// uses; any part number above 2 takes the drum state.
void StartWithKompVariables(uint8_t comp) {
    KompNumber = comp;
    const TTrack* track = Tr[CompTrack(comp)];
    SongKompChannel = track ? uint8_t(track->Chan) : 0;
    SongKompOctave = track ? track->Octa : 0;
    switch (comp) {
        case 0:
            KompWait = PianoWait;
            KompRunningStatus = PianoRunningStatus;
            NewKompRunningStatus = NewPianoRunningStatus;
            KompTickTot = PianoTickTot;
            break;
        case 1:
            KompWait = GuitWait;
            KompRunningStatus = GuitRunningStatus;
            NewKompRunningStatus = NewGuitRunningStatus;
            KompTickTot = GuitTickTot;
            break;
        case 2:
            KompWait = xPADWait;
            KompRunningStatus = xPadRunningStatus;
            NewKompRunningStatus = xNewPadRunningStatus;
            KompTickTot = xPadTickTot;
            break;
        default:
            KompWait = DRUWait;
            KompRunningStatus = DRURunningStatus;
            NewKompRunningStatus = NewDRURunningStatus;
            KompTickTot = DRUTickTot;
            break;
    }
}

// Stores only the tick total, wait and running status; NewKompRunningStatus is loaded but never
// stored back.
void EndWithKompVariables(uint8_t comp) {
    switch (comp) {
        case 0:
            PianoTickTot = KompTickTot;
            PianoWait = KompWait;
            PianoRunningStatus = KompRunningStatus;
            break;
        case 1:
            GuitTickTot = KompTickTot;
            GuitWait = KompWait;
            GuitRunningStatus = KompRunningStatus;
            break;
        case 2:
            xPadTickTot = KompTickTot;
            xPADWait = KompWait;
            xPadRunningStatus = KompRunningStatus;
            break;
        default:
            DRUTickTot = KompTickTot;
            DRUWait = KompWait;
            DRURunningStatus = KompRunningStatus;
            break;
    }
}

// The current part must be saved before the next one is loaded, or its tick total and wait would
// be overwritten.
void ChangeToKompVariables(uint8_t comp) {
    EndWithKompVariables(KompNumber);
    StartWithKompVariables(comp);
}

int32_t GetTheMod() {
    return (ThisRoot + ModNoteOfKeyNum[std::clamp<int>(SongKeyNum, 0, 34)]) % 12;
}

// Picks the octave of the transposition. Without smooth voice leading, or when a chord mask is
// set, a shift above 11-D is taken an octave lower. For example, with D=5 and m=7 the result is
// -5.
int32_t theComPadjust() {
    const int32_t m = SCMod;
    const int32_t D = NV3->SC.DownTransposeLimit;
    if (NV3->SC.SmoothVoiceLeading != 1 || SCChordMask != 0) {
        SCInversion = false;
        if (m < -D)
            return m + 12;
        return m > 11 - D ? m - 12 : m;
    }
    // Notes within -2..3 semitones of the key note keep the plain octave; all other notes are
    // inverted and moved down one or two octaves, measured against the key's folded reference f.
    if (NV3->SC.TransposeRootPattern == 1) {
        const int32_t key = std::clamp<int>(SongKeyNum, 0, 34);
        const int32_t t = ModNoteOfKeyNum[key >= 18 ? key - 17 : key];
        const int32_t f = t - 12 >= -D ? t - 12 : t;
        const int32_t fromKey = m - ModNoteOfKeyNum[key];
        if (fromKey >= -2 && fromKey <= 3) {
            SCInversion = false;
            return f < 0 ? m - 12 : m;
        }
        SCInversion = true;
        return m - 12 > f ? m - 24 : m - 12;
    }
    // Shifts in a six-semitone window starting at b are inverted. For example, with D=5 we get
    // b=3: m=3..8 returns m-12 and is inverted, m=9..11 returns m-12 without inversion, and m=0..2
    // stays as it is.
    const int32_t b = D < 3 ? 6 - D : 3;
    if (m >= b && m <= b + 5) {
        SCInversion = true;
        return m - 12;
    }
    SCInversion = false;
    return m > b + 5 ? m - 12 : m;
}

void AssignVoicingMap(int32_t root, int32_t third, int32_t fifth, int32_t seventh) {
    VoicingMap[0] = int16_t(root);
    VoicingMap[1] = int16_t(third);
    VoicingMap[2] = int16_t(fifth);
    VoicingMap[3] = int16_t(seventh);
}

// Sets the shifts that move the pattern's C7 tones onto the tones this voicing uses.
// SmoothVoiceLeading 2 leaves all four shifts at zero.
void GetVoicingMap() {
    AssignVoicingMap(0, 0, 0, 0);
    if (NV3->SC.SmoothVoiceLeading == 2)
        return;
    const bool seventh = Tension(kSeventh) != 0;
    // An inverted seventh chord moves each tone up to the next one: C to G (+7), E to B flat (+6),
    // G to C (+5), and B flat to E (+6).
    if (seventh) {
        if (SCInversion)
            AssignVoicingMap(7, 6, 5, 6);
        return;
    }
    // On a triad, a shift of +2 turns the pattern's B flat into the octave C.
    if (NV3->SC.SmoothVoiceLeading == 0) {
        AssignVoicingMap(0, 0, 0, 2);
        return;
    }
    // Inverted triads keep the inverted seventh chord's top: the pattern's
    // B flat on the third and its G on the root, so that the top voice does
    // not leap where triads and seventh chords follow each other (with the
    // fifth on top it sat three or four semitones higher than the seventh
    // chord's on the same root).
    static constexpr int16_t kInverted[4][4] = {
        {0, 3, 5, 6}, {12, 3, 5, 6}, {12, 12, 5, 6}, {7, 8, 0, 6}};
    static constexpr int16_t kPlain[4][4] = {
        {0, 0, 0, 2}, {4, 0, 0, 2}, {4, 3, 0, 2}, {0, 0, 0, -3}};
    // LowestNoteByte selects the row; a value above 3 keeps the zero shifts.
    const uint8_t v = NV3->SC.LowestNoteByte;
    if (v > 3)
        return;
    const auto& row = SCInversion ? kInverted[v] : kPlain[v];
    AssignVoicingMap(row[0], row[1], row[2], row[3]);
}

// Only the pitch classes C, E, G and B flat are shifted; every other note is returned unchanged so
// that PassingNote can place it.
uint8_t VoiceTheNote(uint8_t note) {
    switch (note % 12) {
        case 0:
            return ToByte(note + VoicingMap[0]);
        case 4:
            return ToByte(note + VoicingMap[1]);
        case 7:
            return ToByte(note + VoicingMap[2]);
        case 10:
            return ToByte(note + VoicingMap[3]);
        default:
            return note;
    }
}

// Semitone step from a voiced chord tone up to the scale tone above it; pitch classes other than
// C, E and G step 2.
uint8_t ScaleToneAbove(uint8_t note) {
    switch (note % 12) {
        case 0:
            return uint8_t(SndA());
        case 4:
            // Above the third lies the chord's own eleventh (F sharp on a Lydian chord).
            return uint8_t(Tension(kEleventh) != 0 ? 1 + OffsetOf(kEleventh) : 1);
        case 7:
            return Tension(kThirteenth) == 2 ? 1 : uint8_t(SixA() - 7);
        default:
            return 2;
    }
}

// Places a pattern note that is not a chord tone next to the voiced chord tone beside it, so that
// passing notes follow the voicing. For example, when VoicingMap[0] is 4, C sharp 61 becomes
// voiced 60, which is 64, plus 1, giving 65.
uint8_t PassingNote(uint8_t note) {
    const int32_t n = note;
    auto voiced = [](int32_t x) { return int32_t(VoiceTheNote(ToByte(x))); };
    auto withStep = [&](int32_t x) {
        const int32_t v = voiced(x);
        return v + ScaleToneAbove(ToByte(v));
    };
    switch (note % 12) {
        case 1:
            return ToByte(voiced(n - 1) + 1);
        case 2:
            return ToByte(withStep(n - 2));
        case 3:
            // E flat leads into the E above it, moved by ThirdMove so that it still lies a
            // semitone under the chord's third.
            return ToByte(voiced(n + 1) + ThirdMove() - 1);
        case 5:
            return ToByte(withStep(n - 1));
        case 6:
            return ToByte(voiced(n + 1) - 1);
        case 8:
            return ToByte(voiced(n - 1) + 1);
        case 9:
            return ToByte(withStep(n - 2));
        case 11:
            return ToByte(voiced(n + 1) - 1);
        default:
            return note;
    }
}

// The +1 that TensionizeEmbellishMove adds lifts the pattern's B flat to B, and the chord's offset
// is counted from there. With no seventh the total is +2, which gives C.
int32_t EmbellishTheSeventh() {
    if (EmbellishOnce())
        return TheFirstEmbellishTheSeventh;
    return Tension(kSeventh) == 0 ? 1 : OffsetOf(kSeventh);
}

// Moves E up to the eleventh when the chord has one and embellishing is allowed or the note is at
// 69 or above; otherwise E moves to the chord's own third.
int32_t EmbellishtheThird() {
    if (EmbellishOnce())
        return TheFirstEmbellishTheThird;
    if (Tension(kEleventh) != 0 && (NV3->SC.PatternEmbellishOk != 0 || theSCNote >= 69))
        return OffsetOf(kEleventh) + 1;
    return ThirdVoiceInterval(ThisActualChord) - 4;
}

// Roots that end up below 55 are never embellished; this check comes before the shared value is
// reused, so low roots stay plain.
int32_t EmbellishTheRoot() {
    if (theCurrentSCNote + SCComPadjust < 55)
        return 0;
    if (EmbellishOnce())
        return TheFirstEmbellishTheRoot;
    if (ThisActualChord == 6)
        return theCurrentSCNote > 71 ? 2 : 0;
    if (Tension(kNinth) != 0)
        return OffsetOf(kNinth) + 2;
    // All later cases are random jazz colours on dominant chords, drawn only when the style is
    // jazz and the pattern allows embellishment.
    if (!Jazz() || NV3->SC.PatternEmbellishOk == 0)
        return 0;
    if (Tension(kSeventh) == 2 && ThisChord == 8 && ThisRoot != 4 && ThisRoot != 11 &&
        RandomInt(2) == 0)
        return 2;
    if (SCAlteredDominant && RandomInt(3) < 2)
        return 1;
    if (SCNonAlteredDominant && RandomInt(3) == 0)
        return 2;
    return 0;
}

// A chord's own fifth offset always wins; the random changes that follow are skipped below 55 and
// on chords that have a thirteenth.
int32_t EmbellishTheFifth() {
    if (EmbellishOnce())
        return TheFirstEmbellishTheFifth;
    if (OffsetOf(kFifth) != 0)
        return OffsetOf(kFifth);
    if (!Jazz() || NV3->SC.PatternEmbellishOk == 0 || theCurrentSCNote < 55 ||
        Tension(kThirteenth) != 0)
        return 0;
    if (SCAlteredDominant)
        return RandomInt(3) < 2 ? 1 : 0;
    if (SCNonAlteredDominant && RandomInt(3) < 2)
        return (ThisRoot == 2 || ThisRoot == 5) && RandomInt(4) == 0 ? -1 : 2;
    return 0;
}

// pitchClass is that of the already voiced note, so the embellishment follows the tone the note
// has become. For example, an inverted C that becomes G is embellished as a fifth.
int32_t TensionizeEmbellishMove(uint8_t pitchClass) {
    // With SmoothVoiceLeading 2 the chord tones are only fitted to the chord, with no random
    // colour.
    if (NV3->SC.SmoothVoiceLeading == 2) {
        switch (pitchClass) {
            case 4:
                return ThirdVoiceInterval(ThisActualChord) - 4;
            case 7:
                return OffsetOf(kFifth);
            case 10:
                if (Tension(kSeventh) != 0)
                    return OffsetOf(kSeventh) + 1;
                return NV3->SC.PatternEmbellishOk == 0 ? 2
                                                       : (NV3->SC.PatternEmbellishOk == 1 ? 1 : 0);
            default:
                return 0;
        }
    }
    switch (pitchClass) {
        case 0:
            return EmbellishTheRoot();
        case 4:
            return EmbellishtheThird();
        case 7:
            return EmbellishTheFifth();
        case 10:
            return EmbellishTheSeventh() + 1;
        default:
            return 0;
    }
}

bool RiffNotesGetMappedChromatically() {
    return gRiffNotesGetMappedChromatically || GetStyleByte(162, 0) == 7;
}

// Converts theSCNote into the note to write. Drum parts and the pattern screen map it as a drum
// note. A chord mask, or chromatic riffs under SmoothVoiceLeading 2, only transpose it. Every
// other note is voiced, embellished and transposed.
uint8_t ConvertMPCompNote() {
    if (KompNumber == 3 || OnPatternScreen())
        return DrumNoteOfGM(theSCNote);
    if (SCChordMask != 0 || (RiffNotesGetMappedChromatically() && NV3->SC.SmoothVoiceLeading == 2))
        return ToByte(theSCNote + SCComPadjust);
    // Set before the embellishers run, so that from here on EmbellishOnce can return the values
    // that SetUpChunk stored.
    AlreadyEmbellishedOne = true;
    const int32_t pc = theSCNote % 12;
    // Notes above 48 are voicing notes. Chord tones are voiced first and then embellished by the
    // role they now play.
    if (theSCNote > 48) {
        int32_t n = 0;
        if (pc == 0 || pc == 4 || pc == 7 || pc == 10) {
            const uint8_t v = VoiceTheNote(theSCNote);
            theCurrentSCNote = v;
            n = v + TensionizeEmbellishMove(uint8_t(v % 12));
        } else {
            n = PassingNote(theSCNote);
        }
        return ToByte(n + SCComPadjust);
    }
    // Notes at 48 and below are bass notes: C takes the slash bass offset, and the other notes
    // come from the bass map or from the tension moves.
    int32_t n = theSCNote;
    if (pc == 0) {
        n += ThisSlash;
    } else {
        if (!Tr[0] || Tr[0]->Chan == 0)
            AssigntheSBMap();
        if (NV3->SC.SmoothVoiceLeading == 2)
            n += TensionizeEmbellishMove(uint8_t(pc));
        else
            n += NV->SBBassNote[pc] - pc;
    }
    // Folds the result into 34..54. For example, 58 becomes 46 and 30 becomes 42.
    int32_t r = n + SCComPadjust;
    if (r > 54)
        r -= 12;
    if (r < 34)
        r += 12;
    return ToByte(r);
}

// Does not advance past the buffer, so every later read also returns kEnd.
uint8_t GetSCMidiData() {
    if (SCLoc < 0 || SCLoc >= kMPDataSize)
        return kEnd;  // a pattern without its end byte stops at the buffer's end
    return NV3->SC.MidiData[SCLoc++];
}

uint8_t PeekSCMidiData() {
    return SCLoc >= 0 && SCLoc < kMPDataSize ? NV3->SC.MidiData[SCLoc] : 0;
}

// A zero delta, a note-on and two zero data bytes set the running status at the start of the chunk
// without sounding a note.
void WriteCompStatusEvent() {
    CN(0);
    CN(NoteOnStatus());
    CN(0);
    CN(0);
    KompRunningStatus = NoteOnStatus();
}

// Breaks the wait into steps of at most 120 ticks, each followed by two zero data bytes under the
// running status. For example, 300 becomes 120, 120 and 60.
void SCCompDelay(int32_t ticks) {
    if (ticks <= 0)
        return;
    DelayingTrack = true;
    for (; ticks >= 120; ticks -= 120) {
        CN(120);
        CN(0);
        CN(0);
    }
    if (ticks > 0) {
        CN(uint8_t(ticks));
        CN(0);
        CN(0);
    }
    DelayingTrack = false;
}

// Writes a note-off at velocity 0 for every note still on. Only the first of these carries
// finalWait, and the rest follow at delta 0.
void xEndOffTheSCBar(uint8_t& finalWait) {
    EndMacroChunk(NoteOnStatus());
    for (int n = 0; n < 128; ++n) {
        if (!NV2->SCPianoNoteOn[n])
            continue;
        CN(finalWait);
        finalWait = 0;
        CN(NoteOnStatus());
        CNote(uint8_t(n));
        CN(0);
        NV2->SCPianoNoteOn[n] = false;
    }
    KompRunningStatus = NoteOnStatus();
    if (xSCPedalOn)
        PedalOff();
    if (SCBendOn)
        BENDOff();
    FixLowGuitarNotes();
}

namespace {

// Chunk length and register, the first embellishments, the stream's status.
void SetUpChunk(int32_t location) {
    ZeroVelocity = false;
    HalfVelocity = false;
    if (KompNumber <= 2 && SSRow > 3 && Tr[CompTrack(KompNumber)])
        SCStartHead[KompNumber] = Tr[CompTrack(KompNumber)]->xPlayHd;
    ExtraNote1 = ExtraNote2 = 0;  // the macro notes' additions of the last chunk
    GetJazzComp();
    GetPopCompNotes();
    // The pattern must be read before the chord mask, the transposition and the embellishments,
    // because they all depend on its settings.
    ReadSC(location);
    SCChordMask = TheEndingUserBassAndKomp ? 0 : ChordType(SSRow, SSCol, location);
    for (int n = 0; n < 128; ++n)
        NV2->SCPianoNoteOn[n] = false;
    xSCPedalOn = false;
    SCBendOn = false;
    if (FnSongEmbellishOK(CompTrack(KompNumber)))
        SongEmbellishOk = NV3->SC.PatternEmbellishOk > 0;
    if (KompNumber <= 3)
        Shared->CurrentStrumWidthMSOfTrack[KompNumber] = 0;
    StartMacroChunk();
    // The order matters: the transposition sets SCInversion, which GetVoicingMap reads.
    SCMod = GetTheMod();
    SCComPadjust = theComPadjust();
    GetVoicingMap();
    // The first embellishments are computed at note 72, so their register checks in
    // EmbellishTheRoot and EmbellishTheFifth use that note.
    theCurrentSCNote = theSCNote = 72;
    SCAlteredDominant = AlteredDominant(ThisChord, ThisRoot, ThisActualChord);
    SCNonAlteredDominant = NonAlteredDominant(ThisChord, ThisRoot, ThisActualChord);
    // Cleared so that EmbellishOnce does not return the last chunk's values while this chunk's
    // values are being computed.
    AlreadyEmbellishedOne = false;
    TheFirstEmbellishTheSeventh = EmbellishTheSeventh();
    TheFirstEmbellishTheRoot = EmbellishTheRoot();
    TheFirstEmbellishTheFifth = EmbellishTheFifth();
    TheFirstEmbellishTheThird = EmbellishtheThird();
    if (KompNumber == 3) {
        if (OnPatternScreen()) {
            ReducedProcessNumber = uint8_t(2 * StyleBeats);
        } else {
            ReducedProcessNumber = OnceThisTimeSigNum;
            if (LDMaxBars == 2 && SCIsTwoBar()) {
                ReducedProcessNumber = uint8_t(2 * OnceThisTimeSigNum);
                LDTwoBarsWritten = true;
            }
        }
    }
    // For example, a drum chunk of 4 beats runs for 480 ticks.
    SCTotalTime = ReducedProcessNumber * 120;
    SCLoc = 0;
    WriteCompStatusEvent();
}

// The note byte of a note message; false when a doubled note-on is dropped.
// A macro note writes its voicing or guitar chord instead.
bool WriteNote(uint8_t running, uint8_t patternNote, uint8_t noteClass) {
    if (IsThisAMacroCompNote(running, patternNote) != 0) {
        if (noteClass == 1)
            xMacroComp(patternNote);
        else
            xOFFMacroComp(patternNote);
        return true;
    }
    if (noteClass == 1) {
        theSCNote = patternNote;
        theSCNote = ConvertMPCompNote();
        // Stores the converted pitch under the pattern note, so that its note-off closes the same
        // pitch even when the embellishment was random.
        NV->SCNoteOff[patternNote & 0x7F] = theSCNote;
        // A pitch that is already sounding is not struck again: a 0 note byte is written in its
        // place, and the caller writes its velocity as 0.
        if (NV2->SCPianoNoteOn[theSCNote]) {
            CN(0);
            return false;
        }
        CNote(theSCNote);
        NV2->SCPianoNoteOn[theSCNote] = true;
        return true;
    }
    // A note-off with no open note writes 0 in its place, so the message keeps its length.
    theSCNote = NV->SCNoteOff[patternNote & 0x7F];
    if (NV2->SCPianoNoteOn[theSCNote]) {
        CNote(theSCNote);
        NV2->SCPianoNoteOn[theSCNote] = false;
    } else {
        CN(0);
    }
    return true;
}

}  // namespace

// Streams one pattern into the part's track. Each loop reads a delta and then a bar mark, end
// byte, status or data byte, until StepPatternDelta stops it at the chunk's length and note-off
// cutoff.
void WriteThisSCLocationToTheCompTr(int32_t location) {
    // SetUpChunk may change SongEmbellishOk for this chunk; it is put back at the end.
    const bool savedEmbellish = SongEmbellishOk;
    SetUpChunk(location);
    TTrack* track = Tr[CompTrack(KompNumber)];
    const int32_t T = SCTotalTime;
    const int32_t cutoff = GetEndNoteCutoffTicks(KompNumber, false, OnPatternScreen());
    uint8_t running = NoteOnStatus();
    int32_t t = 0;
    bool finished = false;
    uint8_t finalWait = 0;
    while (true) {
        int32_t d = GetSCMidiData();
        const PatternDelta step = StepPatternDelta(d, t, T, cutoff, finished);
        if (step == PatternDelta::WaitOutAndStop)
            SCCompDelay(T - t);
        if (step != PatternDelta::Advance)
            break;
        // A delta of 240 is only a wait and writes no event.
        if (d == 240) {
            SCCompDelay(240);
            continue;
        }
        CN(uint8_t(d));
        uint8_t b = GetSCMidiData();
        // The delta that was already written is taken back and added to the wait that fills out
        // the chunk.
        if (b == kEnd) {
            if (track)
                track->BackupCurrentTrackOneByte();
            SCCompDelay(T - t + d);
            break;
        }
        // A bar mark after the chunk's end stops the stream, and its delta is kept as finalWait
        // for the closing note-offs.
        if (b == kBarMark) {
            if (t > T) {
                finished = true;
                if (track)
                    track->BackupCurrentTrackOneByte();
                finalWait = uint8_t(d);
            } else {
                CN(kBarMark);
            }
            continue;
        }
        // A new status keeps its message type but moves to the part's channel.
        if (b >= 128) {
            running = uint8_t((b & 0xF0) | (NoteOnStatus() & 0x0F));
            CN(running);
            KompRunningStatus = running;
            b = GetSCMidiData();
        }
        // Program change and channel pressure messages have a single data byte, so they have no
        // velocity to read.
        const bool oneData = running >= 192 && running <= 223;
        const uint8_t ahead = oneData || SCLoc >= kMPDataSize ? 0 : NV3->SC.MidiData[SCLoc];
        const uint8_t k = NoteType(running, b, ahead);
        bool sounding = true;
        if (k == 0) {
            if ((running & 0xF0) == 0xB0 && b == 64)
                xSCPedalOn = ahead != 0;
            if ((running & 0xF0) == 0xE0)
                SCBendOn = true;
            CN(b);
        } else {
            sounding = WriteNote(running, b, k);
        }
        if (oneData)
            continue;
        if (k != 0 && NV3->SC.xMacrosOK > 1 && IsThisAMacroCompNote(running, b) != 0) {
            // A guitar chord is written whole: the stream waits for a delta.
            GetSCMidiData();
            if (track)
                track->CurMode = 0;
            continue;
        }
        // Zero velocity applies only to note messages: when the chunk is muted, or when WriteNote
        // dropped a doubled note-on.
        uint8_t v = GetSCMidiData() & 0x7F;
        if (running < 160 && (ZeroVelocity || !sounding))
            v = 0;
        else if (HalfVelocity)
            v = HalfVelocityAdjust(v);
        CN(v);
    }
    // The pattern's own closing bar mark is written after the note-offs, so they fall inside the
    // bar.
    xEndOffTheSCBar(finalWait);
    if (finished) {
        CN(finalWait);
        CN(kBarMark);
    }
    DoThePushes(CompTrack(KompNumber));
    SongEmbellishOk = savedEmbellish;
}

// Writes the chunk and then advances the part's tick total. Chunks of 1 or 2 units add 120 or 240
// ticks, and any other length resets it.
void SCWritetheCompPat(int32_t location) {
    WriteThisSCLocationToTheCompTr(location);
    const int32_t n = ReducedProcessNumber;
    if (n == 1)
        KompTickTot += 120;
    else if (n == 2)
        KompTickTot += 240;
    else
        KompTickTot = 0;
    KompWait = 0;
    // Adds a bar mark when Bnow() plus the chunk length comes to 5. For example, Bnow() of 3 and a
    // chunk of 2 gives 5.
    if (n <= 3 && Bnow() + n == 5) {
        CN(0);
        CN(kBarMark);
        KompTickTot = 0;
    }
}
