// Stand-ins for main-window services that are still being built, under their
// final names; the commit that builds a real one deletes its stand-in here.
#pragma once

#include <cstdint>

// The welcome message at a first start.
void WelcomeToJamvera();
// Audio clock sync after a wave buffer.
void xNeed();
// The feature browser; the chosen feature's number, or -1 when none.
int32_t RunFeatureBrowser();
// The on-screen piano strip: shown, and shown or hidden at a height.
bool PianoStripVisible();
void ShowPianoStrip(bool show, int32_t height);
