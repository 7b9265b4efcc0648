// The program body started as the program starts it, in a home folder of its
// own: the order of its start-up steps, the main window it makes, the song-load
// message through the real message loop, and the close that saves the
// preferences.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/program_body_window.h"
#include "app/program_roles.h"
#include "core/diagnostic_logs.h"
#include "core/global_records.h"
#include "core/instance_control.h"
#include "core/main_window_requests.h"
#include "core/preferences_file.h"
#include "core/string_list8.h"
#include "platform/message_dispatch.h"
#include "platform/user_notices.h"
#include "song/files/song_file_writer.h"
#include "song/files/song_loading.h"
#include "song/pending_midi_playback.h"
#include "song/tracks/track_init.h"
#include "support/qt_application.h"
#include "ui/pending_strips_menus_widget.h"
#include "ui/popup_menu_widget.h"
#include "ui/shell/band_window.h"
#include "ui/shell/main_window_layout.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

JV_QT_TEST_APPLICATION("test_app");

namespace {

namespace fs = std::filesystem;

bool RunEventsUntil(const std::function<bool()>& done, int limitMs = 3000) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= limit)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The main window notes the audio driver type it starts with.
std::string DriverLogLine() {
    const char* const names[] = {"MME", "ASIO", "WASAPI"};
    return std::string("SelectWorkingAudioDriver ") + names[JVWI->private_AudioDriverType % 3];
}

class ProgramBodyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/jamvera-body-XXXXXX";
        home_ = mkdtemp(pattern);
        setenv("JAMVERA_HOME", home_.c_str(), 1);
        setenv("JAMVERA_DATA_DIR", JV_BUILD_DATA_DIR, 1);
        fs::create_directories(home_ + "/Data");
        // Several instances: the test neither hands over to nor listens for
        // another start of the program.
        std::ofstream(home_ + "/Data/JVMany.txt") << "yes";
        std::ofstream(home_ + "/Data/WriteBootupLog.txt") << "yes";
    }
    void TearDown() override {
        stop();
        std::error_code ec;
        fs::remove_all(home_, ec);
        unsetenv("JAMVERA_HOME");
        unsetenv("JAMVERA_DATA_DIR");
    }

    // A fresh process's state, then the program body up to its message loop.
    void start(std::vector<std::string> arguments = {}) {
        SetNotices(nullptr);
        HeadlessNotices().reset();
        ResetDiagnosticLogs();
        ResetGlobalRecordsForTests();
        ReleaseAllTracks();
        body_ = std::make_unique<TProgramBody>(std::move(arguments), false);
        ASSERT_TRUE(body_->start());
        ASSERT_NE(body_->window(), nullptr);
    }
    // Closes the main window as the user does, then the body's last steps.
    void stop() {
        if (!body_)
            return;
        if (body_->window() && body_->window()->isVisible())
            body_->window()->close();
        body_->finish();
        body_.reset();
    }

    std::vector<std::string> bootLog() const {
        TStringList8 log;
        log.LoadFromFile(home_ + "/Data/BootupLog.txt");
        std::vector<std::string> steps;
        const std::string head = "LogThis: Start of this: \t";
        for (int i = 0; i < log.GetCount(); ++i) {
            const std::string line = log[i];
            if (line.starts_with(head))
                steps.push_back(line.substr(head.size(), line.find(" [") - head.size()));
        }
        return steps;
    }

    std::string home_;
    std::unique_ptr<TProgramBody> body_;
};

TEST_F(ProgramBodyTest, StartsInTheProgramsOrderAndStacksTheStripsUnderTheToolPanel) {
    start();
    const std::vector<std::string> expected = {"Start-up",
                                               "Init1",
                                               "InitCompleted. jvw started",
                                               "possibly showing splash screen...",
                                               "BandApplicationInit",
                                               "OnceOnlyInitAllTracks",
                                               "NewPointers",
                                               "TBandWindowFormCreate 5.2",
                                               "TBandWindowFormCreate 5.21",
                                               DriverLogLine(),
                                               "sending postpaint message...",
                                               "Application.Run"};
    EXPECT_EQ(bootLog(), expected);

    TBandWindow* window = body_->window();
    EXPECT_EQ(BandWindow, window);
    EXPECT_EQ(GWindow, window->handle());
    EXPECT_EQ(MainWinHandle, window->handle());
    EXPECT_EQ(GetWindowUserData(GWindow), static_cast<int64_t>(JMVR_UNIQUE_ID))
        << "tagged for a later start";
    EXPECT_TRUE(BandWinFormCreateIsDone);
    EXPECT_TRUE(FirstInstance);
    EXPECT_EQ(window->windowTitle().toStdString(), "Jamvera for Windows");
    EXPECT_TRUE(RunEventsUntil([&] { return window->isVisible(); }));

    // Without the marker file of the old button bars, the track, piano and
    // title strips have no height, and the chord sheet fills the rest below
    // the tool panel.
    ASSERT_NE(TJVToolPanel::instance, nullptr);
    const int panel = TJVToolPanel::heightOfScreenMode();
    EXPECT_EQ(SynthY, panel);
    EXPECT_EQ(SynthWindow->height(), 0);
    EXPECT_EQ(TitleWindow->height(), 0);
    EXPECT_EQ(ToolWindow->x(), -10000);
    EXPECT_EQ(SSWindow->y(), panel);
    EXPECT_TRUE(RunEventsUntil([&] {
        return SSWindow->y() + SSWindow->height() == window->clientArea->height();
    })) << SSWindow->y()
        << " " << SSWindow->height() << " " << window->clientArea->height();
    EXPECT_EQ(GTitleWindow, TitleWindow->handle());
    EXPECT_EQ(GPianoWindow, PianoWindow->handle());
}

TEST_F(ProgramBodyTest, OldButtonBarsStackFromTheToolPanelDown) {
    std::ofstream(home_ + "/Data/ShowOldToolbars.txt") << "yes";
    start();
    const int panel = TJVToolPanel::heightOfScreenMode();
    EXPECT_EQ(SynthWindow->geometry(), QRect(0, panel, SynthWindow->width(), 72));
    EXPECT_EQ(PianoY, panel + 72);
    EXPECT_EQ(PianoWindow->height(), JVWI->ShowPianoWindow ? 53 : 0);
    EXPECT_EQ(TitleWindow->y(), PianoY + PianoH);
    EXPECT_EQ(TitleWindow->height(), 79);
}

// The song files ask the main window to load a song by posting 2059 with
// 2700; the window's message loop loads it and the title names it.
TEST_F(ProgramBodyTest, TheSongLoadMessageLoadsTheSongThroughTheMessageLoop) {
    start();
    const std::string song = home_ + "/Blues.SGU";
    SongTitle.assign("Blues For Testing");
    NewVar->gUserSongNameBig.assign(song);
    ASSERT_TRUE(writeFile(song));
    SongTitle.assign("Something Else");
    NewVar->gUserSongNameBig.assign("");

    NewVar->gUserSongNameBig.assign(song);
    ASSERT_TRUE(PostMessage(GWindow, 2059, 2700, 0));
    EXPECT_TRUE(RunEventsUntil([] { return SongTitle.str() == "Blues For Testing"; }));
    EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "Jamvera\u00ae - Blues.SGU");

    // Opening a song by name asks the main window the same way, and hears
    // whether it was loaded.
    const std::string other = home_ + "/Other.MGU";
    SongTitle.assign("The Other One");
    ASSERT_TRUE(writeFile(other));
    SongTitle.assign("Blues For Testing");
    EXPECT_TRUE(LoadThisSong(other, false, false));
    EXPECT_EQ(SongTitle.str(), "The Other One");
    EXPECT_FALSE(FileIsDirty);

    // The open dialog is not built yet, and says so; the juke box loads by name.
    SongTitle.assign("Changed");
    EXPECT_EQ(SendMessage(GWindow, 2059, 0, 0), 0);
    EXPECT_EQ(SongTitle.str(), "Changed");
    DoingJukeBoxPlay = true;
    EXPECT_EQ(SendMessage(GWindow, 2059, 0, 0), 1);
    DoingJukeBoxPlay = false;
    EXPECT_EQ(SongTitle.str(), "The Other One");

    // A missing song answers 0 and leaves the loaded one.
    NewVar->gUserSongNameBig.assign(home_ + "/missing.SGU");
    EXPECT_EQ(SendMessage(GWindow, 2059, 2700, 0), 0);
    EXPECT_EQ(SongTitle.str(), "The Other One");
}

TEST_F(ProgramBodyTest, ClosingSendsLocalControlOnAndSavesThePreferences) {
    start();
    JVWI->TurnLocalOnAtEndOfSession = true;
    JVWI->ShowPianoWindow = !JVWI->ShowPianoWindow;
    const bool changed = JVWI->ShowPianoWindow;
    MidiOutCapture().clear();
    stop();

    ASSERT_EQ(MidiOutCapture().size(), 16u);
    for (uint8_t channel = 0; channel < 16; ++channel) {
        const MidiOutMessage& m = MidiOutCapture()[channel];
        EXPECT_EQ(m.status, 0xB0 + channel);
        EXPECT_EQ(m.data1, 122);
        EXPECT_EQ(m.data2, 127);
        EXPECT_EQ(m.length, 3);
    }
    EXPECT_TRUE(ShuttingDown);

    // The next start reads what the last one saved.
    start();
    EXPECT_EQ(JVWI->ShowPianoWindow, changed);
    JVWI->TurnLocalOnAtEndOfSession = false;
    MidiOutCapture().clear();
    stop();
    EXPECT_TRUE(MidiOutCapture().empty());
}

// While the soloist writes its track the window stays open and nothing is
// stopped; once it is done the window closes.
TEST_F(ProgramBodyTest, TheWindowStaysOpenWhileTheSoloistWrites) {
    start();
    TBandWindow* window = body_->window();
    ASSERT_TRUE(RunEventsUntil([&] { return window->isVisible(); }));
    Shared->WritingSoloTrack = true;
    JVWI->TurnLocalOnAtEndOfSession = true;
    MidiOutCapture().clear();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(ShuttingDown);
    EXPECT_TRUE(MidiOutCapture().empty());
    Shared->WritingSoloTrack = false;
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(ShuttingDown);
}

// As the sibling program's hidden helper the main window exists off screen,
// keeps out of the task bar and closes without asking or shutting down.
TEST_F(ProgramBodyTest, TheSiblingsHelperRunsHiddenAndClosesAtOnce) {
    start({"/X4"});
    TBandWindow* window = body_->window();
    EXPECT_TRUE(THACtive);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(-5500, 500));
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);
    EXPECT_TRUE(window->windowTitle().endsWith(" window")) << window->windowTitle().toStdString();
    JVWI->TurnLocalOnAtEndOfSession = true;
    MidiOutCapture().clear();
    FileIsDirty = true;
    bool canClose = false;
    window->FormCloseQuery(window, canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(ShuttingDown);
    EXPECT_TRUE(MidiOutCapture().empty()) << "no shutdown steps";
    EXPECT_TRUE(HeadlessNotices().shown.empty());
    FileIsDirty = false;
    THACtive = false;
}

TEST_F(ProgramBodyTest, TheWindowMessagesOfTheFirstShowRunOnce) {
    start();
    TBandWindow* window = body_->window();
    // The splash's closing message came through the loop; the first
    // activation posts WM_USER+300 once only.
    window->FormActivate(window);
    window->FormActivate(window);
    EXPECT_TRUE(PostedToFinalInit);
    // The title follows the current song, without its folder.
    NewVar->gUserSongNameBig.assign("/songs/folder/Tune.MGU");
    EXPECT_TRUE(window->possiblySetApplicationTitle());
    EXPECT_FALSE(window->possiblySetApplicationTitle()) << "unchanged the second time";
    EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "Jamvera\u00ae - Tune.MGU");
}

// Items this build does not offer are hidden; the developer's commands are
// removed unless the developer version runs.
TEST_F(ProgramBodyTest, SetUpHidesWhatThisBuildDoesNotOfferAndRemovesDeveloperItems) {
    start();
    TBandWindow* window = body_->window();
    QMenu* menu = window->PROMENU->addMenu("Test");
    auto item = [&](int64_t tag, const char* name) {
        QAction* action = menu->addAction(name);
        setMenuItemTag(action, tag);
        action->setObjectName(name);
        return QPointer<QAction>(action);
    };
    const QPointer<QAction> plugins = item(1162, "AudioAudioPlugins");
    const QPointer<QAction> stems = item(0, "ImportWavStems");
    const QPointer<QAction> developer = item(517, "MenuItemID517");
    const QPointer<QAction> drums = item(0, "MenuDebugDrums");
    const QPointer<QAction> open = item(101, "FileOpen");
    DebugVersion = false;
    window->SetupWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(plugins && stems && open);
    EXPECT_FALSE(plugins->isVisible());
    EXPECT_FALSE(stems->isVisible());
    EXPECT_TRUE(open->isVisible());
    EXPECT_TRUE(developer.isNull());
    EXPECT_TRUE(drums.isNull());
}

// The main window as it opens on the screen the tests run on; with
// JV_SCREENSHOT_DIR set its picture is saved there for a person to look at.
class ScreenshotMainWindow : public ProgramBodyTest {};

TEST_F(ScreenshotMainWindow, FillsTheScreenWithMenusAndStrips) {
    start();
    TBandWindow* window = body_->window();
    ASSERT_TRUE(RunEventsUntil([&] { return window->isVisible(); }));
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(window->width(), screen->availableGeometry().width());
    EXPECT_EQ(window->height(), screen->availableGeometry().height());
    EXPECT_TRUE(window->PROMENU->isVisible());
    RunEventsUntil([] { return false; }, 300);
    const char* folder = std::getenv("JV_SCREENSHOT_DIR");
    if (!folder)
        return;
    fs::create_directories(folder);
    const QSize size = screen->geometry().size();
    const std::string file = std::string(folder) + "/main_window_" + std::to_string(size.width()) +
                             "x" + std::to_string(size.height()) + ".png";
    EXPECT_TRUE(window->grab().save(QString::fromStdString(file)));
}

// The audio-harmony helper has no engine in this build: the program ends at
// once with 0, before any window or preferences file exists.
TEST(ProgramRoles, TheAudioHarmonyHelperEndsAtOnce) {
    char pattern[] = "/tmp/jamvera-helper-XXXXXX";
    const std::string home = mkdtemp(pattern);
    std::vector<std::string> env = {"JAMVERA_HOME=" + home, "HOME=" + home,
                                    "XDG_CONFIG_HOME=" + home + "/config",
                                    "QT_QPA_PLATFORM=offscreen"};
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = JV_PROGRAM_PATH;
    std::string role = "\\VTAudioHarm";
    char* argv[] = {program.data(), role.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = -1;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!WIFEXITED(status))
        kill(pid, SIGKILL);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(fs::exists(home + "/Preferences/intrface.jvw"));
    std::error_code ec;
    fs::remove_all(home, ec);
}

TEST(ProgramRoles, TheFirstArgumentChoosesTheRole) {
    const std::pair<std::vector<std::string>, bool> sibling[] = {
        {{"/X4"}, true}, {{"/x4"}, true}, {{"/X4 "}, false},
        {{"X4"}, false}, {{}, false},     {{"song.SGU", "/X4"}, false}};
    for (const auto& [arguments, expected] : sibling)
        EXPECT_EQ(SiblingHelperRequested(arguments), expected)
            << (arguments.empty() ? "" : arguments[0]);
    EXPECT_TRUE(AudioHarmonyHelperRequested({"\\VTAudioHarm"}));
    EXPECT_FALSE(AudioHarmonyHelperRequested({"\\vtaudioharm"}));
    EXPECT_FALSE(AudioHarmonyHelperRequested({"\\VTAudioHarm2"}));
}

// An abnormal end is reported in words; string 1588 follows only once the
// start-up had finished its post-paint work.
TEST(ProgramExit, AnAbnormalEndIsReportedInWords) {
    struct Case {
        int code;
        bool startUpDone;
        std::vector<std::string> texts;
    };
    const std::string shutDown = "An error has occurred requiring JVW to shut down.";
    const Case cases[] = {
        {0, true, {}},
        {203, false, {"Ran out of memory !"}},
        {203, true, {"Ran out of memory !", shutDown}},
        {2, true, {"File not found", shutDown}},
        {99, true, {shutDown}},
    };
    SetNotices(nullptr);
    for (const Case& c : cases) {
        HeadlessNotices().reset();
        FirstTimePaint = !c.startUpDone;
        CustomExit(c.code);
        std::vector<std::string> shown;
        for (const auto& entry : HeadlessNotices().shown)
            shown.push_back(entry.text);
        EXPECT_EQ(shown, c.texts) << c.code;
    }
    FirstTimePaint = true;
}

TEST(MainWindowLayout, ApplicationTitleDropsTheFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/me/Blues.SGU", "Blues.SGU"},
        {"C:\\songs\\Blues.SGU", "Blues.SGU"},
        {"", ""},
    };
    for (const auto& [file, name] : cases) {
        const std::string title = ApplicationTitleFor(file, false);
        EXPECT_EQ(title, JAMVERA_STRING + name) << file;
    }
    EXPECT_TRUE(JAMVERA_STRING.ends_with("\u00ae - "));
    EXPECT_EQ(ApplicationTitleFor(std::string(400, 'x'), false).size(), 255u);
    EXPECT_EQ(PlannedScreenHeight(280, 0), 300);
    EXPECT_EQ(PlannedScreenHeight(800, 40), 760);
}

}  // namespace
