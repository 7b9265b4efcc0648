// The rings the engine's timer thread fills and the main window drains: the
// engine message ring (WM_USER+19) and the bar-cursor ring (WM_USER+1001).
// A producer thread stands in for the engine.
#include <gtest/gtest.h>

#include <QApplication>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "core/main_window_requests.h"
#include "platform/message_dispatch.h"
#include "platform/user_notices.h"
#include "song/pending_application_core.h"
#include "song/playback_display.h"
#include "song/playback_display_link.h"
#include "song/settings/chorus_bar_changes.h"
#include "song/tracks/track_store.h"
#include "support/main_window_test_support.h"
#include "support/startup_fixture.h"
#include "ui/shell/band_window.h"
#include "ui/shell/bar_cursor_ring.h"
#include "ui/shell/engine_message_ring.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr UINT kEngineRingMessage = WM_USER + 19;
constexpr UINT kBarRingMessage = WM_USER + 1001;

int32_t NoteData(uint8_t track, bool on, uint16_t index) {
    return track | (on ? 1 << 8 : 0) | (int32_t(index) << 16);
}

class EngineRingsTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        mainWindow_.close();
        gPlaybackDisplay = {};
        window_ = std::make_unique<TBandWindow>();
        gPlaybackDisplay.pianoRollHighlightNote = [this](int32_t index, bool on, int32_t track) {
            pianoRoll_.push_back({index, on, track});
        };
    }
    void TearDown() override {
        gPlaybackDisplay = {};
        window_.reset();
        StaffWindowHandle = LeadSheetWindowHandle = BigPianoWinHandle = 0;
        StartUpTest::TearDown();
    }
    HWND Window() const { return window_->handle(); }

    struct Highlight {
        int32_t index;
        bool on;
        int32_t track;
        bool operator==(const Highlight&) const = default;
    };
    std::unique_ptr<TBandWindow> window_;
    std::vector<Highlight> pianoRoll_;
};

// An engine thread writes 1,200 highlights as fast as the ring lets it and
// posts WM_USER+19 after each; the main window's message loop drains them.
// Every entry arrives once and in order, and no drain handles more than
// 1,000.
TEST_F(EngineRingsTest, ProducerThreadEntriesArriveInOrderThroughTheMessageLoop) {
    constexpr int kCount = 1200;
    std::atomic<bool> done{false};
    const HWND window = Window();
    std::thread engine([&] {
        for (int i = 0; i < kCount; ++i) {
            while (!PutEngineMessage(3, NoteData(2, false, uint16_t(i))))
                std::this_thread::yield();
            PostMessage(window, kEngineRingMessage, 0, 0);
        }
        done = true;
    });
    const bool drained =
        RunEventLoopUntil([&] { return done && pianoRoll_.size() == size_t(kCount); }, 20000);
    engine.join();
    ASSERT_TRUE(drained) << pianoRoll_.size();
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(pianoRoll_[size_t(i)], (Highlight{i, false, 2})) << i;
    EXPECT_EQ(Shared->DLLMessageHead, Shared->DLLMessageTail);
}

TEST_F(EngineRingsTest, EmptyRingReturnsAtOnce) {
    EXPECT_EQ(DrainEngineMessageRing(), 0);
    SendMessage(Window(), kEngineRingMessage, 0, 0);
    EXPECT_TRUE(pianoRoll_.empty());
}

// A damaged tail is reported in developer mode and reading starts at 0;
// the spare entry 1,000 is read and the tail then wraps.
TEST_F(EngineRingsTest, TailOutsideTheRingIsReportedAndReset) {
    struct Case {
        int16_t tail;
        int16_t head;
        std::vector<int32_t> expectIndexes;
        const char* report;
    };
    const Case cases[] = {
        {-3, 1, {0}, "DLL Message Tail=-3"},
        {1001, 1, {0}, "DLL Message Tail=1001"},
        {1000, 0, {1000}, nullptr},
    };
    ZQ = true;
    for (const Case& c : cases) {
        PMOKToDisplay = true;  // a refused developer message silences the next ones
        pianoRoll_.clear();
        HeadlessNotices().reset();
        Shared->DLLMessageBuffer[0] = {3, NoteData(1, false, 0)};
        Shared->DLLMessageBuffer[1000] = {3, NoteData(1, false, 1000)};
        Shared->DLLMessageTail = c.tail;
        Shared->DLLMessageHead = c.head;
        SendMessage(Window(), kEngineRingMessage, 0, 0);
        std::vector<int32_t> indexes;
        for (const Highlight& h : pianoRoll_)
            indexes.push_back(h.index);
        EXPECT_EQ(indexes, c.expectIndexes) << c.tail;
        EXPECT_EQ(Shared->DLLMessageTail, c.head) << c.tail;
        const auto& shown = HeadlessNotices().shown;
        if (c.report) {
            ASSERT_EQ(shown.size(), 1u) << c.tail;
            EXPECT_EQ(shown[0].text.rfind(c.report, 0), 0u) << shown[0].text;
        } else {
            EXPECT_TRUE(shown.empty()) << c.tail;
        }
    }
}

// A note start is drawn only while the song plays; a note end always.
TEST_F(EngineRingsTest, NoteStartsAfterTheStopAreIgnoredButNoteEndsApply) {
    SetNWTrk(5);
    LeadSheetWindowHandle = 7;
    BigPianoWinHandle = 8;
    std::vector<bool> leadSheet;
    std::vector<bool> bigPiano;
    gPlaybackDisplay.leadSheetShowsTrack = [](int32_t track) { return track == 5; };
    gPlaybackDisplay.leadSheetHighlightNote = [&](int32_t, bool on, int32_t) {
        leadSheet.push_back(on);
    };
    gPlaybackDisplay.bigPianoDrawNote = [&](uint8_t, uint8_t, uint8_t, bool on) {
        bigPiano.push_back(on);
    };
    struct Case {
        bool playing;
        bool on;
        bool drawn;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, true}, Case{false, true, false},
                         Case{false, false, true}}) {
        leadSheet.clear();
        bigPiano.clear();
        PlayBackHappening = c.playing;
        ActOnEngineMessage(3, NoteData(5, c.on, 0));
        EXPECT_EQ(leadSheet.size(), c.drawn ? 1u : 0u) << c.playing << c.on;
        EXPECT_EQ(bigPiano.size(), c.drawn ? 1u : 0u) << c.playing << c.on;
    }
    PlayBackHappening = false;
}

// Codes that become window messages: play from a tick, and the two
// live-control hooks with their data.
TEST_F(EngineRingsTest, CodesPostTheirRequestsToTheMainWindow) {
    window_.reset();
    RecordingMainWindow main;
    ActOnEngineMessage(7, 4321);
    ActOnEngineMessage(11, 0x1234);
    EXPECT_EQ(JVWHookData1, 0x1234);
    ActOnEngineMessage(12, 77);
    EXPECT_EQ(JVWHookData1, 77);
    ActOnEngineMessage(99, 1);  // unknown: nothing
    EXPECT_EQ(WLNOW, 4321);
    ASSERT_TRUE(RunEventLoopUntil([&] { return main.received.size() >= 3; }));
    EXPECT_EQ(main.received, (std::vector<ReceivedMessage>{
                                 {2036, 1, 0}, {kHookMessage, 69, 0}, {kHookMessage, 70, 0}}));
}

TEST_F(EngineRingsTest, NotationTrackChangeIsClampedToTheMelodyTracks) {
    for (auto [param, expected] : {std::pair<WPARAM, uint8_t>{9, 6}, {3, 3}, {0x105, 5}}) {
        SendMessage(Window(), kNotationTrackMessage, param, 0);
        EXPECT_EQ(GetNWTrk(), expected) << param;
    }
}

class BarRingTest : public EngineRingsTest {
  protected:
    void SetUp() override {
        EngineRingsTest::SetUp();
        ASSERT_NE(xPlayBackBarBuffer, nullptr);
        PlayBackBarBufHead = PlaybackBarBufTail = 0;
        PlayBackBarDrawingDesired = true;
        gPlaybackDisplay.chordSheetHighlightOn = [this] { events_.push_back("on"); };
        gPlaybackDisplay.chordSheetHighlightOff = [this] { events_.push_back("off"); };
        gPlaybackDisplay.titleWriteTempo = [this] { events_.push_back("tempo"); };
    }
    void TearDown() override {
        DoingJukeBoxPlay = false;
        EngineRingsTest::TearDown();
    }
    std::vector<std::string> events_;
};

TEST_F(BarRingTest, CodesMoveTheCursorByTheirLowSixteenBits) {
    struct Case {
        int32_t entry;
        int32_t bar;
        const char* event;
    };
    const Case cases[] = {
        {1005, 5, "on"}, {1000, 0, "on"},     {0x70000 + 1012, 12, "on"},
        {999, 0, "off"}, {9000, -1, "tempo"}, {7500, -1, nullptr},
    };
    for (const Case& c : cases) {
        events_.clear();
        CurrentPlaybackHighlightedBar = -1;
        ASSERT_TRUE(AddToPlaybackBarBuf(c.entry));
        SendMessage(Window(), kBarRingMessage, 0, 0);
        EXPECT_EQ(CurrentPlaybackHighlightedBar, c.bar) << c.entry;
        EXPECT_EQ(events_, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{})
            << c.entry;
    }
}

TEST_F(BarRingTest, OnlyEndCodesDuringJukeBoxPlayAskForTheNextSong) {
    struct Case {
        uint16_t code;
        bool jukeBox;
        bool next;
    };
    for (const Case c : {Case{5000, true, true}, Case{5001, true, true}, Case{6999, true, true},
                         Case{5000, false, false}, Case{7000, true, false}}) {
        DoingJukeBoxPlay = c.jukeBox;
        bool next = false;
        ActOnBarCode(c.code, next);
        EXPECT_EQ(next, c.next) << c.code;
    }
}

// Entries wait while bar drawing is off and drain in order afterwards, the
// tail wrapping from 999 to 0.
TEST_F(BarRingTest, WaitingEntriesDrainInOrderAcrossTheWrap) {
    PlayBackBarBufHead = PlaybackBarBufTail = 998;
    for (int32_t bar : {1, 2, 3})
        ASSERT_TRUE(AddToPlaybackBarBuf(1000 + bar));
    PlayBackBarDrawingDesired = false;
    SendMessage(Window(), kBarRingMessage, 0, 0);
    EXPECT_EQ(PlaybackBarBufTail, 998);
    EXPECT_TRUE(events_.empty());
    PlayBackBarDrawingDesired = true;
    // Each bar step sees the bar before it still highlighted.
    std::vector<int32_t> before;
    gPlaybackDisplay.chordSheetHighlightOn = [&] {
        before.push_back(CurrentPlaybackHighlightedBar);
    };
    CurrentPlaybackHighlightedBar = 0;
    SendMessage(Window(), kBarRingMessage, 0, 0);
    EXPECT_EQ(PlaybackBarBufTail, 1);
    EXPECT_EQ(before, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(CurrentPlaybackHighlightedBar, 3);
}

// The notation page turns one bar early when the next bar starts a new row,
// keeping the highlighted notes; never for the last bar, nor when the next
// bar shares the row.
TEST_F(BarRingTest, LookAheadTurnsThePageOneBarEarly) {
    StaffWindowHandle = 5;
    JVWI->ScrollAheadAllowable = 1;
    PlayBackHappening = true;
    Shared->LoopScreenOrSection = false;
    Shared->RCTotalBarsPlus = 10;
    for (int bar = 0; bar <= 12; ++bar)
        Shared->RowOfMeasure[bar + 2] = int16_t(bar / 4);  // four bars a row
    int saved = 0;
    int restored = 0;
    std::vector<int32_t> rows;
    gPlaybackDisplay.notationSaveNotes = [&] {
        ++saved;
        return std::string("notes");
    };
    gPlaybackDisplay.notationRestoreNotes = [&](const std::string& notes) {
        EXPECT_EQ(notes, "notes");
        ++restored;
    };
    gPlaybackDisplay.notationScrollTo = [&](int32_t, int32_t row) { rows.push_back(row); };
    struct Case {
        int32_t bar;
        bool turns;
    };
    for (const Case c : {Case{3, true}, Case{1, false}, Case{9, false}}) {
        saved = restored = 0;
        RCBarCount = c.bar;
        HRow = c.bar / 4;
        PlaybackBarReached(c.bar);
        EXPECT_EQ(saved, c.turns ? 1 : 0) << c.bar;
        EXPECT_EQ(restored, saved) << c.bar;
        EXPECT_EQ(HRow, c.bar / 4) << c.bar;
        EXPECT_FALSE(ScrollAheadRequired);
    }
    PlayBackHappening = false;
}

// A style change stored for bar 5 of chorus 2 names its style in the title
// strip at that bar, while the song keeps its own; the first bar of the next
// chorus shows the song's style again.
TEST_F(BarRingTest, StyleChangeOfABarShowsInTheTitleForTheMoment) {
    NV->gUserSTYNameBig = "POPBALAD.STY";
    SongChorusBegin = 1;
    ChorusBarSetStyleChange(2, 5, "JAZZSWNG.STY", false);
    std::vector<std::string> titles;
    gPlaybackDisplay.titleWriteStyleName = [&] { titles.push_back(NV->gUserSTYNameBig.str()); };
    RCBarCount = 20;
    Shared->RCChorusNum[20] = 2;
    PlaybackBarReached(5);
    EXPECT_EQ(titles, std::vector<std::string>{"JAZZSWNG.STY"});
    EXPECT_EQ(NV->gUserSTYNameBig.str(), "POPBALAD.STY");
    EXPECT_TRUE(StyleTitleNeedsRestoring);
    RCBarCount = 33;
    Shared->RCChorusNum[33] = 3;
    PlaybackBarReached(1);
    EXPECT_EQ(titles, (std::vector<std::string>{"JAZZSWNG.STY", "POPBALAD.STY"}));
    StyleTitleNeedsRestoring = false;
}

}  // namespace
