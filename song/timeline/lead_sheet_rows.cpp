/*
 * Maps lead-sheet rows to measures, beats and ticks through the Shared tables MeasureOfRow,
 * HposOfRow and RowOfMeasure. Measure numbers here are song bars plus 2, so measure m starts at
 * TickOfAnyBar(m-2), and measures 1 and 2 come before the sheet. The print range and the staffs
 * per page are derived from those rows and from whether there is notation in the lead-in. The file
 * also holds system helpers: the audio-rendering switch that pauses the live audio driver, and a
 * search of /proc for a running executable.
 */
#include "song/timeline/lead_sheet_rows.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/chord/chord_entry.h"
#include "core/globals_gen.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_engine.h"
#include "song/pending_midi_playback.h"
#include "song/pending_shell.h"
#include "song/pending_song_editing.h"
#include "song/settings/bar_lyrics.h"
#include "song/settings/bar_markers.h"
#include "song/settings/time_signatures.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/track_store.h"

namespace {

// CurrentlyRenderingAudio is read by FnCurrentlyRenderingAudio(). The second flag keeps the
// AlwaysOnMME setting so that it can be restored once rendering ends.
bool CurrentlyRenderingAudio = false;
bool MME_WAS_ALWAYS_ON_BEFORE_RENDERING = false;

// Rows outside 0..500, and measures outside 0..2000 below, read as 0.
int16_t MeasureOfRowAt(int32_t row) {
    return row >= 0 && row <= 500 ? Shared->MeasureOfRow[row] : 0;
}

int16_t HposOfRowAt(int32_t row) {
    return row >= 0 && row <= 500 ? Shared->HposOfRow[row] : 0;
}

int16_t RowOfMeasureAt(int32_t measure) {
    return measure >= 0 && measure <= 2000 ? Shared->RowOfMeasure[measure] : 0;
}

// Uppercases ASCII letters only and leaves every other byte as it is.
std::string UpperAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

// With isFullPath the whole path is compared, otherwise just the file name, so a full path and a
// bare name can both match.
std::string ComparableExeName(const std::string& path, bool isFullPath) {
    return UpperAscii(isFullPath ? path : std::filesystem::path(path).filename().string());
}

}  // namespace

int32_t NumMeasuresInRow(int32_t row) {
    // For example, a row starting at measure 5 with the next row at 9 holds 4 measures.
    // Differences outside 0..100 fall back to 4.
    const int32_t n = MeasureOfRowAt(row + 1) - MeasureOfRowAt(row);
    return n < 0 || n > 100 ? 4 : n;
}

uint8_t BeatsPerScreenForRow(int32_t row) {
    // The total is narrowed to 8 bits first, and a result above 100 is replaced by 16.
    const auto beats = static_cast<uint8_t>(TotalBeatsInARangeOfMeasures(
        static_cast<uint16_t>(MeasureOfRowAt(row)), static_cast<uint16_t>(NumMeasuresInRow(row))));
    return beats > 100 ? 16 : beats;
}

int32_t TickOfRow(int32_t row) {
    // Subtracts 2 to turn the measure number into the song bar that TickOfAnyBar takes.
    return TickOfAnyBar(MeasureOfRowAt(row) - 2);
}

int32_t BeatsInThisRow(int32_t row) {
    return std::max(0, HposOfRowAt(row + 1) - HposOfRowAt(row));
}

int32_t RowOfTick(int32_t tick) {
    uint8_t beat = 1;
    return RowOfMeasureAt(MeasureAndBeatOfTick(tick, beat));
}

void ColAndRowOfTick(int32_t tick, int32_t& row, int32_t& col) {
    row = RowOfTick(tick);
    // The column is the tick's beat (120 ticks per beat) minus the row's starting beat. Tick 2400
    // is beat 20, so in a row starting at beat 16 the column is 4. A negative column beeps and
    // becomes 0.
    col = tick / 120 - HposOfRowAt(row);
    if (col < 0) {
        Beep();
        col = 0;
    }
}

int32_t CellOfTick(int32_t tick) {
    uint8_t beat = 1;
    const int32_t measure = MeasureAndBeatOfTick(tick, beat);
    // Measures before the sheet all map to the cell of sheet bar 1, beat 1.
    if (measure <= 2) {
        return CellOfBarBeat(1, 1);
    }
    return CellOfBarBeat(SheetBarOfSongBar(measure - 2), beat);
}

bool AnyNotationInThisMeasure(int32_t measure) {
    const uint8_t track = GetNWTrk();
    if (track >= kTrackCount || !Tr[track] || Tr[track]->PlayEvCount == 0) {
        return false;
    }
    TTrack& tr = *Tr[track];
    int32_t startTick = TickOfAnyBar(measure - 2);
    int32_t endTick = TickOfAnyBar(measure - 1);
    // Half a division in ticks; with DivisionsPerBeat 4 this is 120/4/2 = 15. Both ends of the
    // window move 15 ticks earlier, so a note just before the bar counts and one in the last half
    // division does not. A tick that is not above this value is left where it is.
    const int32_t half = DivisionsPerBeat == 0 ? 0 : (120 / DivisionsPerBeat) / 2;
    if (startTick > half) {
        startTick -= half;
    }
    if (endTick > half) {
        endTick -= half;
    }
    const uint16_t first = FirstPosAfterTick(tr, startTick);
    if (first >= tr.PlayEvCount) {
        return false;
    }
    const uint16_t last = FirstPosAfterTick(tr, endTick);
    for (uint32_t pos = first; pos < last; ++pos) {
        BigEvent ev;
        tr.ReadEvt(ev, static_cast<uint16_t>(pos));
        // Note-on status bytes on any of the 16 MIDI channels.
        if (ev.Data[0] >= 0x90 && ev.Data[0] <= 0x9F) {
            return true;
        }
    }
    return false;
}

int32_t PartNumberOfMeasure(int32_t measure) {
    return measure <= 2 ? 0 : GetMultiPartMarker(SheetBarOfSongBar(measure - 2));
}

bool F5EmptyOfMeasure(int32_t measure) {
    return measure <= 2 || NV->F5Empty[SheetBarOfSongBar(measure - 2)];
}

int32_t LyricNumberForMeasure(int32_t measure) {
    const int32_t verse = EngineVerseOfBar(measure - 2);
    // Verse 0 is read as lyric 1, and higher verses are capped at 64.
    return verse == 0 ? 1 : std::min(verse, 64);
}

double LeadSheetFontSize() {
    // A stored size of 0 is replaced by 100 and saved. The result is a third of the setting, for
    // example 33.0 for 100.
    if (JVWI->NewLSFontSize == 0) {
        JVWI->NewLSFontSize = 100;
    }
    return 0.33 * JVWI->NewLSFontSize;
}

bool ExitIfWaitingForMouseClick() {
    // Points the bar picker at the bar under WLNOW; the result is always false.
    SetBarPickerRequestedBar(BarOfAnyTick(WLNOW, false));
    return false;
}

int32_t MaximumMeasureNumberToPrint() {
    // Without generated endings the last two measures are dropped from printing.
    return MeasureForSongEndStart() + 1 - (GenerateSongEndings() ? 0 : 2);
}

bool LyricsWillPrint() {
    if (JVWI->LyricPrintMode == 0 || JVWI->LyricPrintMode == 3) {
        return false;
    }
    for (int line = 1; line <= 64; ++line) {
        const std::string text = BarLyricLine(line);
        // A lyric line counts only when it is longer than 2 characters and holds something other
        // than spaces.
        if (text.size() > 2 && text.find_first_not_of(' ') != std::string::npos) {
            return true;
        }
    }
    return false;
}

uint8_t MaxNumRowsToPrint() {
    return LyricsWillPrint() ? 9 : 12;
}

// Range type 0 prints the first chorus through SongChorusEnd+2, type 1 starts at the last chorus,
// and other types start at measure 3. Every type other than 0 ends at MaximumMeasureNumberToPrint.
void GetMeasureFromToNums(uint8_t printRangeType, int32_t& fromMeasure, int32_t& thruMeasure,
                          bool& firstIsLeadIn, uint8_t& staffsPerPage,
                          bool setStaffsPerPageAndLeadIn, int32_t& fromDoubleLineMeasure) {
    fromMeasure = 3;
    fromDoubleLineMeasure = SongChorusBegin + 2;
    if (printRangeType == 1) {
        fromMeasure = fromDoubleLineMeasure = MeasureOfChorus(SongTotalChoruses);
    }
    thruMeasure = printRangeType == 0 ? SongChorusEnd + 2 : MaximumMeasureNumberToPrint();
    if (!setStaffsPerPageAndLeadIn) {
        // Without the set flag, the caller's lead-in flag only steps the start back one measure.
        if (firstIsLeadIn && fromMeasure > 0) {
            --fromMeasure;
        }
        return;
    }
    // A lead-in measure is printed when there is notation just before the start or in measure 2.
    if (AnyNotationInThisMeasure(fromMeasure - 1) || AnyNotationInThisMeasure(2)) {
        --fromMeasure;
        firstIsLeadIn = true;
    } else {
        firstIsLeadIn = false;
    }
    const int32_t firstRow = RowOfMeasureAt(fromMeasure);
    const int32_t lastRow = RowOfMeasureAt(thruMeasure);
    int32_t rows = lastRow - firstRow + 1;
    if (printRangeType == 1 && firstIsLeadIn && firstRow < lastRow) {
        ++rows;
    }
    // Up to 5 rows gives 6 staffs, fewer than the maximum (9 with lyrics, else 12) gives rows+1,
    // and anything more gives 10. For example, 7 rows without lyrics gives 8 staffs.
    if (rows <= 5) {
        staffsPerPage = 6;
    } else if (rows < MaxNumRowsToPrint()) {
        staffsPerPage = static_cast<uint8_t>(rows + 1);
    } else {
        staffsPerPage = 10;
    }
}

int32_t GetScrollBarWidth() {
    return SystemScrollBarWidth();
}
int32_t VTVertScreen() {
    return VertScreen;
}
int32_t VTHorzScreen() {
    return HorzScreen;
}
int32_t GetTaskBarHeight() {
    return std::max(0, SystemTaskBarHeight());
}
int32_t TaskBarHeight() {
    return GetTaskBarHeight();
}

bool FnCurrentlyRenderingAudio() {
    return CurrentlyRenderingAudio;
}

void FnCurrentlyRenderingAudio(bool enabled) {
    // With driver type 2 the WASAPI stream is stopped while rendering and restarted afterwards.
    // With type 0 the AlwaysOnMME setting is saved, turned off, and restored afterwards. Any other
    // driver leaves the flag unchanged.
    switch (GetAudioDriverType()) {
        case 2:
            if (enabled) {
                StopMainWasapiStream();
            } else {
                StartMainWasapiStream();
            }
            CurrentlyRenderingAudio = enabled;
            break;
        case 0:
            if (enabled) {
                MME_WAS_ALWAYS_ON_BEFORE_RENDERING = JVWI->AlwaysOnMME;
                MMEAlwaysOnToggle(false);
            }
            CurrentlyRenderingAudio = enabled;
            if (!enabled) {
                MMEAlwaysOnToggle(MME_WAS_ALWAYS_ON_BEFORE_RENDERING);
            }
            break;
        default:
            break;
    }
}

bool PossiblyInitWindowsProcedures() {
    std::error_code error;
    // True only when /proc exists as a directory; an error counts as false.
    return std::filesystem::is_directory("/proc", error);
}

uint64_t FindExeWindow(const std::string& exePath, bool isFullPath) {
    // Works on a copy, so the caller's string is not cleared.
    std::string path = exePath;
    return FindExeWindowReturnPath(path, isFullPath);
}

// On Linux the running programs are listed in /proc; the answer is the
// process id of the first program whose executable matches.
uint64_t FindExeWindowReturnPath(std::string& exePath, bool isFullPath) {
    const std::string sought = ComparableExeName(exePath, isFullPath);
    // Cleared first, so a failed search leaves an empty path.
    exePath.clear();
    if (!PossiblyInitWindowsProcedures()) {
        return 0;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Only entries whose names are all digits are processes.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::error_code linkError;
        const auto exe = std::filesystem::read_symlink(entry.path() / "exe", linkError);
        // Links that cannot be read are skipped.
        if (linkError || ComparableExeName(exe.string(), isFullPath) != sought) {
            continue;
        }
        exePath = exe.string();
        return std::stoull(name);
    }
    return 0;
}
