// The media player frame: its play list, buttons, position slider and volume
// through a recording player, and the Qt Multimedia player itself on a short
// WAV file made by sox.
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/globals_gen.h"
#include "core/media_frame_volume.h"
#include "song/media_audition.h"
#include "support/startup_fixture.h"
#include "ui/media_frame_widget.h"
#include "ui/media_player.h"

namespace {

// Records what the frame asks of its player.
struct FakePlayerLog {
    std::vector<std::string> media;
    // setMedia returns 1, a refusal, for these paths.
    std::set<std::string> refused;
    // playing() is true while starts outnumber stops.
    int starts = 0, stops = 0;
    // Every position the frame set, as a fraction.
    std::vector<double> seeks;
    double position = 0.0;
    double volume = 1.0;
    bool looping = false;
    bool audible = true;
    // The frame's callbacks; tests call them to stand for player events.
    TMediaPlayerIntf::Notify timeUpdate, finished;
    // Passed as the sender when the tests call the callbacks.
    TMediaPlayerIntf* self = nullptr;
};

// Logs every request into the shared log and reports the log's position, volume and looping back;
// duration is always 1000.
class FakePlayer : public TMediaPlayerIntf {
  public:
    explicit FakePlayer(FakePlayerLog& log) : log_(log) { log_.self = this; }
    void setOnPlayClick(Notify) override {}
    void setOnPauseClick(Notify) override {}
    void setOnTimeUpdate(Notify e) override { log_.timeUpdate = std::move(e); }
    void setOnPlayFinished(Notify e) override { log_.finished = std::move(e); }
    int32_t setMedia(const std::string& path) override {
        log_.media.push_back(path);
        return log_.refused.count(path) ? 1 : 0;
    }
    // Counts the start and reports success, 0.
    int32_t start() override { return ++log_.starts, 0; }
    int32_t stop() override { return ++log_.stops, 0; }
    bool looping() const override { return log_.looping; }
    void looping(bool on) override { log_.looping = on; }
    bool playing() const override { return log_.starts > log_.stops; }
    double positionPercentage() const override { return log_.position; }
    void positionPercentage(double f) override { log_.seeks.push_back(f); }
    int64_t positionMS() const override { return 0; }
    void positionMS(int64_t) override {}
    int64_t duration() const override { return 1000; }
    double getVolume() const override { return log_.volume; }
    void setVolume(double v) override { log_.volume = v; }
    std::string activeFilePath() const override { return {}; }
    bool downloadFile(const std::string&, std::string&) override { return false; }
    bool hasAudioOutput() const override { return log_.audible; }

  private:
    FakePlayerLog& log_;
};

class MediaFrameTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        // Every frame made in a test gets a FakePlayer logging into the fixture's log.
        TQTMediaFrame::makePlayer = [this] { return std::make_unique<FakePlayer>(log); };
        for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
            // One-byte files so the paths exist; the fake never reads them.
            std::ofstream(Path(name)) << "x";
        }
    }
    void TearDown() override {
        // The factory is static, so the real player is put back for later tests.
        TQTMediaFrame::makePlayer = [] { return std::make_unique<TMediaPlayerWM>(); };
        StartUpTest::TearDown();
    }
    std::unique_ptr<TQTMediaFrame> makeFrame() {
        auto frame = std::make_unique<TQTMediaFrame>(nullptr, "Next", "Show", "Play", "Stop");
        frame->resize(300, 30);
        // Shown so the isVisible checks mean something.
        frame->show();
        return frame;
    }
    FakePlayerLog log;
};

// Without media the file button and slider are off, and the toggle shows only once a second entry
// is added. Adding with false calls no setMedia, so two clicks log a, b, a and three starts; index
// 7 gives "".
TEST_F(MediaFrameTest, NextFileButtonFollowsTheListAndWrapsAround) {
    auto frame = makeFrame();
    EXPECT_FALSE(frame->btnFile->isEnabled());
    EXPECT_FALSE(frame->ctlSlider->isEnabled());
    ASSERT_TRUE(frame->setMediaPath(Path("a.wav"), true));
    EXPECT_FALSE(frame->btnTggl->isVisible());
    EXPECT_TRUE(frame->btnFile->isEnabled());
    ASSERT_TRUE(frame->addMediaPath(Path("b.wav"), false));
    EXPECT_TRUE(frame->btnTggl->isVisible());
    EXPECT_TRUE(frame->btnTggl->isEnabled());

    QTest::mouseClick(frame->btnTggl, Qt::LeftButton);
    QTest::mouseClick(frame->btnTggl, Qt::LeftButton);
    const std::vector<std::string> expected{Path("a.wav"), Path("b.wav"), Path("a.wav")};
    EXPECT_EQ(log.media, expected);
    EXPECT_EQ(log.starts, 3);
    EXPECT_EQ(frame->getMediaPath(), Path("a.wav"));
    EXPECT_EQ(frame->getMediaPath(7), "");
}

// b is refused: playNextFile returns false and drops it, leaving 2, and the next call plays c.
// With a and c refused too, each call drops one until the list is empty, playIdx is -1 and the
// buttons are off.
TEST_F(MediaFrameTest, RefusedEntryLeavesTheListAndTheNextOneIsTriedInItsPlace) {
    auto frame = makeFrame();
    log.refused.insert(Path("b.wav"));
    frame->setMediaPath(Path("a.wav"), true);
    frame->addMediaPath(Path("b.wav"), false);
    frame->addMediaPath(Path("c.wav"), false);
    EXPECT_FALSE(frame->playNextFile());  // b is refused and dropped
    EXPECT_EQ(frame->playList().count(), 2);
    EXPECT_TRUE(frame->playNextFile());
    EXPECT_EQ(frame->getMediaPath(), Path("c.wav"));

    log.refused.insert(Path("a.wav"));
    log.refused.insert(Path("c.wav"));
    EXPECT_FALSE(frame->playNextFile());
    EXPECT_FALSE(frame->playNextFile());
    EXPECT_EQ(frame->playList().count(), 0);
    EXPECT_FALSE(frame->playNextFile());
    EXPECT_EQ(frame->playList().playIdx(), -1);
    EXPECT_FALSE(frame->btnFile->isEnabled());
    EXPECT_FALSE(frame->btnTggl->isVisible());
}

// With false the path is only listed: a local file must exist, and a web address of either case
// needs the flag true. The frame reads online through the reference, so changing it between cases
// takes effect, and each call replaces the list.
TEST_F(MediaFrameTest, PathsAndAddressesThatCanBeAdded) {
    auto frame = makeFrame();
    bool online = true;
    frame->allowedOnline(online);
    struct Case {
        std::string path;
        bool online;
        bool added;
    } cases[] = {
        {Path("a.wav"), false, true},
        {Path("missing.wav"), true, false},
        {"", true, false},
        {"https://example.org/song.mp3", true, true},
        {"HTTP://example.org/song.mp3", true, true},
        {"https://example.org/song.mp3", false, false},
    };
    for (const Case& c : cases) {
        online = c.online;
        EXPECT_EQ(frame->setMediaPath(c.path, false), c.added) << c.path << " " << c.online;
        EXPECT_EQ(frame->playList().count(), c.added ? 1 : 0) << c.path;
    }
    // Adding without play called setMedia for none of them.
    EXPECT_TRUE(log.media.empty());
}

// The play button hands the click to OnPlayPauseClick with the frame as sender and starts nothing;
// setting media with true does start it, and Stop stops it.
TEST_F(MediaFrameTest, PlayButtonGoesToTheOwnersEventButTheListStartsThePlayer) {
    auto frame = makeFrame();
    std::vector<QObject*> senders;
    frame->OnPlayPauseClick = [&](QObject* sender) { senders.push_back(sender); };
    QTest::mouseClick(frame->btnPlay, Qt::LeftButton);
    EXPECT_EQ(senders, std::vector<QObject*>{frame.get()});
    EXPECT_EQ(log.starts, 0);
    frame->setMediaPath(Path("a.wav"), true);
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(senders.size(), 1u);
    QTest::mouseClick(frame->btnStop, Qt::LeftButton);
    EXPECT_EQ(log.stops, 1);
}

// Position 0.25 shows 25 on a 0 to 100 slider. While pressed, updates don't move it and nothing
// seeks; the release seeks once to value/100, and later updates follow the player without seeking.
TEST_F(MediaFrameTest, SliderSeeksOnlyWhenReleasedAndIgnoresTimeUpdatesWhileHeld) {
    auto frame = makeFrame();
    frame->setMediaPath(Path("a.wav"), true);
    TTrackBarX* slider = frame->ctlSlider;
    log.position = 0.25;
    log.timeUpdate(log.self);
    EXPECT_EQ(slider->value(), 25);

    const QPoint from(slider->width() / 4, slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    EXPECT_TRUE(slider->mouseIsDown());
    slider->setValue(70);  // the user drags
    log.position = 0.40;
    log.timeUpdate(log.self);
    EXPECT_EQ(slider->value(), 70);
    EXPECT_TRUE(log.seeks.empty());
    QTest::mouseRelease(slider, Qt::LeftButton, {}, from);
    ASSERT_EQ(log.seeks.size(), 1u);
    EXPECT_DOUBLE_EQ(log.seeks[0], slider->value() / 100.0);
    log.timeUpdate(log.self);
    EXPECT_EQ(slider->value(), 40);
    EXPECT_EQ(log.seeks.size(), 1u);  // following the player reports nothing
}

// With looping on, the end leaves the slider at 90; once LoopClick turns the button and the
// player's looping off, the end rewinds it to 0.
TEST_F(MediaFrameTest, EndOfPlayRewindsTheSliderOnlyWithLoopUp) {
    auto frame = makeFrame();
    frame->setMediaPath(Path("a.wav"), true);
    log.position = 0.9;
    log.timeUpdate(log.self);
    QTest::mouseClick(frame->btnLoop, Qt::LeftButton);
    EXPECT_TRUE(frame->btnLoop->isChecked());
    EXPECT_TRUE(log.looping);
    log.finished(log.self);
    EXPECT_EQ(frame->ctlSlider->value(), 90);
    frame->LoopClick(nullptr);  // from elsewhere: the button flips first
    EXPECT_FALSE(frame->btnLoop->isChecked());
    EXPECT_FALSE(log.looping);
    log.finished(log.self);
    EXPECT_EQ(frame->ctlSlider->value(), 0);
}

// The shared volume is JVWI->MediaFrameVolume on a 0 to 100 scale, which globalVolumeIntPtr cannot
// redirect; 0.456 rounds to 46. The pop-up slider runs inverted, value 100 minus volume, so 46
// shows 54 and Home, 0, is full volume.
TEST_F(MediaFrameTest, SharedVolumeIsThePreferenceAndThePopUpShowsIt) {
    EXPECT_EQ(QTMEDIAFRAME_VOLUME_POINTER, &JVWI->MediaFrameVolume);
    EXPECT_EQ(QTMEDIAFRAME_VOLUME_INT_MAX_VAL, 100);
    EXPECT_FLOAT_EQ(TQTMediaFrame::globalVolume(), 1.0f);
    TQTMediaFrame::globalVolumeIntPtr(nullptr, 7);
    EXPECT_EQ(QTMEDIAFRAME_VOLUME_POINTER, &JVWI->MediaFrameVolume);
    EXPECT_EQ(QTMEDIAFRAME_VOLUME_INT_MAX_VAL, 100);
    TQTMediaFrame::globalVolume(0.456f);
    EXPECT_EQ(JVWI->MediaFrameVolume, 46);

    auto frame = makeFrame();
    frame->setMediaPath(Path("a.wav"), true);
    EXPECT_NEAR(log.volume, 0.46, 1e-6);  // a new song starts at the shared volume
    QTest::mouseClick(frame->btnVolm, Qt::LeftButton);
    QWidget* popup = frame->popupVolume;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(frame->volSlider->value(), 54);
    const QPoint buttonCorner = frame->btnVolm->mapToGlobal(QPoint(0, 0));
    // The offscreen platform adds a window margin of its own: allow it.
    const QPoint lowerLeft = popup->pos() + QPoint(0, popup->height());
    EXPECT_NEAR(lowerLeft.x(), buttonCorner.x(), 2);
    EXPECT_NEAR(lowerLeft.y(), buttonCorner.y(), 2);

    // Home is the top of the slider: full volume.
    frame->volSlider->setFocus();
    QTest::keyClick(frame->volSlider, Qt::Key_Home);
    EXPECT_EQ(frame->volSlider->value(), 0);
    EXPECT_EQ(JVWI->MediaFrameVolume, 100);
    EXPECT_DOUBLE_EQ(log.volume, 1.0);
    popup->hide();

    // The same pop-up is reused and reads the preference at each opening: 20 shows 80.
    JVWI->MediaFrameVolume = 20;
    QTest::mouseClick(frame->btnVolm, Qt::LeftButton);
    EXPECT_EQ(frame->popupVolume, popup);
    EXPECT_EQ(frame->volSlider->value(), 80);
    popup->hide();

    // A frame off the shared volume shows its own, 0.3 as 70; slider 10 sets it to 0.9 and leaves
    // the preference at 20.
    frame->useGlobalVolume = false;
    frame->setVolume(0.3);
    QTest::mouseClick(frame->btnVolm, Qt::LeftButton);
    EXPECT_EQ(frame->volSlider->value(), 70);
    frame->volSlider->setValue(10);
    EXPECT_EQ(JVWI->MediaFrameVolume, 20);
    EXPECT_NEAR(log.volume, 0.9, 1e-6);
}

TEST_F(MediaFrameTest, PartsFillTheWidthLeftToRight) {
    struct Case {
        int height, width;
        int cap;
    } cases[] = {{30, 300, 0}, {20, 320, 0}, {50, 500, 14}, {23, 260, 0}};
    for (const Case& c : cases) {
        // Seven parts sit left to right with 2-pixel gaps from x 2 to the full width, each
        // min(height - cap, 24) in size and centred below the cap. For height 50 and cap 14: size
        // 24, top 14 + (36 - 24) / 2 = 20.
        const MediaFrameLayout l = LayoutMediaFrame(c.height, c.width, c.cap, 2);
        const JvRect parts[] = {l.play, l.stop, l.toggle, l.slider, l.loop, l.file, l.volume};
        const int size = std::min(c.height - c.cap, 24);
        int x = 2;
        for (const JvRect& r : parts) {
            EXPECT_EQ(r.left, x);
            EXPECT_EQ(r.top, c.cap + (c.height - c.cap - size) / 2);
            x = r.right + 2;
        }
        EXPECT_EQ(x, c.width);
        // The toggle is one pixel taller when the size is 22 or less; the volume button is square.
        EXPECT_EQ(l.toggle.height(), size <= 22 ? size + 1 : size);
        EXPECT_EQ(l.volume.width(), size);
    }
}

// Without sound output the volume button's tooltip says so, but playing still starts.
TEST_F(MediaFrameTest, MachineWithoutSoundOutputIsSaidOnTheVolumeButton) {
    EXPECT_TRUE(makeFrame()->btnVolm->toolTip().isEmpty());
    log.audible = false;
    auto frame = makeFrame();
    EXPECT_EQ(frame->btnVolm->toolTip().toStdString(),
              "No sound output device: media play silently");
    EXPECT_TRUE(frame->setMediaPath(Path("a.wav"), true));  // still plays
    EXPECT_EQ(log.starts, 1);
}

// Once one is active, neither naming two with true nor passing null replaces it; only destroying
// the frame clears it.
TEST_F(MediaFrameTest, ActiveFrameIsRetiredWithTheFrame) {
    auto one = makeFrame();
    auto two = makeFrame();
    TQTMediaFrame::activeMediaFrame(one.get(), false);
    TQTMediaFrame::activeMediaFrame(two.get(), true);
    EXPECT_EQ(TQTMediaFrame::activeMediaFrame(), one.get());
    TQTMediaFrame::activeMediaFrame(nullptr, false);
    EXPECT_EQ(TQTMediaFrame::activeMediaFrame(), one.get());
    one.reset();
    EXPECT_EQ(TQTMediaFrame::activeMediaFrame(), nullptr);
}

TEST_F(MediaFrameTest, FirstMediaWindowIsCentredAndTheNextOpensWhereItWasLeft) {
    // With the saved position at -999 the first window is centred across the screen.
    MEDIAWINPOSX = MEDIAWINPOSY = -999;
    TQTMediaFrame::playMediaWindow(Path("a.wav"));
    auto* first = qobject_cast<TMediaFrameForm*>(QApplication::activeWindow());
    TMediaFrameForm* form = nullptr;
    // The visible media form among the top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TMediaFrameForm*>(w); f && f->isVisible())
            form = f;
    ASSERT_NE(form, nullptr);
    (void)first;
    EXPECT_EQ(form->windowTitle().toStdString(), Path("a.wav"));
    EXPECT_FALSE(form->mediaframe->useGlobalVolume);
    EXPECT_EQ(form->minimumSize(), QSize(320, 50));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form->mediaframe->size(), form->size());
    EXPECT_EQ(log.starts, 1);
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_NEAR(form->geometry().center().x(), screen.center().x(), 2);
    // Moving the window writes the saved position, and the next window opens there.
    form->move(40, 60);
    EXPECT_EQ(MEDIAWINPOSX, 40);
    EXPECT_EQ(MEDIAWINPOSY, 60);
    form->resize(600, 90);
    EXPECT_EQ(form->mediaframe->width(), 600);
    QPointer<TMediaFrameForm> closed(form);
    form->close();
    // Closing deletes the form later; sending the deferred deletes finishes it before the check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());

    TQTMediaFrame::playMediaWindow(Path("b.wav"));
    form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TMediaFrameForm*>(w); f && f->isVisible())
            form = f;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->pos(), QPoint(40, 60));
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The song's audition call opens the media window under its caption once the
// program has linked it in; without the link it only stops the song.
TEST_F(MediaFrameTest, AuditionOpensTheMediaWindowUnderItsCaption) {
    auto visibleForm = [] {
        TMediaFrameForm* form = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TMediaFrameForm*>(w); f && f->isVisible())
                form = f;
        return form;
    };
    // With no hook, audition opens no window.
    MediaAuditionHook = nullptr;
    AuditionThisAudioFile("Auditioning: take", Path("a.wav"), true, 0, 0, 0);
    EXPECT_EQ(visibleForm(), nullptr);

    // installMediaAudition sets the hook, so the window opens under the caption with the file
    // listed.
    TQTMediaFrame::installMediaAudition();
    AuditionThisAudioFile("Auditioning: take", Path("a.wav"), false, 0, 0, 0);
    TMediaFrameForm* form = visibleForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle().toStdString(), "Auditioning: take");
    EXPECT_EQ(form->mediaframe->getMediaPath(0), Path("a.wav"));
    EXPECT_EQ(log.starts, 0);  // not asked to play at once
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Unhooked so later tests start without the link.
    MediaAuditionHook = nullptr;
}

// The real player under a frame: a half-second tone plays through, the
// slider follows it, and looping starts it again. Skipped where the machine
// has no multimedia back-end that can decode WAV.
class QtPlayerTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        wav = Path("tone.wav");
        // A half-second 440 Hz mono tone at 22050 Hz; without sox the setup fails.
        const std::string command = "sox -q -n -r 22050 -c 1 '" + wav + "' synth 0.5 sine 440";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    template <typename Done>
    bool waitFor(Done done, int ms) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms)
            QTest::qWait(10);
        return done();
    }
    std::string wav;
};

TEST_F(QtPlayerTest, ToneFilePlaysToTheEndAndTheSliderFollows) {
    // This fixture leaves makePlayer alone, so the frame gets its default player.
    auto frame = std::make_unique<TQTMediaFrame>(nullptr, "", "", "", "");
    frame->resize(300, 30);
    TMediaPlayerWM probe;
    if (!probe.available())
        GTEST_SKIP() << "no multimedia back-end";
    int finishes = 0;
    int highest = 0;
    // The highest slider value seen while playing.
    QObject::connect(frame->ctlSlider, &QSlider::valueChanged,
                     [&](int v) { highest = std::max(highest, v); });
    auto& player = frame->player();
    // The finish is passed on to PlayFinished so the frame still rewinds its slider.
    player.setOnPlayFinished([&](TMediaPlayerIntf*) {
        ++finishes;
        frame->PlayFinished();
    });
    ASSERT_TRUE(frame->setMediaPath(wav, true));
    // A back-end without a WAV decoder stops at once, knowing no length.
    if (!waitFor([&] { return player.duration() > 0; }, 5000))
        GTEST_SKIP() << "the back-end cannot play WAV here";
    EXPECT_TRUE(waitFor([&] { return finishes > 0; }, 5000));
    EXPECT_FALSE(player.playing());
    // 500 ms for the half-second tone; with looping off the slider ends at 0.
    EXPECT_EQ(player.duration(), 500);
    EXPECT_GT(highest, 50);
    EXPECT_EQ(frame->ctlSlider->value(), 0);

    // Looping: still playing after twice the length, then a stop ends it.
    frame->LoopClick(nullptr);
    finishes = 0;
    frame->PlayClick(nullptr);
    QTest::qWait(1100);
    EXPECT_TRUE(player.playing());
    EXPECT_EQ(finishes, 0);
    frame->StopClick();
    EXPECT_TRUE(waitFor([&] { return !player.playing(); }, 2000));
}

TEST_F(QtPlayerTest, UnreadableFileDoesNotPlayAndNothingCrashes) {
    TMediaPlayerWM player;
    if (!player.available())
        GTEST_SKIP() << "no multimedia back-end";
    std::ofstream(Path("bad.wav")) << "RIFF nonsense";
    int finishes = 0;
    player.setOnPlayFinished([&](TMediaPlayerIntf*) { ++finishes; });
    // The bad file is accepted with 0; the failure shows only as not playing.
    EXPECT_EQ(player.setMedia(Path("bad.wav")), 0);
    player.start();
    QTest::qWait(500);
    EXPECT_FALSE(player.playing());
    EXPECT_DOUBLE_EQ(player.positionPercentage(), 0.0);
    player.positionPercentage(0.5);  // no duration: nothing to seek
    // A volume above 1 is held at 1.0.
    player.setVolume(1.7);
    EXPECT_DOUBLE_EQ(player.getVolume(), 1.0);
}

}  // namespace
