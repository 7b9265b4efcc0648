// Stand-ins for the services of the arrangement engine that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

#include "core/record_types.h"

uint8_t* StyleXBytes();

std::string HigherBankStylePatchName(int32_t instrument);

bool StyleHasBeenLoadedIn();

void InstallTGSFileToTrack(uint8_t track, const std::string& path);

void PlayFromAnyWhere();

// The substyle part names of the current style (name of substyle B at B - 1).
extern PArray<PString<63>, 0, 32> StyleMultiStylePartNames;

void WriteInfoForEachBeat(int32_t from);
