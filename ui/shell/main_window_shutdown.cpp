/*
 * Carries out the shutdown steps that need no window: local control on for every MIDI channel and
 * clearing the engine's soft-synth callback.
 */
#include "ui/shell/main_window_shutdown.h"

#include <cstring>

#include "core/globals_gen.h"
#include "song/pending_midi_playback.h"

void SendLocalControlOn() {
    for (uint8_t channel = 0; channel < 16; ++channel)
        MidiEventOut(static_cast<uint8_t>(0xB0 + channel), 122, 127, 3, 0);
}

bool ShutDownTheD32() {
    return true;
}

void ClearSoftSynthCallback() {
    // The callback is zeroed byte by byte, and only while Shared exists.
    if (Shared)
        std::memset(&Shared->FDXiMidiOutShortMsgMethodPtr, 0,
                    sizeof Shared->FDXiMidiOutShortMsgMethodPtr);
}
