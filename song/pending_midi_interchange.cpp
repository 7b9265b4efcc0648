/*
 * The MIDI file dialog answers gMIDIFileChoiceAnswer, chord pumping fails, and ABC saving flashes
 * that it is not available.
 */
#include "song/pending_midi_interchange.h"

#include "core/feature_availability.h"

int32_t gMIDIFileChoiceAnswer = 2;

int32_t RunMIDIFileChoiceDialog() {
    return gMIDIFileChoiceAnswer;
}

bool PumpTheChordsToaTrack(uint8_t, bool) {
    return false;
}

void SaveAsABC() {
    FlashNotAvailableYet("Saving ABC notation files");
}
