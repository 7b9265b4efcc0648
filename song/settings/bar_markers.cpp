/*
 * Reads and writes per-bar markers kept in several places. The part marker is split between
 * NV->BarNewPart (the side of a pair) and a song byte per bar at v7::kSubstyleBoost (the pair).
 * The fill flag and the section letter sit in chorus 0's record of Shared->f5ChorusChanges, and
 * the chorus begin and end are globals. The file also counts the substyles the song and the style
 * offer, and moves chained style names between their 9-byte slots and the name tables. Each
 * chorus-form command first records an undo step, then refreshes the chorus display, chords and
 * windows and marks the file dirty.
 */
#include "song/settings/bar_markers.h"

#include <algorithm>

#include "core/current_style_name.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/song_state_flags.h"
#include "core/text_cuts.h"
#include "core/undo_snapshots.h"
#include "song/pending_application_core.h"
#include "song/pending_arrangement.h"
#include "song/pending_chord_sheet.h"
#include "song/pending_strips_menus.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_option_bytes.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/track_store.h"

namespace {

constexpr std::string_view kNoSubstyleChange = "<No change of substyle>";
constexpr std::string_view kFillUndoTitle = "Fill for part marker";
constexpr std::string_view kSongSettingsUndoTitle = "Song Settings";
constexpr int kStyleExtraPairsByte = 206;
constexpr int kNameBytes = 9;

uint8_t gStyleExtraPairs = 1;

// Bar 0 is excluded, so the fill-flag and section accessors never touch it.
bool SongBar(int32_t bar) {
    return bar >= 1 && bar <= 255;
}

// Bar-level markers use chorus 0's record only, whatever chorus is playing.
Tf5ChorusChange& BarRecord(int32_t bar) {
    return Shared->f5ChorusChanges[0][bar];
}

// A chained style name as the tables keep it: upper case, at most 8 characters.
std::string Normalised(std::string_view name) {
    return AsciiUpper(name.substr(0, 8));
}

void ChorusFormChanged() {
    TJVToolPanel_displayChorusStructure(false);
    AssignRCChords();
    RedrawTheNotationWindow();
    RedrawTheChordSheet();
    SetFileIsDirtyToTrue(99);
}

}  // namespace

// Combines pair and side. For example, song byte 1 and BarNewPart 2 give 2*1+2 = 4, substyle d. A
// pair offset that reaches TotalSubstyles or beyond is treated as 0, so a marker left over from
// more substyles falls back to a or b.
int32_t GetMultiPartMarker(int32_t bar) {
    int32_t pairPart = 2 * GetSongByte(v7::kSubstyleBoost + bar);
    if (pairPart >= TotalSubstyles())
        pairPart = 0;
    return pairPart + NV->BarNewPart[std::clamp(bar, 0, 255)];
}

// This is the inverse of GetMultiPartMarker. Marker 4 stores side (4-1)%2+1 = 2 and pair byte
// (4-1)/2 = 1, while marker 0 clears both. The pair byte keeps only 7 bits.
void SetMultiPartMarker(int32_t bar, uint8_t marker, bool draw) {
    if (bar < 0 || bar > 255)
        return;
    NV->BarNewPart[bar] = marker == 0 ? 0 : static_cast<uint8_t>((marker - 1) % 2 + 1);
    SetSongByte(v7::kSubstyleBoost + bar, marker == 0 ? 0 : ((marker - 1) / 2) & 0x7F);
    if (draw)
        RedrawTheNotationWindow();
}

// The chorus argument is ignored, so every chorus shares the bar's single song byte.
uint8_t GetSubstyleBoost(int32_t, int32_t bar, uint8_t kind) {
    return GetSongByteType(v7::kSubstyleBoost + bar, kind);
}

void SetSubstyleBoost(int32_t, int32_t bar, uint8_t value, uint8_t kind) {
    SetSongByteType(v7::kSubstyleBoost + bar, value, kind);
}

bool GetSimplePartMarkerForBar(int32_t bar) {
    return SongBar(bar) && BarRecord(bar).SimplePartMarkerForBar;
}

void SetSimplePartMarkerForBar(int32_t bar, bool value) {
    if (SongBar(bar))
        BarRecord(bar).SimplePartMarkerForBar = value;
}

// With undoAndRegen, an undo step is recorded before the flip and ImmediatePlayBack is cleared.
void ToggleSimplePartMarkerForBar(int32_t bar, bool undoAndRegen) {
    if (undoAndRegen) {
        SetUndo(kFillUndoTitle, true, false, false, false);
        ImmediatePlayBack = false;
    }
    SetSimplePartMarkerForBar(bar, !GetSimplePartMarkerForBar(bar));
}

// A letter takes priority. Otherwise a stored number 27..35 is returned, and any other value reads
// as no section.
uint8_t GetSectionLetterForBar(int32_t bar) {
    if (!SongBar(bar))
        return 0;
    const Tf5ChorusChange& r = BarRecord(bar);
    if (r.SectionLetterForBar != 0)
        return r.SectionLetterForBar;
    return r.SectionNumberForBar >= 27 && r.SectionNumberForBar <= 35 ? r.SectionNumberForBar : 0;
}

// Letters 1..26 and numbers 27..35 go to separate fields and the other field is cleared, so at
// most one is set. Value 0 clears both, and values above 35 are ignored.
void SetSectionLetterForBar(int32_t bar, uint8_t value) {
    if (!SongBar(bar) || value > 35)
        return;
    Tf5ChorusChange& r = BarRecord(bar);
    r.SectionLetterForBar = value <= 26 ? value : 0;
    r.SectionNumberForBar = value <= 26 ? 0 : value;
}

uint8_t GetSongExtraMultiStylesPairs() {
    return GetSongByte(v7::kExtraMultiStylePairs);
}

void SetSongExtraMultiStylesPairs(uint8_t pairs) {
    SetSongByte(v7::kExtraMultiStylePairs, pairs);
}

// While the style is temporary, the last value read from a real style is kept (1 before any read)
// instead of re-reading style byte 206.
uint8_t GetStyleExtraMultiStylesPairs() {
    if (!NewVar->StyleIsTemporary)
        gStyleExtraPairs = GetStyleByte(kStyleExtraPairsByte, 0);
    return gStyleExtraPairs;
}

void SetStyleExtraMultiStylesPairs(uint8_t pairs) {
    StoreStyleByte(kStyleExtraPairsByte, pairs);
}

// Each extra pair adds two substyles to the base a and b, so 1 extra pair gives 4.
int32_t SongSubstyles() {
    return 2 * GetSongExtraMultiStylesPairs() + 2;
}

// A substyle count above 1 set for a temporary style overrides the count from the style byte.
int32_t StyleSubstyles() {
    if (gStyleSubstyles > 1 && NewVar->StyleIsTemporary)
        return gStyleSubstyles;
    return 2 * GetStyleExtraMultiStylesPairs() + 2;
}

// Taking the larger count keeps markers valid when either the song or the style allows them.
int32_t TotalSubstyles() {
    return std::max(SongSubstyles(), StyleSubstyles());
}

// Substyle 1 becomes 'a' (96+1) and 2 becomes 'b'. A part name is appended only for substyles
// 1..33 that have one.
std::string xSubstyleName(uint8_t substyle) {
    if (substyle == 0)
        return std::string(kNoSubstyleChange);
    std::string name(1, static_cast<char>(96 + substyle));
    if (substyle <= 33 && !StyleMultiStylePartNames[substyle - 1].empty()) {
        name += " " + StyleMultiStylePartNames[substyle - 1].str();
    }
    return name;
}

// Each of the 12 slots is 9 bytes: a length byte, then up to 8 characters. A stored length above 8
// is read as 8.
void GetSongMultiStyleNames() {
    for (int i = 0; i < 12; ++i) {
        const int at = v7::kMultiStyleNames + kNameBytes * i;
        std::string name;
        const int length = std::min<int>(GetSongByte(at), 8);
        for (int c = 1; c <= length; ++c)
            name += static_cast<char>(GetSongByte(at + c));
        SongMultiStyleNames[i] = Normalised(name);
    }
}

// The whole slot is zeroed before writing, so a shorter name leaves no old characters behind.
void SetSongMultiStyleNames() {
    for (int i = 0; i < 12; ++i) {
        const int at = v7::kMultiStyleNames + kNameBytes * i;
        const std::string name = Normalised(SongMultiStyleNames[i].view());
        for (int c = 0; c < kNameBytes; ++c)
            SetSongByte(at + c, 0);
        SetSongByte(at, static_cast<uint8_t>(name.size()));
        for (size_t c = 0; c < name.size(); ++c)
            SetSongByte(at + 1 + int(c), uint8_t(name[c]));
    }
}

// This is skipped while the style is temporary, so the table keeps the last real style's names.
// When there are no name bytes, all 12 entries stay cleared.
void GetStyleMultiStyleNames() {
    if (NewVar->StyleIsTemporary)
        return;
    for (int i = 0; i < 12; ++i)
        StyleMultiStyleNames[i].clear();
    const uint8_t* bytes = StyleMultiStyleNameBytes();
    if (!bytes)
        return;
    for (int i = 0; i < 12; ++i) {
        const uint8_t* entry = bytes + kNameBytes * i;
        const std::string name(reinterpret_cast<const char*>(entry + 1),
                               std::min<int>(entry[0], 8));
        StyleMultiStyleNames[i] = Normalised(name);
    }
}

void SetStyleMultiStyleNames() {
    uint8_t* bytes = StyleMultiStyleNameBytes();
    if (!bytes)
        return;
    for (int i = 0; i < 12; ++i) {
        uint8_t* entry = bytes + kNameBytes * i;
        const std::string name = Normalised(StyleMultiStyleNames[i].view());
        std::fill(entry, entry + kNameBytes, 0);
        entry[0] = static_cast<uint8_t>(name.size());
        std::copy(name.begin(), name.end(), entry + 1);
    }
}

// Pair 0 gives the main style name. For pairs 1..11, both tables are reloaded and a non-empty song
// name overrides the style's. A source whose extra-pair count is below the pair contributes
// nothing, so the result can be empty.
std::string GETOverallMultiStyleNames(int32_t pair, bool& styleSource) {
    styleSource = false;
    if (pair == 0)
        return gUserSTYName12();
    if (pair < 0 || pair > 11)
        return {};
    GetStyleMultiStyleNames();
    GetSongMultiStyleNames();
    std::string name;
    if (GetStyleExtraMultiStylesPairs() >= pair) {
        name = StyleMultiStyleNames[pair].str();
        styleSource = true;
    }
    if (GetSongExtraMultiStylesPairs() >= pair && !SongMultiStyleNames[pair].empty()) {
        name = SongMultiStyleNames[pair].str();
        styleSource = false;
    }
    return name;
}

// The start must lie in 1..254, so bar 255 cannot start the chorus. A start beyond the end drags
// the end along, keeping begin <= end.
void MakeThisBarCHorusBegin(int32_t bar) {
    if (bar < 1 || bar > 254)
        return;
    SetUndo(kSongSettingsUndoTitle, true, false, false, false);
    SongChorusBegin = static_cast<uint8_t>(bar);
    if (SongChorusEnd < bar)
        SongChorusEnd = static_cast<uint8_t>(bar);
    ChorusFormChanged();
}

// Moving the end before the start drags the start back to the same bar.
void MakeThisBarCHorusEnd(int32_t bar) {
    if (!SongBar(bar))
        return;
    SetUndo(kSongSettingsUndoTitle, true, false, false, false);
    SongChorusEnd = static_cast<uint8_t>(bar);
    if (SongChorusBegin > bar)
        SongChorusBegin = static_cast<uint8_t>(bar);
    ChorusFormChanged();
}
