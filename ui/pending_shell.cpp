#include "ui/pending_shell.h"

void WelcomeToJamvera() {}

void xNeed() {}

int32_t RunFeatureBrowser() {
    return -1;
}

bool PianoStripVisible() {
    return false;
}

void ShowPianoStrip(bool, int32_t) {}
