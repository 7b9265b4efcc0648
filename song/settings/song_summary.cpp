/*
 * Builds the plain-text song summary and keeps the song memo in a fixed zero-padded slot of the V7
 * array. BuildSongSummary joins lines for the title, key, tempo and time, the song form, the
 * melody and soloist tracks 5 and 6, mixer flags, per-bar change kinds, the soloist and the style
 * with its instruments, layers and drums. A line with nothing to report is an empty string, and
 * each filled line ends in CRLF. The Any... queries scan chorus and bar settings and also feed
 * BarChangesLine. PutSummary stores the result in SongSummaryText around two optional hooks.
 */
#include "song/settings/song_summary.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/chord/chord_symbol_chars.h"
#include "core/current_style_name.h"
#include "core/globals_gen.h"
#include "core/small_utilities.h"
#include "core/string_lookup.h"
#include "core/title_texts.h"
#include "midi/patch_model.h"
#include "song/pending_application_core.h"
#include "song/pending_arrangement.h"
#include "song/pending_audio_engine.h"
#include "song/pending_diagnostics.h"
#include "song/pending_harmonies_guitar.h"
#include "song/pending_midi_playback.h"
#include "song/pending_recorded_drums.h"
#include "song/pending_recorded_part_choosers.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_soloist.h"
#include "song/pending_song_editing.h"
#include "song/pending_strips_menus.h"
#include "song/pending_style_maker.h"
#include "song/pending_style_picker.h"
#include "song/pending_user_loops.h"
#include "song/second_string_table.h"
#include "song/settings/bar_settings_status.h"
#include "song/settings/bar_tempo.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_switch.h"
#include "song/style/style_engine_link.h"
#include "song/style/style_instruments.h"
#include "song/tracks/track_store.h"
#include "song/window_title.h"

std::string SongSummaryText;

namespace {

// One less than the slot size, so a stored memo always keeps at least one zero byte at its end.
constexpr int kMemoMax = v7::kMemoSize - 1;

// Only ASCII a..z are changed, independent of locale, so paths with other bytes compare byte for
// byte.
std::string UpperAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

std::filesystem::path SongPath() {
    return std::filesystem::path(NewVar->gUserSongNameBig.str());
}

// Visits choruses 0..lastChorus inclusive and bars 1..255, stopping at the first bar where present
// is true. The captureless lambdas used by the queries convert to this function pointer.
bool ForEachChorusBar(int32_t lastChorus, bool (*present)(int32_t chorus, int32_t bar)) {
    for (int32_t chorus = 0; chorus <= lastChorus; ++chorus) {
        for (int32_t bar = 1; bar <= 255; ++bar) {
            if (present(chorus, bar)) {
                return true;
            }
        }
    }
    return false;
}

std::string Num(int64_t n) {
    return std::to_string(n);
}

bool TrackHasEvents(uint8_t tk) {
    return Tr[tk] && Tr[tk]->PlayEvCount > 0;
}

// The melody (5) or soloist (6) line of the summary.
struct MelodyLineTexts {
    // String-table numbers for SR80. noneText stands alone when the track has no events, and the
    // others are joined around the event count, harmony or patch names and bar number.
    int hasText, notesText, harmonyText, savedPatchText, noPatchText, embeddedText, atBarText,
        noneText;
};

// With ownHarmony the loaded harmony is named instead of a patch. Otherwise a patch is shown only
// when patches are saved with every song or SavedSongPatch[savedIndex] is set, and a patch number
// of 0 gives noPatchText. Embedded patch changes reported by TrackHasEmbeddedPatches are appended.
std::string MelodyLine(uint8_t tk, const MelodyLineTexts& t, bool ownHarmony, uint8_t harmonyNumber,
                       int savedIndex) {
    if (!TrackHasEvents(tk)) {
        return SR80(t.noneText) + CRLF();
    }
    std::string line = SR80(t.hasText) + Num(Tr[tk]->PlayEvCount) + SR80(t.notesText);
    if (ownHarmony) {
        line += SR80(t.harmonyText) + HarmonyTitle(harmonyNumber) + "(" + Num(harmonyNumber) + ")";
    } else {
        const bool saved =
            JVWI->xSaveMELandSoloistPatchesWithEverySong || NV->SavedSongPatch[savedIndex] != 0;
        const int patch = saved ? LinkedPatchNumberOfTrack(tk) : 0;
        // Patch names sit at string patch + 11, e.g. patch 1 reads string 12.
        line += patch != 0 ? SR80(t.savedPatchText) + SR80(patch + 11) + " (" + Num(patch) + ")"
                           : SR80(t.noPatchText);
    }
    int patch = 0;
    int bar = 0;
    if (TrackHasEmbeddedPatches(tk, patch, bar)) {
        line += SR80(t.embeddedText) + SR80(patch + 11) + " (" + Num(patch) + SR80(t.atBarText) +
                Num(bar);
    }
    return line + CRLF();
}

// Example with begin 3, end 34 and 3 choruses: "2" intro bars with 27211, then "32" with 27213,
// "3" with 27214 and "34. ", then 27216, "3" and 27217. A begin below 2 means no intro and uses
// 27212.
std::string FormLine() {
    std::string line;
    if (SongChorusBegin < 2) {
        line += SR80(27212);
    } else {
        line += Num(SongChorusBegin - 1) + SR80(27211);
    }
    line += Num(SongChorusEnd - SongChorusBegin + 1) + SR80(27213) + Num(SongChorusBegin) +
            SR80(27214) + Num(SongChorusEnd) + ". ";
    // Exactly one chorus uses a single text; any other count is framed by two texts.
    line +=
        SongTotalChoruses == 1 ? SR80(27215) : SR80(27216) + Num(SongTotalChoruses) + SR80(27217);
    if (SongTagExists) {
        line += SR80(27218) + Num(SongTagJump);
    }
    if (GetSongFadeOut() != 0) {
        line += CRLF() + SR80(30217) + Num(GetSongFadeOut()) + ".";
    }
    return line + CRLF();
}

std::string MixerFlagsLine() {
    // Entries 0..5 of row 0 decide whether the line appears, but only entries 0..4 are named,
    // through strings 349..353. A row with only entry 5 set therefore gives the heading with no
    // names.
    const auto& row = NewVar->SongYesBPDGHSMT_VPRCBL[0];
    bool any = false;
    for (int i = 0; i <= 5; ++i) {
        any = any || row[i] != 0;
    }
    if (!any) {
        return {};
    }
    std::string line = SR80(27235);
    for (int i = 0; i <= 4; ++i) {
        if (row[i] != 0) {
            line += " " + SR80(349 + i) + ",";
        }
    }
    return line + CRLF();
}

std::string BarChangesLine() {
    // Not every edit keeps the per-bar flags current; the saved summary must
    // describe the song as it is.
    AssignAllF5Status();
    if (ALLF5Empty()) {
        return {};
    }
    // Every query runs when the table is built. The texts are appended in table order for each
    // kind present.
    const struct {
        int text;
        bool present;
    } kinds[] = {
        {27237, AnyBarPatchChanges()},   {27238, AnyTempoChanges()},
        {27239, AnyTimeSigChanges()},    {27240, AnyHarmonyChanges()},
        {30218, AnySongKeyNumChanges()}, {27241, AnyStyleChanges(true)},
        {27242, AnyNotationLayout()},    {30219, AnyVolumeChanges()},
        {30220, AnyLiveKitsChanges()},
    };
    std::string line = SR80(27236);
    for (const auto& kind : kinds) {
        if (kind.present) {
            line += SR80(kind.text);
        }
    }
    return line + CRLF();
}

std::string SoloistLine() {
    // Shown only for a recorded soloist: track 6 has events, uses no live or loaded layer, and the
    // song's kSoloistStored flag is set.
    if (!TrackHasEvents(6) || KQUsingLiveLayer(6) || GetLiveLayersNumberOfTk(6) > 0 ||
        !GetSongBoolean(v7::kSoloistStored)) {
        return {};
    }
    const int number = JVWI->xSoloistNumber;
    return SR80(27243) + SoloistTitle(number) + " (" + Num(number) + ")" + CRLF();
}

std::string InstrumentList() {
    const struct {
        uint8_t track;
        uint8_t instrument;
    } parts[] = {{0, 1}, {2, 2}, {3, 4}, {4, 3}};
    std::string list;
    for (const auto& part : parts) {
        if (!TrackIsPresentInStyle(part.track)) {
            continue;
        }
        const uint8_t gm2 = NewInstrumentGM2Number(part.instrument);
        const std::string higherBank = HigherBankStylePatchName(part.instrument);
        // A GM2 number with the high bit set is named with its bank. Otherwise a higher-bank style
        // name is used, and failing that the linked patch from the string table.
        if (gm2 & 0x80) {
            list += PatchNameOfGM2(gm2) + GM2BankString(gm2) + ", ";
        } else if (!higherBank.empty()) {
            list += " " + higherBank + ", ";
        } else {
            const int p = LinkedPatchNumberOfTrack(part.track);
            list += SR80(p + 11) + " (" + Num(p) + "), ";
        }
    }
    // No heading when no listed track is present.
    return list.empty() ? list : SR80(27246) + list;
}

std::string DrumsBlock() {
    // When drum audio came from the song's style, only the live kits line is returned, without the
    // MIDI drum patch or the entries from style bytes 153..157.
    if (OriginallyUsingDrumAudio()) {
        const std::string style = GetAudioDrumStyleName();
        return CRLF() + LiveKitsFromSongStyle() + LKNAString(style) +
               BiggerDrumAudioName(style, false) + CRLF();
    }
    std::string block;
    if (TrackIsPresentInStyle(1)) {
        const int patch = LinkedPatchNumberOfTrack(1);
        block +=
            CRLF() + SR80(27248) + JVWDrumPatchListName(patch) + " (" + Num(patch) + ")" + CRLF();
    }
    if (UsingDrumAudio()) {
        const std::string style = GetAudioDrumStyleName();
        block +=
            CRLF() + SR80(27249) + LKNAString(style) + BiggerDrumAudioName(style, false) + CRLF();
    }
    bool anyB = false;
    // Style bytes 153..157 each hold a patch index for tracks 1, 0, 2, 3 and 4 in that order. Zero
    // bytes and tracks using live layers are skipped below.
    for (int index = 153; index <= 157; ++index) {
        anyB = anyB || GetStyleByte(index, 0) != 0;
    }
    if (anyB) {
        block += SR80(27250);
        const uint8_t tracks[] = {1, 0, 2, 3, 4};
        for (int i = 0; i < 5; ++i) {
            const uint8_t v = GetStyleByte(153 + i, 0);
            if (v == 0 || GetLiveLayersNumberOfTk(tracks[i]) > 0) {
                continue;
            }
            // For the drum track the index goes through GM2PatchNum to the drum patch list; the
            // other tracks take GM2Names directly.
            block += tracks[i] == 1 ? JVWDrumPatchListName(NewVar4->GM2PatchNum[v])
                                    : NewVar4->GM2Names[v].str();
            block += ", ";
        }
        block += CRLF();
    }
    return block;
}

std::string StyleBlock() {
    // A disabled style gives one fixed line and nothing about instruments, layers or drums.
    if (!StyleEnabled()) {
        return SR80(27244) + CRLF();
    }
    std::string block = SR80(27245) + gUserSTYName12() + " (" + FastLongStyleName() + ")" + CRLF();
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        const std::string synth = NameOfInstallTGSFileToTrack(tk);
        if (!synth.empty()) {
            block += TkName(tk) + SR80(33695) + synth + CRLF();
        }
    }
    block += InstrumentList();
    for (uint8_t tk : {0, 2, 3, 4, 1, 5, 6}) {
        block += LivelayersStringForTrack(tk);
    }
    return block + DrumsBlock();
}

}  // namespace

// ---------------------------------------------------------------- memo

std::string GetSongMemo() {
    // strnlen stops at kMemoMax, so reading stays within the slot even without a zero byte.
    const char* memo = reinterpret_cast<const char*>(&NewVar->V7[v7::kMemo]);
    return std::string(memo, strnlen(memo, kMemoMax));
}

// The whole slot is cleared first so no tail of an older, longer memo remains. The text is cut to
// kMemoMax bytes, and false reports that it was cut.
bool SetSongMemo(std::string_view text) {
    const size_t n = std::min<size_t>(text.size(), kMemoMax);
    char* memo = reinterpret_cast<char*>(&NewVar->V7[v7::kMemo]);
    std::memset(memo, 0, v7::kMemoSize);
    std::memcpy(memo, text.data(), n);
    return text.size() <= size_t(kMemoMax);
}

bool MemoWindowIsOpen() {
    return SongMemoWindow != 0;
}

std::string AudioMemoName() {
    const std::filesystem::path song = SongPath();
    // For a song Blues in some folder this gives Blues_AudioMemo in the same folder. The .WMA name
    // is used when that file exists and is non-empty; otherwise the .MP3 name is returned whether
    // or not it exists.
    const std::filesystem::path base = song.parent_path() / (song.stem().string() + "_AudioMemo");
    const std::string wma = base.string() + ".WMA";
    return FileExistsNonZero(wma) ? wma : base.string() + ".MP3";
}

// Collects .WMV files, matched without regard to case, into a sorted set. It returns the last name
// in that order whose uppercased form starts with the uppercased song stem followed by _VideoMemo.
std::string VideoMemoName() {
    const std::filesystem::path song = SongPath();
    // A song name without a folder has no video memo.
    if (!song.has_parent_path()) {
        return {};
    }
    const std::string prefix = UpperAscii(song.stem().string() + "_VideoMemo");
    std::set<std::string> names;
    std::error_code error;
    // With the error_code overload a folder that cannot be read yields no entries, so the result
    // is empty.
    for (const auto& entry : std::filesystem::directory_iterator(song.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (UpperAscii(entry.path().extension().string()) == ".WMV") {
            names.insert(name);
        }
    }
    std::string found;
    for (const std::string& name : names) {
        if (UpperAscii(name).rfind(prefix, 0) == 0) {
            found = name;
        }
    }
    return found;
}

std::string VideoMemoPath() {
    const std::string name = VideoMemoName();
    // The found file's full path in the song's folder, or empty.
    return name.empty() ? name : (SongPath().parent_path() / name).string();
}

// ---------------------------------------------------------------- queries

uint8_t ChorusHigh() {
    // Chorus scan limit of the total plus 2, capped at 40: 5 choruses scan 0..7, and 38 or more
    // scan 0..40.
    return SongTotalChoruses < 38 ? static_cast<uint8_t>(SongTotalChoruses + 2) : 40;
}

bool AnyTempoChanges() {
    return ForEachChorusBar(ChorusHigh(), [](int32_t c, int32_t b) {
        // Either a set tempo or a percentage change counts.
        return ChorusBarGetTempoNum(c, b, false) != 0 ||
               ChorusBarGetPercentTempoChange(c, b, 0, false) != 0;
    });
}

bool AnyBarPatchChanges() {
    return ForEachChorusBar(ChorusHigh(), [](int32_t c, int32_t b) {
        // Instruments 0..7, each checked for a GM2 patch or an HB patch change.
        for (int instrument = 0; instrument <= 7; ++instrument) {
            THBPatch patch;
            if (ChorusBarGetBarGM2Patch(c, instrument, b, false) != 0 ||
                GetChorusBarHBPatch(c, instrument, b, false, patch) != 0) {
                return true;
            }
        }
        return false;
    });
}

bool AnyTimeSigChanges() {
    // Meter changes are kept per bar only, so no chorus loop is needed. Bar 0 is not checked.
    for (int bar = 1; bar <= 255; ++bar) {
        if (NV->BarTimeSig[bar] != 0) {
            return true;
        }
    }
    return false;
}

bool AnyHarmonyChanges() {
    return ForEachChorusBar(40, [](int32_t c, int32_t b) {
        for (int m = 0; m <= 1; ++m) {
            if (ChorusBarGetHarmonyChange(c, m, b, false) != 0 ||
                ChorusBarGetBeatHarmonyChange(c, m, b, false) != 0) {
                return true;
            }
        }
        return false;
    });
}

bool AnySongKeyNumChanges() {
    for (int bar = 1; bar <= 255; ++bar) {
        if (GetBarSongKeyNum(bar, 0) != 0) {
            return true;
        }
    }
    return false;
}

bool AnyStyleChangesForBar(bool allChoruses, int32_t theBar) {
    // Without allChoruses only the bar's own style change is checked; with it choruses 0..40 are
    // checked.
    if (!allChoruses) {
        return !internalGetStyleChange(theBar).empty();
    }
    for (int32_t chorus = 0; chorus <= 40; ++chorus) {
        if (!ChorusBarGetStyleChange(chorus, theBar, false).empty()) {
            return true;
        }
    }
    return false;
}

bool AnyStyleChanges(bool allChoruses) {
    for (int32_t bar = 1; bar <= 255; ++bar) {
        if (AnyStyleChangesForBar(allChoruses, bar)) {
            return true;
        }
    }
    return false;
}

bool AnyNotationLayout() {
    return ForEachChorusBar(40, [](int32_t c, int32_t b) {
        return ChorusBarGetNotationLayoutNewLine(c, b, 0, false) != 0;
    });
}

bool LoopOrOwnLayersInTrack(uint8_t tk) {
    // The song's loop strings exist only for tracks 0..9, while the style's loop names are checked
    // for any track.
    return (tk <= 9 && !AnyLoopStringsForTrack[tk].empty()) ||
           !LinkedStyleXStyleAnyLoopNames(tk).empty();
}

bool TrackIsPresentInStyle(uint8_t tk) {
    // Tracks driven by live layers, loops or own layers count as absent, so their style patches
    // are not listed.
    if (GetLiveLayersNumberOfTk(tk) >= 1 || LoopOrOwnLayersInTrack(tk)) {
        return false;
    }
    switch (tk) {
        case 0:
            return LinkedAnythingInTheseRows(4, 11);
        case 1:
            // The drum track needs more than one pattern. The other tracks need content in their
            // style rows.
            return LinkedPatternCount(0, 3) > 1;
        case 2:
            return LinkedAnythingInTheseRows(13, 21);
        case 3:
            return LinkedAnythingInTheseRows(22, 30);
        case 4:
            return LinkedAnythingInTheseRows(31, 39);
        default:
            return false;
    }
}

// ---------------------------------------------------------------- texts

std::string CRLF() {
    return "\r\n";
}

std::string LoopNameForTrack(uint8_t tk) {
    const std::string song = tk <= 9 ? AnyLoopStringsForTrack[tk].str() : std::string();
    // Song loops take precedence over style loops. Own-layer loops are left to
    // OwnLayersNameForTrack.
    if (!song.empty() && !LoopIsOwnLayers(song)) {
        return CRLF() + srx(41221) + song;
    }
    const std::string style = LinkedStyleXStyleAnyLoopNames(tk);
    if (!style.empty() && !LoopIsOwnLayers(style)) {
        return CRLF() + srx(41222) + style;
    }
    return {};
}

std::string OwnLayersNameForTrack(uint8_t tk) {
    const std::string song = tk <= 9 ? AnyLoopStringsForTrack[tk].str() : std::string();
    if (!song.empty() && LoopIsOwnLayers(song)) {
        return CRLF() + srx(41223) + ProcessOwnLayerName(song);
    }
    const std::string style = LinkedStyleXStyleAnyLoopNames(tk);
    if (!style.empty() && LoopIsOwnLayers(style)) {
        return CRLF() + srx(41224) + ProcessOwnLayerName(style);
    }
    return {};
}

std::string ProcessOwnLayerName(std::string_view s) {
    std::string name(s);
    const size_t at = UpperAscii(name).find("OPTIONS.TXT");
    // Example: "OwnLayers_Piano_Options.txt" finds OPTIONS.TXT at index 16 and keeps 15
    // characters, "OwnLayers_Piano". The prefix removal below then leaves "Piano". A match at
    // index 0 or 1 leaves the name whole.
    if (at != std::string::npos && at + 1 > 2) {
        name = name.substr(0, at + 1 - 2);  // 1-based position p keeps p - 2 characters
    }
    if (UpperAscii(name).rfind("OWNLAYERS", 0) == 0) {
        name.erase(0, std::min<size_t>(name.size(), 10));
    }
    return name;
}

std::string LiveKitsFromSongStyle() {
    // The text depends on whether the song has a live kits name. Its last character is dropped.
    std::string text = SR80(GetSongLiveKitsName().empty() ? 30910 : 30913);
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

std::string rLivelayersStringForTrack(uint8_t tk) {
    const int number = GetLiveLayersNumberOfTk(tk);
    // Empty when the track has no live layer, or when a loop or own layers take precedence.
    if (number <= 0 || LoopOrOwnLayersInTrack(tk)) {
        return {};
    }
    const int text = GetSongLiveLayers(tk, true) > 0 ? 30933 : 30932;
    return CRLF() + SR80(text) + LLNAString(number) + LiveLayersName(number);
}

// A live layer line wins. Otherwise a mega-layer line is built, but a loop name, or failing that
// an own-layers name, replaces it.
std::string LivelayersStringForTrack(uint8_t tk) {
    std::string result = rLivelayersStringForTrack(tk);
    if (!result.empty()) {
        return result;
    }
    if (MegaLayer(tk)) {
        const int number = GetLiveorMegaLayersNumberOfTk(tk);
        const int text = GetSongLiveLayers(tk, true) > 0 ? 33362 : 33361;
        result = CRLF() + SR80(text) + LLNAString(number) + LiveLayersName(number);
    }
    std::string loop = LoopNameForTrack(tk);
    if (loop.empty()) {
        loop = OwnLayersNameForTrack(tk);
    }
    return loop.empty() ? result : loop;
}

// ---------------------------------------------------------------- summary

std::string BuildSongSummary() {
    // Refreshes NV->gTotalTimeMS before it is printed below.
    CalculategTotalTimeMS();
    std::string text = SR80(27205) + CRLF() + SR80(27206) + SongTitle.str();
    const std::string songName = NewVar->gUserSongNameBig.str();
    // The file name line is left out when the song name contains the first 10 characters of string
    // 408.
    if (songName.find(SR80(408).substr(0, 10)) == std::string::npos) {
        text += CRLF() + SR80(27207) + SongPath().filename().string();
    }
    text += CRLF() + SR80(27208) + FnKeyName(SongKeyNum) + SR80(27209) + Num(SongNewTempo) +
            SR80(27210) + TotalTimeMS(NV->gTotalTimeMS) + CRLF();
    text += FormLine();
    // The texts follow the field order of MelodyLineTexts. The melody checks SavedSongPatch entry
    // 7 and the soloist track entry 5.
    text += MelodyLine(5, {27220, 27221, 27222, 27224, 27223, 27225, 27226, 27219},
                       MelodyHarmonyLoadedWithThisSong, JVWI->MelodyHarmonyNumber, 7);
    text += MelodyLine(6, {27228, 27229, 27230, 27232, 27231, 27233, 27234, 27227},
                       ThruHarmonyLoadedWithThisSong, JVWI->xThruHarmonyNumber, 5);
    text += MixerFlagsLine();
    text += BarChangesLine();
    text += SoloistLine();
    text += StyleBlock();
    // The closing row of asterisks has no CRLF after it.
    text += CRLF() + "*******************";
    return text;
}

// Both hooks start null, so the summary can be built without a window. Window code sets them.
void (*StoreMemoFromWindowHook)() = nullptr;
void (*ShowSummaryInWindowHook)() = nullptr;

// Does nothing while JVWI->MemoSummary is off. With updateToo, the store hook runs before the
// summary is rebuilt, and the show hook runs after SongSummaryText is set.
void PutSummary(bool updateToo) {
    if (!JVWI->MemoSummary) {
        return;
    }
    if (updateToo && StoreMemoFromWindowHook) {
        StoreMemoFromWindowHook();
    }
    SongSummaryText = BuildSongSummary();
    if (ShowSummaryInWindowHook) {
        ShowSummaryInWindowHook();
    }
}
