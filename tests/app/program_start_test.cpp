// The built program, started as a user starts it, from a clean home: it must
// find the data the build made beside it (styles, colours), and say so when
// that data is missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    bool started = false;
    std::string errors;
};

// Starts the program with a home of its own, waits for the preferences file
// that a first start writes once start-up is over, then ends it.
ProgramRun StartProgram(const fs::path& home, const std::string& dataDir) {
    std::vector<std::string> env = {"JAMVERA_HOME=" + home.string(), "HOME=" + home.string(),
                                    "XDG_CONFIG_HOME=" + (home / "config").string(),
                                    "QT_QPA_PLATFORM=offscreen"};
    if (!dataDir.empty())
        env.push_back("JAMVERA_DATA_DIR=" + dataDir);
    if (const char* path = getenv("PATH"))
        env.push_back(std::string("PATH=") + path);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const fs::path errFile = home / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::string program = JV_PROGRAM_PATH;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    ProgramRun run;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
        return run;
    posix_spawn_file_actions_destroy(&actions);

    const fs::path preferences = home / "Preferences" / "intrface.jvw";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(preferences) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    run.started = fs::exists(preferences);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    return run;
}

class ProgramStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/jamvera-start-XXXXXX";
        home_ = mkdtemp(pattern);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(home_, ec);
    }
    fs::path home_;
};

TEST_F(ProgramStartTest, FindsTheDataTheBuildMadeBesideIt) {
    const ProgramRun run = StartProgram(home_, "");
    ASSERT_TRUE(run.started) << run.errors;
    EXPECT_EQ(run.errors.find("File Not Found"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("No styles"), std::string::npos) << run.errors;
    // Every flash message of a clean start would be a complaint about missing data.
    EXPECT_EQ(run.errors.find("jamvera: "), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("GuitarPhrases"), std::string::npos) << run.errors;
}

TEST_F(ProgramStartTest, SaysSoWhenItsDataIsMissing) {
    const fs::path empty = home_ / "no-data";
    fs::create_directories(empty);
    const ProgramRun run = StartProgram(home_, empty.string());
    ASSERT_TRUE(run.started) << run.errors;
    EXPECT_NE(run.errors.find("FactoryColors.JVC: File Not Found"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("No styles were found"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("GuitarPhrases.qh5, get a replacement, error count=  15"),
              std::string::npos)
        << run.errors;
}

}  // namespace
