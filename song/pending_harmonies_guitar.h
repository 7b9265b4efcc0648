// Stand-ins for the services of harmonies and guitar that are called before it is built, under
// their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

std::string HarmonyTitle(uint8_t number);

bool IsMultiChannelGuitarTrack(uint8_t track);

void RetrieveHarmony(uint8_t number);

bool HarmonyEditorWindowIsOpen();

void GuitarTrackSetup();

void RecomputeMultiChannelTracks();
