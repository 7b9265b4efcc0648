/*
 * URL checks fail, the updates dialog only flashes a notice, other actions return.
 */
#include "song/pending_updates.h"

#include "core/feature_availability.h"

bool IsUrlValid(const std::string&) {
    return false;
}

void TUpdatesDialog::RunDialog() {
    FlashNotAvailableYet("Checking for updates");
}

void LaunchDatedST2List() {}

void CloseWaitForServerDlg() {}
