// Whether a bar carries bar settings (time signature, tempo, key, style,
// notation line, and the per-chorus patch, harmony, mute/fade, LiveKits and
// OwnLayers settings), the one-line summary of them, and the F6 key that
// cycles a bar's part marker.
#pragma once

#include <cstdint>
#include <string>

// The summary of the bar's settings, or text unchanged when it has none.
std::string F5String(const std::string& text, int32_t bar);

// NV.F5Empty of one bar, of every bar, set all true, and whether all are.
void AssignF5Status(int32_t bar);
void AssignAllF5Status();
void AssignAllF5Empty();
bool ALLF5Empty();

// True when the bar has no settings in that chorus (0 the song level).
bool GetF5StatusEmpty(int32_t bar, int32_t chorus);

// The counted fields of the bar's chorus records; chorus 99 looks at 0..40
// and stops at the first chorus that has any.
int32_t f5ChorusesTotalForBarChorus(int32_t bar, int32_t chorus);
int32_t f5ChorusesTotalForBar(int32_t bar);

bool AnyVolumeChangesAtBar(int32_t bar);
bool AnyVolumeChanges();
bool AnyLiveKitsChangesAtBar(int32_t bar);
bool AnyLiveKitsChanges();

// F6: the next part marker at the bar (1 .. TotalSubstyles, then 0).
void f6_NewPart(int32_t bar);

// The bar information and the part-marker strip draw themselves elsewhere.
void DisplayBarInfo();
void DrawPartMarkersandBarNumbers();
