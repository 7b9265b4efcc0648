// Two real starts of the program with the same home: the second hands its
// arguments to the first over the instance socket and ends, the first runs on.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/instance_control.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own home and runtime folder, starts real program processes there, and ends
// any that are still running at teardown.
class SingleInstanceStart : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/jamvera-instances-XXXXXX";
        home_ = mkdtemp(pattern);
        fs::create_directories(home_ / "run");
        // XDG_RUNTIME_DIR points at this folder, so it gets mode 0700, the owner-only mode a
        // runtime folder is expected to have.
        chmod((home_ / "run").c_str(), 0700);
        // The child environment is built from scratch: only these variables and PATH pass on, so
        // each start sees this home, this runtime folder and the offscreen Qt platform.
        env_ = {"JAMVERA_HOME=" + home_.string(), "HOME=" + home_.string(),
                "XDG_CONFIG_HOME=" + (home_ / "config").string(),
                "XDG_RUNTIME_DIR=" + (home_ / "run").string(), "QT_QPA_PLATFORM=offscreen"};
        if (const char* path = getenv("PATH"))
            env_.push_back(std::string("PATH=") + path);
    }
    void TearDown() override {
        // WaitForExit drops the processes it has reaped from started_, so only live or unreaped
        // ones are signalled and waited for here.
        for (pid_t pid : started_) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(home_, ec);
    }
    pid_t Start(std::vector<std::string> arguments) {
        std::string program = JV_PROGRAM_PATH;
        std::vector<char*> argv = {program.data()};
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : env_)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        // Returns 0 when the spawn fails, which the tests check with ASSERT_NE.
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
            return 0;
        started_.push_back(pid);
        return pid;
    }
    // The exit status, or -1 when the process still runs after the limit.
    int WaitForExit(pid_t pid, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(started_, pid);
                // A process ended by a signal reports 128, so a killed program is never mistaken
                // for a clean exit with 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
    // The socket the program listens on for this home.
    std::string SocketPath() {
        // The path is worked out in this process with the same JAMVERA_HOME and XDG_RUNTIME_DIR
        // the children get; afterwards each variable is restored, or unset if it was absent.
        const char* oldHome = getenv("JAMVERA_HOME");
        const char* oldRun = getenv("XDG_RUNTIME_DIR");
        // Copies are kept because setenv may invalidate the pointers that getenv returned.
        const std::string savedHome = oldHome ? oldHome : "";
        const std::string savedRun = oldRun ? oldRun : "";
        setenv("JAMVERA_HOME", home_.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home_ / "run").c_str(), 1);
        const std::string path = InstanceSocketPath();
        oldHome ? setenv("JAMVERA_HOME", savedHome.c_str(), 1) : unsetenv("JAMVERA_HOME");
        oldRun ? setenv("XDG_RUNTIME_DIR", savedRun.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
        return path;
    }

    fs::path home_;
    std::vector<std::string> env_;
    std::vector<pid_t> started_;
};

TEST_F(SingleInstanceStart, SecondStartHandsOverAndEnds) {
    const std::string socket = SocketPath();
    ASSERT_FALSE(socket.empty());
    const pid_t first = Start({});
    ASSERT_NE(first, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The socket file appears once the first instance listens; this polls for it for up to 60
    // seconds.
    while (!fs::exists(socket) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(socket)) << "the first instance listens";

    const pid_t second = Start({"missing song.SGU"});
    ASSERT_NE(second, 0);
    EXPECT_EQ(WaitForExit(second, std::chrono::seconds(60)), 0);
    // -1 means the first process is still running one second after the second one has ended.
    EXPECT_EQ(WaitForExit(first, std::chrono::seconds(1)), -1) << "the first runs on";
}

}  // namespace
