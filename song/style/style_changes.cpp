/*
 * Builds, per played bar, the part markers and the multi-part style changes, and answers which
 * style file takes over at a bar. AssignShoeHornStyleChangesAndRCPartMarker maps each played bar
 * to its sheet bar, copies that bar's markers, and then records a change wherever a marker's
 * substyle pair differs from the previous marked bar's. GetStyleChangeBEST prefers a chorus-bar
 * change, then reads these per-bar results, and last falls back to chorus-begin cases.
 * InstallThisStyleChange stores an edited change for chorus 0 and refreshes the views, and
 * LogMessage gathers the developer log that SaveLog writes.
 */
#include "song/style/style_changes.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/chord/chord_arrays.h"
#include "core/current_style_name.h"
#include "core/files/folder_locations.h"
#include "core/files/path_names.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/string_list8.h"
#include "core/style_lookup.h"
#include "core/text_cuts.h"
#include "song/pending_application_core.h"
#include "song/pending_recorded_drums.h"
#include "song/settings/bar_markers.h"
#include "song/settings/bar_settings_status.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_option_bytes.h"
#include "song/timeline/chord_timeline.h"

namespace {

// The style byte that SetShoeHornMethod writes.
constexpr int kShoeHornMethodByte = 204;
constexpr int kStyleChangeWindowHook = 22;
constexpr int kLoadEmbeddedStyleHook = 23;

// The played bar that GetMultiPartStyleChange last logged; it is reset to 0 on each rebuild so the
// next lookup logs again.
int32_t gLastLogBar = 0;
std::unique_ptr<TStringList8> gLog;

// Capped at 2000, the highest played bar the per-bar tables are indexed with here.
int32_t PlayedBars() {
    return std::min<int32_t>(Shared->RCTotalBarsPlus, 2000);
}

std::string Cut48(std::string s) {
    if (s.size() > 48)
        s.resize(48);
    return s;
}

// Checks slots 1..pairs (never above 11; slot 0 is untouched) and clears each name whose style
// file, with ".STY" added when it has no extension, does not exist.
void BlankMissingStyles(PArray<PString<8>, 0, 11>& names, int pairs) {
    for (int i = 0; i < pairs && i + 1 <= 11; ++i) {
        if (!StyleExists(AddSty(names[i + 1].view())))
            names[i + 1].clear();
    }
}

void AssignRCMultiPartStyleChange() {
    for (auto& change : NewVar->RCMultiPartStyleChange)
        change.clear();
    gLastLogBar = 0;
    // With fewer than 3 substyles there is only one pair, so no multi-part change is recorded.
    if (TotalSubstyles() < 3)
        return;
    GetSongMultiStyleNames();
    GetStyleMultiStyleNames();
    BlankMissingStyles(SongMultiStyleNames, GetSongExtraMultiStylesPairs());
    BlankMissingStyles(StyleMultiStyleNames, GetStyleExtraMultiStylesPairs());
    // One extra bar is scanned when song endings are generated.
    const int32_t last =
        std::min<int32_t>(Shared->RCTotalBarsSmall + (GenerateSongEndings() ? 1 : 0), 2000);
    int32_t lastPair = 0;
    for (int32_t p = 1; p <= last; ++p) {
        const int32_t marker = NewVar->RCMultiPartMarker[p];
        if (marker == 0)
            continue;
        // Markers 1 and 2 give pair 0, 3 and 4 pair 1, 5 and 6 pair 2. For markers 1,3,4,1 on bars
        // 1..4: bar 1 records nothing (lastPair starts at 0), bar 2 records pair 1's style, bar 3
        // nothing, and bar 4 pair 0, which is the song's current style.
        const int32_t pair = (marker - 1) / 2;
        if (pair != lastPair) {
            NewVar->RCMultiPartStyleChange[p] = Cut48(AddSty(xSongOrStyleName(pair, false)));
        }
        lastPair = pair;
    }
    // Read again because the blanking above changed the shared name arrays.
    GetSongMultiStyleNames();
    GetStyleMultiStyleNames();
}

}  // namespace

void AssignShoeHornStyleChangesAndRCPartMarker() {
    for (auto& change : NewVar->xRCShoehornStyleChange)
        change.clear();
    NewVar->RCPartMarker.fill(0);
    NewVar->RCMultiPartMarker.fill(0);
    for (int32_t p = 1; p <= PlayedBars(); ++p) {
        const uint8_t sheetBar = BarSequence()[p];
        NewVar->RCPartMarker[p] = NV->BarNewPart[sheetBar];
        NewVar->RCMultiPartMarker[p] = GetMultiPartMarker(sheetBar);
    }
    AssignRCMultiPartStyleChange();
    gLastLogBar = 0;
}

std::string GetMultiPartStyleChange(int32_t playedBar) {
    if (playedBar <= 0 || playedBar > 2000)
        return {};
    const std::string s = NewVar->RCMultiPartStyleChange[playedBar].str();
    if (s.empty())
        return s;
    // A bar that is asked for repeatedly is logged only once in a row.
    if (playedBar != gLastLogBar) {
        LogMessage(NewVar->gUserSongNameBig.str() + " , GetMultiPartStyleChange Bar " +
                   std::to_string(playedBar) + "  style: " + s);
    }
    gLastLogBar = playedBar;
    return s;
}

std::string GetStyleChangeBEST(int32_t chorus, int32_t sheetBar, int32_t playedBar) {
    // Writing custom MIDI sees no style changes.
    if (WritingCustomMIDI)
        return {};
    std::string s = ChorusBarGetStyleChange(chorus, sheetBar, false);
    if (s.empty())
        s = GetShoeHornStyleChange();
    if (s.empty())
        s = GetMultiPartStyleChange(playedBar);
    // The chorus-begin fallback applies only while a temporary style is loaded or the LK list is
    // being prepared: first the style of the chorus begin's pair when the marker is above 2 (pair
    // 1 or higher), otherwise the file part of the style to restore.
    if (s.empty() && sheetBar == SongChorusBegin &&
        (NewVar->StyleIsTemporary || InPrepareTheLKList)) {
        const int32_t marker = GetMultiPartMarker(SongChorusBegin);
        if (marker > 2) {
            bool styleSource = false;
            s = AddSty(GETOverallMultiStyleNames((marker - 1) / 2, styleSource));
        }
        if (s.empty() && !NewVar->RestoreItStyleName.empty()) {
            s = FileOnly(NewVar->RestoreItStyleName.view());
        }
    }
    return s;
}

bool AnyMultiPartStyleChanges() {
    for (int i = 0; i <= 1999; ++i) {
        if (!NewVar->RCMultiPartStyleChange[i].empty())
            return true;
    }
    return false;
}

bool AnyShoeHornStyleChanges() {
    for (int i = 0; i <= 1999; ++i) {
        if (!NewVar->xRCShoehornStyleChange[i].empty())
            return true;
    }
    return false;
}

bool AnyStyleChangesInTheSong(bool allChoruses) {
    if (AnyShoeHornStyleChanges() || AnyMultiPartStyleChanges())
        return true;
    // Every chorus falls back to the song's own change at a bar, so the
    // song-level bars are read once and the choruses' records only for
    // their own names (generation asks this twice per run).
    for (int bar = 1; bar <= 255; ++bar) {
        if (!internalGetStyleChange(bar).empty())
            return true;
    }
    if (!Shared)
        return false;
    // allChoruses scans choruses 0..40; otherwise only chorus 0 is scanned.
    for (int chorus = 0; chorus <= (allChoruses ? 40 : 0); ++chorus) {
        for (int bar = 1; bar <= 255; ++bar) {
            if (!Shared->f5ChorusChanges[chorus][bar].StyleChangesAtAnyBar.view().empty())
                return true;
        }
    }
    return false;
}

std::string AddSty(std::string_view name) {
    std::string s(name);
    // An empty name stays empty, and a name with any dot is kept as it is, so "Song" becomes
    // "Song.STY" while "My.Style" is unchanged.
    if (!s.empty() && s.find('.') == std::string::npos)
        s += ".STY";
    return s;
}

std::string xSongOrStyleName(int32_t pair, bool getNames) {
    std::string name = gUserSTYName12();
    // Pairs outside 1..11, and a style with exactly two substyles, always give the current style.
    if (pair <= 0 || pair > 11 || TotalSubstyles() == 2)
        return name;
    if (getNames) {
        GetSongMultiStyleNames();
        GetStyleMultiStyleNames();
    }
    if (GetStyleExtraMultiStylesPairs() >= pair && !StyleMultiStyleNames[pair].empty()) {
        name = StyleMultiStyleNames[pair].str();
    }
    // Checked after the style's own name, so the song's name overrides it.
    if (GetSongExtraMultiStylesPairs() >= pair && !SongMultiStyleNames[pair].empty()) {
        name = SongMultiStyleNames[pair].str();
    }
    return name;
}

bool InstallThisStyleChange(int32_t bar, std::string_view styleName, bool drawPartMarker) {
    std::string name = FileOnly(styleName);
    // A name outside the style folders installs nothing and returns false; an empty name skips
    // this check.
    if (!name.empty() && !StyleIsInJVOrStylesDirectory(name, true))
        return false;
    // At bar 1, a style that differs from the current one (extensions ignored) is loaded as the
    // song's style through the hook, with its name cut to 12 characters, and then no change is
    // stored for that bar.
    if (bar == 1 && !name.empty() &&
        !StringsEqual(StripExtension(name), StripExtension(gUserSTYName12()))) {
        EmbeddedSTYName = (StripExtension(name) + ".STY").substr(0, 12);
        JVWHookData1 = 2;
        JVWHook(kLoadEmbeddedStyleHook, true, 0);
        name.clear();
    }
    name = Before('.', name);
    ChorusBarSetStyleChange(0, bar, name, true);
    AssignF5Status(bar);
    const uint8_t current = CurrBarNum;
    // CurrBarNum briefly points at the edited bar, clamped to 0..255, while the views redraw, and
    // is restored afterwards.
    CurrBarNum = static_cast<uint8_t>(std::clamp(bar, 0, 255));
    if (drawPartMarker)
        RedrawTheNotationWindow();
    UpdateTheStyleChangeWindow(bar);
    CurrBarNum = current;
    FileIsDirty = true;
    return true;
}

void UpdateTheStyleChangeWindow(int32_t bar) {
    // Does nothing while the style-change window is closed; otherwise the bar is handed to the
    // hook in JVWHookData1.
    if (StyleChangeWindow == 0)
        return;
    JVWHookData1 = bar;
    JVWHook(kStyleChangeWindowHook, true, 0);
}

uint8_t GetShoeHornMethod() {
    return 0;
}

void SetShoeHornMethod(uint8_t method) {
    StoreStyleByte(kShoeHornMethodByte, method);
}

// Always empty, so GetStyleChangeBEST moves on to the multi-part change.
std::string GetShoeHornStyleChange() {
    return {};
}

void LogMessage(std::string_view line) {
    // Logging happens only in the debug version; the list is created on the first message.
    if (!DebugVersion)
        return;
    if (!gLog)
        gLog = std::make_unique<TStringList8>();
    gLog->Add(line);
}

void SaveLog() {
    if (!DebugVersion || !gLog)
        return;
    std::error_code error;
    // A failure to create the folder is ignored here.
    std::filesystem::create_directories(DataPathSlash() + "Logs", error);
    gLog->SaveToFile(DataPathSlash() + "Logs/JVLog.txt");
}
