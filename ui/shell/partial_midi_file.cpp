/*
 * Saves part of the song as a MIDI file through save-as command 108. When a track is being saved,
 * the range comes from the selection; otherwise it comes from the part/whole dialog. A range
 * answer of 1 posts the command, while any other range runs it at once with FullMIDIFile cleared.
 */
#include "ui/shell/partial_midi_file.h"

#include "core/menu_commands.h"
#include "core/string_lookup.h"
#include "interchange/midi_file_writer.h"
#include "song/pending_command_routing.h"
#include "song/pending_song_editing.h"
#include "song/settings/bar_tempo.h"

#include "core/globals_gen.h"

namespace {

constexpr int32_t kSaveAsMIDIFileCommand = 108;

}  // namespace

void MakePartialMIDIFile() {
    JVWI->SetRangePartWholeSong[0] = 0;
    JVWI->SetRangeTicksEarly[0] = 0;
    JVWI->SetRangeTicksEarlyAtEnd[0] = 0;
    if (InSaveTrackAsMIDIFile) {
        // Without a selection the range stays as it was.
        auto bar = static_cast<uint8_t>(JVWI->SetRangeBar[0]);
        auto count = static_cast<uint8_t>(JVWI->SetRangeNumBars[0]);
        SetToBarAndNumberRepeatAccordingToScrap(false, bar, count);
        JVWI->SetRangeBar[0] = bar;
        JVWI->SetRangeNumBars[0] = count;
    } else if (!RunPartWholeRangeDialog(SR80(26058))) {
        return;
    }
    if (JVWI->SetRangePartWholeSong[0] == 1) {
        PostMenuItem(kSaveAsMIDIFileCommand);
        return;
    }
    SetStartEndTickForRange(gPartialMIDIFileStartTick, gPartialMIDIFileEndTick);
    // FullMIDIFile is false only for the synchronous MenuItem call, so that save uses the start
    // and end ticks set just before it.
    FullMIDIFile = false;
    MenuItem(kSaveAsMIDIFileCommand);
    FullMIDIFile = true;
}
