// Instrument changes in the generated tracks: bank selects and program
// changes from a GM2 number or a bar's stored patch, the a/b substyle and
// style-change patches, and the style changes that generation meets bar by
// bar on the bass and drum sides.
#pragma once

#include <cstdint>
#include <string>

#include "core/records_gen.h"

// True only while style or substyle patches are being written.
extern bool WritingStyleChangePatches;
// The last bar whose style patches were written (at most once per bar).
extern int32_t LastBarNumForWriteStyleAndSubstyleChangePatchChanges;

// A program change, or a bank select (controller 0 or 32).
bool PatchChangeEvent(const BigEvent& ev);
// Bank selects and a program change at the track's composing time, replacing
// patch events that end the track. Program 1..128; 0 writes nothing.
void WritePatchToThisTrack(uint8_t track, uint8_t program, uint8_t bankMSB, uint8_t bankLSB,
                           bool allowGSMapping);
// Selection 0 takes the patch the song stores for the bar and instrument;
// anything else is a GM2 number.
void WriteGM2PatchChangeToTrack(uint8_t track, int32_t instrument, int32_t bar, uint8_t selection);
// The style has separate a/b patches (option byte 152 = 151).
bool UsingMultiPatches();
// 1 for substyle a, 2 for b, from the bar's part-marker code.
uint8_t RCSubstyle(int32_t bar);
// The bar being written (ThisBarNum) starts a substyle with its own patches.
bool SubstylePatchChangeNeeded();
void WriteStyleAndSubstyleChangePatchChanges(bool isDrum, bool isSubstyle);

// Generation's side of the style changes.
// The style a played bar asks for; empty when none.
std::string StyleOfPlayedBar(int32_t bar);
// Loads the style named in NewVar.NeedToLoadStyleName for the bars ahead.
void LoadStyleNeededNow();

// Bass and comping loop.
// The song's own style is what a generation starts from and returns to.
void BeginBassSideStyleChanges();
void WriteBassPatchOfBar(int32_t bar);
void WriteCompingPatchesOfBar(int32_t bar);
// The style patches at the start, when the song changes style anywhere.
void WriteBassSideStartStylePatches();
// A style or substyle change at the chunk about to be written.
void BassSideStyleChanges(bool barStart);
void BassSideEndingStyle();

// Drum loop.
void BeginDrumSideStyleChanges();
void WriteDrumSideStartStylePatches();
// The drum patch of bar b, its style change (a bar early before a section
// change when fills may start early) and its substyle patches.
void DrumBarPatchesAndStyleChange(int32_t b);
void DrumSideEndingStyle();
