// The program's roles and the steps around the main window that need no
// window: which role the command line asks for, the titles the roles use,
// the release of outside resources after the message loop, and the report
// of an abnormal end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern bool FirstInstance;
extern bool CallingHarmoniesExternally;
extern int32_t TheErrorCode;

// "/X4" or "/x4" as the first argument: the hidden helper of the sibling
// program.
bool SiblingHelperRequested(const std::vector<std::string>& arguments);
// "\VTAudioHarm" exactly as the first argument: the window-less
// audio-harmony helper.
bool AudioHarmonyHelperRequested(const std::vector<std::string>& arguments);
// The audio-harmony helper: this build has no harmony engine, so it does
// nothing and ends with 0.
int RunAudioHarmonyHelper();

void TBandApplicationInitApplication();
void TBandApplicationInitInstance();
// The main window's caption: "Jamvera for Windows", or the title the
// sibling program looks for.
void TBandApplicationInitMainWindow();
// Releases what the program holds outside itself, after the message loop.
void TBandApplicationDone();
// At the end of the process: an abnormal exit code is reported in words
// and, once the start-up had finished, followed by string 1588.
void CustomExit(int32_t exitCode);
