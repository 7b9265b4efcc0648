/*
 * Tests starting other programs without a shell. It covers arguments passed as separate words,
 * programs starting in their own folder, waiting for exit codes, splitting command texts into
 * program and parameters, refusing a second start of a running program, handing addresses to the
 * desktop opener, and moving folders to the trash. Scripts are written into the ScratchFolder and
 * made executable. Started programs run on their own, so the tests poll for the files they write.
 */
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
        // Polls every 10 milliseconds, at most 200 times, and then reports whether the file
        // exists.
        for (int i = 0; i < 200 && !fs::exists(path); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return fs::exists(path);
    }
    std::string Script(const std::string& name, const std::string& body) {
        const std::string path = Write(name, "#!/bin/sh\n" + body + "\n");
        // Mode 0755 makes the script executable, so the launch calls can run it.
        chmod(path.c_str(), 0755);
        return path;
    }
};

TEST_F(Launching, ArgumentsNeverReachAShell) {
    // Names that a shell would take apart or run.
    const std::vector<std::string> names = {"a b; touch hacked", "$(touch hacked2)", "`id`", "-rf"};
    int exitCode = -1;
    // "--" ends touch's options, so "-rf" is taken as a file name. Each name must appear as one
    // file, and the commands written inside the names must not run.
    std::vector<std::string> arguments = {"--"};
    for (const auto& n : names)
        arguments.push_back(n);
    // Passing true waits for the program, so exitCode is filled before the checks.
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
    // A result above 32 means the program started; a missing file gives 2 in code.
    EXPECT_TRUE(XLaunchApplication(tool, &code, 1));
    EXPECT_GT(code, 32);
    ASSERT_TRUE(Appears(dir / "tool dir/where.txt"));
    // The file can exist before pwd has finished writing it, so the test waits a little longer
    // before reading it.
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
    // A missing script and a plain text file without execute permission both return false.
    EXPECT_FALSE(XLaunchApplicationExt(Path("none.sh"), false, 1));
    const std::string text = Write("plain.txt", "not a program");
    EXPECT_FALSE(XLaunchApplicationExt(text, false, 1));
    int exitCode = 0;
    // The script's own exit status of 3 is reported while the launch itself counts as a success; a
    // program not found on PATH returns false.
    EXPECT_TRUE(LaunchProgramWithArguments(Script("fails.sh", "exit 3"), {}, {}, true, &exitCode));
    EXPECT_EQ(exitCode, 3);
    EXPECT_FALSE(LaunchProgramWithArguments("no-such-program-here", {}, {}, true));
}

TEST(CommandTexts, SplitOnlyAfterAQuotedProgram) {
    struct Case {
        std::string text, exe, commandLine;
    };
    const std::vector<Case> cases = {
        {"\"C:\\Program Files\\mix.exe\" /r", "\"C:\\Program Files\\mix.exe\"", "/r"},
        {"\"/opt/my tool\" -a -b", "\"/opt/my tool\"", "-a -b"},
        {"C:\\Program Files\\mix.exe /r", "C:\\Program Files\\mix.exe /r", ""},
        {"\"a\"", "\"a\"", ""},
        {"a b", "a b", ""},                  // shorter than 4: never split
        {"\"/bin/x\" ", "\"/bin/x\" ", ""},  // a last blank does not split
        {"\"/bin/x\"  two", "\"/bin/x\"", " two"},
    };
    // A text is split only when it starts with a quote and the closing quote is followed by a
    // blank and more text. The program keeps its quotes and only one blank is dropped, so two
    // blanks leave one in front of the parameters.
    for (const Case& c : cases) {
        EXPECT_EQ(EXEOnly(c.text), c.exe) << c.text;
        EXPECT_EQ(CommandLineOnly(c.text), c.commandLine) << c.text;
    }
    std::string exe;
    std::string commandLine;
    // Each part is cut to the length given after it, here 5 and 3 characters.
    SplitProfileStringIntoEXEAndCommandLine("\"/bin/program\" param", exe, 5, commandLine, 3);
    EXPECT_EQ(exe, "\"/bin");
    EXPECT_EQ(commandLine, "par");

    // AddQuotes leaves an already quoted text or an empty text as it is.
    EXPECT_EQ(AddQuotes("a b"), "\"a b\"");
    EXPECT_EQ(AddQuotes("\"q\""), "\"q\"");
    EXPECT_EQ(AddQuotes(""), "");
    // CommandLineArguments splits on blanks, groups quoted spans even in the middle of a word,
    // drops the quotes, and keeps shell characters as plain text.
    EXPECT_EQ(CommandLineArguments(" -a  \"two words\" x\"y z\" ; $(id)"),
              (std::vector<std::string>{"-a", "two words", "xy z", ";", "$(id)"}));
}

TEST_F(Launching, RunThisApplicationPassesParametersUnchanged) {
    const std::string recorder = Script(
        "rec dir/record args.sh", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.out\"");
    // The recorder writes each argument it gets on its own line, so the expected text shows how
    // the command was split. Single quotes are kept. Inside a quoted span a backslash is an
    // ordinary character and the following quote still closes the span, so a\"b gives a\b.
    const std::string command = "\"" + recorder + "\" \"with space\" semi;colon 'single' $(touch " +
                                Path("hacked") + ") `id` \"a\\\"b\"";
    // A result above 32 means the program started; a missing program or an empty command gives 2.
    EXPECT_GT(RunThisApplication(0, command), 32);
    ASSERT_TRUE(Appears(recorder + ".out"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Read(recorder + ".out"),
              "with space\nsemi;colon\n'single'\n$(touch\n" + Path("hacked") + ")\n`id`\na\\b\n");
    EXPECT_FALSE(fs::exists(Path("hacked")));

    EXPECT_EQ(RunThisApplication(0, Path("missing program")), 2);
    EXPECT_EQ(RunThisApplication(0, ""), 2);
}

TEST_F(Launching, ASecondStartOfARunningProgramStartsNone) {
    // A copy of sleep, so that its running process is recognised by file.
    fs::copy_file("/bin/sleep", dir / "napper");
    const std::string napper = Path("napper");
    // A start with parameters returns more than 33, while 33 is what a start without parameters
    // returns once the copy is running.
    EXPECT_GT(RunThisApplication(0, "\"" + napper + "\" 3"), 33);
    bool seen = false;
    // The first copy may not count as running yet, so the test keeps trying for up to two seconds.
    for (int i = 0; i < 200 && !seen; ++i) {
        seen = RunThisApplication(0, napper) == 33;
        if (!seen)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(seen);
    // With parameters it is a start of its own.
    EXPECT_GT(RunThisApplication(0, "\"" + napper + "\" 0"), 33);
}

// A folder put first on PATH with recording stand-ins of the desktop's openers.
class DesktopOpeners : public Launching {
  protected:
    // PATH lists the scratch bin folder first, so scripts placed there are found before the
    // system's openers.
    void SetUp() override {
        Launching::SetUp();
        fs::create_directories(dir / "bin");
        SetEnv("PATH", Path("bin") + ":/usr/bin:/bin");
    }
    void Opener(const std::string& name, int exitCode) {
        // Each opener appends its arguments, one per line, to opened.txt and then exits with the
        // given code.
        Script("bin/" + name, "printf '%s\\n' \"$@\" >> " + Path("opened.txt") + "; exit " +
                                  std::to_string(exitCode));
    }
    std::string Opened() {
        // Waits for the file, then a little longer so that the opener has finished writing.
        Appears(Path("opened.txt"));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return Read(Path("opened.txt"));
    }
};

TEST_F(DesktopOpeners, BrowseToAddsHttpOnlyBeforeWww) {
    Opener("xdg-open", 0);
    struct Case {
        std::string address, opened;
    };
    const std::vector<Case> cases = {
        {"www.example.org/a b", "http://www.example.org/a b"},
        {"WwW.Example.org", "http://WwW.Example.org"},
        {"https://example.org/?q=1;x", "https://example.org/?q=1;x"},
        {"example.org", "example.org"},
        {"-n", "./-n"},
    };
    for (const Case& c : cases) {
        fs::remove(Path("opened.txt"));
        EXPECT_GT(BrowseTo(0, c.address), 32) << c.address;
        EXPECT_EQ(Opened(), c.opened + "\n") << c.address;
    }
    fs::remove(Path("opened.txt"));
    // A bare video id is appended to kVideoWatchAddress, while a full address is opened as given.
    YouTube("abc123");
    EXPECT_EQ(Opened(), std::string(kVideoWatchAddress) + "abc123\n");
    fs::remove(Path("opened.txt"));
    YouTube("http://video.example/x");
    EXPECT_EQ(Opened(), "http://video.example/x\n");
}

TEST_F(DesktopOpeners, BrowseToFallsBackToTheBrowser) {
    // No desktop opener on PATH: the browser alternative is tried.
    SetEnv("PATH", Path("bin"));
    Opener("x-www-browser", 0);
    EXPECT_GT(BrowseTo(0, "www.example.org"), 32);
    EXPECT_EQ(Opened(), "http://www.example.org\n");
    fs::remove(Path("bin/x-www-browser"));
    EXPECT_LT(BrowseTo(0, "www.example.org"), 32);
}

TEST_F(Launching, DelTreeMovesTheFolderToTheTrash) {
    // XDG_DATA_HOME points the trash into the scratch folder. The folder moves under Trash/files
    // and gets a .trashinfo record holding its old path.
    SetEnv("XDG_DATA_HOME", Path("data home"));
    Write("victim/sub/file.txt", "x");
    EXPECT_TRUE(DelTree(Path("victim") + "/"));
    EXPECT_FALSE(fs::exists(Path("victim")));
    EXPECT_TRUE(fs::exists(Path("data home/Trash/files/victim/sub/file.txt")));
    const std::string info = Read(Path("data home/Trash/info/victim.trashinfo"));
    EXPECT_NE(info.find("Path=" + Path("victim")), std::string::npos);
    // A second folder of the same name gets its own place.
    Write("victim/again.txt", "y");
    // The second folder of the same name goes to victim.2.
    EXPECT_TRUE(DelTree(Path("victim")));
    EXPECT_TRUE(fs::exists(Path("data home/Trash/files/victim.2/again.txt")));

    // An empty name and a folder that does not exist both return false.
    EXPECT_FALSE(DelTree(""));
    EXPECT_FALSE(DelTree(Path("never there")));
}
