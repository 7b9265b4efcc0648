/*
 * A single-producer, single-consumer message ring in Shared, with display work for each message
 * code. The engine side (PutEngineMessage) writes an entry and then publishes the new head with a
 * release store. The UI side (DrainEngineMessageRing) acquire-loads the head, copies the entry at
 * the tail, publishes the advanced tail and then dispatches the copy. ActOnEngineMessage indexes
 * kActions by code, so that table's order must follow EngineMessage. One slot always stays empty
 * so that head == tail means empty; at most 999 entries can wait.
 */
#include "ui/shell/engine_message_ring.h"

#include <array>
#include <cstddef>
#include <string>

#include "core/flash_messages.h"
#include "core/main_window_requests.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "song/files/song_info.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_engine.h"
#include "song/pending_command_routing.h"
#include "song/pending_media.h"
#include "song/pending_midi_playback.h"
#include "song/pending_song_editing.h"
#include "song/pending_strips_menus.h"
#include "song/playback_display.h"
#include "song/playback_display_link.h"
#include "song/tracks/event_editing.h"
#include "song/tracks/track_store.h"
#include "ui/shell/ring_index.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

// True only while HarmonyNames runs JVW2WriteHarmonyNames.
bool SourceIsDLLMessage = false;

namespace {

// The static_asserts check that each 16-bit index lies within one cache line, so a single load or
// store of it never spans two lines.
constexpr std::size_t kHeadOffset = offsetof(TShared, DLLMessageHead);
constexpr std::size_t kTailOffset = offsetof(TShared, DLLMessageTail);
static_assert(ring_index::StaysInOneCacheLine(kHeadOffset, sizeof(int16_t)));
static_assert(ring_index::StaysInOneCacheLine(kTailOffset, sizeof(int16_t)));

// Head and Tail return pointers computed from Shared plus a field offset, for use by the
// ring_index loads and stores.
int16_t* Head() {
    return ring_index::FieldAt<int16_t>(Shared, kHeadOffset);
}
int16_t* Tail() {
    return ring_index::FieldAt<int16_t>(Shared, kTailOffset);
}

// Byte N of data, counting from the low end. The shift is done on an unsigned value so a negative
// data word does not sign-fill; e.g. 0x00050203 with shift 8 gives 0x02.
uint8_t Byte(int32_t data, int shift) {
    return static_cast<uint8_t>((static_cast<uint32_t>(data) >> shift) & 0xFF);
}

// Track and event of codes 3, 8 and 9.
struct EventRef {
    uint8_t track;
    uint16_t index;
};

// The low byte is the track and the high 16 bits the event index; byte 1 is left to the caller
// (NoteHighlight reads it as the on flag). E.g. 0x002A0103 gives track 3, event 42.
EventRef EventOf(int32_t data) {
    return {Byte(data, 0), static_cast<uint16_t>(static_cast<uint32_t>(data) >> 16)};
}

// The engine names tracks by number; one it cannot have is ignored.
bool TrackExists(uint8_t track) {
    // Guards every event read below against a track byte past kTrackCount or an empty slot.
    return track < kTrackCount && Tr[track] != nullptr;
}

// The low nibble of the event's first byte plus one, giving 1..16; e.g. 0x93 gives channel 4.
uint8_t ChannelOf(const EventRef& e) {
    return static_cast<uint8_t>((ReadEvByte0(e.track, e.index) & 15) + 1);
}

// Does nothing when the track is missing or no guitar callback is set; otherwise it sends the
// channel, the event's second byte and the on flag.
void SendToGuitar(uint8_t track, uint16_t index, bool on) {
    if (!TrackExists(track) || !gPlaybackDisplay.guitarSendEvent)
        return;
    const EventRef e{track, index};
    gPlaybackDisplay.guitarSendEvent(ChannelOf(e), ReadEvByte1(track, index), on, track, index);
}

// -1 when no guitar-track callback is set, which never equals a track byte of 0..255.
int32_t GuitarTrack() {
    return gPlaybackDisplay.guitarTrack ? gPlaybackDisplay.guitarTrack() : -1;
}

// A note start is drawn only while the song plays; a note end always, so
// highlights go away after a stop.
void NoteHighlight(int32_t data) {
    // Byte 1 non-zero means a note start.
    const EventRef e = EventOf(data);
    const bool on = Byte(data, 8) != 0;
    const bool due = PlayBackHappening || !on;
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    const bool guitarTrackShown = JVWI->DisplayGuitarCurrentTrack;
    // The notation view is highlighted only when there is no latency or the song is playing. On
    // this track the guitar gets the note only when it is the guitar track, the guitar display is
    // on, the note is due, and no pumping rule excludes a guitar track other than 7.
    if (e.track == GetNWTrk()) {
        if (GetLatencyMS() == 0 || PlayBackHappening)
            IfOpen(d.notationHighlightNote, e.index, on, e.track);
        const int32_t guitar = GuitarTrack();
        if (guitar == e.track && guitarTrackShown && due &&
            !(NewVar->xQPPumpingEnableNotes && guitar != 7))
            SendToGuitar(static_cast<uint8_t>(guitar), e.index, on);
    }
    if (due && d.leadSheetShowsTrack && d.leadSheetShowsTrack(e.track))
        IfOpen(d.leadSheetHighlightNote, e.index, on, e.track);
    // The piano roll is told about every note, whether or not the song is playing.
    IfOpen(d.pianoRollHighlightNote, e.index, on, e.track);
    if (e.track == 7 && guitarTrackShown && due)
        SendToGuitar(7, e.index, on);
    // The event is read only after TrackExists has passed.
    if (d.bigPianoDrawNote && e.track == GetNWTrk() && due && TrackExists(e.track)) {
        const uint8_t status = ReadEvByte0(e.track, e.index);
        d.bigPianoDrawNote(status, ChannelOf(e), ReadEvByte1(e.track, e.index), on);
    }
}

void RemoveHighlights() {
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    IfOpen(d.notationUnHighlightAll);
    IfOpen(d.leadSheetUnHighlightAll);
    IfOpen(d.guitarClearNotes);
    IfOpen(d.bigPianoClearNotes);
    IfOpen(d.pianoRollUnHighlightAll);
}

void GuitarMarker(int32_t data) {
    const EventRef e = EventOf(data);
    if (!TrackExists(e.track))
        return;
    // A marker is drawn only for events whose second and third bytes are 85 and 35.
    if (ReadEvByte1(e.track, e.index) == 85 && ReadEvByte2(e.track, e.index) == 35)
        IfOpen(gPlaybackDisplay.guitarMarkLastNote, ChannelOf(e));
}

void GuitarBend(int32_t data) {
    const EventRef e = EventOf(data);
    if (!TrackExists(e.track))
        return;
    // 14-bit bend from the third byte (high 7 bits) and the second (low 7), centred on 8192. E.g.
    // 64 and 0 give 0, which redraws the channel instead, and 127 and 127 give 8191.
    const int32_t bend = ReadEvByte2(e.track, e.index) * 128 + ReadEvByte1(e.track, e.index) - 8192;
    if (bend != 0)
        IfOpen(gPlaybackDisplay.guitarPitchBend, ChannelOf(e), bend);
    else
        IfOpen(gPlaybackDisplay.guitarRedrawChannel, ChannelOf(e));
}

void HarmonyNames(int32_t) {
    // The flag is raised and lowered even when WritingSMF skips the write.
    SourceIsDLLMessage = true;
    if (!WritingSMF)
        JVW2WriteHarmonyNames();
    SourceIsDLLMessage = false;
}

void ChordDisplay(int32_t) {
    if (Shared->xChordDisplayWindow != 0)
        IfOpen(gPlaybackDisplay.chordDisplayRefresh);
    if (Shared->LiveHarmonyWindow != 0)
        IfOpen(gPlaybackDisplay.liveHarmonyRefresh);
}

void LyricPosition(int32_t) {
    IfOpen(gPlaybackDisplay.bigLyricsUpdateLocation);
    if (JVWI->TranzportDisplayNoteBasedLyrics && AnyWordLyricsInSong(false))
        IfOpen(gPlaybackDisplay.tranzportLyricsUpdate);
}

void DeferredGotoDone(int32_t) {
    Shared->LoopScreenOrSection = false;
    FlashMessage(Shared->DeferredLiveGOTO_String.str(), 5000);
    UpdateScreenLoopSettings();
}

// The hook reads its argument from JVWHookData1, so that global must be set before JVWHook is
// called.
void LiveControl(uint16_t hook, int32_t data) {
    JVWHookData1 = data;
    JVWHook(hook, false, 0);
}

using Action = void (*)(int32_t);

// Indexed by message code: entry N handles EngineMessage value N, so 17 entries cover codes 0..16.
// The thru and patch-change entries unpack bytes 1-2 and bytes 0-3 of data.
const std::array<Action, 17> kActions = {
    HarmonyNames,
    [](int32_t) { UnDrawAnyOnPianoNotes(); },
    ChordDisplay,
    NoteHighlight,
    [](int32_t) { RemoveHighlights(); },
    [](int32_t data) { JVW2DLLMessageVisualMetronomeBeat(data, false); },
    LyricPosition,
    [](int32_t data) { PlayFromHere(data); },
    GuitarMarker,
    GuitarBend,
    DeferredGotoDone,
    [](int32_t data) { LiveControl(69, data); },
    [](int32_t data) { LiveControl(70, data); },
    [](int32_t data) { THRUPlayWizard(Byte(data, 8), Byte(data, 16)); },
    [](int32_t data) {
        F5PatchChangeMessage(Byte(data, 0), Byte(data, 8), Byte(data, 16), Byte(data, 24));
    },
    [](int32_t) {
        BarChangedWoodShedTempo();
        PossiblyResyncVideo();
    },
    [](int32_t data) { HandleBarEndEarlyMessageStartOfLatency(data); },
};

}  // namespace

void ActOnEngineMessage(int32_t code, int32_t data) {
    // Negative codes and codes of 17 or more are dropped.
    if (code >= 0 && code < static_cast<int32_t>(kActions.size()))
        kActions[static_cast<std::size_t>(code)](data);
}

int DrainEngineMessageRing() {
    int handled = 0;
    // Stops at kEngineRingDrainLimit entries even when more remain; the rest wait for the next
    // call.
    while (handled < kEngineRingDrainLimit) {
        int16_t tail = *Tail();
        if (ring_index::LoadAcquire(Head()) == tail)
            break;
        // The spare entry 1,000 may still be read; anything else outside is
        // a fault the developer hears of, and reading starts again at 0.
        if (tail < 0 || tail > kEngineRingSize) {
            PM(SR(3481, 255) + std::to_string(tail));
            tail = 0;
        }
        // The entry is copied before the tail is published, because after StoreRelease the engine
        // may overwrite that slot.
        const TDLLMessageBuffer entry = Shared->DLLMessageBuffer[tail];
        ++tail;
        // Wraps 999 and the spare 1,000 back to 0.
        if (tail >= kEngineRingSize || tail < 0)
            tail = 0;
        ring_index::StoreRelease(Tail(), tail);
        ActOnEngineMessage(entry.MessageNum, entry.Data);
        ++handled;
    }
    return handled;
}

bool PutEngineMessage(int32_t code, int32_t data) {
    int16_t head = *Head();
    // An out-of-range head restarts writing at slot 0.
    if (head < 0 || head >= kEngineRingSize)
        head = 0;
    const auto next = static_cast<int16_t>(head + 1 >= kEngineRingSize ? 0 : head + 1);
    // Full when the next head would meet the tail; e.g. head 998 and tail 999 give next 999, so
    // the entry is refused.
    if (next == ring_index::LoadAcquire(Tail()))
        return false;
    // The entry is written before the release store of the head, so a reader that sees the new
    // head also sees the entry.
    Shared->DLLMessageBuffer[head] = {code, data};
    ring_index::StoreRelease(Head(), next);
    return true;
}
