/*
 * Loads a file chosen by its extension and, if asked, starts playback. JVFileType maps the
 * upper-cased extension to a type number, and MasterLoadThisSong uses that number to pick a
 * loader: native songs go through LoadThisSong and the main-window load message, MIDI and karaoke
 * files, MusicXML and ABC have their own loaders, and any other known type is imported as audio or
 * video. An audio file with a .mgu or .sgu file beside it can be swapped for that song first.
 * FileIsDirty is cleared only when a load succeeds.
 */
#include "song/files/song_loading.h"

#include <array>
#include <filesystem>

#include "core/files/file_dialog_names.h"
#include "core/files/folder_lookup.h"
#include "core/files/path_names.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/menu_commands.h"
#include "core/small_utilities.h"
#include "core/string_lookup.h"
#include "core/text_cuts.h"
#include "platform/message_dispatch.h"
#include "song/files/recent_files.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_editor.h"
#include "song/pending_command_routing.h"
#include "song/pending_lead_sheet_lyrics.h"
#include "song/pending_media.h"
#include "song/pending_musicxml.h"
#include "song/pending_shell.h"
#include "song/settings/song_settings.h"

namespace {

// Sent together by SendLoadSongMessage, which counts only a reply of 1 as a loaded song.
constexpr UINT kLoadSongMessage = 2059;
constexpr WPARAM kLoadSongRequest = 2700;
constexpr UINT kPlayFromHereMessage = 2036;
constexpr int32_t kPlayAndGenerate = 501;
constexpr int32_t kPlayHook = 3;
// String ids read through SR80: the open dialog's filter text and the prefix of the video window's
// caption.
constexpr int32_t kAllFilesFilter = 27807;
constexpr int32_t kVideoWindowCaption = 36942;

// Keys of JVFileType, by type number.
constexpr std::array<std::string_view, 14> kTypeKeys = {
    "", "SG", "KAR", "MID", "WAV", "WMA", "MP3", "MP4", "M4A", "WMV", "AVI", "MKV", "XML", "ABC"};

// An extension of just "." counts as none, so it yields an empty string and matches no type key.
std::string UpperExtension(std::string_view fileName) {
    const std::string ext = ExtensionOnly(fileName);
    return ext == "." ? std::string() : AsciiUpper(ext);
}

// The error_code overload reports a missing path or a directory as false instead of throwing.
bool FileExists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(name, ec);
}

// Matches substrings, so any extension containing one of the four keys counts as video.
bool IsVideoExtension(const std::string& ext) {
    for (std::string_view key : {"MP4", "WMV", "AVI", "MKV"}) {
        if (ext.find(key) != std::string::npos)
            return true;
    }
    return false;
}

// The file beside `stem` whose name is the stem's plus `extension`, found
// ignoring the case of the extension.
std::string SiblingWithExtension(const std::string& stem, std::string_view extension) {
    const std::filesystem::path path(stem);
    const auto found =
        FindNameInFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."),
                         path.filename().string() + std::string(extension));
    std::error_code ec;
    return found && std::filesystem::is_regular_file(*found, ec) ? found->string() : std::string();
}

// The import dialog can change the working folder, so the folder is saved before it and put back
// after.
bool LoadAudioOrVideo(const std::string& fileName, const std::string& ext) {
    const std::string folder = VTGetCurrentDirectory();
    const bool loaded = LaunchImportWaveDialog(true, fileName, -1);
    VTSetCurrentDirectory(folder);
    xMaybeShowChordsForThisFile(fileName);
    if (IsVideoExtension(ext) && !fileName.empty() && !CurrentlyLoadingFromVideoWin()) {
        AuditionThisMediaFile(SR80(kVideoWindowCaption) + " " + fileName, fileName);
    }
    // A .CDG file beside the media, found ignoring case, opens karaoke graphics and sets the audio
    // master tempo from SongNewTempo.
    if (!SiblingWithExtension(StripExtension(fileName), ".CDG").empty()) {
        OpenKaraokeGraphicsFor(fileName);
        SetAudioMasterTempo(static_cast<int16_t>(SongNewTempo));
    }
    return loaded;
}

}  // namespace

// A substring test, not equality: ".MIDX" still contains "MID".
bool ExtHas(std::string_view key, std::string_view fileName) {
    return UpperExtension(fileName).find(key) != std::string::npos;
}

bool IsJVSong(std::string_view fileName) {
    return ExtHas("SG", fileName) || ExtHas("MG", fileName);
}

// Keys are tried from 13 down to 2 and the first hit wins. Keys 0 and 1 are never tried here, so
// "SG" and "MG" go through IsJVSong. For example, ".MGU" matches none of keys 2–13 and then
// contains "MG", so it returns 1.
int32_t JVFileType(std::string_view fileName) {
    for (int32_t type = 13; type >= 2; --type) {
        if (ExtHas(kTypeKeys[size_t(type)], fileName))
            return type;
    }
    return IsJVSong(fileName) ? 1 : 0;
}

std::string ExtUpCase(std::string_view name) {
    return StripExtension(name) + "." + UpperExtension(name);
}

// Any colon or backslash counts, so a relative "a\b" is also treated as full.
bool IsfullPath(std::string_view name) {
    return name.find_first_of(":\\") != std::string_view::npos ||
           (!name.empty() && name.front() == '/');
}

void ChangeGlobalPath(std::string_view fileName) {
    JVWChgDirN(JVWPathOnly(fileName));
}

// Only types 4–8 (WAV to M4A) qualify. For "C:\a\song.mp3" it looks in "C:\a" for "song.mgu" and
// then "song.sgu". The first match, cut to maxLength characters, goes into newName.
bool NeedToChangeFileNameIfMGUExists(std::string_view fileName, std::string& newName,
                                     int maxLength) {
    newName.clear();
    const int32_t type = JVFileType(fileName);
    if (type < 4 || type > 8)
        return false;
    const std::string stem = StripExtension(fileName);
    for (std::string_view ext : {".mgu", ".sgu"}) {
        const std::string found = SiblingWithExtension(stem, ext);
        if (!found.empty()) {
            newName = found.substr(0, size_t(maxLength));
            return true;
        }
    }
    return false;
}

bool MasterLoadThisSong(const std::string& fileName, bool openMemo) {
    const std::string ext = UpperExtension(fileName);
    if (!FileExists(fileName))
        return false;
    // Playback is stopped before any loader runs.
    if (PlayBackHappening)
        JVWStopChosen(0);
    const int32_t type = JVFileType(fileName);
    bool loaded = false;
    switch (type) {
        case 0:
            return false;
        case 1: {
            // When openMemo is false, the user's auto-open-memo preference is switched off for
            // this one load and restored afterwards.
            const bool memoPreference = JVWI->AutoOpenMemoWindowForSongsWithMemos;
            if (!openMemo)
                JVWI->AutoOpenMemoWindowForSongsWithMemos = false;
            NewVar->gUserSongNameBig.assign(fileName);
            ChangeGlobalPath(fileName);
            xRecentFilesAdd(fileName);
            loaded = LoadThisSong(fileName, false, false);
            JVWI->AutoOpenMemoWindowForSongsWithMemos = memoPreference;
            break;
        }
        case 2:
        case 3:
            loaded = LoadMIDIorKaraokeFile(fileName, type == 2);
            break;
        case 12:
            loaded = LoadXML(fileName, false);
            break;
        case 13:
            loaded = LoadInABCSong(fileName, false);
            break;
        // Types 4–11, the audio and video formats.
        default:
            loaded = LoadAudioOrVideo(fileName, ext);
            break;
    }
    if (loaded)
        FileIsDirty = false;
    return loaded;
}

void MasterLoadAndPlayThisSong(const std::string& fileName, bool playIt, bool includeLeadIn,
                               bool openMemo, bool changeNameOK) {
    std::string name = fileName;
    std::string sibling;
    if (changeNameOK && NeedToChangeFileNameIfMGUExists(fileName, sibling, 255))
        name = sibling;
    if (MasterLoadThisSong(name, openMemo) && playIt)
        PlaySong(includeLeadIn, true);
}

// With a lead-in it runs menu command 501; otherwise it starts playback at bar 1, chorus 1. sendIt
// chooses SendMessage, which waits for the window to handle the request, over PostMessage, which
// queues it and returns at once.
void PlaySong(bool includeLeadIn, bool sendIt) {
    if (includeLeadIn) {
        if (sendIt) {
            MenuItem(kPlayAndGenerate);
        } else {
            PostMenuItem(kPlayAndGenerate);
        }
        return;
    }
    WLNOW = StyleBeats * 240;
    AnyWhereStartBar = 1;
    AnywhereStartChorus = 1;
    if (sendIt) {
        SendMessage(MainWinHandle, kPlayFromHereMessage, 0, 0);
    } else {
        PostMessage(MainWinHandle, kPlayFromHereMessage, 0, 0);
    }
}

std::string GetMediaFileName(bool changeNameOK) {
    // The saved filter index preselects the dialog's filter. The one the user picked is stored
    // back only when a file was chosen. Both globals are reset afterwards so later dialogs start
    // from zero.
    gSetFilterIndex = JVWI->FileOpenFilterIndex;
    ggetFilterIndex = 0;
    std::string name;
    const bool chosen = xFileOpenOrSaveDialogNEW(reinterpret_cast<const void*>(MainWinHandle),
                                                 "MGU", SR80(kAllFilesFilter), name, false);
    std::string result;
    if (chosen) {
        JVWI->FileOpenFilterIndex = ggetFilterIndex;
        result = name;
        std::string sibling;
        if (changeNameOK && NeedToChangeFileNameIfMGUExists(name, sibling, 255))
            result = sibling;
    }
    gSetFilterIndex = 0;
    ggetFilterIndex = 0;
    return result;
}

bool LoadThisSong(const std::string& theFileName, bool playNow, bool isParamString) {
    const std::string name = isParamString ? SFN(theFileName) : theFileName;
    const std::string upper = AsciiUpper(name);
    // Searches the whole name, not only the extension, for ".SG" or ".MG".
    if (upper.find(".SG") == std::string::npos && upper.find(".MG") == std::string::npos) {
        return false;
    }
    // Stops if the current song may not be replaced or the file is missing or empty.
    if (!JVW2OKToProceedWithNewFile() || !FileExistsNonZero(name))
        return false;
    NewVar->gUserSongNameBig.assign(name);
    ChangeGlobalPath(name);
    xRecentFilesAdd(name);
    RepaintMainWindow();
    const bool loaded = SendLoadSongMessage();
    if (loaded && playNow)
        JVWHook(kPlayHook, true, 0);
    return loaded;
}

bool SendLoadSongMessage() {
    // Dirty is cleared before the message is sent so the load handler sees a clean song. If
    // loading fails, the earlier state is restored.
    const bool dirty = FileIsDirty;
    FileIsDirty = false;
    const bool loaded = SendMessage(MainWinHandle, kLoadSongMessage, kLoadSongRequest, 0) == 1;
    // A song that was loaded starts unchanged.
    if (!loaded)
        FileIsDirty = dirty;
    return loaded;
}
