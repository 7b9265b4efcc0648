/*
 * Turns notes from the MIDI control keyboard into live actions. Each note is shifted by the hotkey
 * octave, stored in the shared key-status table, and remapped when it is the third control key.
 * While middle C is held, keys 61 to 72 outside the control range pick the THRU part's patch
 * through ChosenTHRUPatch. Otherwise a pressed key that LiveActionMIDIPressed accepts runs the
 * live window's action, a special action in 1260..1290, or a menu command. SpecialAction flashes
 * the action's text and refreshes the mixer.
 */
#include "song/live_control_notes.h"

#include <string>

#include "core/flash_messages.h"
#include "core/menu_commands.h"
#include "midi/patch_model.h"
#include "song/pending_midi_playback.h"
#include "song/pending_strips_menus.h"
#include "song/song_helpers.h"
#include "song/tempo_commands.h"

#include "core/globals_gen.h"

// Counts every call, releases and off-range notes included.
int32_t TotaActionNotes = 0;

namespace {

constexpr int32_t kMiddleC = 60;
constexpr int32_t kFlashMs = 2000;
constexpr uint8_t kThruFunctionKey = 10;
// Byte of the GS record where the patch of each control key is stored.
constexpr int kNotePatchTable = 668;

// The status is masked to its upper nibble, dropping the channel. For example, 0x403C90 gives
// status 0x90, note 60 and velocity 64, which is a press; a note-on with velocity 0 counts as a
// release.
bool IsNoteOnPress(int32_t hookData) {
    const int32_t status = hookData & 0xF0;
    const int32_t velocity = (hookData >> 16) & 0x7F;
    return status == 0x90 && velocity > 0;
}

void SetLiveLooping(bool on) {
    JVWI->LiveLoopingMIDIEnabled = on;
    LiveWindowShowLiveLooping();
}

// Function keys of the mute toggles 1269..1276.
constexpr int32_t kMuteKeys[8] = {3, 4, 5, 6, 8, 9, 7, 10};

}  // namespace

ControlNote ResolveControlNote(int32_t rawNote, bool pressed, int32_t hotkeyOctave,
                               int32_t controlLowNote) {
    ControlNote result{rawNote - 12 * hotkeyOctave, pressed, false};
    // For example, controlLowNote 2 gives low 45, and the control keys are 45, 46 and 47.
    const int32_t low = 21 + 12 * controlLowNote;
    result.inControlRange = result.note >= low && result.note <= low + 2;
    // The third key holds live looping on while it is down.
    if (result.note == low + 2) {
        // Both edges become presses. With low 45, pressing raw note 47 reports 46 pressed, and
        // releasing it reports 45 pressed.
        result.note = pressed ? low + 1 : low;
        result.pressed = true;
    }
    return result;
}

void HandleControlNote(int32_t hookData) {
    ++TotaActionNotes;
    const bool pressed = IsNoteOnPress(hookData);
    const int32_t raw = (hookData >> 8) & 0xFF;
    // Same value as cn.note; it indexes the status table and must stay in 0..127.
    const int32_t shifted = raw - 12 * JVWI->MIDIHotkeyOctave;
    // A key shifted off the MIDI range has no entry and no action.
    if (shifted >= 0 && shifted <= 127) {
        // Stored before the middle-C test, so the table entry at 60 tells whether middle C is
        // held.
        Shared->ControlNoteStatus[shifted] = pressed;
        const ControlNote cn =
            ResolveControlNote(raw, pressed, JVWI->MIDIHotkeyOctave, ControlLowNote());
        // While middle C is held, keys outside the control range only choose patches; releases and
        // keys outside 61..72 do nothing.
        if (Shared->ControlNoteStatus[kMiddleC] && !cn.inControlRange) {
            if (cn.pressed && cn.note >= 61 && cn.note <= 72)
                ActionTHRUPatchChange(static_cast<uint8_t>(cn.note));
        } else if (cn.note != kMiddleC && cn.pressed &&
                   LiveActionMIDIPressed(static_cast<uint8_t>(cn.note))) {
            // Precedence: the live window's action first, then a special action number, then an
            // ordinary menu command.
            if (Shared->LiveWinAction != 0) {
                LiveAction(static_cast<uint8_t>(Shared->LiveWinAction & 0xFF));
            } else if (Shared->MenuAction >= kFirstSpecialAction &&
                       Shared->MenuAction <= kLastSpecialAction) {
                SpecialAction(Shared->MenuAction);
            } else {
                MenuItem(Shared->MenuAction);
                // Only ordinary menu commands are flashed here; SpecialAction flashes on its own.
                FlashMessage(Shared->LiveControlActionString.str(), kFlashMs);
            }
        }
    }
    Shared->LiveWindowMIDINoteNumPending = false;
}

void SpecialAction(int32_t num) {
    const std::string actionText = Shared->LiveControlActionString.str();
    std::string flash;
    switch (num) {
        case 1260:
            SetLiveLooping(false);
            flash = actionText;
            break;
        case 1261:
        case 1262:
        case 1263:
        case 1264: {
            // 1261 gives -1, 1262 gives +1, 1263 gives -5 and 1264 gives +5.
            constexpr int32_t steps[4] = {-1, 1, -5, 5};
            ChangeTempoBy(steps[num - 1261]);
            flash = actionText;
            break;
        }
        case 1265:
            TitleWindowTempoTapMinus();
            flash = actionText;
            break;
        case 1266:
            TitleWindowTempoTapEquals();
            flash = actionText;
            break;
        case 1267:
            ComboMuteTopToggle();
            flash = actionText;
            break;
        case 1268:
            SetLiveLooping(true);
            // Returns early, so this action does not reach UpdateMixer.
            FlashMessage(actionText, kFlashMs);
            return;
        default:
            // 1269 toggles function key 3, up to 1276 for key 10. Numbers 1277..1290 leave the
            // flash text empty.
            if (num >= 1269 && num <= 1276) {
                MuteTopToggle(kMuteKeys[num - 1269]);
                flash = actionText;
            }
            break;
    }
    // The fallback text names the number, for example "SpecialAction 1280". It is also used when
    // the action text itself is empty.
    if (flash.empty())
        flash = "SpecialAction " + std::to_string(num);
    FlashMessage(flash, kFlashMs);
    UpdateMixer();
}

uint8_t ChosenTHRUPatch(uint8_t current, uint8_t aNote) {
    // Stepping stops at the ends of the patch list instead of wrapping.
    if (aNote == 61)
        return current > 0 ? static_cast<uint8_t>(current - 1) : current;
    if (aNote == 62)
        return current + 1 < NumGMPatches() ? static_cast<uint8_t>(current + 1) : current;
    // Without the GS record, notes 63..72 keep the current patch, so nothing is sent.
    if (!xNewGSRecord)
        return current;
    // For example, note 65 reads byte 733 of the record.
    return static_cast<const uint8_t*>(xNewGSRecord)[kNotePatchTable + aNote];
}

void ActionTHRUPatchChange(uint8_t aNote) {
    const uint8_t current = SongPlayAlongPatchNumber;
    const uint8_t chosen = ChosenTHRUPatch(current, aNote);
    // When the same patch is chosen, nothing is sent.
    if (chosen == current)
        return;
    SendInstrumentChange(true, SongPlayAlongChannel, current, true);
    // The patch box follows only while the THRU function key is the current one.
    if (CurrentFunctionKey == kThruFunctionKey)
        NewGM2PatchBoxSelected(chosen);
}
