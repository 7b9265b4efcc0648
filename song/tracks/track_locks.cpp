/*
 * Works out and stores lock types for tracks 0..6 from their recorded phrases, live layers, loop
 * strings, charts and MIDI events; tracks 7 and up share slot 7. Locking one or all tracks stores
 * the computed types. When nothing lockable is found, it may ask the user to regenerate the song
 * with CompileSong and then computes again. The lock itself is stored as the song boolean
 * kTrackLocked + slot. The remaining functions test and clear the song settings that make a track
 * custom.
 */
#include "song/tracks/track_locks.h"

#include <cstring>

#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "song/main_menu_marks.h"
#include "song/pending_application_core.h"
#include "song/pending_midi_playback.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_strips_menus.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_switch.h"
#include "song/song_helpers.h"
#include "song/tracks/track_store.h"

namespace {

// Cleared only for the duration of the three-argument SetSingleTrackLocked and set back to true
// afterwards.
bool OKToaskToRegenerate = true;

// Tracks 7 and up all share slot 7.
uint8_t LockSlot(uint8_t tk) {
    return tk > 6 ? 7 : tk;
}

bool TrackHasEvents(uint8_t tk) {
    return tk < kTrackCount && Tr[tk] && Tr[tk]->PlayEvCount > 0;
}

void StoreLockType(uint8_t slot, uint8_t type) {
    SetTrackLockType_noneMIDILiveLivechartLiveguitarchartLivebassLivekits(slot, type);
}

void RefreshLockDisplays() {
    SingleFreezeChecksOnMainMenu();
    UpdateMixer();
}

}  // namespace

uint8_t GetTrackLockType(uint8_t tk) {
    if (tk > 6) {
        return 0;  // slot 7 has no render instructions and no loop text
    }
    // Audio needs recorded phrases and either track 5 or higher or live layers, and no MegaLayer.
    // Loop strings replace that test with the phrases alone.
    const bool hasPhrases = RecordedPartPhraseCount(tk) > 0;
    bool audio = hasPhrases && (tk >= 5 || GetLiveLayersNumberOfTk(tk) > 0) && !MegaLayer(tk);
    if (!GetAnyLoopStringsForTrack(tk).empty()) {
        audio = hasPhrases;
    }
    const bool drumAudio = tk == 1 && hasPhrases && GetLiveLayersNumberOfTk(1) == 0;
    const uint8_t chart = LiveChartType(tk);
    // MIDI counts for tracks 0..4 with events. Tracks 5 and 6 qualify only when they also have
    // audio and a chart.
    const bool midi = TrackHasEvents(tk) && (tk <= 4 || (audio && chart > 0));
    uint8_t type = 0;
    if (midi && !audio) {
        type = 1;
    } else if (audio && !midi) {
        type = 2;
    } else if (audio && midi) {
        // With both audio and MIDI, chart 2 gives 4, chart 3 gives 5 and any other chart gives 3.
        type = chart == 2 ? 4 : chart == 3 ? 5 : 3;
    }
    // Drum audio without live layers on track 1 overrides every other result.
    if (drumAudio) {
        type = 6;
    }
    if (type == 1 && (tk == 5 || tk == 6)) {
        type = 0;  // generation never overwrites those MIDI tracks
    }
    return type;
}

bool LockTypeHasLive(uint8_t lockType) {
    return lockType >= 2 && lockType <= 6;
}

bool LockTypeHasMIDI(uint8_t lockType) {
    return lockType == 1 || (lockType >= 3 && lockType <= 5);
}

void SetSingleTrackLocked(uint8_t tk, bool theSet) {
    const uint8_t slot = LockSlot(tk);
    // Stores the computed type, then reads the stored value back. For slots 5 and up only live
    // types keep the lock. If nothing is found, the slot is cleared and the user may be asked to
    // regenerate; a yes compiles the song and tries again, so the loop repeats for as long as the
    // user agrees.
    for (;;) {
        StoreLockType(slot, theSet ? GetTrackLockType(slot) : 0);
        uint8_t type = 0;
        if (theSet) {
            type = TrackLockType_noneMIDILiveLivechartLiveguitarchartLivebassLivekits(slot);
            if (slot >= 5 && !LockTypeHasLive(type)) {
                type = 0;
            }
        }
        if (type != 0 || !theSet) {
            break;
        }
        StoreLockType(slot, 0);
        // Melody tracks without live layers are never offered regeneration.
        const bool melodyKind = (slot == 5 || slot == 6) && GetLiveLayersNumberOfTk(slot) == 0;
        if (!WritingCustomMIDI && OKToaskToRegenerate && !melodyKind) {
            int32_t code = 0;
            const bool yes = PopBoolean(TkName(slot) + SR80(31748), true, code);
            if (code == 1) {
                return;  // cancelled: nothing more is stored
            }
            if (yes) {
                CompileSong(0);
                continue;
            }
        }
        if (!WritingCustomMIDI) {
            const bool melodyWithEvents = (slot == 5 || slot == 6) && TrackHasEvents(slot);
            FlashMessage(TkName(slot) + SR80(melodyWithEvents ? 32350 : 31749), 15000);
        }
        break;
    }
    // Reached both when a type was found and when nothing was found and the user declined. In the
    // second case the slot is marked locked with type 0.
    SetSongBoolean(v7::kTrackLocked + slot, theSet);
    RefreshLockDisplays();
}

void SetSingleTrackLocked(uint8_t tk, bool theSet, bool askToFill) {
    OKToaskToRegenerate = askToFill;
    SetSingleTrackLocked(tk, theSet);
    OKToaskToRegenerate = true;
}

// Setting is possible when any of tracks 0..4 has a stored type, or 5 or 6 a live one. Otherwise
// every type is cleared and the user may regenerate. Clearing (theSet false) is always possible,
// and theSet is not changed here.
bool LockIsPossibleAndIssueMessage(bool& theSet) {
    if (!theSet) {
        return true;
    }
    int sum = 0;
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        const uint8_t type = TrackLockType_noneMIDILiveLivechartLiveguitarchartLivebassLivekits(tk);
        if (tk <= 4 || LockTypeHasLive(type)) {
            sum += type;
        }
    }
    if (sum != 0) {
        return true;
    }
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        StoreLockType(tk, 0);
    }
    int32_t code = 0;
    // A cancel (code 1) is treated like no: a notice is shown and locking goes ahead.
    if (PopBoolean(SR80(31746), true, code) && code != 1) {
        CompileSong(0);
        return false;  // the caller recomputes the types
    }
    FlashMessage(SR80(31747), 15000);
    return true;
}

void SetSongLocked_AllTracks(bool theSet) {
    // The types are recomputed after each regeneration, until a lock is possible or the user
    // declines.
    do {
        for (uint8_t tk = 0; tk <= 6; ++tk) {
            StoreLockType(tk, theSet ? GetTrackLockType(tk) : 0);
        }
    } while (!LockIsPossibleAndIssueMessage(theSet));
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        SetSongBoolean(v7::kTrackLocked + tk, theSet);
    }
    RefreshLockDisplays();
}

// Checks tracks 0..6 only; slot 7 has no part in the all-or-any answers.
bool GetSongLocked_AllTracks() {
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        if (!GetSingleTrackLocked(tk)) {
            return false;
        }
    }
    return true;
}

bool GetSongLocked_AnyTracks() {
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        if (GetSingleTrackLocked(tk)) {
            return true;
        }
    }
    return false;
}

// A track is custom when it has live layers or loop strings. Track 1 is also custom with its own
// or multiple LiveKits or forced MIDI drums. Any track is custom when its song file is not OK to
// play, when it is set to half or double time, or when a performance track exists.
bool TrackIsCustom(uint8_t tk) {
    if (tk > 6) {
        return false;
    }
    if (GetSongLiveLayers(tk, false) != 0 || !AnyLoopStringsForTrack[tk].empty()) {
        return true;
    }
    if (tk == 1) {
        const bool ownKits = GetSongBoolean(v7::kOwnLiveKits) && !GetSongLiveKitsName().empty();
        const bool multiKits = NewVar && NewVar->V8.SongMultipleLK.LKMultiActive;
        if (ownKits || GetSongBoolean(v7::kForceMIDIDrums) || multiKits) {
            return true;
        }
    }
    return !GetSongFileOKToPlay(SongFileOKToPlayOfTrack[tk]) ||
           NormalHalfTimeDoubleTimeOfTrack(tk) != 0 || gPerfTrackExists(tk);
}

void RemoveTrackIsCustom(uint8_t tk) {
    if (tk > 6) {
        return;
    }
    // Clears live layers, loop strings, half/double time, direct input and the held flag, and
    // marks the song file OK to play.
    SetSongLiveLayers(tk, 0);
    AnyLoopStringsForTrack[tk].clear();
    if (tk == 1) {
        SetSongBoolean(v7::kOwnLiveKits, false);
        SetSongLiveKitsName("");
        SetSongBoolean(v7::kForceMIDIDrums, false);
        if (NewVar) {
            // Zeroes the whole multiple-LiveKits record, which also turns LKMultiActive off.
            std::memset(&NewVar->V8.SongMultipleLK, 0, sizeof NewVar->V8.SongMultipleLK);
        }
    }
    SetSongFileOKToPlay(SongFileOKToPlayOfTrack[tk], true);
    SetTrack_NoneHalftimeDoubleTime(tk, 0);
    SetTrackLLIsDirectInput(tk, false);
    SongSetHeldTrack(tk, false);
}

void RemoveTrackIsCustomALL() {
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        RemoveTrackIsCustom(tk);
    }
}

bool AnyTrackIsCustom() {
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        if (TrackIsCustom(tk)) {
            return true;
        }
    }
    return false;
}

// Loop strings take precedence and answer false. Otherwise the style's own flag or a custom MIDI
// style for the track makes it true.
bool FnInstUsedInThisStyle(uint8_t tk) {
    if (!GetAnyLoopStringsForTrack(tk).empty()) {
        return false;
    }
    const bool used = tk < kTrackCount && Tr[tk] && Tr[tk]->InstUsedInThisStyle;
    return used || !GetCustomMIDIStyleForTrack(tk).empty();
}
