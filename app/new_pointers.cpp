/*
 * Runs the second wave of start-up allocation. NewPointers allocates the zero-filled Shared2 and
 * MISO records, the two 1,000-entry rings and the chord arrays. It fills each chord's fifth status
 * from the tension map and sets each track's notation defaults, then initialises the playback,
 * style, phrase and embellisher tables. Last, it installs the callbacks through which the style
 * engine and the window title reach the song code. The allocation helpers leave a non-null pointer
 * alone, so a repeated call keeps the existing records.
 */
#include "app/new_pointers.h"

#include <cstdlib>
#include <new>

#include "arrange/builtin_style_lookups.h"
#include "arrange/chord_cursor.h"
#include "arrange/custom_midi_tracks.h"
#include "arrange/embellisher_ranges.h"
#include "arrange/guitar_phrases.h"
#include "arrange/melody_requantise.h"
#include "arrange/mix_preparation.h"
#include "arrange/style_file/style_extra.h"
#include "arrange/style_file/style_file.h"
#include "arrange/style_file/style_format.h"
#include "arrange/style_file/style_opening.h"
#include "arrange/style_file/style_storage.h"
#include "core/chord/chord_arrays.h"
#include "core/dialog_helpers.h"
#include "core/globals_gen.h"
#include "core/instrument_names.h"
#include "interchange/track_patches.h"
#include "song/style/style_engine_link.h"
#include "song/timeline/playback_state.h"
#include "song/window_title.h"
#include "ui/chord_shortcuts.h"
#include "ui/shell/start_up_variables.h"

namespace {

// A pointer that is already set is kept, neither reallocated nor zeroed again. calloc gives zero
// bytes and runs no constructor; a failed allocation throws bad_alloc.
template <typename T>
void AllocateZeroed(T*& pointer) {
    if (pointer)
        return;
    pointer = static_cast<T*>(std::calloc(1, sizeof(T)));
    if (!pointer)
        throw std::bad_alloc();
}

// Notation defaults of each track; the melody tracks take the split points
// the preferences saved.
void TrackNotationDefaults() {
    TNV& nv = *NV;
    // The split table covers tracks 0 to 6 and the other two tables cover tracks 0 to 4. For
    // example track 3 gets split 48, height 5 and position 13. Track 20 gets 60, 0 and 12, because
    // heights are 5 only up to track 18.
    const uint8_t split[7] = {72, 60, 60, 48, 60, 48, 48};
    const uint8_t height[5] = {1, 1, 5, 5, 10};
    const uint8_t vpos[5] = {16, 6, 12, 13, 10};
    for (int t = 0; t <= 28; ++t) {
        nv.TrackBassTrebleSPlitPoint[t] = t < 7 ? split[t] : 60;
        nv.TrackChordHeight[t] = t < 5 ? height[t] : (t <= 18 ? 5 : 0);
        nv.TrackVPos[t] = t < 5 ? vpos[t] : 12;
    }
    // A saved value above 10 replaces the defaults of tracks 5 and 6; a zero or small value, as in
    // a fresh record, keeps them. Only the first saved value is tested; the second is copied as it
    // is.
    if (JVWI->JVWISavedTrackBassTrebleSPlitPointMEL > 10) {
        nv.TrackBassTrebleSPlitPoint[5] = JVWI->JVWISavedTrackBassTrebleSPlitPointMEL;
        nv.TrackBassTrebleSPlitPoint[6] = JVWI->JVWISavedTrackBassTrebleSPlitPointMEL2;
    }
}

// The song document reaches the style engine through this link, because the
// engine's library is built on the song's.
void LinkStyleEngine() {
    // Each entry is filled with a function pointer, and the whole link is then installed in one
    // call.
    StyleEngineLink link;
    link.readCompiledStyleIntoMemory = &ReadCompiledStyleIntoMemory;
    link.findAliasName = &FindAliasName;
    link.assignF4StyleIsStraight = &AssignF4StyleIsStraight;
    link.findIndexOfStyleName = &FindIndexOfStyleName;
    link.installStuffFromStyle = &InstallStuffFromStyle;
    link.reduceOrExpandPossible = &ReduceOrExpandPossible;
    link.nameOfInstallTGSFileToTrack = &NameOf_InstallTGSFileToTrack;
    link.okToWipeSongLiveLayers = &OKtoWipeSongLiveLayers;
    link.okToChangeStylesWithLiveKits = &OKToChangeStylesWithLiveKits;
    link.stylePriorToAlias = &StylePriorToAlias;
    link.styleAfterAlias = &StyleAfterAlias;
    link.allPrepareVolBarADjust = &AllPrepareVolBarADjust;
    link.reQuantizeMelodyIfNeeded = &xReQuantizeMelodyIfNeeded;
    link.flashMessagesForMissingCustomMIDITracks = &FlashMessagesForMissingCustomMIDITracks;
    link.anythingInTheseRows = &AnythingInTheseRows;
    link.patternCount = &PatternCount;
    link.styleXStyleSimpleVersionWanted = &StyleXStyleSimpleVersionWanted;
    link.styleXStyleAnyLoopNames = &StyleXStyleAnyLoopNames;
    link.fixLoopName = &FixLoopName;
    // The warning is shown only when the song has drum-bank changes.
    link.songDrumBankWarning = [] {
        if (SongHasDrumBankChanges())
            SongStyleDrumBankWarningMessage(0);
    };
    // Adapts the two-argument look-up to the link's one-argument form, always passing 0 as the
    // second argument.
    link.patchNumberOfTrack = [](uint8_t tk) { return GetPatchNumberOfTrack(tk, 0); };
    InstallStyleEngineLink(link);
}

// The title shows the velocity normalisation of the last generation, which
// the engine keeps.
void LinkWindowTitle() {
    DrawWindowTitleHook = &DrawWindowTitle;
    // The hook hands back the engine's average and pre-normalisation velocities through the
    // references. Its return value says whether normalising is allowed.
    NormalizedVelocitiesHook = [](int32_t& average, int32_t& before) {
        average = gAverageVelocity;
        before = gPreNormalVelocity;
        return OKToNormalizeVolumes();
    };
}

// The engine's bar-cursor and piano-key rings: 1,000 int32 entries each.
void AllocateRing(void*& ring) {
    // Like AllocateZeroed: a set ring is kept, and a new one is 1,000 zero int32 values.
    if (ring)
        return;
    ring = std::calloc(1000, sizeof(int32_t));
    if (!ring)
        throw std::bad_alloc();
}

}  // namespace

bool NewPointers() {
    AllocateZeroed(Shared2);
    AllocateRing(PianoNoteBuffer);
    AllocateRing(xPlayBackBarBuffer);
    AllocateChordArrays();
    InitSynonyms();
    // The tension map's slots run third, fifth, ...: the fifth is slot 2.
    for (int i = 1; i <= 255; ++i) {
        // Only a tension inside TensionOffset's low to high range is looked up; any other value
        // gives status 0. Entry 0 is not written.
        const int tension = (*TensionMap)[i][2];
        const bool known = tension >= TensionOffset.low && tension <= TensionOffset.high;
        NV->FthStatus[i] = static_cast<int8_t>(known ? TensionOffset[tension] : 0);
    }
    TrackNotationDefaults();
    InitGM2Names();
    AllocateZeroed(MISO);
    // These two MISO values are set on every call, even when MISO already existed.
    MISO->MISoloistPenaltyForIncompatibleRiff = 10;
    MISO->MISoloistShowMessages = 3;
    InitExtraColors(0);
    InitPlaybackStateTables();
    InitStyleEngine();
    AssignGuitarPhrases();
    InitEmbellisher();
    InitializeRCtype();
    LinkStyleEngine();
    LinkWindowTitle();
    // Returns true in every case; an allocation failure surfaces as bad_alloc instead.
    return true;
}
