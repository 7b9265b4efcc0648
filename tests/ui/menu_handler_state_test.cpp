/*
 * Checks state kept behind the menu handler: the typed-text buffer and its length cap, stepping
 * the translator test dialog number with wraparound, splitting two packed words into a remote
 * request, which tracks count as soloist generated, and two WM_USER messages sent to the band
 * window. The typed text and the translator dialog number are globals, so their tests restore them
 * at the end for the tests that follow. The track and window tests use the StartUpTest fixture so
 * that Tr and the main window's globals exist.
 */
#include "ui/shell/menu_handler_state.h"

#include <gtest/gtest.h>

#include "core/feature_availability.h"
#include "core/globals_gen.h"
#include "song/tracks/soloist_generated.h"
#include "song/tracks/track_store.h"
#include "support/startup_fixture.h"
#include "ui/shell/band_window.h"

namespace {

// The buffer holds at most 255 characters. From 254, adding 'b' reaches 255 and 'c' is dropped, so
// the last character stays 'b'. Setting a 300-character string also keeps only 255.
TEST(MenuHandlerState, TypedTextStopsAt255Characters) {
    staticText(std::string(254, 'a'));
    staticTextAdd('b');
    staticTextAdd('c');
    EXPECT_EQ(staticText().size(), 255u);
    EXPECT_EQ(staticText().back(), 'b');
    staticText(std::string(300, 'x'));
    EXPECT_EQ(staticText().size(), 255u);
    staticText("");
}

// Stepping back from 1 wraps to MAXgTranslatorDialog and returns false. Stepping forward from the
// last number wraps to 1 and is the only case that returns true. Other steps, including a zero
// change, just add the change.
TEST(MenuHandlerState, TranslatorTestStepsAroundTheList) {
    const struct {
        int32_t start, change, expected;
        bool done;
    } cases[] = {{1, -1, MAXgTranslatorDialog, false},
                 {MAXgTranslatorDialog, 1, 1, true},
                 {5, 1, 6, false},
                 {7, 0, 7, false}};
    for (const auto& c : cases) {
        gTranslatorTestDialog = c.start;
        EXPECT_EQ(StepTranslatorTestDialog(c.change), c.done) << c.start << " " << c.change;
        EXPECT_EQ(gTranslatorTestDialog, c.expected) << c.start << " " << c.change;
    }
    // Restores the shared dialog number so later tests start from 1.
    gTranslatorTestDialog = 1;
}

TEST(MenuHandlerState, RemoteRequestsUnpackTheirFourValues) {
    // By the expectations, the first word's low and high 16 bits give command 1 and data2 2. The
    // second word's halves give data1 3 and data3 4, and whole keeps the second word unchanged.
    const RemoteRequest r = UnpackRemoteRequest(0x00020001, 0x00040003);
    EXPECT_EQ(r.command, 1);
    EXPECT_EQ(r.data1, 3);
    EXPECT_EQ(r.data2, 2);
    EXPECT_EQ(r.data3, 4);
    EXPECT_EQ(r.whole, 0x00040003);
    // With all bits set, whole reads -1 while data3 reads 0xFFFF, so the halves are taken as
    // unsigned 16-bit values.
    const RemoteRequest negative = UnpackRemoteRequest(0xFFFFFFFFull, -1);
    EXPECT_EQ(negative.whole, -1);
    EXPECT_EQ(negative.data3, 0xFFFF);
}

class SoloistTracksTest : public StartUpTest {};

// Only soloist-written tracks with a number from 361 to 3999 report that number. The bounds 360
// and 4000, a track not made by the soloist, and track 3 all give 0.
TEST_F(SoloistTracksTest, OnlySoloistWrittenMelodyAndSoloistTracksAnswer) {
    const struct {
        uint8_t track;
        bool bySoloist;
        int16_t number, expected;
    } cases[] = {{5, true, 361, 361}, {6, true, 3999, 3999}, {5, true, 360, 0},
                 {6, true, 4000, 0},  {5, false, 500, 0},    {3, true, 500, 0}};
    for (const auto& c : cases) {
        Tr[c.track]->trTrackWasGeneratedByTheSoloist = c.bySoloist;
        Tr[c.track]->trLLNumUsedToGenerateThisTrack = c.number;
        // No LiveLayers part is in use here, so the MML test answers.
        EXPECT_EQ(trackIsSoloistGeneratedMML(c.track), c.expected)
            << int(c.track) << " " << c.number;
        EXPECT_EQ(trackIsSoloistGeneratedLiveLayer(c.track), 0);
    }
}

// Message WM_USER + 262 carries the same packed words as the unpacking test and ends at the
// not-available notice. WM_USER + 263 with zero arguments must leave the dirty flag unset.
TEST_F(SoloistTracksTest, RemoteAndVocalSynthMessagesReachTheMainWindow) {
    TBandWindow window;
    ClearLastNotAvailableYet();
    SendMessage(window.handle(), WM_USER + 262, 0x00020001, 0x00040003);
    EXPECT_EQ(LastNotAvailableYet(), "Remote control is not available yet.");
    // A failed vocal-synth request changes nothing.
    FileIsDirty = false;
    SendMessage(window.handle(), WM_USER + 263, 0, 0);
    EXPECT_FALSE(FileIsDirty);
}

}  // namespace
