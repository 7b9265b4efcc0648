// Cold start of the built program: from the process's start to the first
// paint of its main window, which the program reports on the monotonic clock
// when asked, before it closes itself. Each repetition is one start; the
// median of the repetitions is the figure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// One start in `home`; the nanoseconds to the first paint, or -1.
int64_t StartToFirstPaint(const std::string& home) {
    std::vector<std::string> env = {"JAMVERA_HOME=" + home, "HOME=" + home,
                                    "XDG_CONFIG_HOME=" + home + "/config",
                                    "JAMVERA_EXIT_AFTER_FIRST_PAINT=1"};
    const char* platform = getenv("JV_BENCH_QPA");
    env.push_back(std::string("QT_QPA_PLATFORM=") + (platform ? platform : "offscreen"));
    for (const char* name : {"PATH", "DISPLAY", "XAUTHORITY"})
        if (const char* value = getenv(name))
            env.push_back(std::string(name) + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = JV_PROGRAM_PATH;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const int64_t started = MonotonicNs();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long painted = 0;
    const size_t at = text.find("first-paint-ns ");
    if (at == std::string::npos ||
        std::sscanf(text.c_str() + at, "first-paint-ns %lld", &painted) != 1)
        return -1;
    return painted - started;
}

void BM_ColdStartToFirstPaint(benchmark::State& state) {
    char pattern[] = "/tmp/jamvera-bench-XXXXXX";
    const std::string home = mkdtemp(pattern);
    // The very first start writes the preferences; the measured ones read them.
    StartToFirstPaint(home);
    for (auto _ : state) {
        const int64_t ns = StartToFirstPaint(home);
        if (ns < 0) {
            state.SkipWithError("the program did not report its first paint");
            break;
        }
        state.SetIterationTime(static_cast<double>(ns) / 1e9);
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

}  // namespace

BENCHMARK(BM_ColdStartToFirstPaint)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(11)
    ->Unit(benchmark::kMillisecond);
