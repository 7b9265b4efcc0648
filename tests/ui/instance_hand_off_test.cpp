// A later start hands its command line to the running instance: the main
// window's side of WM_COPYDATA, and the hand-off between two real processes
// over the user's private socket.
#include "ui/shell/instance_hand_off.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/global_records.h"
#include "core/instance_control.h"
#include "support/startup_fixture.h"
#include "ui/shell/band_window.h"
#include "ui/shell/hand_off_listener_window.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

// environ is this process's environment, which Spawn copies into each child.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A main window that gathers arguments as the real one does and notes the
// play requests it is sent.
class HandOffWindow : public MessageReceiver {
  public:
    // The handle is made with this object as its receiver, so messages sent to handle() land in
    // handleMessage; the destructor releases it.
    HandOffWindow() : handle_(CreateWindowHandle(*this)) {}
    ~HandOffWindow() override { DestroyWindowHandle(handle_); }
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Copy data goes to the same ReceiveCopyData the main window uses, so these tests drive
        // the real argument gathering.
        if (message == WM_COPYDATA)
            return ReceiveCopyData(handle_, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        // The gathering step sends its result back as this message, with lParam pointing at the
        // gathered PString<255>; its text is kept so tests can compare the requests.
        if (message == kPlayThisSongOrStyleMessage) {
            EXPECT_EQ(wParam, kHandOffPlayRequest);
            requests.push_back(reinterpret_cast<const PString<255>*>(lParam)->str());
        }
        return 0;
    }
    HWND handle() const { return handle_; }
    std::vector<std::string> requests;

  private:
    HWND handle_;
};

// Each test starts with no prior argument and a known parameter string, and TearDown stops any
// listener a test started so no socket outlives it.
class InstanceHandOff : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        ThePriorString.clear();
        NV->ParameterString = "from the start";
    }
    void TearDown() override {
        StopHandOffListener();
        StartUpTest::TearDown();
    }
    // cbData is passed apart from the text so a test can claim fewer bytes than the string holds;
    // the structure points into bytes, so the string must live until SendMessage returns.
    static LRESULT Deliver(HWND window, uint64_t dwData, const std::string& bytes,
                           uint32_t cbData) {
        COPYDATASTRUCT data{dwData, cbData, bytes.data()};
        return SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    }
};

TEST_F(InstanceHandOff, ArgumentsGatherIntoTheParameterString) {
    struct Message {
        uint64_t dwData;
        std::string text;
        LRESULT answer;
    };
    // Each case lists messages with their dwData code, text and expected answer (70 when taken, 0
    // when refused), then the final parameter string and the number of play requests. As the cases
    // show, a low word of 1 adds an argument and 2 adds the last one and sends the request; codes
    // 0 and 3 and empty texts are refused.
    const struct {
        const char* what;
        std::vector<Message> messages;
        std::string parameters;
        int requests;
    } cases[] = {
        {"a switch and a song",
         {{0x00010001, "-p", 70}, {0x00020002, "/songs/a b.MGU", 70}},
         "-p /songs/a b.MGU",
         1},
        {"the same argument twice in a row counts once",
         {{0x00010001, "x", 70},
          {0x00020001, "y", 70},
          {0x00030001, "y", 70},
          {0x00040002, "z", 70}},
         "x y z",
         1},
        {"the first position replaces the old string",
         {{0x00010002, "from the start", 70}},
         "from the start",
         1},
        {"other codes and empty texts are refused",
         {{0x00010003, "x", 0}, {0x00010000, "x", 0}, {0x00010002, "", 0}},
         "from the start",
         0},
        {"a text ends at the zero byte", {{0x00010002, std::string("ab\0cd", 5), 70}}, "ab", 1},
    };
    for (const auto& c : cases) {
        // A fresh window per case keeps one case's requests out of the next, and both global
        // strings are reset so no case sees text left by the one before.
        HandOffWindow window;
        NV->ParameterString = "from the start";
        ThePriorString = "from the start";
        for (const Message& m : c.messages)
            EXPECT_EQ(Deliver(window.handle(), m.dwData, m.text,
                              static_cast<uint32_t>(m.text.size() + 1)),
                      m.answer)
                << c.what;
        EXPECT_EQ(NV->ParameterString.str(), c.parameters) << c.what;
        EXPECT_EQ(static_cast<int>(window.requests.size()), c.requests) << c.what;
        // The request carries the gathered string, so its last entry must equal the final
        // parameters.
        if (!window.requests.empty()) {
            EXPECT_EQ(window.requests.back(), c.parameters) << c.what;
        }
    }
}

TEST_F(InstanceHandOff, ReadsNoFurtherThanTheGivenLength) {
    HandOffWindow window;
    const std::string unterminated = "abcdef";  // no zero byte within 3
    // Only 3 of the 6 bytes are offered and no zero byte lies within them, so the text ends at the
    // length: "abc".
    EXPECT_EQ(Deliver(window.handle(), 0x00010002, unterminated, 3), 70);
    EXPECT_EQ(NV->ParameterString.str(), "abc");
    const std::string longText(400, 'q');
    EXPECT_EQ(Deliver(window.handle(), 0x00010002, longText, 401), 70);
    // 400 characters are cut to 255, the capacity of the parameter string.
    EXPECT_EQ(NV->ParameterString.length(), 255);
}

TEST_F(InstanceHandOff, SenderNumbersTheArguments) {
    HandOffWindow window;
    // An empty argument list sends nothing and returns false.
    EXPECT_FALSE(SendCopyDataToPriorInstance(window.handle(), {})) << "nothing to send";
    EXPECT_TRUE(window.requests.empty());
    EXPECT_TRUE(SendCopyDataToPriorInstance(window.handle(), {"-x", "song.MGU"}));
    // Two arguments reach the window as a single request, joined by a space.
    EXPECT_EQ(window.requests, std::vector<std::string>{"-x song.MGU"});
}

TEST_F(InstanceHandOff, MainWindowAcceptsArguments) {
    TBandWindow band;
    ThePriorString.clear();
    const std::string text = "tune.MGU";
    // 9 is the 8 characters of "tune.MGU" plus its zero byte; the real main window gathers it the
    // same way.
    EXPECT_EQ(Deliver(band.handle(), 0x00010002, text, 9), 70);
    EXPECT_EQ(NV->ParameterString.str(), "tune.MGU");
}

// Two real processes and an outside peer under another user id.
class TwoInstances : public InstanceHandOff {
  protected:
    // Points XDG_RUNTIME_DIR at a test folder only the user may open, keeping the old value, or
    // its absence, to put back in TearDown.
    void SetUp() override {
        InstanceHandOff::SetUp();
        runFolder_ = Path("run");
        fs::create_directories(runFolder_);
        chmod(runFolder_.c_str(), 0700);
        const char* old = getenv("XDG_RUNTIME_DIR");
        savedRuntime_ = old ? old : "";
        hadRuntime_ = old != nullptr;
        setenv("XDG_RUNTIME_DIR", runFolder_.c_str(), 1);
    }
    void TearDown() override {
        // The listener is stopped before the runtime variable is changed back.
        StopHandOffListener();
        hadRuntime_ ? setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1)
                    : unsetenv("XDG_RUNTIME_DIR");
        InstanceHandOff::TearDown();
    }
    // argv is taken by value so its strings stay alive and writable while their data() pointers
    // are handed to posix_spawn.
    pid_t Spawn(std::vector<std::string> argv) {
        std::vector<char*> args;
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        std::string offscreen = "QT_QPA_PLATFORM=offscreen";
        std::vector<char*> envp;
        // The child gets this process's environment with any QT_QPA_PLATFORM entry replaced by
        // offscreen, so it starts without a display.
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0)
                envp.push_back(*e);
        envp.push_back(offscreen.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        // A failed spawn returns 0, which callers check.
        return posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) == 0 ? pid
                                                                                           : 0;
    }
    // Runs this instance's event loop until the process ends; its exit code,
    // or -1 after a minute.
    static int RunUntilExit(pid_t pid) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // WNOHANG keeps the loop going so this process's events, the listener's among them,
            // are handled while the child runs; a child ended by a signal gives 128.
            if (waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // On timeout the child is killed and reaped so no zombie is left behind.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    std::string runFolder_;
    std::string savedRuntime_;
    bool hadRuntime_ = false;
};

TEST_F(TwoInstances, LaterStartHandsItsArgumentsOverAndEnds) {
    HandOffWindow window;
    StartHandOffListener(window.handle());
    const std::string socket = InstanceSocketPath();
    ASSERT_TRUE(fs::exists(socket));
    struct stat info {};
    ASSERT_EQ(stat(socket.c_str(), &info), 0);
    // The low six mode bits cover group and others, and all of them must be clear.
    EXPECT_EQ(info.st_mode & 077, 0u) << "only the user may connect";

    std::ofstream(Path("song one.MGU")) << "x";
    const fs::path saved = fs::current_path();
    // The child starts in home_, so the relative name "song one.MGU" is found there; the working
    // directory is put back at once since the whole test process shares it.
    fs::current_path(home_);
    const pid_t later = Spawn({JV_PROGRAM_PATH, "-p", "song one.MGU"});
    fs::current_path(saved);
    ASSERT_NE(later, 0);
    // Exit code 0 shows the later start ended after handing over.
    EXPECT_EQ(RunUntilExit(later), 0) << "the later start ends once it has handed over";
    ASSERT_EQ(window.requests.size(), 1u);
    EXPECT_EQ(window.requests[0], "-p " + (fs::path(home_) / "song one.MGU").string())
        << "a relative file name arrives as a full one";
}

TEST_F(TwoInstances, AnotherUserIsTurnedAway) {
    // Acting as user 65534 through setpriv needs root.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    HandOffWindow window;
    StartHandOffListener(window.handle());
    const std::string socket = InstanceSocketPath();
    ASSERT_TRUE(fs::exists(socket));
    // An outside client as user nobody: connects, waits for the greeting,
    // then sends a well-formed hand-off of one argument anyway.
    const std::string client =
        "import socket,struct,sys\n"
        "s=socket.socket(socket.AF_UNIX)\n"
        "s.settimeout(5)\n"
        "try:\n"
        "    s.connect(sys.argv[1])\n"
        "except OSError:\n"
        "    print('refused'); sys.exit(0)\n"
        "try:\n"
        "    g=s.recv(4)\n"
        "except OSError:\n"
        "    g=b''\n"
        "a=b'evil.MGU'\n"
        "body=struct.pack('<II',1,len(a))+a\n"
        "try:\n"
        "    s.sendall(struct.pack('<I',len(body))+body); s.recv(1)\n"
        "except OSError:\n"
        "    pass\n"
        "print('greeted' if len(g)==4 else 'dropped')\n";
    const std::string out = Path("peer.txt");
    // The shell runs setpriv with the client script as $0 and the socket path as its argument,
    // sends all output to peer.txt and returns that file's first word.
    const auto runAsNobody = [&] {
        const std::string command =
            "setpriv --reuid=65534 --regid=65534 --clear-groups "
            "/usr/bin/python3 -c \"$0\" '" +
            socket + "' > '" + out + "' 2>&1";
        const pid_t pid = Spawn({"/bin/sh", "-c", command, client});
        EXPECT_NE(pid, 0);
        EXPECT_EQ(RunUntilExit(pid), 0);
        std::ifstream in(out);
        std::string word;
        in >> word;
        return word;
    };
    // Opening home_ lets the other user reach the run folder inside it, which at mode 0700 still
    // keeps the socket out of reach.
    chmod(home_.c_str(), 0755);
    EXPECT_EQ(runAsNobody(), "refused") << "the folder and socket are the user's alone";
    // Even with the folder and socket opened up, the listener checks who is
    // at the other end.
    chmod(runFolder_.c_str(), 0711);
    chmod(socket.c_str(), 0777);
    // "dropped" means the connection was accepted but no four-byte greeting came back.
    EXPECT_EQ(runAsNobody(), "dropped");
    EXPECT_TRUE(window.requests.empty()) << "nothing of theirs reaches the window";
    // The folder goes back to 0700 as SetUp left it.
    chmod(runFolder_.c_str(), 0700);
}

}  // namespace
