/*
 * Allocates the program's global records on the C heap, zero-filled, and stores their starting
 * values. ForEachRecord names each record once, so allocation and the test reset cover the same
 * set. The two Apply functions write only non-zero fields, so they must run after the records
 * exist and have been zero-filled.
 */
#include "core/global_records.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/colour_palette.h"
#include "core/globals_gen.h"
#include "core/jvwi_defaults.h"
#include "core/track_to_track.h"

namespace {

template <typename T>
void AllocateZeroed(T*& pointer) {
    // A record that is already allocated is kept, so a second call neither leaks it nor moves it;
    // its contents are not cleared here.
    if (pointer)
        return;
    // calloc returns zeroed memory and no constructor runs, so each record type is used as a plain
    // byte layout.
    void* block = std::calloc(1, sizeof(T));
    if (!block)
        throw std::bad_alloc();  // nothing can run without its records
    pointer = static_cast<T*>(block);
}

template <typename T>
void Zero(T* pointer) {
    std::memset(pointer, 0, sizeof(T));
}

// Every record start-up allocates, in its allocation order.
template <typename F>
void ForEachRecord(F&& f) {
    f(NewVar2), f(NewVar3), f(NewVar3a), f(NewVar4), f(NewVar5);
    f(CAMCount), f(CAMCount2), f(CAMNoteFoundInBar);
    f(NV), f(TS), f(NV2), f(NV3), f(NV4), f(BarTempoNum);
    f(NewVar), f(LyricArray), f(TensionMap);
    f(JVWI), f(Aliases), f(Shared), f(Col);
}

}  // namespace

void AllocateGlobalRecords() {
    ForEachRecord([](auto*& record) { AllocateZeroed(record); });
}

void ApplyRecordStartingValues() {
    const uint8_t factoryDrums[] = {35, 38, 42, 46, 37, 56, 51, 49, 41,
                                    45, 48, 63, 62, 65, 54, 39, 70, 69};
    // The 18 factory notes are copied in order into FactorySDNoteNum[0..17].
    for (int i = 0; i < 18; ++i)
        NewVar2->FactorySDNoteNum[i] = factoryDrums[i];

    const int16_t quant[] = {4, 8, 12, 16, 24, 32, 48};
    const uint8_t waltzVels[] = {80, 95, 110, 80, 100, 100, 80, 100};
    const uint8_t waltzDurs[] = {110, 40, 40, 110, 40, 40, 110, 40};
    for (int i = 0; i < 7; ++i)
        NV->QuantArray[i] = NV->JunkInts16[i] = quant[i];
    for (int i = 0; i < 8; ++i) {
        NV->WaltzVels[i] = waltzVels[i];
        NV->WaltzDurs[i] = NV->JunkBytes16[i] = waltzDurs[i];
    }
    NV->CurrentEvIndex[0] = -1;

    TNewVar& v = *NewVar;
    v.DLLTrackNumber = 1;
    v.SongPatchChangesOn = v.SongStylePatchChangesOn = v.SongGSPatchesForSongs = true;
    v.private_NWTrk = 5;  // the notation window shows the melody track
    // Every byte of InterpolatedNote is set to 127, whatever its element type.
    std::memset(&v.InterpolatedNote, 127, sizeof v.InterpolatedNote);
    std::memset(&v.Q2T, 0, sizeof v.Q2T);
    v.TimeSigFromBar = 1;
    v.TimeSigNumBars = 8;
    v.TimeSigSelection = 3;
    v.NFrom = 0;
    v.NThru = 0;
    v.NHighNote = -1;
    v.NLowNote = -1;
    // These helpers run after the fields above are set and fill in their own defaults.
    SetSZToDefaults();
    TrackToTrackDefaults();
    InitDefaultJVColors();
}

void ApplySharedStartingValues() {
    TShared& s = *Shared;
    s.GenerateSongEndingBars = true;
    const uint8_t harmonyChannels[] = {11, 12, 13, 14};
    for (int i = 0; i < 4; ++i)
        s.HarmonyChannelOf[i] = harmonyChannels[i];
    s.OverallTimeSigNumerator = 4;
    s.ImportASubstyle = s.ImportBSubstyle = s.ImportEnding = s.ImportDrumFill = true;
    SetLoopSettingsToDefaults();
    s.EXESharedMustEQual199 = 199;
    // The compiled size of TShared is stored in the record itself.
    s.EXEReportedSharedSize = static_cast<int32_t>(sizeof(TShared));
}

void ResetGlobalRecordsForTests() {
    AllocateGlobalRecords();
    // Zeroing is needed here because AllocateGlobalRecords leaves existing records and their
    // earlier test state untouched. The shared globals, starting values and preference setup then
    // follow in the same order as at start-up.
    ForEachRecord([](auto* record) { Zero(record); });
    ResetSharedGlobals();
    ApplyRecordStartingValues();
    ApplySharedStartingValues();
    VeryEarlyInit();
    JVWIInit();
}
