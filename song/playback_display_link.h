// What the playback display reaches of the windows that follow the song:
// the notation window, the lead sheet, the piano roll, the guitar and big
// piano windows, the lyric windows, the chord sheet, the title strip and the
// tool panel. Each window fills its entries while it is open and clears them
// when it closes, so an empty entry means the window is closed and its work is
// skipped, as for a closed window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct PlaybackDisplayLink {
    // Notation window (and its NOW position and rows).
    std::function<void(int32_t index, bool on, int32_t track)> notationHighlightNote;
    std::function<void()> notationUnHighlightAll;
    std::function<void()> notationRedraw;
    std::function<void(int32_t hpos, int32_t row)> notationScrollTo;
    std::function<int32_t(int32_t bar)> notationRowOfBar;
    std::function<void()> notationUpdateLocation;
    std::function<void(uint8_t track)> notationChangeTrack;
    std::function<void(int32_t beats)> notationAdvanceNow;
    std::function<bool()> notationDeleteHighlightedNotes;
    // The look-ahead keeps the notation's note list aside while it scrolls.
    std::function<std::string()> notationSaveNotes;
    std::function<void(const std::string&)> notationRestoreNotes;

    // Lead sheet.
    std::function<bool(int32_t track)> leadSheetShowsTrack;
    std::function<void(int32_t index, bool on, int32_t track)> leadSheetHighlightNote;
    std::function<void()> leadSheetUnHighlightAll;
    std::function<void()> leadSheetRedraw;
    std::function<void()> leadSheetUpdateLocation;
    std::function<int32_t(int32_t bar)> leadSheetRowOfBar;
    std::function<void(uint8_t track)> leadSheetChangeTrack;
    std::function<void(int32_t beats)> leadSheetAdvanceNow;

    // Piano roll (it ignores tracks it does not show).
    std::function<void(int32_t index, bool on, int32_t track)> pianoRollHighlightNote;
    std::function<void()> pianoRollUnHighlightAll;
    std::function<void()> pianoRollUpdateLocation;
    std::function<void(int32_t track)> pianoRollRedraw;
    std::function<bool()> pianoRollActive;

    // Guitar window: its track (none: -1) and what it draws.
    std::function<int32_t()> guitarTrack;
    std::function<bool()> guitarVisible;
    std::function<void(uint8_t channel, uint8_t note, bool on, int32_t track, int32_t index)>
        guitarSendEvent;
    std::function<void()> guitarClearNotes;
    std::function<void(uint8_t channel)> guitarMarkLastNote;
    std::function<void(uint8_t channel, int32_t bend)> guitarPitchBend;
    std::function<void(uint8_t channel)> guitarRedrawChannel;
    std::function<void(uint8_t track)> guitarTrackChanged;

    // Big piano.
    std::function<void(uint8_t status, uint8_t channel, uint8_t note, bool on)> bigPianoDrawNote;
    std::function<void()> bigPianoClearNotes;
    std::function<void(uint8_t track)> bigPianoTrackChanged;

    // Lyric windows and the karaoke window.
    std::function<void()> bigLyricsUpdateLocation;
    std::function<void()> tranzportLyricsUpdate;
    // The karaoke window's position, as the NOW tick scaled from the song's
    // tempo to the audio master tempo; the window turns it into time.
    std::function<void(int32_t scaledTick)> karaokeSetPosition;

    // Modeless dialogs the engine refreshes.
    std::function<void()> chordDisplayRefresh;
    std::function<void()> liveHarmonyRefresh;

    // Chord sheet, title strip and tool panel.
    std::function<void()> chordSheetHighlightOn;
    std::function<void()> chordSheetHighlightOff;
    std::function<void(int32_t fromCell, int32_t toCell)> chordSheetMove;
    std::function<void()> titleWriteTempo;
    std::function<void()> titleWriteStyleName;
    std::function<void()> toolPanelChorusStructure;
    std::function<void()> toolPanelSongTitle;
    // The notation window's note hints, given the millisecond clock.
    std::function<void(uint32_t ms)> notationNoteHints;
    // The mixer's VU meters, given the millisecond clock.
    std::function<void(uint32_t ms)> mixerUpdateVUMeters;
    // The piano strip, the title strip and its panels repaint.
    std::function<void()> stripsInvalidate;
};

// Filled by the windows as they open; empty entries are skipped.
extern PlaybackDisplayLink gPlaybackDisplay;

// Runs the entry when the window is there.
template <typename F, typename... A>
void IfOpen(const F& entry, A&&... args) {
    if (entry)
        entry(std::forward<A>(args)...);
}
