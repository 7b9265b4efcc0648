// Feeds arbitrary bytes to the song readers: the song file reader that
// fills the current song and the side-song loader.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/chord/chord_arrays.h"
#include "core/global_records.h"
#include "core/globals_gen.h"
#include "fuzz/silent_notices.h"
#include "platform/user_notices.h"
#include "song/files/byte_source.h"
#include "song/files/song_file_reader.h"
#include "song/settings/song_state_reset.h"
#include "song/side/side_song.h"
#include "song/tracks/track_init.h"
#include "song/tracks/track_store.h"

namespace {

// Runs once: the home also becomes the working folder, and the notices answer no.
void SetUpOnce() {
    static bool ready = false;
    if (ready)
        return;
    char pattern[] = "/tmp/jamvera-fuzz-XXXXXX";
    const std::string home = mkdtemp(pattern);
    setenv("JAMVERA_HOME", home.c_str(), 1);
    std::filesystem::create_directories(home + "/Data");
    std::filesystem::current_path(home);
    static SilentNotices notices(false);
    SetNotices(&notices);
    ResetGlobalRecordsForTests();
    AllocateChordArrays();
    // Static storage keeps MeVars and NotChords pointing at live memory for every later input.
    static MeterVarsRec meter;
    static uint8_t notChords[20002];
    MeVars = &meter;
    NotChords = notChords;
    OnceOnlyInitAllTracks(uint64_t(1) << 30);
    ready = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    const MemoryByteSource source(data, size);
    // BlankBellsAndWhistles runs and tracks 0 to 4 and 15 are freed, so each read starts without
    // the previous input's tracks.
    BlankBellsAndWhistles();
    for (uint8_t tk : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(3), uint8_t(4), uint8_t(15)}) {
        FreeMemoryOFTrack(tk);
    }
    ReadProblems problems;
    ReadSongFromSource(source, problems);
    // The same bytes also go to the side-song loader under a fixed name; the last argument is the
    // first byte % 35, or 0 for an empty input.
    LoadJVFileFromSource(source, "fuzz.MGU", false, size > 0 ? data[0] % 35 : 0);
    return 0;
}
