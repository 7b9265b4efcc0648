// The main window: the program's one top-level frame and the address to which
// the engine, the helper programs and the program itself send and post their
// window messages. Its handlers live in the files of the work they do
// (band_window_*.cpp); the message map is in band_window.cpp.
#pragma once

#include <QMenuBar>
#include <QTimer>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "platform/message_dispatch.h"
#include "ui/shell/base_forms_widget.h"

class TMODALMESSAGEDLG;
class TSONGMEMODIALOG;

class TBandWindow : public TWindowForm, public MessageReceiver {
    Q_OBJECT
  public:
    explicit TBandWindow(QWidget* owner = nullptr);
    ~TBandWindow() override;

    // Runs the handler the message map gives the message; 0 when none.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    HWND handle() const { return handle_; }

    // The menu bar; every command item carries its command number.
    QMenuBar* PROMENU = nullptr;

    // --- Creation, set-up, first show, close and destruction ---

    // The form's creation: tracks, records, strips and set-up, in their
    // order. False when the program cannot go on (it has told the user).
    bool FormCreate(QObject* sender);
    void SetupWindow();
    void setBootDimensions();
    int32_t jvSelectWorkingAudioDriver();
    void FormShow(QObject* sender);
    void FormPaint(QObject* sender);
    void FormActivate(QObject* sender);
    void FormDeactivate(QObject* sender);
    void TitleChangeTimerTimer(QObject* sender);
    // Sets the application title from the current song; true when it changed.
    bool possiblySetApplicationTitle();
    void FormCloseQuery(QObject* sender, bool& CanClose);
    void FormDestroy(QObject* sender);
    // The application-wide handler of unexpected exceptions.
    void AppException(QObject* sender, const std::exception& error);
    // True when the program may close; the shutdown steps have then run.
    bool JVCanClose();
    void ShutDownAtEnd();
    LRESULT WMDestroy(WPARAM, LPARAM);
    LRESULT FinalInit(WPARAM, LPARAM);
    LRESULT PostedPaintRoutinesAreDone(WPARAM, LPARAM);
    LRESULT ToolBarIsDockedOrChanged(WPARAM, LPARAM);
    LRESULT WMMove(WPARAM, LPARAM);
    LRESULT wmSize(WPARAM, LPARAM);
    // Loads the song named in gUserSongNameBig (2700) and answers 1 when it did.
    LRESULT JVWFileLoadChosen(WPARAM, LPARAM);

    // Refreshes the title while the program is inactive.
    QTimer* TitleChangeTimer = nullptr;
    // A window to bring to the front at the next paint.
    QWidget* WndToBRingToTop = nullptr;
    // The next window of the clipboard-viewer chain (none on this desktop).
    HWND NextClipWin = 0;
    // The area below the menu bar that the strips are stacked in.
    QWidget* clientArea = nullptr;
    // Runs once, after the window's first paint (start-up timing).
    std::function<void()> firstPaintHook;

    // --- Engine rings, the 10 ms timer, window timers and the juke box ---
    LRESULT DLLMessage(WPARAM, LPARAM);
    LRESULT PianoNotePressed(WPARAM, LPARAM);
    LRESULT ForceUnDraw(WPARAM, LPARAM);
    LRESULT WriteHarmonyNames(WPARAM, LPARAM);
    LRESULT ReDrawNotationWindow(WPARAM, LPARAM);
    LRESULT ScrollNotationWindowToHRow(WPARAM, LPARAM);
    LRESULT SyncCurrentCellAndNOW(WPARAM, LPARAM);
    LRESULT ChangeNotationTrackTo(WPARAM, LPARAM);
    LRESULT WMTimer(WPARAM, LPARAM);
    LRESULT PlaybackHighlightBar(WPARAM, LPARAM);
    LRESULT NotationHighlightNoteAndMoveToNOW(WPARAM, LPARAM);
    LRESULT GoAfterLoad(WPARAM, LPARAM);
    LRESULT ProperDrawPartMarker(WPARAM, LPARAM);
    LRESULT SetFocusToThisWindow(WPARAM, LPARAM);
    LRESULT RedrawBigLyricsWindow(WPARAM, LPARAM);
    LRESULT PrintAChildWindow(WPARAM, LPARAM);
    LRESULT PrinterError(WPARAM, LPARAM);
    LRESULT TitleHasChangedFromPrintDialog(WPARAM, LPARAM);
    LRESULT D32IsFinished(WPARAM, LPARAM);
    // Loads (or composes) and plays the next juke-box song.
    bool LoadAndPlayCurrentJukeSong();

    // --- Deferred hooks, accelerators, modeless dialogs and tempo ---
    // Message 2066: runs hook number wParam (0..77); lParam is read by hook 74.
    LRESULT JVWHookRoutine(WPARAM wParam, LPARAM lParam);
    void HandleAccelerator(int32_t theAccel);
    LRESULT WMSYSKEYDOWN(WPARAM wParam, LPARAM lParam);
    LRESULT WMSysCommand(WPARAM wParam, LPARAM lParam);
    LRESULT WMActivate(WPARAM wParam, LPARAM lParam);
    LRESULT WMQueryNewPalette(WPARAM wParam, LPARAM lParam);
    LRESULT WMPaletteChanged(WPARAM wParam, LPARAM lParam);
    LRESULT WMDrawClipboard(WPARAM wParam, LPARAM lParam);
    LRESULT WMChangeCBChain(WPARAM wParam, LPARAM lParam);
    LRESULT WMSpoolerStatus(WPARAM wParam, LPARAM lParam);
    LRESULT DisableOrEnableMenuHotkeys(WPARAM wParam, LPARAM lParam);
    LRESULT UpdateReverbEtc(WPARAM wParam, LPARAM lParam);
    void EnablePaste(bool Enabled);
    void AppRestore();
    void AppMinimize();
    void DisplayHint();
    void HarmonyAllowMelodyHarmonyClick();

    LRESULT StartBarStyleChangeDlg(WPARAM wParam, LPARAM lParam);
    LRESULT EndBarStyleChangeDlg(WPARAM wParam, LPARAM lParam);
    LRESULT StartVisualMetronomeDlg(WPARAM wParam, LPARAM lParam);
    LRESULT EndVisualMetronomeDlg(WPARAM wParam, LPARAM lParam);
    LRESULT SongMemoPutMemoIn(WPARAM wParam, LPARAM lParam);
    LRESULT SongMemoUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT EndSongMemoDialog(WPARAM wParam, LPARAM lParam);
    LRESULT Menu495(WPARAM wParam, LPARAM lParam);
    LRESULT UpdateMeter(WPARAM wParam, LPARAM lParam);
    LRESULT NewKeyNumPressed(WPARAM wParam, LPARAM lParam);
    LRESULT UpdateGM2PatchInBox(WPARAM wParam, LPARAM lParam);
    LRESULT JVWStopMessage(WPARAM wParam, LPARAM lParam);
    LRESULT NowLoadInJazzSWStyle(WPARAM wParam, LPARAM lParam);
    LRESULT PlayThisSongOrStyleMsg(WPARAM wParam, LPARAM lParam);
    LRESULT LoadUserStyles(WPARAM wParam, LPARAM lParam);
    void StartModalMessageDlg();
    void EndModalMessageDlg();
    // A text shows the modeless message box with it; an empty text hides it.
    void ModalMessage(const std::string& TheMessage);
    // Shows the song memo window for the current song.
    void StartSongMemoDialog();
    void NewTempo(int32_t TheTempo);
    void KeyPressedForTempoChange(int32_t Key);
    void ShowNumbers(bool aOn);
    void CustomizeToolbar();
    void SetDockedMainToolBarToCurrentMode();
    // Made hidden once while the window is set up (or at first use).
    void CreateModalMessageDlg();
    void CreateSongMemoDialog();

    TMODALMESSAGEDLG* ModalMessageDlg = nullptr;
    TSONGMEMODIALOG* SongMemoDialog = nullptr;

    // --- Menu commands, their handlers, copy and remote messages ---

    // Runs a menu item: the items below with a handler of their own run it,
    // any other item without sub-items runs its tag as a command.
    void CommandHandler(QObject* sender);
    // Whether the message map has a handler for the message.
    static bool HandlesMessage(UINT message);
    // The range router's message: the command id in wParam.
    LRESULT HandleMultipleOldMenuItems9800(WPARAM wParam, LPARAM lParam);
    LRESULT WM_RemoteDataProcess(WPARAM wParam, LPARAM lParam);
    LRESULT WM_QuervaneFinished(WPARAM wParam, LPARAM lParam);

    // Command methods (message kMenuCommandBase + command); each answers 0.
    LRESULT AccelCtrlF10(WPARAM, LPARAM);
    LRESULT Menu588(WPARAM, LPARAM);
    LRESULT Menu589(WPARAM, LPARAM);
    LRESULT Menu590(WPARAM, LPARAM);
    LRESULT Menu591(WPARAM, LPARAM);
    LRESULT Menu592(WPARAM, LPARAM);
    LRESULT Menu593(WPARAM, LPARAM);
    LRESULT Menu594(WPARAM, LPARAM);
    LRESULT Menu595(WPARAM, LPARAM);
    LRESULT Menu596(WPARAM, LPARAM);
    LRESULT Menu598(WPARAM, LPARAM);
    LRESULT Menu599(WPARAM, LPARAM);
    LRESULT Menu600(WPARAM, LPARAM);
    LRESULT Menu1250(WPARAM, LPARAM);
    LRESULT Menu1252(WPARAM, LPARAM);
    LRESULT Menu1253(WPARAM, LPARAM);
    LRESULT Menu1254(WPARAM, LPARAM);
    LRESULT Menu9990(WPARAM, LPARAM);
    LRESULT Menu9991(WPARAM, LPARAM);
    LRESULT Menu9992(WPARAM, LPARAM);
    LRESULT AccelCtrlAltF12(WPARAM, LPARAM);

    // Menu items with a handler of their own.
    void MenuFavoriteFoldersClick(QObject* sender);
    void OpenMusicXMLFile1Click(QObject* sender);
    void callbackOpenABCFile(QObject* sender);
    void EmailJVSong(QObject* sender);
    void ImportWAVFile1Click(QObject* sender);
    void callbackExportSongAsAudioFile(QObject* sender);
    void MenuPianoHandSplitClick(QObject* sender);
    void MenuPianoRollWindowClick(QObject* sender);
    void MenuMoveablePianoRollWindowClick(QObject* sender);
    void RunUpdatesDialog(QObject* sender);
    void RunDownloadInstallManagernow1Click(QObject* sender);
    void MenuItemID1273Click(QObject* sender);
    void DebugAudioDrumsClick(QObject* sender);
    void MenuDebugDrumsClick(QObject* sender);
    void MenuREnderToAudioDrumsStyleClick(QObject* sender);
    void EraseBarBasedLyrics1Click(QObject* sender);
    void DisplayDrumTXTfile1Click(QObject* sender);
    void SaveasMusicXMLFile1Click(QObject* sender);
    void SaveSongasABCNotationFile1Click(QObject* sender);
    void menuTutorial28Click(QObject* sender);
    void menuTutorial29Click(QObject* sender);
    void menuTutorial30Click(QObject* sender);
    void menuTutorial31Click(QObject* sender);
    void tutorialNewFeaturesCurrentYearClick(QObject* sender);
    void launchTobrinDebug1(QObject* sender);
    // Opens the next dialog of the translators' test list (change -1, 0, +1).
    void TranslatorTestDialog(QWidget* parent, int32_t change);

    // --- Post-paint start-up, splash and factory settings ---

    // --- Languages, second start hand-off and the about box ---
    // An argument of a later start (see instance_hand_off.h).
    LRESULT WMCopyData(WPARAM wParam, LPARAM lParam);

    // --- Flash messages, feature browser, tips and add-ons ---

    // --- Preferences and song dialogs ---

  protected:
    void showEvent(QShowEvent* event) override;
    // The client area covers the window: its paints are the window's.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    HWND handle_ = 0;
    // FormCreate began; a window shown after a creation that did not finish
    // ends the program.
    bool formCreateStarted_ = false;
};

// The main window; none until it is created.
extern TBandWindow* BandWindow;
// Always refers to BandWindow once the main window exists.
extern TBandWindow** gMain;

class TSynthWindow;
class TOffscreenWindow;
class TPianoWindow;
class TToolWindow;
class TTitleWindow;
class Tcsdummy;
// The strip windows the main window stacks; none until it is created.
extern TSynthWindow* SynthWindow;
extern TOffscreenWindow* OffscreenWindow;
extern TPianoWindow* PianoWindow;
extern TToolWindow* ToolWindow;
extern TTitleWindow* TitleWindow;
extern Tcsdummy* SSWindow;
// Their window handles, by which the logic addresses them (GTitleWindow and
// GPianoWindow are shared globals).
extern HWND GSynthWIndow, GToolWindow;
// Creates the tracks and the records the main window works on, telling the
// user when it cannot; the program fills it in before the window is made.
// Without it the main window only creates the tracks.
extern bool (*CreateProgramRecords)();
