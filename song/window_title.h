// The main window's caption, which is the program's status line, and the
// song's length that it shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Composes the caption from the song state and sets it on the main window
// when it changed. A non-empty tempTitle stands in place of the file part.
void DrawWindowTitle(std::string_view tempTitle);
// The caption DrawWindowTitle composes now (what it would set).
std::string ComposeWindowTitle(std::string_view tempTitle);
std::string DrawWindowTitle_LoopingString();

// NV.gTotalTimeMS: the count-in and every song bar at the song tempo, each
// bar truncated to whole milliseconds on its own.
void CalculategTotalTimeMS();

bool CurrentlyLooping();
// "_" and the tempo in the recorded-drum style's name; empty when it has none.
std::string LiveKitStyleString();

// Whether the last generation normalised velocities, with the average after
// and before; filled by the program (the normaliser is the engine's).
extern bool (*NormalizedVelocitiesHook)(int32_t& average, int32_t& before);
