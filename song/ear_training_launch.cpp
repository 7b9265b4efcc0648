/*
 * Starts the two ear-training programs from the program's resource folder. Each runner stops
 * playback, shows a waiting text, then calls Launch, which makes the program's own folder the
 * working folder and runs it. A failed start shows one message, worded one way when the file
 * exists and another when it does not. The waiting text is cleared whether the start worked or
 * not.
 */
#include "song/ear_training_launch.h"

#include <filesystem>

#include "core/dialog_helpers.h"
#include "core/files/folder_locations.h"
#include "core/program_launch.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "song/pending_command_routing.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kEarTraining = "Songs and Lessons/Ear Training/";

bool Launch(const std::string& path, int32_t missingText) {
    std::error_code ec;
    // The error code keeps a missing folder from throwing; the launch still goes ahead, and its
    // result alone decides the outcome.
    fs::current_path(fs::path(path).parent_path(), ec);
    const int64_t r = RunThisApplication(0, path);
    // A result above 32, or any negative result, counts as started; 0 to 32 counts as a failure,
    // so 2 gives false.
    const bool started = r > 32 || r < 0;
    if (!started) {
        if (fs::exists(path, ec))
            PauseMessage(EnglishSR(8080) + "\"" + path + "\"" + EnglishSR(8455) +
                         std::to_string(r));
        else
            PauseMessage(EnglishSR(missingText) + path);
    }
    // Cleared on both success and failure, so the caller's waiting text never stays on screen.
    Waiting("");
    return started;
}

}  // namespace

void OLDMaybeStop() {
    if (PlayBackHappening)
        JVWStopChosen(0);
}

std::string TonestormPath() {
    return programResourcePath() + kEarTraining + "Tonestorm/tonestorm.exe";
}

std::string EchotracePath() {
    return programResourcePath() + kEarTraining + "Echotrace/Echotrace.EXE";
}

bool RunTonestorm(uint64_t) {
    OLDMaybeStop();
    const std::string path = TonestormPath();
    Waiting(EnglishSR(27280));
    return Launch(path, 27281);
}

bool RunEchotrace(uint64_t) {
    OLDMaybeStop();
    Waiting(EnglishSR(27282));
    return Launch(EchotracePath(), 27283);
}
