/*
 * Writes three text maps beside rendered audio and provides song-wide edits and inspections. The
 * maps are chord changes, beat times and key changes, each timed in seconds from the audio
 * editor's bar map. The chord and beat maps walk that map one beat (ppq ticks) at a time until
 * MoreBeats stops them. Each map is written through SaveRows, whose result depends on the file
 * existing afterwards. The other functions unfold repeated choruses into linear bars, set the
 * soloist range from the chord-sheet selection and apply a new tempo. They also sort a track by
 * time stamp, test a track for harmony or a song for word lyrics, and format numbers and note
 * names.
 */
#include "song/files/song_info.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/chord/chord_symbol_chars.h"
#include "core/files/folder_locations.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/questions.h"
#include "core/string_list8.h"
#include "core/string_lookup.h"
#include "core/text_helpers.h"
#include "core/undo_snapshots.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_editor.h"
#include "song/pending_chord_sheet.h"
#include "song/pending_command_routing.h"
#include "song/pending_lead_sheet_lyrics.h"
#include "song/pending_midi_playback.h"
#include "song/pending_shell.h"
#include "song/settings/bar_tempo.h"
#include "song/settings/song_settings.h"
#include "song/timeline/bar_map.h"
#include "song/timeline/chord_timeline.h"
#include "song/timeline/song_positions.h"
#include "song/tracks/facade_tracks.h"
#include "song/tracks/track_store.h"
#include "song/window_title.h"

namespace {

// 255 means the file has not been checked yet; after the first debug_zplane call the value is 0 or
// 1 for the rest of the run.
uint8_t CHECKED_FILE = 255;

// For example, "/out/song.wav" becomes "/out/song", so the maps can take their own double
// extensions.
std::string WithoutExtension(const std::string& path) {
    std::filesystem::path p(path);
    return (p.parent_path() / p.stem()).string();
}

// Answers false when saving throws or when the file cannot be found afterwards; an error from the
// existence test also counts as missing.
bool SaveRows(const TStringList8& rows, const std::string& path) {
    try {
        rows.SaveToFile(path);
    } catch (const std::exception&) {
        return false;  // a map that cannot be written is simply missing
    }
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The walk over the song's beats ends after the last bar, and at the end of
// the map's 2,000 bars whatever the song claims.
bool MoreBeats(const TJVBarMap& map, int32_t t) {
    // The end of the map is the start tick of bar kMaxBar plus that bar's length (its beat count
    // times ppq). The ppq > 0 test keeps the callers' t += ppq loops from never ending.
    const int32_t endOfMap =
        map.tickOfBar(TJVBarMap::kMaxBar) + map.barTimeSig[TJVBarMap::kMaxBar] * map.ppq;
    return map.ppq > 0 && t < endOfMap && map.absoluteBarOfTick(t) <= map.totalLinearBars;
}

// Seconds as the maps keep them: computed in double, held in single.
std::string Seconds(double seconds) {
    // Because the value goes through float first, 0.1 s prints as "0.100000001490116" rather than
    // "0.1".
    return GeneralNumberText(static_cast<float>(seconds));
}

// Destination bars 255 and above are silently skipped.
void CopyBar(int32_t from, int32_t to) {
    if (to < 255) {
        CopyBarInfo(from, to);
    }
}

}  // namespace

// "%.15g" drops trailing zeros: 2.5 gives "2.5" and 120.0 gives "120".
std::string GeneralNumberText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// ---------------------------------------------------------------- maps

bool chordMapToText(const std::string& path) {
    // An empty chord string means the beat carries no chord, and such beats change nothing. When
    // the chord differs from current, a row running from start to now is added for current. Then
    // start moves to every beat that carries a chord, not only to the beats where the chord
    // changes. The very first chord also adds a row, spanning 0 to its own time.
    const TJVBarMap& map = RefreshedAudioEditorBarMap();
    TStringList8 rows;
    float start = 0.0f;
    std::string current;
    int32_t t = 0;
    do {
        int32_t chorus = 0, bar = 0, beat = 0, tick = 0;
        map.CBBTofTick(t, chorus, bar, beat, tick);
        const std::string chord = ChordSheetChordString(bar, beat, 0);
        if (!chord.empty()) {
            const auto now = static_cast<float>(map.secondsOf(t));
            if (chord != current) {
                if (current.empty()) {
                    current = chord;
                }
                rows.Add(Seconds(start) + ", " + Seconds(now) + ", " + current);
            }
            current = chord;
            start = now;
        }
        t += map.ppq;
    } while (MoreBeats(map, t));
    // The last chord gets a closing row ending at the tick where the walk stopped; with no chords
    // at all, this row has an empty name.
    rows.Add(Seconds(start) + ", " + Seconds(map.secondsOf(t)) + ", " + current);
    return SaveRows(rows, path);
}

// One row per beat: the time in seconds and the beat number that CBBTofTick gives for that tick.
bool beatMapToText(const std::string& path) {
    const TJVBarMap& map = RefreshedAudioEditorBarMap();
    TStringList8 rows;
    int32_t t = 0;
    do {
        int32_t chorus = 0, bar = 0, beat = 0, tick = 0;
        map.CBBTofTick(t, chorus, bar, beat, tick);
        rows.Add(Seconds(map.secondsOf(t)) + ", " + std::to_string(beat));
        t += map.ppq;
    } while (MoreBeats(map, t));
    return SaveRows(rows, path);
}

// The first row always gives the song key at time 0. Bars whose key number is 0, or whose key name
// equals the previous row's name, add nothing. For example, sample 88200 at 44100 Hz gives a row
// at 2 s. The loop starts at index -1 and stops at bar 2000 even when the song has more bars.
bool keysigMapToText(const std::string& path) {
    const TJVBarMap& map = RefreshedAudioEditorBarMap();
    TStringList8 rows;
    std::string last = FnKeyName(SongKeyNum);
    rows.Add("0, " + last);
    for (int32_t i = -1; i <= std::min(map.totalLinearBars, 2000); ++i) {
        const uint8_t key = GetBarSongKeyNum(map.barBar[i], 0);
        const std::string name = FnKeyName(key);
        if (key != 0 && name != last) {
            const double seconds =
                map.sampleRate == 0 ? 0.0 : double(map.barSample[i]) / map.sampleRate;
            rows.Add(Seconds(seconds) + ", " + name);
            last = name;
        }
    }
    return SaveRows(rows, path);
}

// Each map's result is ignored, so a map that fails is simply missing. For example,
// "C:/x/song.wav" gives "C:/x/song.chords.txt".
void saveSongInfoMaps(const std::string& renderedPath) {
    const std::string base = WithoutExtension(renderedPath);
    chordMapToText(base + ".chords.txt");
    beatMapToText(base + ".beats.txt");
    keysigMapToText(base + ".keysig.txt");
}

// The existence test runs only once per run, and its answer is cached in CHECKED_FILE.
bool debug_zplane() {
    if (CHECKED_FILE > 1) {
        std::error_code error;
        CHECKED_FILE = std::filesystem::exists(
                           std::filesystem::path(JVWBootPathSlash()) / "debug_zplane.txt", error)
                           ? 1
                           : 0;
    }
    return CHECKED_FILE == 1;
}

// ---------------------------------------------------------------- structure

bool SectionParagraphsOK() {
    return JVWI->ChordSheetNewLineForPartMarkers && GetSongSectionParagraphsOK();
}

// With only one chorus, the edit shows a message and stops before any undo point is set.
// Otherwise, one undo point covers the whole edit. The tag bars are first copied to two bars
// before the tag position, followed by the bar after them. Without such a tag, the bar after the
// chorus is copied to two bars before the ending. Then each extra chorus is copied after the
// chorus end.
void EditUnfoldTheChords() {
    if (SongTotalChoruses == 1) {
        PauseMessage(SR80(2080));
        return;
    }
    SetUndo(SR80(3520), true, true, true, false);
    int32_t tag = MeasureForTagBegin();
    int32_t last = 0;
    if (tag > 2) {
        tag -= 2;
        int32_t n = tag;
        for (int32_t m = SongTagBegin; m <= SongTagEnd; ++m) {
            CopyBar(m, n);
            ++n;
            // The message is flashed once when the destination reaches bar 252; copies to bar 255
            // and up are dropped by CopyBar.
            if (n == 252) {
                FlashMessage(SR80(2081), 10000);
            }
        }
        CopyBar(SongTagEnd + 1, n);
        last = n - 1;
    } else {
        CopyBar(SongChorusEnd + 1, MeasureForSongEndStart() - 2);
    }
    int32_t n = SongChorusEnd + 1;
    bool stop = false;
    // For example, with chorus bars 1..8, three choruses and MeasureForTagBegin giving 0, bars
    // 1..8 go to 9..16 and 17..24. n ends at 25 and SongChorusEnd becomes 24. With a tag, copying
    // stops as soon as n reaches the tag's new bar.
    for (int32_t chorus = 1; chorus < SongTotalChoruses && !stop; ++chorus) {
        for (int32_t m = SongChorusBegin; m <= SongChorusEnd; ++m) {
            CopyBar(m, n);
            ++n;
            if (tag > 0 && n >= tag) {
                stop = true;
                break;
            }
            if (n == 252) {
                FlashMessage(SR80(2081), 20000);
                last = 252;
            }
        }
    }
    // After the unfold the song is one chorus with no tag. The tag bars are set to SongChorusEnd +
    // 5 to + 8 so that they lie past the chorus; SongChorusEnd itself is capped at 253.
    n = std::min(n, 254);
    last = std::min(last, 253);
    SongChorusEnd = static_cast<uint8_t>(last != 0 ? last : n - 1);
    SongTotalChoruses = 1;
    SongTagExists = false;
    SongTagJump = SongChorusEnd;
    SongTagBegin = static_cast<uint8_t>(SongChorusEnd + 5);
    SongTagEnd = static_cast<uint8_t>(SongTagBegin + 3);
    AssignRCChords();
    JVWHook(1, false, 0);
}

// Without an active selection, only the whole-song flag is set, and only when asked. A selection
// made in either direction is ordered first: first 12 and last 5 give bar 5 and 12 - 5 + 1 = 8
// bars. A single-bar selection, or one ending at or before bar 0, changes nothing.
void SetSOLOISTToBarAndNumberRepeatAccordingToScrap(bool changePartOrWhole) {
    const ChordSheetRange selection = ChordSheetSelection();
    if (!selection.active) {
        if (changePartOrWhole) {
            JVWI->SetRangePartWholeSong[0] = 1;
        }
        return;
    }
    const int32_t from = std::min(selection.first, selection.last);
    const int32_t to = std::max(selection.first, selection.last);
    if (to == from || to <= 0) {
        return;
    }
    if (changePartOrWhole) {
        JVWI->SetRangePartWholeSong[0] = 0;
    }
    JVWI->SetRangeBar[0] = static_cast<int16_t>(from);
    JVWI->SetRangeNumBars[0] = static_cast<int16_t>(to - from + 1);
    JVWHook(5, false, 0);
}

// The song tempo is set first, so that the total time, window title and style and drum tempos
// computed after it all see the new value.
void NewTempoSpinTempo(uint16_t tempo) {
    SongNewTempo = tempo;
    EngineChangeTempoTo(tempo);
    NewVar->UserChangedTempo = true;
    CalculategTotalTimeMS();
    DrawWindowTitle("");
    UserChangedTempoMajorHook();
    UpdateStyleAndDrumTempos();
}

void printChords() {
    PrintChordsOnly();
}

// ---------------------------------------------------------------- tracks

void SortTrack(uint8_t track) {
    // Shell sort by Stamp with a halving gap. At each gap, passes repeat until one pass makes no
    // swap, and the last gap is always 1, so the track ends up in ascending stamp order. For 5
    // events the gaps are 2 then 1. Events with equal stamps may change order.
    TTrack* tr = Tjvx::getJVTrackPointer(track);
    if (!tr || tr->PlayEvCount == 0) {
        return;
    }
    const int32_t count = tr->PlayEvCount;
    int32_t gap = count;
    while (gap > 1) {
        gap /= 2;
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (int32_t i = 1; i <= count - gap; ++i) {
                BigEvent a, b;
                tr->ReadEvt(a, static_cast<uint16_t>(i - 1));
                tr->ReadEvt(b, static_cast<uint16_t>(i - 1 + gap));
                if (a.Stamp > b.Stamp) {
                    tr->WriteEvt(b, static_cast<uint16_t>(i - 1));
                    tr->WriteEvt(a, static_cast<uint16_t>(i - 1 + gap));
                    swapped = true;
                }
            }
        }
    }
}

bool TrackHasHarmony(uint8_t track) {
    TTrack* tr = Tjvx::getJVTrackPointer(track);
    if (!tr || tr->PlayEvCount == 0) {
        return false;
    }
    int32_t voices = 0;
    for (uint16_t pos = 0; pos < tr->PlayEvCount; ++pos) {
        BigEvent ev;
        tr->ReadEvt(ev, pos);
        // The track counts as harmony once a sixth note whose Data[3] lies in 3..31 is found; five
        // or fewer such notes answer false.
        if (IsMIDINote(ev) && ev.Data[3] >= 3 && ev.Data[3] <= 31 && ++voices > 5) {
            return true;
        }
    }
    return false;
}

bool AnyWordLyricsInSong(bool lyricsOnly) {
    TTrack* lyrics = Tr[kLyricTrack];
    if (!lyrics) {
        return false;
    }
    // Without lyricsOnly, any lyric event answers true. With it, slots 1..1499 are scanned for
    // text that is non-empty and does not start with "[Text=".
    if (!lyricsOnly || lyrics->PlayEvCount == 0) {
        return lyrics->PlayEvCount > 0;
    }
    for (int n = 1; n <= 1499; ++n) {
        const LyricRec& slot = (*LyricArray)[n];
        if (slot.PLyric != 0 && slot.Length > 0 &&
            std::strncmp(reinterpret_cast<const char*>(slot.PLyric), "[Text=", 6) != 0) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- small accessors

TShared* SharedGlobals() {
    return Shared;
}

uint8_t* partMarkerArray() {
    return &NV->BarNewPart[0];
}

std::string ByteToMIDINoteName(uint8_t note) {
    // For example, note 60 gives note_name entry 1 followed by " 5"; note 61 gives entry 2 and "
    // 5".
    return note_name[note % 12 + 1].str() + " " + std::to_string(note / 12);
}

bool copyStringIntoSong(const uint8_t* source, uint8_t* dest, bool destIsPascal, int maxBytes,
                        bool ensureTerminator) {
    // The length comes from the format test and is clamped to maxBytes, less one for a
    // length-prefixed source. For example, a Pascal source of length 12 with maxBytes 10 copies 9
    // bytes. A Pascal destination gets the length byte first, so it receives one byte more than
    // the copied text. No terminator is written after the text; ensureTerminator only zeroes byte
    // maxBytes - 1.
    int length = 0;
    bool certain = false;
    const bool sourceIsPascal = isPascalString(source, maxBytes, true, length, certain);
    length = std::clamp(length, 0, std::max(0, maxBytes - (sourceIsPascal ? 1 : 0)));
    uint8_t* to = dest;
    if (destIsPascal) {
        *to++ = static_cast<uint8_t>(length);
    }
    std::memcpy(to, source + (sourceIsPascal ? 1 : 0), size_t(length));
    if (ensureTerminator && maxBytes > 0) {
        dest[maxBytes - 1] = 0;
    }
    return certain;
}
