/*
 * Holds helpers shared by the main window's hooks and menus. A four-slot table of render-progress
 * callbacks receives every progress update. Menu choice numbers are dispatched to menu item
 * numbers. Display names are built for favourites, loops and half-, double- and triple-time feels.
 * Parts are muted per function key with MIDI note-off messages and play flags. Embellishment and
 * loop-section switches are toggled, and menu checks and mixer are refreshed after them.
 */
#include "song/song_helpers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/current_style_name.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/main_menu_items.h"
#include "core/menu_commands.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "core/undo_snapshots.h"
#include "song/app_operations.h"
#include "song/main_menu_marks.h"
#include "song/pending_application_core.h"
#include "song/pending_arrangement.h"
#include "song/pending_audio_engine.h"
#include "song/pending_command_routing.h"
#include "song/pending_media.h"
#include "song/pending_melody_tools.h"
#include "song/pending_midi_playback.h"
#include "song/pending_mixer_windows.h"
#include "song/pending_recorded_drums.h"
#include "song/pending_recorded_part_choosers.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_shell.h"
#include "song/pending_soloist.h"
#include "song/pending_song_browser.h"
#include "song/pending_strips_menus.h"
#include "song/pending_style_picker.h"
#include "song/pending_user_loops.h"
#include "song/second_string_table.h"
#include "song/settings/song_reset.h"
#include "song/settings/song_settings.h"
#include "song/song_shared_operations.h"
#include "song/tracks/facade_tracks.h"
#include "song/tracks/track_store.h"

// The function key last applied by MajorHookRadioHasChanged; -1 until one is applied.
int32_t LastRadioSetting = -1;
// Every key requested, applied or not; a later request of -1 repeats it.
int32_t LastRadioSetting_IncludeAll = -1;

namespace {

// Null entries are free slots; at most four callbacks can be registered at once.
std::array<RenderProgressCallback, 4> RENDER_CALLBACKS = {};

// Uppercases only ASCII letters. The cast to unsigned char keeps bytes above 127 valid for
// toupper.
std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// An empty `part` is found in any text, so it always matches.
bool ContainsNoCase(std::string_view text, std::string_view part) {
    return UpperAscii(text).find(UpperAscii(part)) != std::string::npos;
}

// Only the first occurrence is tested: "A [H B [H" does not count as ending in "[H".
bool EndsWithMarker(const std::string& upper, std::string_view marker) {
    const size_t at = upper.find(marker);
    return at != std::string::npos && at + marker.size() == upper.size();
}

// The error_code overload makes an unreadable path count as absent instead of throwing.
bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Sends one three-byte message on channel c (1..16).
void SendOnChannel(int32_t channel, uint8_t statusBase, uint8_t d1, uint8_t d2) {
    // Channels outside 1..16 send nothing. Channel 3 with base 0xB0 gives status 0xB2.
    if (channel < 1 || channel > 16) {
        return;
    }
    MidiEventOut(static_cast<uint8_t>(statusBase + channel - 1), d1, d2, 3, 0);
}

// Engine part numbers of the function keys 3..10.
constexpr int32_t kEnginePartOfKey[8] = {1, 3, 2, 4, 6, 5, 7, 8};

// Sends PanicMidiCode(2) only for part 7 when MGXTrack(5) holds, or part 6 when MGXTrack(6) holds.
// MutePart calls it both before and after a change.
void PanicWhenMultiChannel(int32_t part) {
    if ((part == 7 && MGXTrack(5, false)) || (part == 6 && MGXTrack(6, false))) {
        PanicMidiCode(2);
    }
}

// functionKey must be 3..10 to index the table: key 3 is part 1, key 9 is part 7. Muting stops
// sounding notes first, and a channel of 0 skips the MIDI messages. Unmuting only sets the play
// flags. Part 7 also carries flags 9 and 11, and part 8 carries 10 and 12.
void MutePart(int32_t functionKey, bool mute) {
    const int32_t part = kEnginePartOfKey[functionKey - 3];
    PanicWhenMultiChannel(part);
    if (mute) {
        const int32_t channel = ChannelOfFunKey(functionKey);
        if (functionKey == 9 || functionKey == 10) {
            TurnHarmonyNotesOff(functionKey);
        }
        if (channel != 0) {
            // SelectiveNotesOff takes a zero-based channel, hence channel - 1.
            SelectiveNotesOff(channel - 1);
            if (CurrentFunctionKey == 10) {
                SelectiveNotesOff(15);
            }
            AllNotesOffThisChannel(channel);
            PedalOffOnChannel(channel);
            if (ExtraNoteOffsRequired) {
                // Extra per-note offs for notes 34..96 only when ExtraNoteOffsRequired is set.
                NoteOffSweepOnChannel(channel, 34, 96);
            }
        }
    }
    NewOkToPlay[part] = !mute;
    if (part == 7) {
        NewOkToPlay[9] = NewOkToPlay[11] = !mute;
    } else if (part == 8) {
        NewOkToPlay[10] = NewOkToPlay[12] = !mute;
    }
    if (mute && (part == 7 || part == 8)) {
        TurnHarmonyNotesOff(part == 7 ? 9 : 10);
    }
    PanicWhenMultiChannel(part);
}

// Both outcomes flash for 7,000 ms. Without a demo, the style name is shown in brackets.
void StyleDemoAudition() {
    const std::string style = gUserSTYName12();
    const std::string demo = StyleDemoNameForThisstyle(style);
    if (!demo.empty()) {
        FlashMessage(SR80(36251) + demo, 7000);
        MediaPreviewDialog(demo);
    } else {
        FlashMessage(SR80(27264) + "[" + style + "]", 7000);
    }
}

}  // namespace

// ---------------------------------------------------------------- render progress

void assignRenderProgressCallback(RenderProgressCallback proc, bool enable) {
    // A callback goes into the first free slot, so registering the same one twice makes it run
    // twice. Removal clears every slot holding it.
    if (enable) {
        const auto free = std::find(RENDER_CALLBACKS.begin(), RENDER_CALLBACKS.end(), nullptr);
        if (free != RENDER_CALLBACKS.end()) {
            *free = proc;  // a full table ignores it
        }
        return;
    }
    std::replace(RENDER_CALLBACKS.begin(), RENDER_CALLBACKS.end(), proc,
                 static_cast<RenderProgressCallback>(nullptr));
}

// Callbacks run in slot order with the same percent and message.
void updateRenderProgress(int32_t percent, const std::string& message) {
    for (RenderProgressCallback proc : RENDER_CALLBACKS) {
        if (proc) {
            proc(percent, message);
        }
    }
}

// ---------------------------------------------------------------- opening

void RunOpenSongMulti(int32_t choice) {
    // Choices 2 and 3 open the same menu item, with FavoriteRecents set to 1 or 0 first. Choice 14
    // and unknown choices do nothing.
    switch (choice) {
        case 1:
            MenuItem(116);
            break;
        case 2:
            JVWI->FavoriteRecents = 1;
            MenuItem(121);
            break;
        case 3:
            JVWI->FavoriteRecents = 0;
            MenuItem(121);
            break;
        case 4:
            OldToolbarOpenSong();
            break;
        case 5:
            MenuItem(130);
            break;
        // Menu item 102 is posted rather than run, and only after a folder was actually chosen.
        case 6: {
            const std::string folder = LaunchFavFoldersDlg();
            if (!folder.empty()) {
                ChangeToFolderAndRememberIt(folder);
                PostMenuItem(102);
            }
            break;
        }
        case 7:
            MenuItem(123);
            break;
        case 8:
            MenuItem(122);
            break;
        case 9:
            MenuItem(110);
            break;
        case 10:
            MenuItem(932);
            break;
        case 11:
            MenuItem(176);
            break;
        case 12:
            MenuItem(921);
            break;
        case 13:
            MenuItem(148);
            break;
        case 15:
            MenuItem(598);
            break;
        case 16:
            MenuItem(599);
            break;
        case 17:
            MenuItem(600);
            break;
        default:
            break;
    }
}

void RunOpenStyleMulti(int32_t choice) {
    // Choice 1 and unknown choices do nothing. Choice 7 runs the second dialog only when the first
    // returns true, with SourceisStandaloneTitlz set only while it is open.
    switch (choice) {
        case 0:
            RunLiveComboMenu();
            break;
        case 2:
            JVWI->FavoriteRecents = 1;
            MenuItem(907);
            break;
        case 3:
            JVWI->FavoriteRecents = 0;
            MenuItem(907);
            break;
        case 4:
            MenuItem(901);
            break;
        case 5:
            MenuItem(1222);
            break;
        case 6:
            MenuItem(1223);
            break;
        case 7:
            if (RunTitlzDialog()) {
                SourceisStandaloneTitlz = true;
                RunStylzDialog();
                SourceisStandaloneTitlz = false;
            }
            break;
        case 8:
            RunStylzDialog();
            break;
        case 9:
            MenuItem(921);
            break;
        case 10:
            StyleDemoAudition();
            break;
        case 11:
            RunDuvirOzezavDialog();
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- names

std::string FavoritesName(int32_t functionKey, int32_t index, bool) {
    // Keys 2 and 5 use their own name lists. Other keys take 20 slots each from key 3: key 4,
    // index 7 is slot 27. A slot outside 0..159, or a missing record, gives an empty name.
    if (functionKey == 2) {
        return ComboName(index);
    }
    if (functionKey == 5) {
        return GSDrumName(index);
    }
    const int32_t slot = (functionKey - 3) * 20 + index;
    if (!xNewGSRecord || !NewVar4 || slot < 0 || slot > 159) {
        return {};
    }
    const uint8_t patch = static_cast<GSRecordType*>(xNewGSRecord)->GSFavoritePatches[slot];
    return NewVar4->GM2Names[patch].str();
}

// The spelled-out words win in the order half, double, triple. Otherwise each marker counts when
// it ends the name in its plain form or appears anywhere with a caret, and a later marker
// overrides an earlier one. "BALLAD [D" gives 2, "X [H^ [T^" gives 3, and no marker gives 0.
int32_t NormalHalfDoubleTimeForString(std::string_view name) {
    if (ContainsNoCase(name, "Half-Time")) {
        return 1;
    }
    if (ContainsNoCase(name, "Double-Time")) {
        return 2;
    }
    if (ContainsNoCase(name, "Triple-Time")) {
        return 3;
    }
    const std::string upper = UpperAscii(name);
    int32_t feel = 0;
    const struct {
        const char* ending;
        const char* anywhere;
        int32_t code;
    } markers[] = {{"[H", "[H^", 1}, {"[D", "[D^", 2}, {"[T", "[T^", 3}};
    for (const auto& marker : markers) {
        if (EndsWithMarker(upper, marker.ending)) {
            feel = marker.code;
        }
        if (upper.find(marker.anywhere) != std::string::npos) {
            feel = marker.code;
        }
    }
    return feel;
}

int32_t NormalHalfTimeDoubleTime(uint8_t track, int32_t, int32_t partNumber,
                                 std::string_view name) {
    // The first non-zero source wins: the track's own setting, the part number's setting when
    // above 360, the name, then the style. The second argument is unused.
    int32_t v = GetTrack_NoneHalftimeDoubleTime(track);
    if (v == 0 && partNumber > 360) {
        v = LLExtraNormalHalfDoubleTime(partNumber);
    }
    if (v == 0 && !name.empty()) {
        v = NormalHalfDoubleTimeForString(name);
    }
    if (v == 0) {
        v = StyleMaker_GetTrack_NoneHalftimeDoubleTime(track);
    }
    // The song option forces 0 whatever was found.
    return GetSongBoolean(v7::kNoHalfDoubleLiveLayers) ? 0 : v;
}

int32_t NormalHalfTimeDoubleTimeOfTrack(uint8_t track) {
    // Tracks above 6 are read as track 6. Track 1 with no loop string falls back to the audio drum
    // style's name.
    track = std::min<uint8_t>(track, 6);
    std::string name = AnyLoopStringsForTrack[track].str();
    if (track == 1 && name.empty()) {
        name = GetAudioDrumStyleName();
    }
    return NormalHalfTimeDoubleTime(track, SongNewTempo, GetLiveLayersNumberOfTk(track), name);
}

std::string HalftimeDoubleTime_StringOfIndex(std::string_view name, int32_t code) {
    // An unknown code gives an empty label. With a non-empty name, that empty label is always
    // "found", so the result is empty.
    const int32_t text = code == 1 ? 41227 : code == 2 ? 41226 : code == 3 ? 41228 : 0;
    const std::string label = text != 0 ? srx(text) : std::string();
    if (name.empty()) {
        return label;
    }
    // When the name already shows the label, nothing is returned, so the label is not repeated.
    if (ContainsNoCase(name, label)) {
        return {};
    }
    return " [" + label + "]";
}

std::string tkName2(uint8_t track) {
    // Tracks 0..6 take their title from the mixer; the rest use TkName.
    return track <= 6 ? Tjvx::GetTrackTitle(Tjvx::JVToMixerTrack(track)) : TkName(track);
}

std::string LiveKitsLoopName(std::string_view loopString) {
    // Case-insensitive: "drums/Funk" gives "Funk". A string without that six-character prefix, or
    // a shorter one, gives an empty name.
    const std::string upper = UpperAscii(loopString.substr(0, 6));
    return upper == "DRUMS\\" || upper == "DRUMS/" ? std::string(loopString.substr(6))
                                                   : std::string();
}

std::string TrackLiveKitsLoopName(uint8_t track) {
    return track <= 9 ? LiveKitsLoopName(AnyLoopStringsForTrack[track].str()) : std::string();
}

// A live-kit string shows the kit names, and an own-layers string drops its folder prefix and
// separator. Any other loop string is shown whole. The last two get SR80(36987) in front when
// their file does not exist.
std::string LoopDisplayName(uint8_t track) {
    const std::string s = track <= 9 ? AnyLoopStringsForTrack[track].str() : std::string();
    if (s.empty()) {
        return {};
    }
    const std::string kits = LiveKitsLoopName(s);
    if (!kits.empty()) {
        return LKNAString(kits) + srx(41218) + BiggerDrumAudioName(kits, false);
    }
    if (LoopIsOwnLayers(s)) {
        std::string shown = s.substr(std::min(s.size(), OwnLayersFolderName().size() + 1));
        if (UpperAscii(shown).size() >= 11 &&
            UpperAscii(shown).compare(shown.size() - 11, 11, "OPTIONS.TXT") == 0) {
            // Removes "OPTIONS.TXT" and the character before it: "Kit/OPTIONS.TXT" becomes "Kit".
            shown.erase(shown.size() - std::min<size_t>(12, shown.size()));
        }
        const bool present = FileExists(std::filesystem::path(UserPathLiveLayers()) / s);
        return (present ? std::string() : SR80(36987)) + SR80(36311) + shown;
    }
    const bool present = FileExists(std::filesystem::path(AnyLoopSlash()) / s);
    return (present ? std::string() : SR80(36987)) + SR80(32829) + s;
}

// ---------------------------------------------------------------- part actions

void MajorHookRadioHasChanged(int32_t functionKey) {
    // IncludeAll is recorded before the checks, so ignored requests still count as the last one. A
    // key outside 0..11, a repeat of the applied key, or no loaded style leaves everything else
    // unchanged.
    if (functionKey == -1) {
        functionKey = LastRadioSetting_IncludeAll;
    }
    LastRadioSetting_IncludeAll = functionKey;
    if (!StyleHasBeenLoadedIn() || functionKey == LastRadioSetting || functionKey < 0 ||
        functionKey > 11) {
        return;
    }
    LastRadioSetting = functionKey;
    CurrentFunctionKey = static_cast<uint8_t>(functionKey);
    ClearBigPianoAndGuitarNotes();
    LastFavChosen = 10;
    TranzportUpdate();
}

int32_t GetMegaLayerAndSetTrackandSendPatchLL(uint8_t track, bool sendPatch) {
    // Track 1 is refused with a message and returns 0.
    if (track == 1) {
        PauseMessage(SR80(33377));
        return 0;
    }
    const int32_t old = GetMegaLayersNumberOfTk(track);
    const bool had = MegaLayer(track);
    const std::string previousPatch = getLLExtraMegaLayerTGSName(old);
    const int32_t set = GetMegaLayerLL(track);
    // The new layer is stored when it is positive, or when it is 0 and the track had a layer,
    // which turns that layer off.
    if (set >= 0 && (set > 0 || had)) {
        SetSongLiveLayers(track, static_cast<int16_t>(set));
        if (sendPatch) {
            std::string newPatch = getLLExtraMegaLayerTGSName(set);
            // Offers to clear the installed patch only when the old layer had one and the new has
            // none.
            if (!previousPatch.empty() && newPatch.empty() && !THACtive &&
                YesNoMessageBox(SR80(33344))) {
                InstallTGSFileToTrack(track, "");
            }
            if (!newPatch.empty()) {
                std::string path = FXPresetsSlash() + newPatch;
                // When the replacement succeeds, `path` changes, and the offered name follows it.
                if (replaceSampleTankWithSforzando(path)) {
                    newPatch = std::filesystem::path(path).filename().string();
                }
                if (!THACtive &&
                    YesNoMessageBox(SR80(33345) + tkName2(track) + SR80(33346) + newPatch)) {
                    InstallTGSFileToTrack(track, path);
                }
            }
        }
    }
    int32_t mixerTrack = 0;
    TTrack* object = nullptr;
    if (Tjvx::MixerTrackOfJVTrack(track, mixerTrack) && Tjvx::getTrackPointer(mixerTrack, object)) {
        // The mixer track's patch is re-sent even when `set` is -1, keeping its current patch
        // number.
        if (set != -1) {
            object->Patc = SoloistSGPatchNumber(set);
        }
        JustSetSongPatchForTrack(track, object->Patc, true);
    }
    DrumColor();
    return set;
}

void MuteAudioChosen(bool mute) {
    Shared->AudioMute = mute;
    MainMenuCheck(1160, mute);
}

void AllNotesOffThisChannel(int32_t channel) {
    // MIDI controller 123 (all notes off) with value 0.
    SendOnChannel(channel, 0xB0, 123, 0);
}

void PedalOffOnChannel(int32_t channel) {
    // MIDI controller 64 (sustain pedal) set to 0, lifting the pedal.
    SendOnChannel(channel, 0xB0, 64, 0);
}

void NoteOffSweepOnChannel(int32_t channel, int32_t low, int32_t high) {
    // The range is clamped to 0..127, and each note gets a note-off with velocity 0.
    for (int32_t note = std::max(low, 0); note <= std::min(high, 127); ++note) {
        SendOnChannel(channel, 0x80, static_cast<uint8_t>(note), 0);
    }
}

void MuteTopSet(int32_t functionKey, bool mute) {
    // Key 11 is the audio mute, and keys 3..10 are parts. Any other key returns before the track
    // labels are refreshed.
    if (functionKey == 11) {
        MuteAudioChosen(mute);
    } else if (functionKey >= 3 && functionKey <= 10) {
        MutePart(functionKey, mute);
        if (functionKey == CurrentFunctionKey) {
            // The mute light follows only the key currently selected.
            MuteLight();
        }
    } else {
        return;
    }
    ToolPanelUpdateTrackLabels();
}

void MuteTopToggle(int32_t functionKey) {
    int32_t mixerTrack = 0;
    // A function key with no mixer track is ignored.
    if (Tjvx::MixerTrackOfFunctionKey(functionKey, mixerTrack)) {
        MixerMuteTrackToggle(mixerTrack);
    }
}

// ---------------------------------------------------------------- embellishment and loops

void updateMainMenus() {
    SingleFreezeChecksOnMainMenu();
}

void ToggleTrackEmbellishPlus(uint8_t track) {
    // Track 99 stands for the whole song. The undo snapshot is taken before the toggle, and the
    // pending immediate playback is cancelled.
    if (track == 99) {
        SetUndo(SR80(36974), true, true, true, false);
        SongEmbellishOk = !SongEmbellishOk;
    } else {
        SetUndo(SR80(36971) + TkName(track), true, true, true, false);
        ToggleTrackEmbellish(track);
    }
    ImmediatePlayBack = false;
}

void ToggleGlobalSimpleStatus(uint8_t track) {
    // Turning an "all songs: no embellish" flag off re-enables embellishment for this song or
    // track. Tracks 11 and up other than 99 change nothing but still refresh the menus and mixer.
    if (track == 99) {
        JVWI->AllSongsNoSongEmbellish = !JVWI->AllSongsNoSongEmbellish;
        if (!JVWI->AllSongsNoSongEmbellish) {
            SongEmbellishOk = true;
        }
    } else if (track <= 10) {
        PBool& flag = JVWI->AllSongsNoSongEmbellishForTrack[track];
        flag = !flag;
        if (!flag) {
            SetOKToEmbellishTrack(track, true);
        }
    }
    ChangeSongEmbellishBasedOnJVWIDefaults();
    ImmediatePlayBack = false;
    CheckAllPlayMenuItems();
    DrumColor();
    UpdateMixer();
}

void enableEmbellish(bool enabled) {
    // Applies at once to any playback in progress as well as to later ones.
    JVWI->Emb_AutoEmbellishDuringPlayback = enabled;
    if (enabled) {
        EmbellishTrackNowIfPlaying();
    } else {
        KillEmbellishTrackNowIfPlaying();
    }
    CheckAllPlayMenuItems();
}

void toggleEmbellish() {
    enableEmbellish(!JVWI->Emb_AutoEmbellishDuringPlayback);
}

// The flash shows for 10,000 ms, and the value set is returned unchanged.
bool loopSectionEnable(bool enabled) {
    Shared->LoopScreenOrSection = enabled;
    MainMenuCheck(1109, enabled);
    FlashMessage(srx(enabled ? 13131 : 13132), 10000);
    return enabled;
}

void loopSectionToggle() {
    loopSectionEnable(!Shared->LoopScreenOrSection);
}
