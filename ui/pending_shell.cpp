/*
 * Provides small main-window services: translation hooks that do nothing, a style-file picker,
 * whole-number parsing, an undo rebuild that only shows a message, and shared flags.
 */
#include "ui/pending_shell.h"

#include "core/flash_messages.h"
#include "core/main_window_requests.h"
#include "platform/message_dispatch.h"

#include <charconv>

#include "core/files/folder_locations.h"
#include "platform/file_dialogs.h"

void ArrangementOptionsDialogTranslate(QObject*) {}
void CountInOptionsDialogTranslate(QObject*) {}
void MiscDialogTranslate(QObject*) {}
void Prefs2Translate(QObject*) {}
void SongSettingsDialogTranslate(QObject*) {}
void SongSetDialogTranslate(QObject*) {}
void TrackCopyDialogTranslate(QObject*) {}

std::string GetTheUserAliasNameBIG(QWidget*, const std::string& mask) {
    FileDialogRequest request;
    request.title = "Style";
    request.filter = "Styles|" + mask;
    request.initialFolder = StylesPathSlash();
    const FileDialogAnswer answer = Dialogs().runFileDialog(request);
    // Cancelling gives an empty name.
    return answer.accepted ? answer.fileName : std::string();
}

int32_t StringToInt(const std::string& text, int32_t fallback) {
    // Example: "  +42 " trims to "+42", the plus is skipped and 42 comes back; "4x" gives the
    // fallback because parsing stops before the end.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return fallback;
    const size_t last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars accepts a leading minus but not a plus, so the plus is skipped here.
    if (*begin == '+')
        ++begin;
    int32_t value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // A value outside the int32 range reports an error and also gives the fallback.
    return error == std::errc() && stop == end ? value : fallback;
}

void reInitUndos() {
    FlashMessage("Rebuilding the undo levels is not available yet", 3000);
}

bool LockedLKHasBeenGenerated = false;
int16_t SaveVisualMetronomeSize = 0;
uint8_t SaveVisualMetronome = 0;

void UpdatedBBoost() {}
