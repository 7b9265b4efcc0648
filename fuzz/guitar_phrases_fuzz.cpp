// Feeds arbitrary text to the guitar phrase library's source reader, and
// arbitrary bytes as a damaged library file; whatever loads is then picked
// from and strummed for every chord class, pumped and drawn as diagrams, as
// generation and the notation would.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "arrange/guitar_phrase_source.h"
#include "arrange/guitar_phrases.h"
#include "arrange/guitar_pump.h"
#include "arrange/guitar_strum_writer.h"
#include "core/chord/chord_arrays.h"
#include "core/global_records.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "fuzz/silent_notices.h"
#include "platform/user_notices.h"
#include "song/tracks/track_init.h"
#include "song/tracks/track_store.h"

namespace {

// Runs once through a function static; the temporary folder becomes the home that each input's
// INPUT.qh5 is written into.
std::string PrepareHome() {
    char pattern[] = "/tmp/jamvera-fuzz-XXXXXX";
    const std::string home = mkdtemp(pattern);
    setenv("JAMVERA_HOME", home.c_str(), 1);
    return home;
}

// One chord type of every class.
constexpr int kChordOfClass[9] = {1, 6, 16, 19, 128, 32, 33, 64, 66};

// Composes onto track 3 between PrepareTrackToCompose and FinishTrackCompose, then asks for one
// chord diagram.
void PlayEveryClass() {
    Tr[3]->PrepareTrackToCompose();
    // Every third tutor preset, from 0 up to kGuitarTutorPresets.
    for (uint8_t preset = 0; preset < kGuitarTutorPresets; preset += 3) {
        JVWI->Gtut = preset;
        for (int cls = 0; cls < 9; ++cls) {
            ThisActualChord = kChordOfClass[cls];
            // The next chord is the class four on, wrapping: class 7 is followed by entry 11 % 9 =
            // 2, type 16.
            NextActualChord = kChordOfClass[(cls + 4) % 9];
            ThisRoot = cls;
            NextRoot = cls + 5;
            ReducedProcessNumber = uint8_t(1 + cls % 8);
            for (bool pump : {true, false}) {
                // With no phrase picked for this chord and pump mode, nothing is strummed.
                if (!QPSetupVariablesAndPickPhrase(pump))
                    continue;
                // Ten strum types per class, 40 ticks apart from the class's 480-tick start; type
                // 9 of class 2 falls at 960 + 360 = 1320, still before class 3.
                for (uint8_t type = 0; type <= 9; ++type)
                    WriteGuitarChordFromNote(3, CurrentQPDatabase(), CUrrentQPChord, 0,
                                             CurrentQPChordFretTranspose, ReducedProcessNumber,
                                             480 * cls + 40 * type, 50, type % 8, 90, 110, type, 72,
                                             type % 3 - 1, type % 2 == 0, true, false);
            }
            CalculateNextQPTargetRootFret(true, CurrentQPDatabase());
        }
    }
    Tr[3]->FinishTrackCompose();
    JVWI->CampfireChordDiagramType = 1;
    ChordDiagram diagram{};
    int32_t offset = 0, capo = 0;
    uint8_t strings = 0;
    GetChordDiagram(1, 1, diagram, offset, capo, strings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string home = PrepareHome();
    static SilentNotices silent(true);
    SetNotices(&silent);
    // Set up once for the process; Shared2 is zero-allocated only if it is still null.
    static const bool started = [] {
        ResetGlobalRecordsForTests();
        AllocateChordArrays();
        if (!Shared2)
            Shared2 = static_cast<TShared2*>(std::calloc(1, sizeof(TShared2)));
        return OnceOnlyInitAllTracks(uint64_t(1) << 30);
    }();
    (void)started;
    const std::string path = home + "/INPUT.qh5";
    // A first byte 0 makes the rest a library file; anything else is source.
    if (size > 0 && data[0] == 0) {
        // Truncating drops the previous input's library.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    } else {
        GuitarPhraseBuffers buffers;
        std::string error;
        // Any other first byte, or an empty input, sends the whole input, first byte included, to
        // the source reader; a parse or write failure ends the input here.
        if (!ParseGuitarPhraseSource(std::string(reinterpret_cast<const char*>(data), size),
                                     buffers, error) ||
            !WriteGuitarPhraseFile(buffers, path, error))
            return 0;
    }
    // Its result is not checked, so the strumming runs on whatever did load.
    AssignGuitarPhrases(path);
    PlayEveryClass();
    return 0;
}
