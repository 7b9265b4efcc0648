// Accelerator codes of the key table turned into what they do: a menu
// command, a StyleMaker key, a mute, a part selection, a patch favourite, a
// patch step or a mixer step.
#pragma once

#include <cstdint>

enum class AccelKind {
    None,
    StyleMakerKey,  // value: the code
    PostCommand,    // value: the command
    RunCommand,     // value: the command
    MuteToggle,     // value: the function key
    ComboMute,
    SelectFunctionKey,  // value: the function key
    Favourite,          // value: the favourite
    PatchStep,          // amount: -1, +1 or 0
    MixerStep,          // value: the control (0..9), amount: the step
};

struct AcceleratorAction {
    AccelKind kind = AccelKind::None;
    int32_t value = 0;
    int32_t amount = 0;
    bool operator==(const AcceleratorAction&) const = default;
};

AcceleratorAction DecodeAccelerator(int32_t code, bool styleMakerOpen, uint8_t functionKey);
// Carries out the code for the selected part (CurrentFunctionKey).
void RunAccelerator(int32_t code);
