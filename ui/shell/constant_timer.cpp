/*
 * Runs the 10 ms constant timer and the simulated-post ring, through which another thread queues
 * window messages for this thread. Each tick first sends on the queued messages in order, then
 * polls the pedals, updates the lyric windows during play and checks the hard stop. Every sixth
 * tick it also runs the slower display, audio, karaoke and key-change work. The ring's head and
 * tail live in Shared and go through ring_index with acquire loads and release stores: the writer
 * fills an entry before publishing the head, and the reader copies an entry before moving the
 * tail.
 */
#include "ui/shell/constant_timer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "core/main_window_requests.h"
#include "core/questions.h"
#include "platform/message_dispatch.h"
#include "platform/window_timers.h"
#include "song/files/song_info.h"
#include "song/pending_audio_engine.h"
#include "song/pending_audio_export.h"
#include "song/pending_command_routing.h"
#include "song/pending_media.h"
#include "song/pending_midi_playback.h"
#include "song/playback_display.h"
#include "song/playback_display_link.h"
#include "song/settings/song_settings.h"
#include "song/timeline/playback_state.h"
#include "song/timeline/song_positions.h"
#include "song/window_title.h"
#include "ui/shell/ring_index.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

// Counts ticks from 0 to 5 and is reset when the slow work runs.
int32_t EveryTenthTimerCount = 0;
int64_t LastAudioOutSamplePosition = 0;
uint64_t ConstantTimerHandle = 0;

namespace {

// The compile-time checks keep each index inside a single cache line.
constexpr std::size_t kHeadOffset = offsetof(TShared, SimulatedPostMessageBufferHead);
constexpr std::size_t kTailOffset = offsetof(TShared, SimulatedPostMessageBufferTail);
static_assert(ring_index::StaysInOneCacheLine(kHeadOffset, sizeof(int16_t)));
static_assert(ring_index::StaysInOneCacheLine(kTailOffset, sizeof(int16_t)));

// Every sixth 10 ms tick, so the slow work runs about every 60 ms.
constexpr int kSlowWorkEvery = 6;
constexpr int32_t kTitleNowSlack = 10;
constexpr int32_t kHardStopEarly = 5;
constexpr uint32_t kTransposeGapMs = 5000;
constexpr uint16_t kTransposeHook = 63;
constexpr uint8_t kAsioDriver = 1;
constexpr uint8_t kWasapiDriver = 2;

int16_t* Head() {
    return ring_index::FieldAt<int16_t>(Shared, kHeadOffset);
}
int16_t* Tail() {
    return ring_index::FieldAt<int16_t>(Shared, kTailOffset);
}

void LyricWindows() {
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    if (BigLyricsWindowHandle != 0)
        IfOpen(d.bigLyricsUpdateLocation);
    if (TranzLyricsWindowHandle != 0 && JVWI->TranzportDisplayNoteBasedLyrics &&
        AnyWordLyricsInSong(false))
        IfOpen(d.tranzportLyricsUpdate);
}

void HardStop() {
    // A HardStopTick of 0 means no stop is set; otherwise the stop fires from HardStopTick - 5 on
    // while a song plays, so a tick of 1000 stops at loop count 996.
    if (Shared->HardStopTick == 0 || ThisLoopCount <= Shared->HardStopTick - kHardStopEarly ||
        !VTSongPlaying())
        return;
    JVWStopChosen(0);
    // Cleared so the stop happens only once.
    Shared->HardStopTick = 0;
    if (SoundTrackWindowIsOpen() && JVWI->SoundTrackLoop)
        SoundTrackPlay();
}

void TitleNow() {
    // The title is redrawn only while stopped and only after the position drifts more than 10;
    // with 480 displayed, WLNOW 491 redraws and 490 does not.
    if (VTSongPlaying() || std::abs(WLNOW - NewVar->DisplayedNow) <= kTitleNowSlack)
        return;
    DrawWindowTitle("");
    NewVar->DisplayedNow = WLNOW;
}

// Without a running ASIO device there is no output position to follow.
void AudioHousekeeping() {
    const uint8_t driver = GetAudioDriverType();
    // WASAPI only flushes input data and skips the ASIO output-position handling.
    if (driver == kWasapiDriver) {
        possiblyFlushInputDataToDisk(true);
        return;
    }
    // Any other driver, or ASIO not started, resets the followed output position.
    if (driver != kAsioDriver || !ASIOIsStarted) {
        LastAudioOutSamplePosition = 0;
        return;
    }
    PossiblyUpdateVUMetersAndWriteInputToDiskForASIO();
    if (!VTSongPlaying() || !NewVar->AudioTrackPlaying)
        LastAudioOutSamplePosition = 0;
}

void Karaoke() {
    const PlaybackDisplayLink& d = gPlaybackDisplay;
    if (!d.karaokeSetPosition)
        return;
    WLNOW = KQCurrentTimeInTicks();
    // The master tempo is at least 1, so the division cannot be by zero; WLNOW 960 at tempo 120
    // with master 100 gives 1152.
    const int32_t master = std::max<int32_t>(1, GetAudioMasterTempo(SongNewTempo));
    d.karaokeSetPosition(
        static_cast<int32_t>(std::nearbyint(double(WLNOW) * SongNewTempo / master)));
}

// With a key change asked for, each chorus end transposes the song once.
void KeyChangeEachChorus(uint32_t sysTime) {
    // Acts only when a key change is set and the current bar is the sheet's chorus end.
    if (OriginalSongKeyNum == 0 || SheetBarOfSongBar(RCBarCount) != SongChorusEnd)
        return;
    // Without looping, no transpose happens within four bars of the song's end.
    if (!SongGenericLoopDesirable && RCBarCount + 4 >= Shared->RCTotalBarsPlus)
        return;
    if (The480Count < 130)
        return;
    // Waits at least 5000 ms between transposes, so one chorus end transposes only once; the
    // unsigned subtraction stays correct across a clock wrap.
    if (TimeForLastTranspose != 0 && sysTime - TimeForLastTranspose <= kTransposeGapMs)
        return;
    TimeForLastTranspose = sysTime;
    WLNowForLastTranspose = static_cast<uint32_t>(ThisLoopCount);
    JVWHook(kTransposeHook, false, 0);
}

void SlowWork(uint32_t sysTime) {
    IfOpen(gPlaybackDisplay.mixerUpdateVUMeters, sysTime);
    // The flag is cleared only after the harmony has been fixed.
    if (Shared->LiveHarmonyNeedToFix) {
        FixTheHarmony(false);
        Shared->LiveHarmonyNeedToFix = false;
    }
    TitleNow();
    if (!VTSongPlaying() && NotationOpen() && JVWI->StaffPopupHintsForNotes)
        IfOpen(gPlaybackDisplay.notationNoteHints, sysTime);
    if (VTSongPlaying())
        PossiblySyncVideoToMainProgram();
    AudioHousekeeping();
    Karaoke();
    KeyChangeEachChorus(sysTime);
}

}  // namespace

void ProcessSimulatedPostMessage() {
    // At most one ring's worth is sent per call, so a writer that keeps adding entries cannot hold
    // the timer forever.
    for (int sent = 0; sent < kSimulatedPostRingSize; ++sent) {
        int16_t tail = *Tail();
        // The acquired head equals the tail when the ring is empty.
        if (ring_index::LoadAcquire(Head()) == tail)
            return;
        // A tail outside the ring is reported and restarted at slot 0.
        if (tail < 0 || tail >= kSimulatedPostRingSize) {
            PM("SimulatedPost MessageBufferTail=" + std::to_string(tail));
            tail = 0;
        }
        // The entry is copied before the tail moves, because once the tail is released the writer
        // may reuse the slot.
        const TSimulatedPostMessageBuffer entry = Shared->SimulatedPostMessageBuffer[tail];
        ++tail;
        if (tail >= kSimulatedPostRingSize || tail < 0)
            tail = 0;
        // The tail moves first: a handler that pumps messages may run the
        // timer again, and must not send the same entry twice.
        ring_index::StoreRelease(Tail(), tail);
        SendMessage(entry.TheWindow, entry.TheMessage, entry.TheWParam, entry.TheLParam);
    }
}

void ConstantTimerProc(HWND, UINT, uint64_t, uint32_t sysTime) {
    // Nothing runs until the first paint has been done.
    if (FirstTimePaint)
        return;
    ProcessSimulatedPostMessage();
    if (Fretlight_Active)
        PollForFretlightPedals();
    if (VTSongPlaying())
        LyricWindows();
    HardStop();
    // The pre-increment makes every sixth call reach the slow work.
    if (++EveryTenthTimerCount < kSlowWorkEvery)
        return;
    EveryTenthTimerCount = 0;
    SlowWork(sysTime);
}

bool StartConstantTimer() {
    // A timer that already runs counts as started.
    if (ConstantTimerHandle != 0)
        return true;
    ConstantTimerHandle = SetTimer(0, 0, kConstantTimerMs, ConstantTimerProc);
    return ConstantTimerHandle != 0;
}

void KillConstantTimer() {
    if (ConstantTimerHandle == 0)
        return;
    KillTimer(0, ConstantTimerHandle);
    ConstantTimerHandle = 0;
}

bool ConstantTimerRuns() {
    return ConstantTimerHandle != 0;
}

bool SimulatedPostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    int16_t head = *Head();
    // A head outside the ring restarts at slot 0.
    if (head < 0 || head >= kSimulatedPostRingSize)
        head = 0;
    // One slot always stays empty: the ring is full when the next head would meet the tail, so it
    // holds at most 999 entries; head 999 wraps to 0.
    const auto next = static_cast<int16_t>(head + 1 >= kSimulatedPostRingSize ? 0 : head + 1);
    if (next == ring_index::LoadAcquire(Tail()))
        return false;
    TSimulatedPostMessageBuffer entry{};
    entry.TheWindow = window;
    entry.TheMessage = message;
    entry.TheWParam = wParam;
    entry.TheLParam = lParam;
    // The entry is written before the release store of the head makes it visible to the reader.
    Shared->SimulatedPostMessageBuffer[head] = entry;
    ring_index::StoreRelease(Head(), next);
    return true;
}
