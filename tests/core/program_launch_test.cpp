#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/program_launch.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

class Launching : public ScratchFolder {
  protected:
    // Waits up to two seconds for a file that a started program writes.
    bool Appears(const fs::path& path) {
        for (int i = 0; i < 200 && !fs::exists(path); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return fs::exists(path);
    }
    std::string Script(const std::string& name, const std::string& body) {
        const std::string path = Write(name, "#!/bin/sh\n" + body + "\n");
        chmod(path.c_str(), 0755);
        return path;
    }
};

TEST_F(Launching, ArgumentsNeverReachAShell) {
    // Names that a shell would take apart or run.
    const std::vector<std::string> names = {"a b; touch hacked", "$(touch hacked2)", "`id`", "-rf"};
    int exitCode = -1;
    std::vector<std::string> arguments = {"--"};
    for (const auto& n : names)
        arguments.push_back(n);
    ASSERT_TRUE(LaunchProgramWithArguments("touch", arguments, dir.string(), true, &exitCode));
    EXPECT_EQ(exitCode, 0);
    for (const auto& n : names)
        EXPECT_TRUE(fs::exists(dir / n)) << n;
    EXPECT_FALSE(fs::exists(dir / "hacked"));
    EXPECT_FALSE(fs::exists(dir / "hacked2"));
}

TEST_F(Launching, ProgramsStartInTheirOwnFolder) {
    fs::create_directories(dir / "tool dir");
    const std::string tool = Script("tool dir/run me.sh", "pwd > where.txt");
    int code = 0;
    EXPECT_TRUE(XLaunchApplication(tool, &code, 1));
    EXPECT_GT(code, 32);
    ASSERT_TRUE(Appears(dir / "tool dir/where.txt"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Read(Path("tool dir/where.txt")), (dir / "tool dir").string() + "\n");
    EXPECT_EQ(fs::current_path(), savedCwd);  // this process's folder never moved

    EXPECT_FALSE(XLaunchApplication(Path("missing.exe"), &code, 1));
    EXPECT_EQ(code, 2);
}

TEST_F(Launching, WaitingForAProgram) {
    const std::string slow = Script("slow.sh", "sleep 0.2; echo done > done.txt");
    EXPECT_TRUE(XLaunchApplicationExt(slow, true, 1));
    EXPECT_TRUE(fs::exists(dir / "done.txt"));  // finished before the call returned
    EXPECT_FALSE(XLaunchApplicationExt(Path("none.sh"), false, 1));
    const std::string text = Write("plain.txt", "not a program");
    EXPECT_FALSE(XLaunchApplicationExt(text, false, 1));
    int exitCode = 0;
    EXPECT_TRUE(LaunchProgramWithArguments(Script("fails.sh", "exit 3"), {}, {}, true, &exitCode));
    EXPECT_EQ(exitCode, 3);
    EXPECT_FALSE(LaunchProgramWithArguments("no-such-program-here", {}, {}, true));
}
