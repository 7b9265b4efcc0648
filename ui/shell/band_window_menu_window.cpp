// The main window's command methods, the menu items with handlers of their
// own, the range router's message and the messages of helper programs.
#include <QAction>
#include <QMenu>
#include <filesystem>
#include <fstream>

#include "core/context_help.h"
#include "core/dialog_helpers.h"
#include "core/feature_availability.h"
#include "core/files/favourite_folders.h"
#include "core/files/file_dialog_names.h"
#include "core/files/folder_locations.h"
#include "core/files/path_names.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/machine_state.h"
#include "core/main_window_requests.h"
#include "core/menu_commands.h"
#include "core/message_boxes.h"
#include "core/number_entry.h"
#include "core/questions.h"
#include "core/song_state_flags.h"
#include "core/string_lookup.h"
#include "core/undo_snapshots.h"
#include "song/pending_application_core.h"
#include "song/pending_audio_editor.h"
#include "song/pending_audio_engine.h"
#include "song/pending_audio_export.h"
#include "song/pending_automation.h"
#include "song/pending_chord_sheet.h"
#include "song/pending_command_routing.h"
#include "song/pending_lead_sheet_lyrics.h"
#include "song/pending_media.h"
#include "song/pending_midi_interchange.h"
#include "song/pending_midi_playback.h"
#include "song/pending_musicxml.h"
#include "song/pending_notation_editing.h"
#include "song/pending_song_browser.h"
#include "song/pending_song_document.h"
#include "song/pending_updates.h"
#include "song/settings/song_settings.h"
#include "song/timeline/playback_state.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"
#include "ui/pending_command_routing_widget.h"
#include "ui/shell/band_window.h"
#include "ui/shell/menu_handler_state.h"

namespace {

// Track 5 is used as the melody and track 6 as the soloist by the hand split and the pitch-bend
// reduction. The freeze commands also reach these tracks, through Menu593 and Menu594.
constexpr int32_t kMelodyTrack = 5;
constexpr int32_t kSoloistTrack = 6;

// The freeze items' tracks, by command 588 to 594.
void ToggleFrozen(uint8_t track) {
    // Each call flips one track's lock and then calls Waiting(""). Menu588 to Menu594 pass tracks
    // 0, 2, 1, 3, 4, 5, 6, so command 589 reaches track 2 and 590 reaches track 1.
    SetSingleTrackLocked(track, !GetSingleTrackLocked(track));
    Waiting("");
}

// Changes to the folder chosen in the favourite-folders dialog and keeps it
// among the favourites; false when none was chosen.
bool ChangeToFavouriteFolder() {
    // An empty string from the dialog means no folder was chosen, and nothing else runs. Otherwise
    // the directory changes first. The folder is then added to the favourites between InitSCPI and
    // SaveSCPI, and Dispose_SCPI comes last.
    const std::string folder = LaunchFavFoldersDlg();
    if (folder.empty())
        return false;
    JVWChgDirN(folder);
    InitSCPI();
    PossiblyAddToFavoriteFolders(folder);
    SaveSCPI();
    Dispose_SCPI();
    return true;
}

// Opens the song picker with the song-folder choice of the command.
void OpenSongPicker(bool homeFolder) {
    // OKToRestoreForceHomeSongzPath is true only while command 116 runs. ForceHomeSongzPath is set
    // from the argument: Menu598 passes false and Menu599 passes true.
    OKToRestoreForceHomeSongzPath = true;
    JVWI->ForceHomeSongzPath = homeFolder;
    MenuItem(116);
    OKToRestoreForceHomeSongzPath = false;
}

// PopBoolean reports through its code argument. A code of 1 counts as a cancel, and any other
// value lets the answer stand.
bool Cancelled(int32_t code) {
    return code == 1;
}

}  // namespace

// A sender that is not a QAction is ignored. An action whose objectName is listed in kOwnFirst
// goes to its own method. Any other action without a submenu goes to MenuItem with the number held
// in its data. The table is searched first, so listing a name here takes that item away from
// MenuItem even if its data holds a command.
void TBandWindow::CommandHandler(QObject* sender) {
    using OwnClick = void (TBandWindow::*)(QObject*);
    struct Named {
        const char* name;
        OwnClick handler;
    };
    // Names are matched exactly against objectName. A null handler makes the item flash its own
    // label instead of running anything.
    static const Named kOwnFirst[] = {
        {"OpenMusicXMLFile1", &TBandWindow::OpenMusicXMLFile1Click},
        {"SaveasMusicXMLFile1", &TBandWindow::SaveasMusicXMLFile1Click},
        {"MenuItemID1273", &TBandWindow::MenuItemID1273Click},
        {"ImportWAVFile1", &TBandWindow::ImportWAVFile1Click},
        {"MenuPianoRollWindow", &TBandWindow::MenuPianoRollWindowClick},
        {"MenuMoveablePianoRollWindow", &TBandWindow::MenuMoveablePianoRollWindowClick},
        {"MenuFavoriteFolders", &TBandWindow::MenuFavoriteFoldersClick},
        {"MenuDebugDrums", &TBandWindow::MenuDebugDrumsClick},
        {"MenuREnderToAudioDrumsStyle", &TBandWindow::MenuREnderToAudioDrumsStyleClick},
        {"DebugAudioDrums", &TBandWindow::DebugAudioDrumsClick},
        {"DisplayDrumTXTfile1", &TBandWindow::DisplayDrumTXTfile1Click},
        {"MenuShowKarWindow", nullptr},
        {"MenuSoloistPianoHandSplit", nullptr},
        {"MenuPianoHandSplit", &TBandWindow::MenuPianoHandSplitClick},
    };
    auto* item = qobject_cast<QAction*>(sender);
    if (item == nullptr)
        return;
    for (const Named& own : kOwnFirst) {
        if (item->objectName() != QLatin1String(own.name))
            continue;
        // For a null handler the flashed label is cut at the first tab, and ampersands are
        // removed. For example, "&Save As...\tCtrl+S" becomes "Save As...".
        if (own.handler != nullptr)
            (this->*own.handler)(sender);
        else
            FlashNotAvailableYet(item->text().section('\t', 0, 0).remove('&').toStdString());
        return;
    }
    // Actions that open a submenu send nothing. An action whose data is not a number sends 0,
    // since that is what toLongLong returns for it.
    if (item->menu<QMenu*>() == nullptr)
        MenuItem(static_cast<int32_t>(item->data().toLongLong()));
}

LRESULT TBandWindow::HandleMultipleOldMenuItems9800(WPARAM wParam, LPARAM) {
    // A command with a method of its own is never one of the router's, so it
    // goes no further.
    const uint16_t id = static_cast<uint16_t>(wParam & 0xFFFF);
    if (JVW2HandleBuiltMenuCommand(id))
        return 0;
    // If the window has its own handler for kMenuCommandBase + id, that handler wins over the
    // router. Without one, the id goes to JVW2HandleMenuItemCommand with 0 as the last argument.
    if (!HandlesMessage(kMenuCommandBase + id))
        JVW2HandleMenuItemCommand(handle(), id, 0);
    return 0;
}

LRESULT TBandWindow::WM_RemoteDataProcess(WPARAM wParam, LPARAM lParam) {
    // The two message words are split into a command, three data values and the whole request.
    // ProcessRemoteMessage's result is returned as the message result.
    const RemoteRequest r = UnpackRemoteRequest(wParam, lParam);
    return ProcessRemoteMessage(r.command, r.data1, r.data2, r.data3, r.whole);
}

LRESULT TBandWindow::WM_QuervaneFinished(WPARAM, LPARAM) {
    // The current directory is read first and set back after ImportWaveFile, so the import cannot
    // leave it changed. If the helper's output reads as empty, the message ends with nothing
    // changed. This includes the wait dialog, which is closed before the read either way.
    const std::string folder = VTGetCurrentDirectory();
    CloseWaitForServerDlg();
    const std::string output = ReadQuervaneOutput();
    if (output.empty())
        return 0;
    // Playback stops before the audio is replaced. The file is marked dirty and an audio undo
    // point is set before the old WAV moves.
    if (VTSongPlaying())
        JVWStopChosen(0);
    SetFileIsDirty(true);
    SetAudioUndo(SR80(36370));
    std::error_code error;
    // The present main WAV is renamed to the undo WAV name. The error_code overloads put any
    // failure into error instead of throwing.
    const std::string mainWav = MainWAV();
    if (!mainWav.empty() && std::filesystem::exists(mainWav, error))
        std::filesystem::rename(mainWav, UNDOWAV(), error);
    // ImportingVocalSynth stays true from before ImportWaveFile until after the result flash.
    ImportingVocalSynth = true;
    ImportWaveFile(0, output);
    VTSetCurrentDirectory(folder);
    const std::string produced = MainWAV();
    // Success needs a main WAV name, an existing file, a size above 0 and no error recorded. The
    // flash shows string 36309 on success and 36310 otherwise, with 10000 as its duration
    // argument.
    const bool made = !produced.empty() && std::filesystem::exists(produced, error) &&
                      std::filesystem::file_size(produced, error) > 0 && !error;
    FlashMessage(SR80(made ? 36309 : 36310), 10000);
    ImportingVocalSynth = false;
    return 0;
}

LRESULT TBandWindow::AccelCtrlF10(WPARAM, LPARAM) {
    return 0;
}

LRESULT TBandWindow::Menu588(WPARAM, LPARAM) {
    ToggleFrozen(0);
    return 0;
}

LRESULT TBandWindow::Menu589(WPARAM, LPARAM) {
    ToggleFrozen(2);
    return 0;
}

LRESULT TBandWindow::Menu590(WPARAM, LPARAM) {
    ToggleFrozen(1);
    return 0;
}

LRESULT TBandWindow::Menu591(WPARAM, LPARAM) {
    ToggleFrozen(3);
    return 0;
}

LRESULT TBandWindow::Menu592(WPARAM, LPARAM) {
    ToggleFrozen(4);
    return 0;
}

LRESULT TBandWindow::Menu593(WPARAM, LPARAM) {
    ToggleFrozen(5);
    return 0;
}

LRESULT TBandWindow::Menu594(WPARAM, LPARAM) {
    ToggleFrozen(6);
    return 0;
}

LRESULT TBandWindow::Menu595(WPARAM, LPARAM) {
    ImmediatePlayBack = true;
    JVW4Replay();
    return 0;
}

LRESULT TBandWindow::Menu596(WPARAM, LPARAM) {
    // This posts rather than calls, so GWindow handles WM_USER + 1012, with words 1 and 999, after
    // this message returns.
    PostMessage(GWindow, WM_USER + 1012, 1, 999);
    return 0;
}

LRESULT TBandWindow::Menu598(WPARAM, LPARAM) {
    OpenSongPicker(false);
    return 0;
}

LRESULT TBandWindow::Menu599(WPARAM, LPARAM) {
    OpenSongPicker(true);
    return 0;
}

LRESULT TBandWindow::Menu600(WPARAM, LPARAM) {
    // The song picker without the home folder (command 598) is posted only after a favourite
    // folder was actually chosen.
    if (ChangeToFavouriteFolder())
        PostMenuItem(598);
    return 0;
}

LRESULT TBandWindow::Menu1250(WPARAM, LPARAM) {
    return 0;
}

LRESULT TBandWindow::Menu1252(WPARAM, LPARAM) {
    return 0;
}

LRESULT TBandWindow::Menu1253(WPARAM, LPARAM) {
    // Commands 1253 and 1254 both toggle the same window, so each press flips it, whichever of the
    // two items was used.
    ToggleLyricViewWindow();
    return 0;
}

LRESULT TBandWindow::Menu1254(WPARAM, LPARAM) {
    ToggleLyricViewWindow();
    return 0;
}

LRESULT TBandWindow::Menu9990(WPARAM, LPARAM) {
    // The test dialog gets -1 as its change here and 1 in Menu9992. Both run only when
    // gTranslatorDialogsImplemented is set.
    if (gTranslatorDialogsImplemented)
        TranslatorTestDialog(this, -1);
    return 0;
}

LRESULT TBandWindow::Menu9991(WPARAM wParam, LPARAM lParam) {
    JVW2Menu9991(wParam, lParam);
    return 0;
}

LRESULT TBandWindow::Menu9992(WPARAM, LPARAM) {
    if (gTranslatorDialogsImplemented)
        TranslatorTestDialog(this, 1);
    return 0;
}

LRESULT TBandWindow::AccelCtrlAltF12(WPARAM, LPARAM) {
    return 0;
}

void TBandWindow::MenuFavoriteFoldersClick(QObject*) {
    // AllowFavFolderFileButtons is true only while the dialog runs. FavFolderChoice starts at 0,
    // so any value it holds afterwards came from this run of the dialog. It is read and then reset
    // before being acted on. Choice 3 runs command 119 at once, 1 posts 102, 2 posts 106, and any
    // other value does nothing. The choice is acted on even when no folder was chosen.
    AllowFavFolderFileButtons = true;
    FavFolderChoice = 0;
    ChangeToFavouriteFolder();
    AllowFavFolderFileButtons = false;
    const int32_t choice = FavFolderChoice;
    FavFolderChoice = 0;
    switch (choice) {
        case 3:
            MenuItem(119);
            break;
        case 1:
            PostMenuItem(102);
            break;
        case 2:
            PostMenuItem(106);
            break;
        default:
            break;
    }
}

void TBandWindow::OpenMusicXMLFile1Click(QObject*) {
    ChooseAndLoadXMLorMXLfile();
}

void TBandWindow::callbackOpenABCFile(QObject*) {
    LoadInABCSong("", false);
}

void TBandWindow::EmailJVSong(QObject*) {
    // E-mailing comes with the updates and e-mail dialogs.
    FlashNotAvailableYet("E-mailing songs");
}

void TBandWindow::ImportWAVFile1Click(QObject*) {
    LaunchImportWaveDialog(false, "", -1);
}

void TBandWindow::callbackExportSongAsAudioFile(QObject*) {
    // The render dialog comes with song rendering.
    FlashNotAvailableYet("Exporting the song as an audio file");
}

void TBandWindow::MenuPianoHandSplitClick(QObject*) {
    // An error box ends the command when Tr has no entry at kMelodyTrack or that entry's
    // PlayEvCount is 0. Otherwise a yes/no box must be answered yes.
    if (Tr[kMelodyTrack] == nullptr || Tr[kMelodyTrack]->PlayEvCount == 0) {
        ErrorMessageBox(SR80(27678));
        return;
    }
    if (!YesNoMessageBox(SR80(27679)))
        return;
    // This writes 3 to song byte 8238 when TrackNum is the melody track, and to 8237 otherwise.
    // The split then runs from 0 to 2147483647, the largest int32_t.
    SetSongByte(TrackNum == kMelodyTrack ? 8238 : 8237, 3);
    HandSplitThisTrack(0, 2147483647, kMelodyTrack);
}

void TBandWindow::MenuPianoRollWindowClick(QObject*) {
    PossiblyLaunchPianoRollWindow(nullptr, false);
}

void TBandWindow::MenuMoveablePianoRollWindowClick(QObject*) {
    PossiblyLaunchPianoRollWindow(nullptr, true);
}

void TBandWindow::RunUpdatesDialog(QObject*) {
    TUpdatesDialog::RunDialog();
}

void TBandWindow::RunDownloadInstallManagernow1Click(QObject*) {
    RunDownloadManager();
}

void TBandWindow::MenuItemID1273Click(QObject*) {
    AuditionThisMediaFile("", "");
}

void TBandWindow::DebugAudioDrumsClick(QObject*) {
    int32_t code = 0;
    // The current flag is offered as the default answer. The flag changes only when the question
    // was not cancelled.
    const bool answer =
        PopBoolean("Display Drum Audio Debug Info?", DisplayDrumAudioDebugInfo, code);
    if (!Cancelled(code))
        DisplayDrumAudioDebugInfo = answer;
}

void TBandWindow::MenuDebugDrumsClick(QObject*) {
    // Playback stops first. The file dialog starts from "*.INI" in a 256-byte buffer. A chosen
    // file sets AudioDrumsBaseName to its stem, so "Kit.INI" gives "Kit".
    JVWStopChosen(0);
    char fileName[256] = "*.INI";
    if (xFileOpenOrSaveDialog(this, "INI", "INI files|*.INI", fileName, false))
        AudioDrumsBaseName = std::filesystem::path(fileName).stem().string();
    // AudioDrums.Ini in the boot folder is rewritten even when the dialog was cancelled, keeping
    // the previous base name. The temporary stream closes at the end of this statement, before the
    // drums file is loaded.
    std::ofstream(JVWBootPathSlash() + "AudioDrums.Ini")
        << "FileNameBase=" << AudioDrumsBaseName << "\n";
    // Only a successful load shows the three file names and the global tick offset.
    if (!PossiblyLoadTheDrumsFile())
        return;
    const std::string& base = AudioDrumsBaseName;
    OkMessageBox(base + ".INI" + "  and   " + base + ".WAV" + "  and  " + base + "_Measures.INI" +
                 " successfully loaded." + "\r\r" +
                 "GlobalTickOffset=" + std::to_string(AudioDrumsGlobalTickOffset));
}

void TBandWindow::MenuREnderToAudioDrumsStyleClick(QObject*) {
    // Rendering is skipped while a song plays.
    if (!VTSongPlaying())
        RenderTheDrumsToWave(false, "");
}

void TBandWindow::EraseBarBasedLyrics1Click(QObject*) {
    TCS::eraseTextData(3, 1, 255, true);
}

void TBandWindow::DisplayDrumTXTfile1Click(QObject*) {
    int32_t code = 0;
    // Three questions come in order, and any cancel ends the command before the song changes. The
    // first picks the melody track (5) or the soloist track (6). The second sets a percentage from
    // 0 to 100 into PitchBendPct. The third asks whether to act only when negatives are present.
    const bool melody = PopBoolean(SR80(27671), true, code);
    if (Cancelled(code))
        return;
    const uint8_t track = melody ? kMelodyTrack : kSoloistTrack;
    if (!JVWPopInteger(GWindow, SR80(27672), PitchBendPct, 0, 100))
        return;
    const bool onlyNegatives = PopBoolean(SR80(27673), gOnlyRemoveifNegativesPresent, code);
    if (Cancelled(code))
        return;
    gOnlyRemoveifNegativesPresent = onlyNegatives;
    // The undo point covering the chosen track and the dirty mark are set before the empty check.
    // The reduction itself runs only when EmptyMelodyMessage returns false.
    SetUndo(SR80(27674), false, track == kMelodyTrack, track == kSoloistTrack, false);
    FileIsDirty = true;
    if (!EmptyMelodyMessage(track, SR80(27675), true))
        ReducePitchBendVibratoEffect(track, PitchBendPct, true, gOnlyRemoveifNegativesPresent);
}

void TBandWindow::SaveasMusicXMLFile1Click(QObject*) {
    SaveAsXML();
}

void TBandWindow::SaveSongasABCNotationFile1Click(QObject*) {
    SaveAsABC();
}

void TBandWindow::menuTutorial28Click(QObject*) {
    DisplayHelp(287);
}

void TBandWindow::menuTutorial29Click(QObject*) {
    DisplayHelp(289);
}

void TBandWindow::menuTutorial30Click(QObject*) {
    DisplayHelp(307);
}

void TBandWindow::menuTutorial31Click(QObject*) {
    DisplayHelp(303);
}

void TBandWindow::tutorialNewFeaturesCurrentYearClick(QObject*) {
    // A help topic is chosen by the program's major version. A major number outside the four cases
    // shows no help. Three of these topics are the ones opened by menuTutorial29 to
    // menuTutorial31.
    switch (JamveraVersion().major) {
        case 2020:
            DisplayHelp(326);
            break;
        case 2019:
            DisplayHelp(303);
            break;
        case 2018:
            DisplayHelp(307);
            break;
        case 2017:
            DisplayHelp(289);
            break;
        default:
            break;
    }
}

void TBandWindow::launchTobrinDebug1(QObject*) {
    MenuItem(1224);
}

void TBandWindow::TranslatorTestDialog(QWidget*, int32_t change) {
    // The change is passed to StepTranslatorTestDialog, and a true result shows an OK box first.
    // The dialog number then goes into the waiting text and a flash, and the waiting text is
    // cleared after the flash.
    if (StepTranslatorTestDialog(change))
        OkMessageBox(SR80(3464));
    Waiting("Dialog Number " + std::to_string(gTranslatorTestDialog) + "    ");
    FlashNotAvailableYet("Test dialog " + std::to_string(gTranslatorTestDialog));
    Waiting("");
}
