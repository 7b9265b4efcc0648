/*
 * Gives playback timing at 120 ticks per beat: the current time is WLNOW when stopped, or the
 * playback loop count less the output latency while playing. Events are sent on the notation
 * track's channel. The lead-in is two bars of StyleBeats beats; FirstNoteOnTrackGreaterThanLeadIn
 * tells whether a track plays inside it, which FnOmitLeadIn uses to decide whether to skip it, and
 * RemoveLeadInfromDrumTrack silences drum notes there. InitPlaybackStateTables allocates the
 * shared tables and reports whether both allocations succeeded.
 */
#include "song/timeline/playback_state.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "core/globals_gen.h"
#include "core/small_utilities.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_engine.h"
#include "song/pending_midi_playback.h"
#include "song/pending_song_document.h"
#include "song/timeline/lead_sheet_rows.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

namespace {

// Two bars at 120 ticks per beat, for example 960 with 4 beats.
int32_t LeadInTicks() {
    return StyleBeats * 240;
}

// True when the track's first note falls inside the lead-in.
bool NoteInLeadIn(uint8_t track) {
    int32_t firstNote = 0;
    return !FirstNoteOnTrackGreaterThanLeadIn(track, firstNote);
}

}  // namespace

int32_t VTPPQ() {
    return 120;
}

bool VTSongPlaying() {
    return PlayBackHappening && !UserPausing;
}

void VTGetCurrentTimeInTicks(int32_t& now) {
    now = WLNOW;
}

void VTSetCurrentTimeInTicks(int32_t now) {
    WLNOW = now;
}

int32_t KQCurrentTimeInTicks() {
    if (!VTSongPlaying()) {
        return WLNOW;
    }
    // While playing, the loop count minus the latency in ticks, floored at 0.
    return std::max(0, ThisLoopCount - MSToTicks(GetLatencyMS()));
}

void VTSendMidiEvent(const BigEvent& ev) {
    const uint8_t track = GetNWTrk();
    // System messages and tracks on channel 0 are ignored.
    if (track >= kTrackCount || !Tr[track] || Tr[track]->Chan == 0 || ev.Data[0] >= 0xF0) {
        return;
    }
    const uint8_t status = ev.Data[0];
    // Program change and channel pressure (0xC0..0xDF) take two bytes in MIDI, the rest three. The
    // 1-based channel replaces the low nibble of the status byte.
    const uint8_t length = status >= 0xC0 && status <= 0xDF ? 2 : 3;
    const uint8_t channel = SSNotation ? SongPlayAlongChannel : Tr[track]->Chan;
    const uint8_t out = static_cast<uint8_t>((status & 0xF0) | ((channel - 1) & 0x0F));
    MidiEventOut(out, ev.Data[1], ev.Data[2], length, PianoNumOfTrackNum[track]);
}

// Scans at most the first 20 events. The result is true for an empty track or when an event within
// 10 ticks of the lead-in end comes before any note, and false when a note comes earlier.
// firstNoteTime stays 10000 unless a note is seen.
bool FirstNoteOnTrackGreaterThanLeadIn(uint8_t track, int32_t& firstNoteTime) {
    firstNoteTime = 10000;
    TTrack& tr = *Tr[track];
    if (tr.PlayEvCount == 0) {
        return true;
    }
    bool noteSeen = false;
    const int32_t last = std::min<int32_t>(19, tr.PlayEvCount - 1);
    for (int32_t pos = 0; pos <= last; ++pos) {
        BigEvent ev;
        tr.ReadEvt(ev, static_cast<uint16_t>(pos));
        const bool note = IsMIDINote(ev);
        if (note && !noteSeen) {
            firstNoteTime = ev.Stamp;
            noteSeen = true;
        }
        if (ev.Stamp + 10 >= LeadInTicks()) {
            return true;
        }
        if (note) {
            return false;
        }
    }
    return true;
}

bool FnOmitLeadIn() {
    if (FnCurrentlyRenderingAudio()) {
        return false;
    }
    bool omit = JVWI->OmitLeadIn;
    // The lead-in is also omitted when there is an intro and neither melody nor soloist plays in
    // the lead-in, provided nothing is recording and the song has no audio. While rendering audio
    // it is never omitted.
    if (JVWI->OmitLeadInIfIntroPresent && SongChorusBegin > 1 && !NoteInLeadIn(5) &&
        !NoteInLeadIn(6) && Recording == 0 && !AudioInSong() && Shared->RecordingAudio == 0) {
        omit = true;
    }
    return omit;
}

void RemoveLeadInfromDrumTrack() {
    TTrack& drums = *Tr[1];
    if (drums.PlayEvCount == 0) {
        return;
    }
    NeedToSetImmediatePlaybackToFalse = true;
    // Drum notes starting before 80 ticks ahead of the lead-in end are silenced by zeroing their
    // velocity and duration; the events themselves stay in place.
    const int32_t limit = LeadInTicks() - 80;
    for (uint16_t pos = 0; pos < drums.PlayEvCount; ++pos) {
        BigEvent ev;
        drums.ReadEvt(ev, pos);
        if (ev.Stamp >= limit) {
            break;
        }
        if (IsMIDINote(ev)) {
            ev.Data[1] = 0;
            ev.Dur = 0;
            drums.WriteEvt(ev, pos);
        }
    }
}

bool AudioInSong() {
    return FileExistsNonZero(MainWAV());
}

uint8_t xQPPumping() {
    return NewVar->xQPPumpingEnableNotes.raw;
}

std::string UpperCaseToUpperAndLowerCase(std::string_view title) {
    std::string out(title);
    bool wordStart = true;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        // Capitalises the first letter and each letter after a space and lowercases the rest, so
        // "HELLO WORLD" becomes "Hello World".
        c = static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
        wordStart = c == ' ';
    }
    return out;
}

bool JapaneseChineseLyrics() {
    return false;
}
void VTReWriteINIFile() {}
void NWTrackNeedsUpdating() {}
void NWKeySigAreaClicked() {}

bool InitPlaybackStateTables() {
    if (!NotChords) {
        // Zero-initialised, and left null on failure rather than throwing; the result is false
        // when either table is missing.
        NotChords = new (std::nothrow) uint8_t[20002]();
    }
    if (!MeVars) {
        MeVars = new (std::nothrow) MeterVarsRec();
    }
    HighestChordIndex = -1;
    return NotChords && MeVars;
}
