/*
 * Turns accelerator codes into actions and carries them out. DecodeAccelerator only classifies:
 * codes 4001–6999 go to StyleMaker keys or posted commands, 7001–9999 are commands run at once,
 * and 10000–10059 are part, favourite, patch and mixer actions. Any other code decodes to None.
 * RunAccelerator decodes against the current StyleMaker state and function key, then calls what
 * the action needs.
 */
#include "ui/shell/accelerator_codes.h"

#include "core/menu_commands.h"
#include "midi/patch_model.h"
#include "song/pending_command_routing.h"
#include "song/pending_midi_playback.h"
#include "song/pending_song_editing.h"
#include "song/pending_strips_menus.h"
#include "song/pending_style_maker.h"
#include "song/settings/song_tone_transpose.h"
#include "song/settings/style_switch.h"
#include "song/song_helpers.h"

namespace {

// When this function key is selected, favourite codes are shifted up by one.
constexpr uint8_t kMasterKey = 2;

// The melody harmony keys go to their own commands.
int32_t CommandOfKeyCode(int32_t code) {
    // Three codes map to fixed commands; any other code has 4000 taken off, so 4100 posts command
    // 100.
    switch (code) {
        case 4052:
            return 1008;
        case 4053:
            return 1001;
        case 4054:
            return 1011;
        default:
            return code - 4000;
    }
}

AcceleratorAction DecodePartCode(int32_t code, uint8_t functionKey) {
    const bool master = functionKey == kMasterKey;
    // 10002 is tested before the mute range, so it never toggles a single mute.
    if (code == 10002)
        return {AccelKind::ComboMute};
    if (code <= 10010)
        return {AccelKind::MuteToggle, code - 10000};
    if (code <= 10020)
        return {AccelKind::SelectFunctionKey, code - 10010};
    if (code <= 10030)
        return {AccelKind::Favourite, code - 10020 + (master ? 1 : 0)};
    if (code <= 10039) {
        if (master)
            return code <= 10032 ? AcceleratorAction{AccelKind::Favourite, 12}
                                 : AcceleratorAction{};
        // Without the master key, 10031 steps the patch down, 10032 steps it up, and the other
        // codes up to 10039 step by 0.
        return {AccelKind::PatchStep, 0, code == 10031 ? -1 : code == 10032 ? 1 : 0};
    }
    // Odd codes step up, even ones down, and each pair shares a control. 10041 raises volume by 5;
    // 10048 lowers control 4 (bank) by 8.
    const int32_t direction = code % 2 == 1 ? 1 : -1;
    const int32_t control = (code - 10040) / 2;
    return {AccelKind::MixerStep, control, direction * (control == 4 ? 8 : 5)};
}

void StepPatchBox(int32_t amount) {
    uint8_t p = GM2PatchInBox();
    // Stepping down stops at 0.
    if (amount < 0 && p > 0)
        --p;
    // The last patch is the top: a step above it would name no patch.
    if (amount > 0 && p + 1 < NumGMPatches())
        ++p;
    // An amount of 0 leaves the patch unchanged but still stores it and applies it to the part's
    // track.
    SetGM2PatchInBox(p, true);
    WriteGM2PatchInBox(true);
    StripPatch(TrackNumOfFunctionKey[CurrentFunctionKey % 12], PatchOfGM2(p), 0);
}

// Spins of the synth strip that the mixer steps move.
enum Spin { kVolume = 1, kPan = 2, kAudioReverb = 3, kBank = 5, kBankLsb = 6, kReverb = 7 };

void StepMixer(int32_t control, int32_t amount) {
    const uint8_t key = CurrentFunctionKey;
    const bool gs = UseGS();
    switch (control) {
        case 0:
            StepSynthSpin(kVolume, amount);
            JVWLiveVolumeChange(SynthSpinValue(kVolume), key, gs);
            break;
        case 1:
            StepSynthSpin(kPan, amount);
            JVWLivePanChange(SynthSpinValue(kPan), key, gs);
            break;
        case 2:
            StepSynthSpin(kReverb, amount);
            JVWLiveReverbChange(SynthSpinValue(kReverb), key, gs);
            break;
        case 3:
            StepSynthSpin(kAudioReverb, amount);
            JVWLiveAudioReverbChange(SynthSpinValue(kAudioReverb));
            break;
        case 4:
            StepSynthSpin(kBank, amount);
            JVWLiveBankChange(SynthSpinValue(kBank), SynthSpinValue(kBankLsb), key, gs);
            break;
        // Controls above 4 change no spin, but the mixer is still updated.
        default:
            break;
    }
    UpdateMixer();
}

}  // namespace

AcceleratorAction DecodeAccelerator(int32_t code, bool styleMakerOpen, uint8_t functionKey) {
    if (code >= 4001 && code <= 6999) {
        // While StyleMaker is open, the raw code goes to its window, not to a command.
        if (styleMakerOpen)
            return {AccelKind::StyleMakerKey, code};
        return {AccelKind::PostCommand, CommandOfKeyCode(code)};
    }
    if (code >= 7001 && code <= 9999)
        return {AccelKind::RunCommand, code};
    if (code >= 10000 && code <= 10059)
        return DecodePartCode(code, functionKey);
    return {};
}

void RunAccelerator(int32_t code) {
    const AcceleratorAction a = DecodeAccelerator(code, StyleWindowIsOpen(), CurrentFunctionKey);
    switch (a.kind) {
        case AccelKind::None:
            break;
        case AccelKind::StyleMakerKey:
            // The drum window gets the key when it is open; otherwise the style window gets it.
            if (DrumWindowIsOpen())
                TDrumWindow_AcceleratorPressed(a.value);
            else
                TStyleWindow_AcceleratorPressed(a.value);
            break;
        case AccelKind::PostCommand:
            PostMenuItem(a.value);
            break;
        case AccelKind::RunCommand:
            MenuItem(a.value);
            break;
        case AccelKind::MuteToggle:
            MuteTopToggle(a.value);
            break;
        case AccelKind::ComboMute:
            ComboMuteTopToggle();
            break;
        case AccelKind::SelectFunctionKey:
            ChangeToThisFunctionKey(static_cast<uint8_t>(a.value));
            break;
        case AccelKind::Favourite:
            SetFavorites(a.value);
            break;
        case AccelKind::PatchStep:
            StepPatchBox(a.amount);
            break;
        case AccelKind::MixerStep:
            StepMixer(a.value, a.amount);
            break;
    }
}
