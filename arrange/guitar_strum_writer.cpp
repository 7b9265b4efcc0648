/*
 * Turns one beat of a guitar phrase into MIDI notes, one channel per string, and strums them.
 * WriteGuitarChordFromNote reads the beat's shape and transposes it. FittedFretShift moves any
 * tone the current chord rules out, and the strings are filtered by playing type before Append
 * shifts each note by the song's octave and concert offset. For strum types, StrumThisChord then
 * spreads the notes' stamps. In diagram mode the same path writes frets into
 * Shared2->ChordStringFret instead of notes.
 */
#include "arrange/guitar_strum_writer.h"

#include <algorithm>
#include <cmath>

#include "arrange/chord_tones.h"
#include "arrange/guitar_phrases.h"
#include "arrange/guitar_pump.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "core/shared_operations.h"
#include "song/pending_application_core.h"
#include "song/timeline/playback_state.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

namespace {

constexpr int kStrings = 6;
// String s uses status 0x9A + s, so each string has its own channel.
constexpr uint8_t kFirstStringStatus = 0x9A;  // note-on, channel 11
constexpr uint8_t kMutedVelocity = 3;
// FittedFretShift's result for a tone with no chord tone to move to; that string is not played.
constexpr int32_t kNoFit = 99;

// Down-strum velocity percentages per database and string (0 = high E).
const uint8_t* VelPercent(int32_t database) {
    // The 25 databases share six rows of percentages; the database is clamped before lookup.
    static constexpr uint8_t kRows[6][kStrings] = {
        {63, 63, 100, 100, 87, 87},   {80, 100, 100, 100, 87, 87}, {100, 100, 100, 100, 87, 87},
        {100, 100, 100, 100, 85, 80}, {100, 95, 90, 85, 80, 75},   {100, 100, 87, 87, 87, 87}};
    static constexpr uint8_t kRowOfDatabase[kGuitarDatabases] = {
        0, 1, 2, 3, 3, 4, 5, 5, 5, 3, 3, 3, 3, 3, 0, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3};
    return kRows[kRowOfDatabase[std::clamp(database, 0, kGuitarDatabases - 1)]];
}
// An up strum never sounds the two lowest strings.
constexpr uint8_t kBackStrumVelPercent[kStrings] = {70, 80, 80, 70, 0, 0};

bool Sounds(uint8_t fret) {
    return fret <= 24;
}

// Applies the song octave and concert offset (none for komp 3) and folds results outside the MIDI
// range back in: below 0 to the pitch class, above 127 into 108..119. Example: 130 becomes 118,
// and -5 becomes 7.
int32_t AdjustNote(int32_t note) {
    const int32_t shift = KompNumber == 3 ? 0 : 12 * SongKompOctave + SongConcertAdjust;
    const int32_t n = note + shift;
    if (n < 0)
        return ((n % 12) + 12) % 12;
    if (n > 127)
        return 108 + n % 12;
    return n;
}

// Stores the track's play head, which is the index the next appended event will get, in the first
// free (-1) of the 16 slots of the style note that caused it. Nothing is stored for a diagram, for
// source 0 or above 127, or when all slots are taken.
void AddNoteToNoteOffs(uint8_t tk, uint8_t source, bool diagram) {
    if (diagram || source == 0 || source > 127 || !Tr[tk])
        return;
    auto& slots = NewVar3->GuitarMacroNotesLocations[source];
    for (int i = 0; i < 16; ++i) {
        if (slots[i] == -1) {
            slots[i] = int16_t(Tr[tk]->xPlayHd);
            return;
        }
    }
}

void Append(uint8_t tk, int32_t stamp, uint8_t status, int32_t note, uint8_t vel, int32_t dur) {
    if (Tr[tk])
        Tr[tk]->AppendThisEv(stamp, status, uint8_t(AdjustNote(note)), vel,
                             std::clamp(dur, 0, 65535));
}

// Which string a pick type plays, given the root string.
int PickedString(uint8_t type, int rootString) {
    // Types 4, 5 and 6 pick strings 0, 1 and 2, each one string lower when the root is on string 4
    // or 5; other types give -1, which matches no string.
    const bool lowRoot = rootString >= 4;
    switch (type) {
        case 4:
            return lowRoot ? 1 : 0;
        case 5:
            return lowRoot ? 2 : 1;
        case 6:
            return lowRoot ? 3 : 2;
        default:
            return -1;
    }
}

// Intervals above the root that the chord rules out: the natural form of a
// tone it alters, the seventh it does not have beside the one it has, the
// thirds of a chord without one, and the flat and sharp fifth beside a
// natural one (on a dominant these are colours).
bool RuledOut(int32_t type, int interval) {
    const auto code = [type](int slot) { return ChordToneCode(type, slot); };
    const bool dominant =
        (code(kToneThird) == 1 || code(kToneThird) == 3) && code(kToneSeventh) == 2;
    // Intervals 0 and 1 have no case and are never ruled out.
    switch (interval) {
        case 2:
            return code(kToneNinth) == 2 || code(kToneNinth) == 3;
        case 3:
            return code(kToneNinth) != 3 && ((code(kToneThird) == 1 && type != 59) ||
                                             code(kToneThird) == 0 || code(kToneThird) == 3);
        case 4:
            return code(kToneThird) != 1;
        case 5:
            return code(kToneEleventh) == 3 && code(kToneThird) != 3;
        case 6:
            return code(kToneFifth) == 1 && !dominant && code(kToneEleventh) != 3;
        case 7:
            return code(kToneFifth) == 2 || code(kToneFifth) == 3;
        case 8:
            return code(kToneFifth) == 1 && !dominant && code(kToneThirteenth) != 2;
        case 9:
            return code(kToneThirteenth) == 2;
        case 10:
            return code(kToneSeventh) == 1 || code(kToneSeventh) == 4;
        case 11:
            return code(kToneSeventh) == 2 || code(kToneSeventh) == 4;
        default:
            return false;
    }
}

// Counts as chord tones: the root, the third-voice interval, any interval of a fifth-to-thirteenth
// slot with a nonzero code, and the perfect fifth when the fifth slot's code is 0.
bool ChordTone(int32_t type, int interval) {
    if (interval == 0 || interval == ((ThirdVoiceInterval(type) % 12) + 12) % 12)
        return true;
    for (int slot = kToneFifth; slot <= kToneThirteenth; ++slot) {
        if (ChordToneCode(type, slot) != 0 && ChordToneInterval(type, slot) % 12 == interval)
            return true;
    }
    return interval == 7 && ChordToneCode(type, kToneFifth) == 0;
}

// A shape stands for a whole chord class; its note for one chord of the
// class: a tone the chord rules out moves to the nearest chord tone on the
// same string (0 when none is within a whole step or on the neck).
int32_t FittedFretShift(int32_t note, int32_t fret) {
    const int32_t type = ThisActualChord;
    // There is no shift without a chord number in 1..255 and a tension map.
    if (type < 1 || type > 255 || !TensionMap)
        return 0;
    const int interval = ((note - ActualMOD()) % 12 + 12) % 12;
    if (!RuledOut(type, interval))
        return 0;
    // Half steps are tried before whole steps and down before up, staying within frets 0..24.
    // Example: a ruled-out 4 on a chord where 3 is a tone moves down one fret.
    for (int d : {-1, 1, -2, 2}) {
        if (fret + d >= 0 && fret + d <= 24 && ChordTone(type, (interval + d + 12) % 12))
            return d;
    }
    return kNoFit;
}

struct Chord {
    // Frets by string, 0 being high E. forward marks a down strum, which runs from string 5 to
    // string 0.
    uint8_t shape[kStrings];
    bool forward;
};

// Types 8 and 9: one bass note; false when its fret falls off the neck and
// the chord path plays instead.
bool WriteBassNote(const Chord& c, uint8_t tk, int32_t phrase, int beat, int32_t transpose,
                   int32_t stamp, uint8_t vel, int32_t dur, uint8_t type, uint8_t source,
                   int32_t shift, bool diagram) {
    // The root is the first sounding string in strum order: the lowest-pitched on a down strum,
    // the highest on an up strum.
    int root = -1;
    for (int k = 0; k < kStrings && root < 0; ++k) {
        const int s = c.forward ? kStrings - 1 - k : k;
        if (Sounds(c.shape[s]))
            root = s;
    }
    int32_t rootFret = root >= 0 ? c.shape[root] : -1;
    const GuitarPhraseBuffers& lib = GuitarPhraseLibrary();
    const size_t at = size_t(phrase) * kPhraseBeats + size_t(beat);
    const uint8_t override = type == 8 ? lib.QH2a[at] : lib.QH3a[at];
    // A per-beat bass entry replaces the shape's root: a 1-based string in QH2a (type 8) or QH3a
    // (type 9) with its fret in the matching b buffer. A value of 0 or above 6 keeps the shape's
    // root.
    if (override != 0 && override <= kStrings) {
        root = override - 1;
        rootFret = type == 8 ? lib.QH2b[at] : lib.QH3b[at];
    }
    if (root < 0)
        return true;  // a shape with no string and no bass note plays nothing
    int32_t fret = transpose + rootFret + shift;
    // Off the neck, returning false makes the caller play the whole chord instead.
    if (fret < 0 || fret > 24)
        return false;
    const int32_t fit = FittedFretShift(Open[CurFB][root] + fret, fret);
    // A ruled-out tone with nothing to move to is dropped, and returning true keeps the chord from
    // playing in its place.
    if (fit == kNoFit)
        return true;
    fret += fit;
    const int32_t note = Open[CurFB][root] + fret;
    AddNoteToNoteOffs(tk, source, diagram);
    if (diagram) {
        Shared2->ChordStringFret[root] = int16_t(fret);
        return true;
    }
    Append(tk, stamp, uint8_t(kFirstStringStatus + root), note, vel, dur);
    return true;
}

}  // namespace

int32_t PatternGuitarByte(int32_t index) {
    // Returns -1, which callers treat as "use the style", unless a pattern block exists, its byte
    // 1 holds 23 and the index is within 0..109.
    if (!NV3 || NV3->SC.FillerTo1KBytes[1] != 23 || index < 0 || index > 109)
        return -1;
    return NV3->SC.FillerTo1KBytes[index];
}

// These readers take the pump's value from the tutor preset, otherwise the pattern's guitar byte,
// otherwise the style byte with the given default.
int32_t GetStrumSpeed(bool IsPump, bool FastStrum) {
    if (IsPump) {
        const uint8_t p = std::min<uint8_t>(JVWI->Gtut, kGuitarTutorPresets - 1);
        return FastStrum ? GuitarTutors().FastStrumSpeed[p] : GuitarTutors().SlowStrumSpeed[p];
    }
    if (const int32_t own = PatternGuitarByte(FastStrum ? 14 : 13); own >= 0)
        return own;
    return FastStrum ? GetStyleByte(114, 30) : GetStyleByte(113, 50);
}

int32_t GetFretLimit(bool IsHigh, bool IsPump) {
    if (IsPump) {
        const uint8_t p = std::min<uint8_t>(JVWI->Gtut, kGuitarTutorPresets - 1);
        return IsHigh ? GuitarTutors().QPPumpingFretLimitHigh[p]
                      : GuitarTutors().QPPumpingFretLimitLow[p];
    }
    if (const int32_t own = PatternGuitarByte(IsHigh ? 17 : 16); own >= 0)
        return own;
    return IsHigh ? GetStyleByte(117, 8) : GetStyleByte(116, 2);
}

bool xStyle_GetOmitHighestNoteForStrum() {
    if (const int32_t own = PatternGuitarByte(15); own >= 0)
        return own != 0;
    return GetStyleByte(115, 0) != 0;
}

bool Style_GetOnlyPlayFirstChord() {
    if (const int32_t own = PatternGuitarByte(19); own >= 0)
        return own != 0;
    return GetStyleByte(119, 0) != 0;
}

bool ShowOmittedHighNoteOnGuitar() {
    return xQPPumping() ? JVWI->TutorShowmutedhighnoteofcomping : JVWI->Showmutedhighnoteofcomping;
}

// Spreads events StartIndex..EndIndex-1 across the strum time, centred on each stamp: event i
// moves by -T/2 + round(i*T/n). Example: T 40 ticks over four notes gives -20, -10, 0, +10. No
// event goes before the event just ahead of the range, nor past the one after it when
// NextEvIsValid and its stamp is above 0.
void StrumThisChord(uint8_t tk, uint16_t StartIndex, uint16_t EndIndex, int32_t TheStrumMS,
                    bool NextEvIsValid) {
    TTrack* track = Tr[tk];
    const int32_t n = int32_t(EndIndex) - int32_t(StartIndex);
    if (!track || n <= 0)
        return;
    BigEvent ev{};
    int32_t previous = 0;
    if (StartIndex > 0) {
        track->ReadEvt(ev, uint16_t(StartIndex - 1));
        previous = ev.Stamp;
    }
    int32_t next = 0;
    if (NextEvIsValid) {
        track->ReadEvt(ev, EndIndex);
        next = ev.Stamp;
    }
    const int32_t T = MSToTicks(TheStrumMS);
    for (int32_t i = 0; i < n; ++i) {
        const uint16_t at = uint16_t(StartIndex + i);
        track->ReadEvt(ev, at);
        int32_t stamp = ev.Stamp - T / 2 + int32_t(std::nearbyint(double(i) * T / n));
        stamp = std::max(stamp, previous);
        if (next > 0 && next < stamp)
            stamp = next;
        ev.Stamp = stamp;
        track->WriteEvt(ev, at);
    }
}

void WriteGuitarChordFromNote(uint8_t tk, int32_t aPatternDatabase, int32_t PhraseNum, int32_t,
                              int32_t FretTranspose, int32_t NumBeats, int32_t NoteStartTime,
                              int32_t StrumMS, int32_t BeatOffset, uint8_t vel, int32_t aDur,
                              uint8_t ChordPLayingType, uint8_t SourceIsStyleNote,
                              int32_t ChromaticADjust, bool IncludeHighestNoteInStrum,
                              bool OKToSwitchEStringPickToGSTring, bool ChordDiagramOnly) {
    const bool diagram = ChordDiagramOnly && Shared2;
    // Every string starts as not played, so an early return leaves an empty diagram.
    if (diagram) {
        for (int s = 0; s < kStrings; ++s)
            Shared2->ChordStringFret[s] = kStringNotPlayed;
    }
    if (PhraseNum < 0 || PhraseNum >= kGuitarPhraseCount || tk >= kTrackCount)
        return;
    const GuitarPhraseBuffers& lib = GuitarPhraseLibrary();
    // Styles that play only the first chord always take beat 0 of the phrase.
    const int beat =
        Style_GetOnlyPlayFirstChord() ? 0 : std::clamp(BeatOffset, 0, kPhraseBeats - 1);
    uint8_t type = ChordPLayingType;
    Chord c{};
    c.forward = type != 1;
    for (int s = 0; s < kStrings; ++s)
        c.shape[s] = ShapeFret(beat, s, PhraseNum);
    // Phrases bound to chord and root already sit at pitch and are never transposed.
    if (lib.QH4[size_t(PhraseNum)].ExactChordRequired == 2)
        FretTranspose = 0;
    const int32_t duration = lib.QH[size_t(PhraseNum)].PatternDuration;
    // NumBeats of 0, or longer than the phrase, means the phrase's own duration; a phrase of
    // duration 0 writes nothing.
    if (NumBeats == 0 || NumBeats > duration)
        NumBeats = duration;
    if (NumBeats == 0)
        return;
    // The play head before the first note, which marks the start of the range StrumThisChord
    // spreads.
    const uint16_t first = Tr[tk] ? Tr[tk]->xPlayHd : 0;
    int muted = -1;
    // When the highest note is left out, the first sounding string from the top is marked muted.
    if (!IncludeHighestNoteInStrum) {
        for (int s = 0; s < kStrings && muted < 0; ++s)
            muted = Sounds(c.shape[s]) ? s : -1;
    }
    // Bass types return here unless the bass note falls off the neck, in which case the chord path
    // below plays.
    if ((type == 8 || type == 9) &&
        WriteBassNote(c, tk, PhraseNum, beat, FretTranspose, NoteStartTime, vel, aDur, type,
                      SourceIsStyleNote, ChromaticADjust, diagram))
        return;
    int lowest = -1;
    for (int s = kStrings - 1; s >= 0 && lowest < 0; --s)
        lowest = Sounds(c.shape[s]) ? s : -1;
    int root = -1;
    for (int k = 0; k < kStrings && root < 0; ++k) {
        const int s = c.forward ? kStrings - 1 - k : k;
        root = Sounds(c.shape[s]) ? s : -1;
    }
    // Type 3 plays only the high E string, so it falls back to type 5 when that string is silent
    // and the caller allows it.
    if (type == 3 && OKToSwitchEStringPickToGSTring && !Sounds(c.shape[0]))
        type = 5;
    bool met = false;
    // Strings run in strum order. A fret below 0 after transpose and chromatic shift is not
    // played, and neither is a ruled-out tone that cannot be moved.
    for (int k = 0; k < kStrings; ++k) {
        const int s = c.forward ? kStrings - 1 - k : k;
        if (!Sounds(c.shape[s]))
            continue;
        int32_t fret = c.shape[s] + FretTranspose + ChromaticADjust;
        const uint8_t status = uint8_t(kFirstStringStatus + s);
        const int32_t fit = fret >= 0 ? FittedFretShift(Open[CurFB][s] + fret, fret) : 0;
        if (fit != kNoFit)
            fret += fit;
        const int32_t note = Open[CurFB][s] + fret;
        if (diagram && fret >= 0 && fit != kNoFit)
            Shared2->ChordStringFret[s] = int16_t(fret);
        bool plays = fret >= 0 && fit != kNoFit;
        // Type 7 plays only the first sounding string, and since met is set even when that string
        // is silent, it may play nothing. Types 4 to 6 play only their picked string. Type 3 plays
        // only high E, and only with the root on string 4 or 5. Type 0 drops the lowest string
        // when QPOmitRoot is set.
        if (type == 7 && met)
            plays = false;
        if ((type == 4 || type == 5 || type == 6) && s != PickedString(type, root))
            plays = false;
        if (type == 3 && (root < 4 || s != 0))
            plays = false;
        if (type == 0 && QPOmitRoot && s == lowest)
            plays = false;
        met = true;
        if (!plays)
            continue;
        // Down strums scale velocity by the database's row; up strums use kBackStrumVelPercent,
        // which silences strings 4 and 5.
        const uint8_t percent =
            c.forward ? VelPercent(aPatternDatabase)[s] : kBackStrumVelPercent[s];
        uint8_t v = uint8_t(Percent(vel, percent));
        // The omitted high note is written at velocity 3 only when the player chose to show it;
        // otherwise it is skipped.
        if (s == muted) {
            v = kMutedVelocity;
            if (!ShowOmittedHighNoteOnGuitar())
                continue;
        }
        if (diagram) {
            Shared2->ChordStringFret[s] = int16_t(fret);
        } else if (v > 0) {
            // Recorded only when written, so that a note-off never ends a
            // note of another chord.
            AddNoteToNoteOffs(tk, SourceIsStyleNote, diagram);
            Append(tk, NoteStartTime, status, note, v, aDur);
        }
    }
    // Only types 0 to 2 are strummed; the other types keep every note at NoteStartTime.
    if (!diagram && type <= 2 && Tr[tk])
        StrumThisChord(tk, first, Tr[tk]->xPlayHd, StrumMS, false);
}
