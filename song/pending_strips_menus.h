// Stand-ins for the services of the main-window strips, tool panel and menus that are called before
// it is built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

// The play switch of tracks 0..6 as set in the song; true for other tracks.
bool GetSongFileOKToPlay_OfTrack(uint8_t track);

// While set, LiveLayers chart tracks are always written.
extern bool ForceLiveChartsRenders;

std::string TkName(uint8_t track);

void ToggleTrackEmbellish(uint8_t track);

void ToolPanelUpdateTrackLabels();

void RefreshTrackLabelsEverywhere();

std::string JustInstrumentLabel(int32_t functionKey);

void OldToolbarOpenSong();

void SetFileMenuItem(int item, bool visible, const std::string& caption);

void TJVToolPanel_displayChorusStructure(bool redraw);

void TJVToolPanel_displayFakeSheet();

void TJVToolPanel_displayLoop();

// The lock description appended to the freeze items' captions.
std::string GetLockedString();

// The key box's menu choice (7500: the key the chords suggest); not built yet.
void w7KeyBoxMenuChoice(int32_t choice);

// The synth strip shows a patch change the engine played; not built yet.
void F5PatchChangeMessage(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3);
