// Accelerator codes and the main window's window-level messages: system keys
// and commands, activation, palette, the clipboard-viewer chain and the
// print spooler.
#include <QApplication>
#include <vector>

#include "core/main_menu_items.h"
#include "core/main_window_requests.h"
#include "core/shared_operations.h"
#include "interchange/midi_clipboard.h"
#include "song/pending_command_routing.h"
#include "song/pending_style_maker.h"
#include "ui/shell/accelerator_codes.h"
#include "ui/shell/band_window.h"

#include "core/globals_gen.h"

namespace {

// Compared after WMSysCommand masks off the low four bits.
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;
constexpr WPARAM SC_SCREENSAVE = 0xF140;
// Alt held, as WM_SYSKEYDOWN implies.
constexpr uint32_t kAltShiftState = 0x4;

constexpr int32_t kImportMelodyFromClipboard = 616;
constexpr int32_t kImportSoloistFromClipboard = 1516;

}  // namespace

void TBandWindow::HandleAccelerator(int32_t theAccel) {
    RunAccelerator(theAccel);
}

LRESULT TBandWindow::WMSYSKEYDOWN(WPARAM wParam, LPARAM) {
    // Only the low byte of the key code is looked up, with Alt set; 0 means no accelerator
    // matches.
    const int32_t code = AcceleratorFound(static_cast<uint16_t>(wParam & 0xFF), kAltShiftState);
    if (code != 0)
        HandleAccelerator(code);
    return 0;
}

LRESULT TBandWindow::WMSysCommand(WPARAM wParam, LPARAM) {
    // The low four bits of a system command are the system's own.
    switch (wParam & 0xFFF0) {
        case SC_SCREENSAVE:
            break;  // no screen saver while the main window is active
        case SC_MINIMIZE:
            showMinimized();
            break;
        case SC_MAXIMIZE:
            showMaximized();
            break;
        case SC_RESTORE:
            showNormal();
            break;
        case SC_CLOSE:
            close();
            break;
        default:
            break;
    }
    return 0;
}

LRESULT TBandWindow::WMActivate(WPARAM wParam, LPARAM) {
    // Clears focus from any inner widget while the window is usable.
    if (isVisible() && isEnabled()) {
        if (QWidget* inner = focusWidget())
            inner->clearFocus();
    }
    // On activation, with wParam non-zero, focus is posted back to GWindow, but not before the
    // first paint is done.
    if (wParam != 0 && GWindow != 0 && !FirstTimePaint)
        PostSetFocus(GWindow);
    return 0;
}

LRESULT TBandWindow::WMQueryNewPalette(WPARAM, LPARAM) {
    JVW2WMQueryNewPalette();
    return 0;
}

LRESULT TBandWindow::WMPaletteChanged(WPARAM, LPARAM) {
    JVW2PaletteChanged();
    return 0;
}

LRESULT TBandWindow::WMDrawClipboard(WPARAM wParam, LPARAM lParam) {
    // The message goes to the next viewer first, keeping the chain going, before paste is judged
    // here.
    if (NextClipWin != 0)
        SendMessage(NextClipWin, WM_DRAWCLIPBOARD, wParam, lParam);
    std::vector<uint8_t> midi;
    // Paste is enabled only when the clipboard yields a MIDI file; the bytes read are discarded.
    EnablePaste(GetMidiFileFromClipboard(midi));
    return 0;
}

LRESULT TBandWindow::WMChangeCBChain(WPARAM wParam, LPARAM lParam) {
    // A window is leaving the chain: if it is the next one, the link skips to lParam; otherwise
    // the notice is passed down.
    if (static_cast<HWND>(wParam) == NextClipWin)
        NextClipWin = static_cast<HWND>(lParam);
    else if (NextClipWin != 0)
        SendMessage(NextClipWin, WM_CHANGECBCHAIN, wParam, lParam);
    return 0;
}

LRESULT TBandWindow::WMSpoolerStatus(WPARAM wParam, LPARAM lParam) {
    // Only wParam 0 updates the count, taken from the low 16 bits of lParam.
    if (wParam == 0)
        NewVar->SpoolerJobsLeft = static_cast<int16_t>(lParam & 0xFFFF);
    return 0;
}

void TBandWindow::EnablePaste(bool Enabled) {
    // Keeps the flag, both clipboard import items and any open style window in step.
    gPasteIsEnabled = Enabled;
    MainMenuEnable(kImportMelodyFromClipboard, Enabled);
    MainMenuEnable(kImportSoloistFromClipboard, Enabled);
    if (StyleWindowIsOpen())
        TStyleWindow_SetPaste(Enabled);
}

LRESULT TBandWindow::DisableOrEnableMenuHotkeys(WPARAM, LPARAM) {
    return 0;
}

LRESULT TBandWindow::UpdateReverbEtc(WPARAM, LPARAM) {
    return 0;
}

void TBandWindow::DisplayHint() {}

void TBandWindow::HarmonyAllowMelodyHarmonyClick() {}
