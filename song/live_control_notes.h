// Notes of the MIDI control keyboard (hook 69): the live window's control
// keys and actions, middle C with a key above it for the THRU part's patch,
// and the special live actions 1260 to 1290.
#pragma once

#include <cstdint>

// Control notes handled since start.
extern int32_t TotaActionNotes;

inline constexpr int32_t kFirstSpecialAction = 1260;
inline constexpr int32_t kLastSpecialAction = 1290;

// What a control note comes to after the octave shift and the third
// control key's remapping.
struct ControlNote {
    int32_t note;  // after the octave shift; outside 0..127 it has no key
    bool pressed;
    bool inControlRange;
};
ControlNote ResolveControlNote(int32_t rawNote, bool pressed, int32_t hotkeyOctave,
                               int32_t controlLowNote);

// Hook 69. `hookData` is the note's short MIDI message: status in bits 0-7,
// note in bits 8-15, velocity in bits 16-23; a note-on with velocity is a
// press, anything else a release.
void HandleControlNote(int32_t hookData);
void SpecialAction(int32_t num);
// Middle C held with note 61 (patch down), 62 (up) or 63..72 (the patch
// stored for that key) chooses the THRU part's patch.
void ActionTHRUPatchChange(uint8_t aNote);
// The patch ActionTHRUPatchChange chooses from `current` for `aNote`.
uint8_t ChosenTHRUPatch(uint8_t current, uint8_t aNote);
