/*
 * Backs the lyric edit dialog with the lyric track's event list, held in four shared counters. The
 * current index and list top are moved by the press handlers; each change finishes with
 * SetCounters and a notation redraw. Every edit runs through the caller's editor callback. Insert
 * and append first place a placeholder lyric event and then open the editor on it. An edit that
 * changes an event's time takes the event out and inserts it again at its new place. PlayEvCount
 * is raised or lowered here after each insert or removal.
 */
#include "song/tracks/lyric_edit_list.h"

#include <algorithm>
#include <cstdio>

#include "core/main_window_requests.h"
#include "core/song_state_flags.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/settings/meter_chase.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/event_editing.h"
#include "song/tracks/lyrics_store.h"
#include "song/tracks/track_store.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

int32_t LyricEditCurrentNum = 0;
int32_t LyricEditScrollerTop = 0;
// Holds 1000 only until the first SetCounters, which sets both list counters to the event count.
int32_t ScrollListNumItems = 1000;
int32_t ScrollListNumItemsInWindow = 15;

namespace {

// Stamps above this, or below zero, make ApplyEdit drop a moved event.
constexpr int32_t kLatestTick = 0xFFFFF;

// Dereferences without a check, so callers need the lyric track to exist; LyricEditCount is the
// only function here that tests for it.
TTrack& LyricTrack() {
    return *Tr[kLyricTrack];
}

// Positions are narrowed to uint16_t, so only indexes up to 65535 are readable.
BigEvent ReadEvent(int32_t pos) {
    BigEvent ev{};
    LyricTrack().ReadEvt(ev, static_cast<uint16_t>(pos));
    return ev;
}

// Only lyric events with Data[1] zero show their text; the list labels all others "Non-Lyric".
bool ShowsLyric(const BigEvent& ev) {
    return IsLyric(ev) && ev.Data[1] == 0;
}

// Window count and item count are kept equal, so the list is sized to hold every event.
void SetCounters() {
    ScrollListNumItems = ScrollListNumItemsInWindow = LyricEditCount();
}

// The start of the first bar: two lead-in measures of 120 ticks a beat.
int32_t FirstBarTick() {
    // With StyleBeats 4 this is 960; with 3 it is 720. A StyleBeats of zero falls back to 4 beats.
    return 240 * (StyleBeats ? StyleBeats : 4);
}

// Status 0x70 with Dur holding a lyric number from CreateLyric, which is 0 when no slot or memory
// is available.
BigEvent NewLyricEvent(int32_t stamp) {
    BigEvent ev{};
    ev.Stamp = stamp;
    ev.Data[0] = 0x70;
    ev.Dur = CreateLyric(SR80(7887));
    return ev;
}

// The event at `pos` leaves the track; its lyric goes with it unless the
// event is only moving.
void TakeOut(int32_t pos, bool keepLyric) {
    TTrack& track = LyricTrack();
    // Keeping the lyric means removing only the event, so its number in Dur stays valid for
    // reinsertion.
    if (keepLyric)
        track.RemoveEvent(static_cast<uint16_t>(pos));
    else
        VTDeleteEvent(kLyricTrack, static_cast<uint16_t>(pos));
    SetFileIsDirtyToTrue(kLyricTrack);
    // Guarded so the count never wraps below zero.
    if (track.PlayEvCount > 0)
        --track.PlayEvCount;
}

// Writes the edited event in place first. Only a changed stamp triggers the remove and reinsert,
// which keeps the track in time order.
void ApplyEdit(int32_t pos, BigEvent ev, int32_t oldTime) {
    // The editor leaves the new text in JunkString, and it replaces the text in the event's
    // existing lyric slot.
    if (IsLyric(ev))
        SetLyric(ev.Dur, NV->JunkString.view());
    LyricTrack().WriteEvt(ev, static_cast<uint16_t>(pos));
    SetFileIsDirtyToTrue(kLyricTrack);
    if (ev.Stamp == oldTime)
        return;
    TakeOut(pos, true);
    EChaseTime(ev.Stamp);
    if (ev.Stamp < 0 || ev.Stamp > kLatestTick) {
        // The event is dropped: its text would otherwise stay allocated.
        if (IsLyric(ev))
            DeleteLyric(ev.Dur);
        return;
    }
    int32_t newPos = -1;
    // The removal shortened the track by one. For example, moving the last of 10 events leaves a
    // count of 9, so position 9 is capped to the new end.
    const int32_t at = std::min<int32_t>(pos, LyricTrack().PlayEvCount);
    if (!VTInsertEvent(kLyricTrack, ev, at, newPos))
        return;
    ++LyricTrack().PlayEvCount;
    // The current row follows the moved event to its new position, and the song position jumps to
    // its time.
    LyricEditCurrentNum = newPos;
    WLNOW = ev.Stamp;
}

}  // namespace

// Zero when the lyric track does not exist, so the guards below also cover a missing track.
int32_t LyricEditCount() {
    return Tr[kLyricTrack] ? LyricTrack().PlayEvCount : 0;
}

std::string ScrollListGetElement(int32_t index) {
    if (index < 0 || index >= LyricEditCount())
        return SR80(25019);
    const BigEvent ev = ReadEvent(index);
    int32_t bar = 0, beat = 0, tick = 0;
    jvwutils::StampToBarBeatTick(ev.Stamp, bar, beat, tick);
    char time[48];
    // Gives bar and beat unpadded, the tick in three digits, then four spaces before the text; 48
    // bytes cover any int32_t values.
    std::snprintf(time, sizeof time, "%d:%d:%03d    ", bar, beat, tick);
    return time + (ShowsLyric(ev) ? GetLyric(ev.Dur) : std::string("Non-Lyric"));
}

void LyricEditOpen() {
    SetCounters();
    LyricEditCurrentNum = Tr[kLyricTrack] ? FirstPosAfterTick(kLyricTrack, WLNOW) : 0;
    // Places the current row five lines below the top. For example, current 12 gives top 7, and
    // current 3 gives top 0.
    LyricEditScrollerTop = std::max(LyricEditCurrentNum - 5, 0);
}

void LyricEditPressed(const LyricEventEditor& editor) {
    const int32_t pos = LyricEditCurrentNum;
    if (pos < 0 || pos >= LyricEditCount())
        return;
    // The notation window's track is switched to the lyric track only while the editor runs, and
    // then restored.
    const uint8_t previousTrack = GetNWTrk();
    SetNWTrk(kLyricTrack);
    const BigEvent saved = ReadEvent(pos);
    BigEvent edited = saved;
    Shared->gEditingNoteType = 0;
    const int32_t result = editor(edited, pos);
    // On 0 (cancel) nothing changes. A placeholder made by insert or append therefore stays in the
    // track.
    if (result == 1)
        ApplyEdit(pos, edited, saved.Stamp);
    else if (result == -1)
        TakeOut(pos, false);
    SetNWTrk(previousTrack);
    SetCounters();
    RedrawTheNotationWindow();
}

void LyricInsertPressed(const LyricEventEditor& editor) {
    const bool empty = LyricEditCount() == 0;
    // The new event takes the stamp of the current event and goes before it at the same time. An
    // empty track starts it at the first bar.
    const int32_t pos = empty ? 0 : std::clamp(LyricEditCurrentNum, 0, LyricEditCount() - 1);
    const BigEvent ev = NewLyricEvent(empty ? FirstBarTick() : ReadEvent(pos).Stamp);
    // On failure the placeholder's lyric slot is freed so it does not stay counted.
    if (!RawVTInsertEvent(kLyricTrack, ev, pos)) {
        DeleteLyric(ev.Dur);
        return;
    }
    ++LyricTrack().PlayEvCount;
    LyricEditCurrentNum = pos;
    SetCounters();
    RedrawTheNotationWindow();
    LyricEditPressed(editor);
}

void LyricAppendPressed(const LyricEventEditor& editor) {
    TTrack& track = LyricTrack();
    const int32_t count = track.PlayEvCount;
    // The appended event repeats the last event's time, keeping the track ordered without a
    // re-sort.
    const BigEvent ev = NewLyricEvent(count == 0 ? FirstBarTick() : ReadEvent(count - 1).Stamp);
    if (!RawVTInsertEvent(kLyricTrack, ev, count)) {
        DeleteLyric(ev.Dur);
        return;
    }
    ++track.PlayEvCount;
    LyricEditCurrentNum = count;
    SetCounters();
    RedrawTheNotationWindow();
    LyricEditPressed(editor);
}

void LyricDeletePressed(int32_t selected) {
    // Out-of-range selections and an empty track are ignored.
    if (LyricEditCount() == 0 || selected < 0 || selected >= LyricEditCount())
        return;
    LyricEditCurrentNum = selected;
    LyricEditScrollerTop = 0;
    TakeOut(selected, false);
    // Keeps the current row inside the shrunken list. Deleting index 4 of 5 gives min(4, 3) = 3;
    // deleting the only event gives 0.
    LyricEditCurrentNum = std::min(LyricEditCurrentNum, std::max(LyricEditCount() - 1, 0));
    SetCounters();
    RedrawTheNotationWindow();
}
