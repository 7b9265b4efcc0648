/*
 * Every flash variant ends in SendFlashMessage. It cuts the text to 255 bytes, clears the panels
 * for a zero duration or an empty text, and echoes to stderr and shows only when the preference
 * allows and the message is not silent. It logs unless told not to. The window is reached through
 * the function pointers InstallFlashWindowHooks stores; a null pointer skips that step.
 */
#include "core/flash_messages.h"

#include <cstdio>

#include "core/diagnostic_logs.h"
#include "core/pending_style_picker.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

int32_t SendFlashToStylz = 0;

namespace {

FlashWindowHooks gWindow;

// Preferences that do not exist yet (early start-up) show nothing.
bool FlashTipsShown() {
    // JVWI is checked for null because messages can be sent before the preferences record is
    // allocated.
    return JVWI != nullptr && JVWI->ShowFlashTips;
}

void CopyToStylePicker(const std::string& text) {
    if (SendFlashToStylz > 0)
        GoSendFlashToStylz(text);
}

}  // namespace

void InstallFlashWindowHooks(const FlashWindowHooks& hooks) {
    gWindow = hooks;
}

void SendFlashMessage(const std::string& fullText, int ms, int32_t action, uint32_t flags) {
    const std::string text = fullText.substr(0, 255);
    if (ms == 0 || text.empty()) {
        if (gWindow.hide)
            gWindow.hide();
        return;
    }
    // Silent messages skip both the terminal echo and the panel, but are still logged unless
    // kFlashNotLogged is also set.
    if (FlashTipsShown() && !(flags & kFlashSilent)) {
        // Echoed on the terminal too, where a start from a shell shows what went wrong.
        std::fprintf(stderr, "jamvera: %s\n", text.c_str());
        if (gWindow.show)
            gWindow.show(text, ms, action, flags);
    }
    // Logging does not depend on the ShowFlashTips preference, so texts that are not shown still
    // reach the log.
    if (!(flags & kFlashNotLogged))
        AddToFlashMessageLogTxt(text);
}

void FlashMessage(const std::string& text, int ms, uint32_t flags) {
    // Only FlashMessage and FlashMessageImportant copy the text to the style picker.
    CopyToStylePicker(text);
    // This passes action -1, where the other variants pass 0 or the caller's action.
    SendFlashMessage(text, ms, -1, flags);
}

void FlashMessagenolog(const std::string& text, int ms, uint32_t flags) {
    SendFlashMessage(text, ms, 0, flags | kFlashNotLogged);
}

void SilentFlashMessage(const std::string& text, uint32_t flags) {
    // A duration of 1 ms keeps this out of the zero-duration branch that clears the panels; with
    // the silent flag set, the text is only logged.
    SendFlashMessage(text, 1, 0, flags | kFlashSilent);
}

void DebugSilentFlashMessage(const std::string& text, uint32_t flags) {
    // In builds without DebugVersion, both debug variants neither show nor log anything.
    if (DebugVersion)
        SilentFlashMessage(text, flags | kFlashSilent | kFlashDeveloper);
}

void FlashMessageImportantAction(const std::string& text, int ms, int32_t action, uint32_t flags) {
    SendFlashMessage(text, ms, action, flags | kFlashImportant | kFlashAction);
}

void FlashMessageImportant(const std::string& text, int ms, uint32_t flags) {
    CopyToStylePicker(text);
    SendFlashMessage(text, ms, 0, flags | kFlashImportant);
}

void DebugFlashMessage(const std::string& text, int32_t ms, int32_t flags) {
    if (DebugVersion)
        SendFlashMessage(text, ms, 0, static_cast<uint32_t>(flags) | kFlashDeveloper);
}
