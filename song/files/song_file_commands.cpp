/*
 * Carries out the user's open, save, delete and rename commands on song files. It drives file
 * dialogs, questions and messages, then updates the current song name gUserSongNameBig, the
 * last-save name and the recent-files lists. Opening only picks a file: xTwoTypesofFileLoadChosen
 * builds a mask and filter, runs the open dialog and reports the choice through its return code.
 * FileSaveChosen runs disk-space checks, decides between a plain save and save-as, rebuilds the
 * extension from the song's kind and style, and calls writeFile. Renaming moves the song's .WAV
 * companion with it, and delete and rename work on the current song or on one picked in a dialog.
 */
#include "song/files/song_file_commands.h"

#include <array>
#include <filesystem>
#include <vector>

#include "core/current_style_name.h"
#include "core/files/file_dialog_names.h"
#include "core/files/folder_lookup.h"
#include "core/files/path_names.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/questions.h"
#include "core/small_utilities.h"
#include "core/string_lookup.h"
#include "core/text_cuts.h"
#include "platform/user_notices.h"
#include "song/files/recent_files.h"
#include "song/files/song_file_writer.h"
#include "song/files/song_lifecycle.h"
#include "song/files/song_loading.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_editor.h"
#include "song/pending_builtin_styles.h"
#include "song/pending_localisation.h"
#include "song/pending_media.h"
#include "song/pending_shell.h"
#include "song/pending_song_document.h"
#include "song/pending_song_editing.h"
#include "song/settings/song_reset.h"
#include "song/style/song_style.h"
#include "song/tracks/track_store.h"

namespace fs = std::filesystem;

// Set by FileSaveChosen to the song name before each write, whether or not the write then
// succeeds.
std::string SaveSongOldgUserSongNameBig;

namespace {

// Numbers given to SR80 for the texts of the messages, questions and dialog filters below.
constexpr int32_t kUntitledSong = 407;
constexpr int32_t kNoName = 408;
constexpr int32_t kDiskNearFull = 494;
constexpr int32_t kOkToReplace = 495;
constexpr int32_t kInvalidDrive = 1463;
constexpr int32_t kDiskCompletelyFull = 1464;
constexpr int32_t kDeleted = 1476;
constexpr int32_t kUnableToDelete = 1477;
constexpr int32_t kAskShortName = 1478;
constexpr int32_t kUnableToRename = 1479;
constexpr int32_t kRenamedTo = 1480;
constexpr int32_t kJVSong = 2754;
constexpr int32_t kProceed = 3588;
constexpr int32_t kAboutToDeleteFile = 3587;
constexpr int32_t kAboutToDeleteSong = 3589;
constexpr int32_t kNoNeedToDelete = 3590;
constexpr int32_t kNotSavedYet = 4216;
constexpr int32_t kAskLongName = 4217;
constexpr int32_t kIllegalLong = 4228;
constexpr int32_t kIllegalLongPresent = 4229;
constexpr int32_t kIllegalLong3 = 4230;
constexpr int32_t kTryAgainLong = 4231;
constexpr int32_t kExists = 7257;
constexpr int32_t kAudioExists = 7258;
constexpr int32_t kCannotRename = 7259;
constexpr int32_t kIllegalShort = 7260;
constexpr int32_t kIllegalShort3 = 7261;
constexpr int32_t kTryAgainShort = 7262;
constexpr int32_t kCannotRenameFile = 7263;
constexpr int32_t kTo = 7264;
constexpr int32_t kToRenamed = 7265;
constexpr int32_t kDiskFullChooseOther = 22240;
// Free bytes below which a plain save beeps and warns.
constexpr int64_t kNearlyFull = 10000;
// At most this many same-named song files are looked at before a save.
constexpr int kMaxSameNames = 8;
// Patterns separated by ';' that the delete and rename file dialog offers.
constexpr std::string_view kDeleteMask = "*.?G?;*.sty;*.MID";

// One inclusive byte range from..to whose characters all map to the letter plain.
struct Replacement {
    int from, to;
    char plain;
};
// Plain letters for the accented characters of long names.
constexpr std::array<Replacement, 31> kPlainLetters = {{
    {169, 169, 'c'}, {174, 174, 'R'}, {181, 181, 'u'}, {192, 198, 'A'}, {199, 199, 'C'},
    {200, 203, 'E'}, {204, 207, 'I'}, {208, 208, 'D'}, {209, 209, 'N'}, {210, 214, 'O'},
    {215, 215, 'X'}, {216, 216, '0'}, {217, 220, 'U'}, {221, 221, 'Y'}, {222, 222, 'p'},
    {223, 223, 'B'}, {224, 230, 'a'}, {231, 231, 'c'}, {232, 235, 'e'}, {236, 239, 'i'},
    {241, 241, 'n'}, {242, 246, 'o'}, {248, 248, 'o'}, {249, 252, 'u'}, {253, 253, 'y'},
    {254, 254, 'p'}, {255, 255, 'y'},
}};

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// False for an empty path, and also when the check itself fails, because the error code is
// swallowed.
bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

// Returns the bytes available on the volume of the file's folder, or of the current directory for
// a bare name. It returns -1 when the query fails, which DiskAllowsSave treats as an invalid
// drive.
int64_t KQDiskFree(const std::string& path) {
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty())
        folder = fs::current_path(ec);
    const auto space = fs::space(folder, ec);
    return ec ? -1 : static_cast<int64_t>(space.available);
}

// PopBoolean's code goes to KCode so callers can see a cancel. A code of 1 counts as no even when
// a yes came back.
bool Ask(const std::string& question, bool defaultYes) {
    int32_t code = 0;
    const bool yes = PopBoolean(question, defaultYes, code);
    KCode = code;
    return yes && code != 1;
}

// Gives the last letter of the extension mask for the current style. A built-in style number gives
// a digit for 1..9 and a capital from 10 up: 55 + 12 = 67, which is 'C'. With no built-in match, U
// or X follows MGXFile when only those extensions are allowed or no usable style is loaded.
std::string MaskStyleLetter() {
    const int32_t n = FindSongStyleNum();
    if (n != 0)
        return std::string(1, static_cast<char>(n < 10 ? '0' + n : 55 + n));
    if (JVWI->AllowOnlyUOrXExtensions || !ZZStyleIsLoaded || !ZZExtensionOKForFileSave) {
        return MGXFile(true) ? "X" : "U";
    }
    return std::string(1, '\0');
}

// Builds the '|'-separated dialog filter from SR80 entries. For the two general masks, any '@' in
// those texts also becomes '|'. Other masks get the current style's name with the mask's
// extension, then the two general entries, and return before the '@' pass.
std::string FilterText(const std::string& mask) {
    std::string filter;
    const auto add = [&filter](int32_t number) { filter += SR80(number) + "|"; };
    if (mask == "*.?G?") {
        for (int32_t n = 1354; n <= 1361; ++n)
            add(n);
    } else if (mask == "*.MG?") {
        add(1355);
        add(1354);
    } else {
        filter = BuiltInStyleDisplayName(SongStyleNum) + "|*." + ExtensionOnly(mask) + "|" +
                 SR80(1355) + "|*.mg?|" + SR80(1354) + "|*.?g?||";
        return filter;
    }
    for (char& c : filter) {
        if (c == '@')
            c = '|';
    }
    return filter;
}

// name is both the dialog's starting name and, on true, the chosen file.
bool ChooseFile(const std::string& filter, std::string_view defaultExtension, bool save,
                std::string& name) {
    return xFileOpenOrSaveDialogNEW(reinterpret_cast<const void*>(MainWinHandle), defaultExtension,
                                    filter, name, save);
}

// The song files beside the target that share its name part (any case).
std::vector<std::string> SongFilesNamedLike(const std::string& target) {
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path path(target);
    // A bare name is looked up in the current directory.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string part = AsciiUpper(NamePartOnly(target));
    // A folder that cannot be read sets ec and yields no entries, so the save goes on without the
    // name checks.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().string();
        // Names are compared upper-case, so Tune.SGA matches TUNE.mgb when IsJVSong accepts it.
        if (AsciiUpper(NamePartOnly(name)) == part && IsJVSong(name))
            names.push_back(name);
    }
    return names;
}

// The free-space checks; false when the save stops here.
bool DiskAllowsSave(bool saveAs, const std::string& current) {
    const int64_t free = KQDiskFree(current);
    // For save-as, a full disk is only reported; the dialog that follows lets the user pick
    // another place.
    if (saveAs) {
        if (free == 0)
            PauseMessage(SR80(kDiskFullChooseOther));
        return true;
    }
    if (free >= kNearlyFull)
        return true;
    Beep();
    if (free == 0) {
        PauseMessage(SR80(kDiskCompletelyFull));
        return false;
    }
    // -1 means the free space could not be read; a yes to kInvalidDrive carries on.
    if (free == -1)
        return Ask(SR80(kInvalidDrive), true);
    // Below kNearlyFull but not empty, a yes to kDiskNearFull stops the save and a no goes on. A
    // cancel leaves KCode at 1, which FileSaveChosen also takes as a stop.
    return !Ask(SR80(kDiskNearFull), true);
}

// Finds the .WAV beside a song file: the existing file FindNameInFolder finds for stem.WAV, or
// else that path as built.
std::string AudioFileOf(const std::string& songFile) {
    const std::string stem = StripExtension(songFile);
    const fs::path path(stem + ".WAV");
    const auto found = FindNameInFolder(path.has_parent_path() ? path.parent_path() : fs::path("."),
                                        path.filename().string());
    return found ? found->string() : path.string();
}

// The song is renamed first, and if that fails nothing moves. A failing audio rename returns false
// with the song already under its new name.
bool RenameSongAndAudio(const std::string& oldName, const std::string& newName) {
    if (LFNRename(oldName, newName) != 0)
        return false;
    const std::string oldAudio = AudioFileOf(oldName);
    return !Exists(oldAudio) || LFNRename(oldAudio, StripExtension(newName) + ".WAV") == 0;
}

// Renames to a name of at most 8 characters, cut before any '.', keeping the extension. A cancel
// (code 1) ends it at once.
void ShortNameRename(const std::string& file, bool current) {
    const std::string ext = ExtensionOnly(file);
    int32_t code = 0;
    std::string name = JVWPopString(0, SR80(kAskShortName), NamePartOnly(file), code);
    if (code == 1)
        return;
    name = Before('.', name.substr(0, 8));
    int32_t count = 0;
    // Only the count is used: any character an 8.3 name cannot hold stops the rename with a
    // message.
    FixUpIllegalCharactersinSFN(name, count);
    if (count > 0) {
        PauseMessage(SR80(kCannotRename) + "\r" + Quoted(name) + "\r" + SR80(kIllegalShort) + "\r" +
                     SR80(kIllegalShort3) + "\r" + SR80(kTryAgainShort));
        return;
    }
    const std::string folder = JVWPathOnly(file);
    const std::string newFile = folder + name + "." + ext;
    // Refused when either the new song name or its .WAV is taken, so the audio rename cannot
    // collide.
    if (Exists(newFile) || Exists(folder + name + ".WAV")) {
        PauseMessage(SR80(kCannotRenameFile) + file + SR80(kTo) + newFile);
        return;
    }
    if (!RenameSongAndAudio(file, newFile)) {
        PauseMessage(SR80(kUnableToRename) + " " + file + SR80(kToRenamed) + newFile);
        return;
    }
    // Only the current song's name follows the rename, and only when the renamed file exists with
    // content.
    if (current && FileExistsNonZero(newFile))
        NewVar->gUserSongNameBig.assign(newFile);
    PauseMessage(SR80(kRenamedTo) + "\r" + Quoted(newFile));
}

// Asks for a long name again and again until it has no illegal characters. Every other outcome,
// success or failure, ends the loop with a message.
void LongNameRename(const std::string& file, bool current) {
    const std::string ext = ExtensionOnly(file);
    const std::string folder = JVWPathOnly(file);
    while (true) {
        int32_t code = 0;
        const std::string answer = JVWPopString(0, SR80(kAskLongName), NamePartOnly(file), code);
        if (code == 1)
            return;
        const std::string wanted = answer + "." + ext;
        int32_t count = 0;
        FixUpIllegalCharactersinLFN(wanted, count);
        if (count > 0) {
            PauseMessage(SR80(kIllegalLong) + " \r" + Quoted(wanted));
            PauseMessage(SR80(kIllegalLongPresent) + "\r" + SR80(kIllegalLong3) + "\r" +
                         SR80(kTryAgainLong));
            continue;
        }
        const std::string newFile = folder + wanted;
        const std::string newAudio = folder + StripExtension(wanted) + ".WAV";
        if (Exists(newFile)) {
            PauseMessage(newFile + SR80(kExists));
            return;
        }
        // Both the .WAV name AudioFileOf resolves and the built one are checked.
        if (Exists(AudioFileOf(newFile)) || Exists(newAudio)) {
            PauseMessage(newAudio + SR80(kAudioExists));
            return;
        }
        if (!RenameSongAndAudio(file, newFile)) {
            PauseMessage(SR80(kUnableToRename) + "\r" + newFile);
            return;
        }
        if (current && FileExistsNonZero(newFile))
            NewVar->gUserSongNameBig.assign(newFile);
        PauseMessage(SR80(kRenamedTo) + "\r" + Quoted(newFile));
        return;
    }
}

// The file a delete or rename command works on; empty when none.
std::string ChooseOtherFile() {
    NV->jString.assign(kDeleteMask);
    std::string name(kDeleteMask);
    // Opens a dialog over songs, styles and MIDI files with SG1 as the default extension, starting
    // from the mask itself.
    if (!ChooseFile("JV songs|" + std::string(kDeleteMask) + "|", "SG1", false, name))
        return {};
    return name;
}

}  // namespace

// Bytes 128 and up are mapped through kPlainLetters unless the language is Japanese or Chinese;
// e.g. 233 falls in 232..235 and becomes 'e'. Bytes below 32, reserved characters and high bytes
// without a plain letter become '-', and only those are counted.
std::string FixUpIllegalCharactersinLFN(std::string_view name, int32_t& count) {
    count = 0;
    std::string out(name);
    const bool plainAllowed = !LanguageIsJapaneseOrChinese();
    for (char& c : out) {
        const auto code = static_cast<uint8_t>(c);
        if (code >= 128) {
            char plain = 0;
            // The ranges do not overlap, so at most one matches.
            for (const Replacement& r : kPlainLetters) {
                if (code >= r.from && code <= r.to)
                    plain = r.plain;
            }
            if (plain && plainAllowed) {
                c = plain;
                continue;
            }
        } else if (code >= 32 &&
                   std::string_view("\"*/:<>?\\|").find(c) == std::string_view::npos) {
            continue;
        }
        c = '-';
        ++count;
    }
    return out;
}

// '.' is in the set too, so callers strip the extension first and add it back afterwards.
std::string FixUpIllegalCharactersinSFN(std::string_view name, int32_t& count) {
    count = 0;
    std::string out(name);
    for (char& c : out) {
        if (std::string_view(" \"*./:<>?\\|").find(c) == std::string_view::npos)
            continue;
        c = '-';
        ++count;
    }
    return out;
}

// fs::remove reports no error for a file that is not there, so a missing file also gives 0.
int32_t SafeErase(const std::string& file) {
    std::error_code ec;
    fs::remove(file, ec);
    return ec.value();
}

// All 24 built-in names are tried upper-case, so the highest-numbered one contained in the style
// name wins.
int32_t FindSongStyleNum() {
    const std::string style = AsciiUpper(gUserSTYName12());
    int32_t found = 0;
    for (int32_t n = 1; n <= 24; ++n) {
        if (style.find(AsciiUpper(ZZStyleNameOf(n))) != std::string::npos)
            found = n;
    }
    return found;
}

void MaybeShowMessageAboutWrongKey() {
    const uint8_t guessed = MakeKeyGuessScore();
    // A guess above 34 is taken as no guess, and a guess that matches the song's key needs no
    // message.
    if (guessed == SongKeyNum || guessed > 34)
        return;
    FlashMessageImportantAction(SR80(15051) + KeyName[guessed].str() + SR80(15052) +
                                    KeyName[SongKeyNum].str() + SR80(15053),
                                15000, 25);
}

// Key2Code is cleared here so only the chosen file can set it.
int32_t FileLoadChosen(int32_t kind) {
    Key2Code = 0;
    return xTwoTypesofFileLoadChosen(kind);
}

int32_t xAltF3Load() {
    return FileLoadChosen(3);
}

int32_t xTwoTypesofFileLoadChosen(int32_t kind) {
    // Kind 1 gives *.MG?, kind 3 gives *.?G plus the style letter, and any other kind gives *.?G?.
    const std::string mask = kind == 1 ? "*.MG?" : kind == 3 ? "*.?G" + MaskStyleLetter() : "*.?G?";
    NV->jString.assign(mask);
    const std::string previous = NewVar->gUserSongNameBig.str();
    const std::string maskExt = ExtensionOnly(mask);
    std::string chosen = mask;
    if (!ChooseFile(FilterText(mask), maskExt, false, chosen)) {
        // On cancel, the song name is put back as it was before the dialog.
        NewVar->gUserSongNameBig.assign(previous);
        return 0;
    }
    // A file that is not a song is loaded at once, and 0 tells the caller there is nothing more to
    // load.
    if (!IsJVSong(chosen)) {
        MasterLoadThisSong(chosen, true);
        return 0;
    }
    // The song being left goes into the recent-files list.
    xRecentFilesAdd(previous);
    const std::string ext = AsciiUpper(ExtensionOnly(chosen));
    // MIDI files are not loaded here; their name goes to the MIDI-import settings for the caller.
    if (ext.find("MID") != std::string::npos) {
        JVWI->CAM.CAMMIDIFileName.assign(chosen);
        return 2;
    }
    MajorHookPreOpenSongOldSongNameActive();
    NewVar->gUserSongNameBig.assign(chosen);
    ChangeGlobalPath(chosen);
    // With no extension, the chosen name is dropped again, yet 1 is still returned.
    if (ext.empty())
        NewVar->gUserSongNameBig.assign(previous);
    // Key2Code becomes 1 when the second letter of the chosen extension differs from the mask's,
    // compared case-insensitively.
    if (ext.size() > 1 && maskExt.size() > 1 && AsciiUpper(ext[1]) != AsciiUpper(maskExt[1])) {
        Key2Code = 1;
    }
    return 1;
}

// Returns 0 on any stop or failure and 1 after writeFile succeeds.
int32_t FileSaveChosen(bool saveAs) {
    const std::string current = NewVar->gUserSongNameBig.str();
    KCode = 0;
    // A KCode of 1 is a cancel of one of DiskAllowsSave's questions.
    if (!DiskAllowsSave(saveAs, current) || KCode == 1)
        return 0;
    Cpos = 1;
    // newTitle and ownName are taken from the state before the save, and later decide whether the
    // new file name becomes the title.
    const bool newTitle = SongTitle.view() == SR80(kUntitledSong);
    const bool ownName = NamePartOnly(current) != SR80(kNoName);
    // Under long names, a song whose current extension differs from SongExt() goes through the
    // save-as dialog.
    if (!InFreeze() && UsingLFN() && ownName &&
        !StringsEqual(SongExt(), "." + ExtensionOnly(current))) {
        saveAs = true;
    }
    // A last-save file that no longer exists also forces the dialog.
    if (!Exists(NewVar->FileNameForLastSave.str()))
        saveAs = true;
    // InPlusMinus and ForceSave override both checks above.
    if (InPlusMinus() || ForceSave())
        saveAs = false;
    std::string target;
    // The dialog also opens when there is no last-save name, even with saveAs false.
    if (saveAs || NewVar->FileNameForLastSave.empty()) {
        MaybeShowMessageAboutWrongKey();
        target = FixUpNoNameSong(current, SongExt());
        if (!ChooseFile(SR80(kJVSong) + "|*.?g?|", ExtensionOnly(SongExt()), true, target)) {
            return 0;
        }
    } else {
        target = NewVar->FileNameForLastSave.str();
    }
    target = UpExt(target);
    SaveSongOldgUserSongNameBig = current;
    xRecentFilesAdd(current);
    if (!InPlusMinus()) {
        int examined = 0;
        // Other files with this name part, differing in extension or case, leave the recent-files
        // list. The exact target ends the scan after the replace question.
        for (const std::string& name : SongFilesNamedLike(target)) {
            if (++examined > kMaxSameNames)
                break;
            if (name != target) {
                RemoveFromRecentFiles(name, 0);
                continue;
            }
            // The old file is replaced only once the new one is complete.
            if (saveAs && FileExistsNonZero(target) &&
                !Ask(FileOnly(target) + ": " + SR80(kOkToReplace), false)) {
                return 0;
            }
            break;
        }
    }
    const std::string folder = JVWPathOnly(target);
    const std::string part = NamePartOnly(target);
    const bool melody = SongExt().find('M') != std::string::npos;
    // The chosen extension is replaced by .MG for melody songs or .SG otherwise, plus StyleCh();
    // e.g. D:\Tunes\Blue.SGA saved as a melody song becomes D:\Tunes\Blue.MG followed by
    // StyleCh().
    NewVar->gUserSongNameBig.assign(folder + part + (melody ? ".MG" : ".SG") + StyleCh());
    // LockMAINWAVName stays set across the write and is cleared before the WAV renaming below.
    LockMAINWAVName = true;
    int32_t result = 0;
    // An empty name part skips the write and counts as a failure.
    if (!part.empty() && writeFile(NewVar->gUserSongNameBig.str())) {
        result = 1;
        CopySongVideoBesideSong();
        // After a long-name save-as, a no-name song that still has the untitled title takes up to
        // 60 characters of the new name part as its title, unless that part is NONAME.
        if (saveAs && UsingLFN() && newTitle && !ownName &&
            AsciiUpper(Before('.', part)) != "NONAME") {
            SongTitle.assign(part.substr(0, 60));
            JVWHook(4, true, 0);
        }
    } else {
        // A failed write restores the song name.
        NewVar->gUserSongNameBig.assign(current);
    }
    LockMAINWAVName = false;
    if (result == 1)
        RenameAndCopyWAVFilesForChangedSongName();
    MAINWAVIsEdited = false;
    return result;
}

// The current song must exist on disk, and both paths ask a question that defaults to no.
void DeleteFileChosen(bool currentFile) {
    std::string file;
    if (currentFile) {
        file = NewVar->gUserSongNameBig.str();
        if (!Exists(file)) {
            PauseMessage(file + SR80(kNoNeedToDelete));
            return;
        }
        if (!Ask(SR80(kAboutToDeleteSong) + "\r" + file + "\r" + SR80(kProceed), false)) {
            return;
        }
    } else {
        file = ChooseOtherFile();
        if (file.empty())
            return;
        if (!Ask(SR80(kAboutToDeleteFile) + "\r" + file + "\r" + SR80(kProceed), false)) {
            return;
        }
    }
    // Deleting the current song clears its names before the erase, so they stay cleared even when
    // the erase fails.
    if (file == NewVar->gUserSongNameBig.view()) {
        NewVar->gUserSongNameBig.assign(SR80(kNoName) + "." + ExtensionOnly(file));
        NewVar->FileNameForLastSave.clear();
    }
    if (SafeErase(file) != 0) {
        PauseMessage(file + SR80(kUnableToDelete));
        return;
    }
    PauseMessage(file + SR80(kDeleted));
    const std::string upper = AsciiUpper(file);
    // Styles and songs are kept in separate recent lists, 1 and 0.
    if (upper.find(".STY") != std::string::npos) {
        RemoveFromRecentFiles(file, 1);
    } else if (upper.find(".SG") != std::string::npos || upper.find(".MG") != std::string::npos) {
        RemoveFromRecentFiles(file, 0);
    }
}

void RenameFileChosen(bool currentFile) {
    std::string file;
    if (currentFile) {
        file = NewVar->gUserSongNameBig.str();
        if (!Exists(file)) {
            PauseMessage(file + " " + SR80(kNotSavedYet));
            return;
        }
    } else {
        file = ChooseOtherFile();
        if (file.empty())
            return;
    }
    // The current directory is saved before ChangeGlobalPath and restored afterwards, however the
    // rename ended.
    const std::string folder = VTGetCurrentDirectory();
    ChangeGlobalPath(file);
    const bool isCurrent = file == NewVar->gUserSongNameBig.view();
    // Style files are always renamed under the 8.3 rules.
    if (UsingLFN() && !StringsEqual(ExtensionOnly(file), "STY")) {
        LongNameRename(file, isCurrent);
    } else {
        ShortNameRename(file, isCurrent);
    }
    VTSetCurrentDirectory(folder);
    StatusText("");
}
