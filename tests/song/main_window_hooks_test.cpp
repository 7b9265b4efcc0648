// Requests from the song's code reach the main window as the window expects
// them: hook data in JVWHookData1, and fixed messages as messages of their
// own rather than as hook codes.
#include <gtest/gtest.h>

#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "song/settings/bar_tempo.h"
#include "song/settings/style_option_bytes.h"
#include "song/timeline/chord_timeline.h"
#include "support/chords_fixture.h"
#include "support/main_window_test_support.h"

namespace {

class MainWindowHooks : public ChordsTest {};

TEST_F(MainWindowHooks, ANewTempoTravelsInTheHookData) {
    RecordingMainWindow window;
    NewTempo(150);
    EXPECT_EQ(window.received, (std::vector<ReceivedMessage>{{kHookMessage, 17, 0}}));
    EXPECT_EQ(JVWHookData1, 150);
}

TEST_F(MainWindowHooks, ChangedStyleBeatsScrollTheNotationByItsOwnMessage) {
    RecordingMainWindow window;
    StyleBeats = 4;
    StoreStyleByte(34, 3);
    HRow = 7;
    GetStyleBeats();
    EXPECT_EQ(StyleBeats, 3);
    EXPECT_EQ(HRow, 0);
    ASSERT_FALSE(window.received.empty());
    EXPECT_EQ(window.received.back(), (ReceivedMessage{kScrollNotationToRowMessage, 0, 0}));
}

}  // namespace
