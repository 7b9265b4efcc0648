/*
 * Decides the program's role from the first command-line argument and holds the window-less steps
 * around the main window: setting its caption, releasing the soft-synth callback after the loop,
 * and reporting an abnormal exit code.
 */
#include "app/program_roles.h"

#include "core/diagnostic_messages.h"
#include "core/global_records.h"
#include "core/main_window_requests.h"
#include "core/message_boxes.h"
#include "core/string_lookup.h"
#include "song/app_operations.h"
#include "ui/shell/main_window_shutdown.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

bool FirstInstance = false;
bool CallingHarmoniesExternally = false;
int32_t TheErrorCode = 0;

bool SiblingHelperRequested(const std::vector<std::string>& arguments) {
    // Only the first argument counts, and it must match exactly.
    return !arguments.empty() && (arguments[0] == "/X4" || arguments[0] == "/x4");
}

bool AudioHarmonyHelperRequested(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments[0] == "\\VTAudioHarm";
}

int RunAudioHarmonyHelper() {
    CallingHarmoniesExternally = true;
    TheErrorCode = 0;
    return 0;
}

void TBandApplicationInitApplication() {
    FirstInstance = true;
}

void TBandApplicationInitInstance() {}

void TBandApplicationInitMainWindow() {
    // The caption is chosen by THACtive, so that flag must be set before this runs.
    NV->JVWindowTitleString = THACtive ? JVW2Window() : SR80(355);
}

void TBandApplicationDone() {
    ClearSoftSynthCallback();
}

void CustomExit(int32_t exitCode) {
    // Exit code 0 ends silently. Any other code is explained, and string 1588 follows only while
    // FirstTimePaint is false.
    if (exitCode == 0)
        return;
    MaybeGiveMessageAboutTheErrorCode(exitCode);
    if (!FirstTimePaint)
        PauseMessage(GWindow, SR80(1588));
}
