/*
 * Keeps one MIDI file image in a process-wide static object. Putting copies the bytes in and marks
 * the image present, getting copies them out, and clearing empties it.
 */
#include "interchange/midi_clipboard.h"

#include <new>

namespace {

struct MidiClipboard {
    std::vector<uint8_t> bytes;
    bool present = false;
};

MidiClipboard& Board() {
    static MidiClipboard board;
    return board;
}

}  // namespace

bool PutMidiFileOnClipboard(const uint8_t* bytes, size_t size) {
    try {
        Board().bytes.assign(bytes, bytes + size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    Board().present = true;
    return true;
}

bool GetMidiFileFromClipboard(std::vector<uint8_t>& bytes) {
    // An empty image counts as no file.
    if (!Board().present || Board().bytes.empty()) {
        return false;
    }
    bytes = Board().bytes;
    return true;
}

void ClearMidiFileClipboard() {
    Board().bytes.clear();
    Board().present = false;
}
