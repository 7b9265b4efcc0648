// Song-wide helpers: the song info maps written beside rendered audio
// (chord changes, beat times and key changes in seconds), unfolding the
// choruses, the soloist range from the chord-sheet selection, a new tempo,
// track inspections and small formatters.
#pragma once

#include <cstdint>
#include <string>

struct TShared;

void saveSongInfoMaps(const std::string& renderedPath);
bool chordMapToText(const std::string& path);
bool beatMapToText(const std::string& path);
bool keysigMapToText(const std::string& path);
bool debug_zplane();

bool SectionParagraphsOK();
void EditUnfoldTheChords();
void SetSOLOISTToBarAndNumberRepeatAccordingToScrap(bool changePartOrWhole);
void NewTempoSpinTempo(uint16_t tempo);
void printChords();

void SortTrack(uint8_t track);
bool TrackHasHarmony(uint8_t track);
bool AnyWordLyricsInSong(bool lyricsOnly);

TShared* SharedGlobals();
uint8_t* partMarkerArray();
std::string ByteToMIDINoteName(uint8_t note);
// Copies a song text field of at most maxBytes bytes (length-prefixed or
// zero-terminated source) into dest; answers the format test's certain flag.
bool copyStringIntoSong(const uint8_t* source, uint8_t* dest, bool destIsPascal, int maxBytes,
                        bool ensureTerminator);

// The number text of the maps: at most 15 significant digits, no trailing
// zeros, the locale's decimal separator.
std::string GeneralNumberText(double value);
