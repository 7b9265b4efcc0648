/*
 * Gathers small song-level operations that read and write shared globals: the embellishment
 * switch, the startup style name, the cached short name of the current style, the soloist guard,
 * the lyric-row shift and the lookup of a built-in English text's translation.
 * PreferredFirstStyleName and ResetPreferredFirstStyleName share two file-local variables, so a
 * reset makes the next call read the data file again. The lyric shift works in place on the table
 * that BarLyricLines returns, using rows 0 to 64.
 */
#include "song/song_shared_operations.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "core/files/path_names.h"
#include "core/machine_state.h"
#include "core/main_window_requests.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "core/style_lookup.h"
#include "song/pending_application_core.h"
#include "song/pending_recorded_parts.h"
#include "song/settings/bar_lyrics.h"
#include "song/settings/song_settings.h"
#include "song/style/song_style.h"
#include "song/tracks/facade_tracks.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

bool SavedUserPausing_ShownOnce = false;

namespace {

constexpr uint16_t kHookSoloGuard = 18;
// Highest lyric row the shift reads or writes.
constexpr int32_t kLastLyricLine = 64;

// Name taken from DefaultStyleToLoad.txt; it is set only once the file named an existing style,
// and from then on it is returned with no further checks.
std::string InternalPreferredStyleNameToUse;
// Set before the file is read, so a missing file or a rejected name is not tried again until
// ResetPreferredFirstStyleName clears it.
bool PreferredFirstStyleNameCheckDoneAlready = false;

// Case-blind equality for single-byte text; each byte passes through unsigned char, so
// std::tolower never receives a negative value.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A row counts as lyric when it is longer than two characters and not all spaces; for example "ab"
// and "    " do not count, but " la" does.
bool HoldsLyric(const std::string& line) {
    return line.size() > 2 && line.find_first_not_of(' ') != std::string::npos;
}

}  // namespace

// A negative track skips the per-track check, so only the song switch decides. A track that may
// not be embellished gives false even when SongEmbellishOk is true.
bool FnSongEmbellishOK(int32_t track) {
    if (track >= 0 && !GetOKToEmbellishTrack(static_cast<uint8_t>(track)))
        return false;
    return SongEmbellishOk;
}

void DrumColor() {
    Tjvx::UpdateAllTrackLabelsAndDescriptions();
}

std::string PreferredFirstStyleName() {
    if (!InternalPreferredStyleNameToUse.empty())
        return InternalPreferredStyleNameToUse;
    // Fallback: the built-in name plus ".STY", cut to 12 characters; for example "ZZBOSSA" gives
    // "ZZBOSSA.STY".
    std::string result = (ZZStyleNameOf(SongStyleNum) + ".STY").substr(0, 12);
    if (!PreferredFirstStyleNameCheckDoneAlready) {
        PreferredFirstStyleNameCheckDoneAlready = true;
        std::ifstream in(DataPathSlash() + "DefaultStyleToLoad.txt");
        std::string line;
        if (in && std::getline(in, line)) {
            // Trailing carriage returns and spaces are stripped, so a file written with CRLF line
            // ends still matches a style name.
            while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                line.pop_back();
            // A name from a file is a bare name: it never leads out of the style folders.
            if (IsBareFileName(line) && StyleExists(line)) {
                // Only an accepted name is cached; a rejected one leaves the fallback in force for
                // this call and every later one.
                result = line;
                InternalPreferredStyleNameToUse = line;
            }
        }
    }
    return result;
}

void ResetPreferredFirstStyleName() {
    InternalPreferredStyleNameToUse.clear();
    PreferredFirstStyleNameCheckDoneAlready = false;
}

std::string LFNgUserSTYName12() {
    // When the full name is unchanged, the short name stored with it is returned without calling
    // FileOnly again; both are kept in NewVar.
    if (NV->gUserSTYNameBig.view() == NewVar->LastgUserSTYNameBig.view())
        return NewVar->LastLFNgUserSTYName12.str();
    const std::string name = FileOnly(NV->gUserSTYNameBig.view());
    NewVar->LastgUserSTYNameBig = NV->gUserSTYNameBig.view();
    NewVar->LastLFNgUserSTYName12 = name;
    return name;
}

std::string LLDataPathSlash() {
    const std::string folder = UserPathLiveLayers() + "Data/";
    std::error_code ec;
    // With the error_code overload, a missing or unreadable folder counts as not a directory
    // instead of throwing.
    return std::filesystem::is_directory(folder, ec) ? folder : DataPathSlash();
}

void UpdateNotationPatch(int32_t track) {
    // Only the low byte selects the track, so for example 0x163 is treated as 99.
    const int32_t low = track & 0xFF;
    if (low == 99 || low == GetNWTrk())
        RedrawTheNotationWindow();
}

bool SoloPreventsMessage() {
    // While rhythm tracks are generated from inside the solo routines, the guard never refuses.
    if (Shared->xGeneratingRhythmSectionInsideSoloRoutines)
        return false;
    // The hook is raised on every refused command.
    if (Shared->WritingSoloTrack)
        JVWHook(kHookSoloGuard, false, 0);
    // Refused for as long as the soloist is written, not only until the
    // message was seen once: a command let through would change the song
    // under the soloist's feet.
    return Shared->WritingSoloTrack;
}

void DisplayNoCanDoMessageForSolo() {
    if (SavedUserPausing_ShownOnce)
        return;
    ShowModalMessage(EnglishSR(2779));
    SavedUserPausing_ShownOnce = true;
}

void ShiftLyricsByRows(int32_t n, bool showMessage) {
    if (n == 0)
        return;
    // The row count is clamped to 64; for example n = -100 moves up by 64 rows, which empties
    // every row from 1 to 64.
    const int32_t rows = std::min(n < 0 ? -n : n, kLastLyricLine);
    BarLyricTable& lines = BarLyricLines();
    if (n < 0) {
        int32_t line = 0;
        // Finds the first lyric among rows 1..rows, the rows that the upward move pushes off the
        // top.
        for (int32_t i = 1; i <= rows && line == 0; ++i) {
            if (HoldsLyric(lines[i].str()))
                line = i;
        }
        if (line != 0 && showMessage) {
            int32_t code = 0;
            const std::string question = EnglishSR(33927) + std::to_string(line) + " " +
                                         EnglishSR(7341) + " " + std::to_string(rows) + ".\r" +
                                         EnglishSR(7342);
            // A refusal, or a nonzero code from the question, abandons the shift and leaves the
            // table untouched.
            if (!PopBoolean(question, false, code) || code != 0)
                return;
        }
        for (int32_t k = 0; k < rows; ++k) {
            for (int32_t i = 1; i <= kLastLyricLine - 1; ++i)
                lines[i] = lines[i + 1].view();
        }
        lines[0] = "";
        // Clears the bottom rows vacated by the move; for example rows = 3 clears rows 64, 63 and
        // 62.
        for (int32_t i = kLastLyricLine; i >= kLastLyricLine + 1 - rows; --i)
            lines[i] = "";
    } else {
        // Each pass copies rows 1..63 one row down, so row 64's content is the first to be lost.
        for (int32_t k = 0; k < rows; ++k) {
            for (int32_t i = kLastLyricLine; i >= 2; --i)
                lines[i] = lines[i - 1].view();
        }
        // Row 1 keeps its old text through every pass and leaves copies below it, so rows 0..rows
        // are all cleared; for example n = 2 clears rows 0, 1 and 2.
        for (int32_t i = 0; i <= rows; ++i)
            lines[i] = "";
    }
}

std::string TranslateString(std::string_view text, int32_t lownum, int32_t) {
    // For language 0, or when lownum is nonzero, the text comes back as given.
    if (XLanguage == 0 || lownum != 0)
        return std::string(text);
    // The built-in texts are compared without the translator's marking.
    const bool marking = StringDebug;
    StringDebug = false;
    int32_t found = 0;
    // Linear scan that stops at the first case-blind match, so the lowest matching number wins;
    // empty strings are skipped.
    for (int32_t number = 30000; number <= 31999 && found == 0; ++number) {
        const std::string english = DirectSR(number, 255);
        if (!english.empty() && EqualIgnoringCase(english, text))
            found = number;
    }
    StringDebug = marking;
    // With no match the input comes back unchanged.
    return found != 0 ? SR80(found) : std::string(text);
}
