/*
 * Runs the arrangement without playing, reports a patch-list conversion, and spawns an external
 * program that it polls until exit while yielding to the window.
 */
#include "song/song_commands.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "core/dialog_helpers.h"
#include "core/message_boxes.h"
#include "core/number_text.h"
#include "core/program_launch.h"
#include "core/string_lookup.h"
#include "song/pending_command_routing.h"
#include "song/pending_midi_playback.h"

#include "core/globals_gen.h"

// Passed to posix_spawnp so the child inherits this process's environment.
extern char** environ;

// The flag around NowPlayFrom turns the play into a generation-only pass, and also makes nested
// calls return at once. The start is reset to chorus 1 and bar -1.
void JVWCompileSong(bool force) {
    if (!Shared || Shared->CompilingSongOnly)
        return;
    if (!force && ImmediatePlayBack)
        return;
    ImmediatePlayBack = false;
    AnywhereStartChorus = 1;
    AnyWhereStartBar = -1;
    Shared->CompilingSongOnly = true;
    NowPlayFrom();
    Shared->CompilingSongOnly = false;
}

// The message appears only when the converter names a result and reports a positive count.
void GoRunPatchListConverter() {
    std::string name;
    const int32_t count = RunPatchListConverter(name);
    if (name.empty() || count <= 0)
        return;
    PauseMessage0(name + SR80(25110) + LongIntToStrWithCommas(count) + SR80(25111));
}

// argv points into the buffers held by `words`, so `words` must outlive the spawn. A waitpid error
// ends the wait with -1.
int32_t WinExecAndWait(const std::string& fileName, int32_t) {
    // No window to show on Linux: the visibility has nothing to act on.
    std::vector<std::string> words = CommandLineArguments(fileName);
    if (words.empty())
        return -1;
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Wtpjvw::SafeYield();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
