// The main window: the program's one top-level frame and the address to which
// the engine, the helper programs and the program itself send and post their
// window messages. Its handlers live in the files of the work they do
// (band_window_*.cpp); the message map is in band_window.cpp.
#pragma once

#include <QMenuBar>
#include <cstdint>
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

    // --- Engine rings, the 10 ms timer, window timers and the juke box ---

    // --- Deferred hooks, accelerators, modeless dialogs and tempo ---
    // Message 2066: runs hook number wParam (0..77); lParam is read by hook 74.
    LRESULT JVWHookRoutine(WPARAM wParam, LPARAM lParam);
    void HandleAccelerator(int32_t theAccel);
    // Message 14920: the second stage of a menu command, to the range router.
    LRESULT HandleMultipleOldMenuItems9800(WPARAM wParam, LPARAM lParam);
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
    // The next window of the clipboard-viewer chain.
    HWND NextClipWin = 0;
    // A window to bring to the front at the next paint.
    HWND WndToBRingToTop = 0;

    // --- Menu commands, their handlers, copy and remote messages ---

    // --- Post-paint start-up, splash and factory settings ---

    // --- Languages, second start hand-off and the about box ---

    // --- Flash messages, feature browser, tips and add-ons ---

    // --- Preferences and song dialogs ---

  private:
    HWND handle_ = 0;
};

// The main window; none until it is created.
extern TBandWindow* BandWindow;
// Always refers to BandWindow once the main window exists.
extern TBandWindow** gMain;
