// Switching the style off and on, the queries on its option bytes and
// tracks, and the style name with its marks.
#include <gtest/gtest.h>

#include "core/main_window_requests.h"
#include "core/records_gen.h"
#include "platform/message_dispatch.h"
#include "song/pending_application_core.h"
#include "song/pending_command_routing.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_name_display.h"
#include "song/settings/style_option_bytes.h"
#include "song/settings/style_switch.h"
#include "tests/song/record_fixture.h"

namespace {

// Counts the messages of one number a window gets.
class Counting : public MessageReceiver {
  public:
    // Only messages with this number are counted; every other message is still answered with 0.
    explicit Counting(UINT message) : message_(message) {}
    LRESULT handleMessage(UINT message, WPARAM, LPARAM) override {
        count += message == message_;
        return 0;
    }
    int count = 0;

  private:
    UINT message_;
};

// Each test gets its own zeroed style record as SV, with playback, jukebox play and the dirty flag
// cleared, so EnableStyle and the queries start from known state.
class StyleSwitch : public SongTest {
  protected:
    void SetUp() override {
        SongTest::SetUp();
        style_ = std::make_unique<StyleRec>();
        // Zeroed byte for byte so every field starts at zero, whatever StyleRec's constructor
        // sets.
        std::memset(static_cast<void*>(style_.get()), 0, sizeof(StyleRec));
        SV = style_.get();
        PlayBackHappening = false;
        DoingJukeBoxPlay = false;
        FileIsDirty = false;
    }
    // Composes one note event (tick 480, note 60), so the track's PlayEvCount becomes 1; the
    // disabling test counts on that.
    void Fill(uint8_t tk) {
        Tr[tk]->PrepareTrackToCompose();
        Tr[tk]->AppendThisEv(480, 0x90, 60, 90, 60);
        Tr[tk]->FinishTrackCompose();
    }
    std::unique_ptr<StyleRec> style_;
};

// Enabling returns whether the setting changed, so a second enable returns false and leaves the
// file clean, while disabling marks the file dirty and stores 1 in the song's disabled byte.
TEST_F(StyleSwitch, EnablingAnEnabledStyleChangesNothing) {
    EXPECT_TRUE(StyleEnabled());
    EXPECT_FALSE(EnableStyle(true));
    EXPECT_FALSE(FileIsDirty);
    EnableStyle(false);
    EXPECT_FALSE(StyleEnabled());
    EXPECT_TRUE(FileIsDirty);
    EXPECT_EQ(GetSongByte(kStyleDisabledSetting), 1);
    SetSharedMuteStyle();
    EXPECT_EQ(Shared->MuteStyle, 3);

    // Back on during playback: the main window is asked to rebuild the song.
    Counting main(1048);
    GWindow = CreateWindowHandle(main);
    PlayBackHappening = true;
    EXPECT_TRUE(EnableStyle(true));
    // The request is counted only once ProcessMessages has delivered the window's pending
    // messages.
    ProcessMessages();
    EXPECT_EQ(main.count, 1);
    // While OKToRecompileSongNow is false, the re-enable still reports a change but asks for no
    // rebuild, and none arrives later once the flag is true again: the count stays at 1.
    OKToRecompileSongNow = false;
    EnableStyle(false);
    EXPECT_TRUE(EnableStyle(true));
    OKToRecompileSongNow = true;
    ProcessMessages();
    EXPECT_EQ(main.count, 1);
    DestroyWindowHandle(GWindow);
    GWindow = 0;
}

// Tracks 0 to 6 each hold one note. After disabling during playback, tracks 0, 1, 3 and 4 are
// empty, while the locked track 2 and track 5 keep theirs.
TEST_F(StyleSwitch, DisablingDuringPlaybackEmptiesUnlockedStyleTracks) {
    for (uint8_t tk = 0; tk <= 6; ++tk)
        Fill(tk);
    SetSongBoolean(v7::kTrackLocked + 2, true);  // the piano is locked
    ASSERT_TRUE(TrackLocked(2));
    PlayBackHappening = true;
    EnableStyle(false);
    for (uint8_t tk = 0; tk <= 4; ++tk)
        EXPECT_EQ(Tr[tk]->PlayEvCount, tk == 2 ? 1 : 0) << int(tk);
    EXPECT_EQ(Tr[5]->PlayEvCount, 1);  // a MIDI melody stays
}

// A zeroed record reads as the default 7. Storing 0 reads back 0, but storing 255 reads back the
// default again, as the zero byte did.
TEST_F(StyleSwitch, OptionBytesAndGuitarStyle) {
    EXPECT_EQ(GetStyleByte(98, 7), 7);
    StoreStyleByte(98, 0);
    EXPECT_EQ(GetStyleByte(98, 7), 0);
    StoreStyleByte(98, 255);
    EXPECT_EQ(GetStyleByte(98, 7), 7);
    StoreStyleByte(131, 23);  // the piano part plays guitar patterns
    const struct {
        uint8_t track;
        bool guitar;
    } cases[] = {{2, true}, {3, false}, {4, false}, {1, false}, {99, true}};
    for (const auto& c : cases)
        EXPECT_EQ(GuitarStyle(c.track), c.guitar) << int(c.track);
}

TEST_F(StyleSwitch, ChartKindOfATrackGeneratedFromARecordedPart) {
    // With no recorded part in the track, the part that generated a melody
    // or soloist track counts; MIDI soloists (up to 360) have no chart.
    const struct {
        uint8_t track;
        bool liveChart;
        int16_t part;
        uint8_t chart, type;
    } cases[] = {{6, true, 200, 0, 0},  {6, true, 361, 1, 0},  {5, true, 3999, 1, 0},
                 {5, true, 4000, 0, 0}, {5, false, 500, 0, 0}, {3, true, 500, 0, 0}};
    // Parts 361 to 3999 on a live-chart track 5 or 6 give chart kind 1: part 361 gives 1, while
    // 200 and 4000 give 0, as do a track without trLiveChart and track 3.
    for (const auto& c : cases) {
        Tr[c.track]->trLiveChart = c.liveChart;
        Tr[c.track]->trLLNumUsedToGenerateThisTrack = c.part;
        EXPECT_EQ(LiveChartType(c.track), c.chart) << int(c.track) << " " << c.part;
        // Track 1's type byte is set to 9 before each call; track 6's type is expected to read 0
        // after SetLiveChartTrackType(6) in every case.
        SetSongByte(v7::kTrackType + 1, 9);
        SetLiveChartTrackType(6);
        if (c.track == 6) {
            EXPECT_EQ(GetTrackType(6), c.type) << c.part;
        }
    }
}

TEST_F(StyleSwitch, SmallQueries) {
    JVWI->UserDLLName = "mysynth.so";
    NewVar->BuiltInPlugInName = "fluid.so";
    UserPlugIn = false;
    EXPECT_EQ(CurrentDLLName(), "fluid.so");
    UserPlugIn = true;
    EXPECT_EQ(CurrentDLLName(), "mysynth.so");
    UserPlugIn = false;

    JVWI->Emb_TrackToUseIsSoloist = true;
    EXPECT_EQ(EmbTrack(), 6);
    EXPECT_EQ(EmbTrackString(), "Soloist");
    JVWI->Emb_TrackToUseIsSoloist = false;
    EXPECT_EQ(EmbTrackString(), "Melody");

    const struct {
        uint32_t technology;
        bool midiInsteadOfGS, gs;
    } gs[] = {{1, false, true}, {5, false, true}, {5, true, false}, {2, false, false}};
    for (const auto& c : gs) {
        gMIDIOutWTechnology = c.technology;
        JVWI->UseMIDIInsteadOfGS = c.midiInsteadOfGS;
        EXPECT_EQ(UseGS(), c.gs) << c.technology << " " << c.midiInsteadOfGS;
    }

    GSRecordType setup{};
    setup.GSPatchesMap[10] = 42;
    xNewGSRecord = &setup;
    NewVar->SongPatchChangesOn = true;
    NewVar->SongGSPatchesForSongs = false;
    // With patch changes on, the map applies only when SongGSPatchesForSongs is set: patch 10
    // stays 10, then becomes 42.
    EXPECT_EQ(SongGSTransform(10), 10);
    NewVar->SongGSPatchesForSongs = true;
    EXPECT_EQ(SongGSTransform(10), 42);
    EXPECT_EQ(SongGSTransform(170), 170);  // past the map
    xNewGSRecord = nullptr;

    JVWI->SoloistAutoSuggestSoloists = false;
    JVWI->JukeAutoSuggestSoloists = true;
    DoingJukeBoxPlay = false;
    // With jukebox play off the soloist setting (false) decides; during jukebox play the jukebox
    // setting (true) does.
    EXPECT_FALSE(AutoSuggestSoloists());
    DoingJukeBoxPlay = true;
    EXPECT_TRUE(AutoSuggestSoloists());
    DoingJukeBoxPlay = false;
}

TEST_F(StyleSwitch, StyleNameMarks) {
    NV->gUserSTYNameBig = "/styles/JAZZQUARTET.STY";
    const struct {
        bool alias, notFound, disabled;
        const char* shown;
    } cases[] = {{false, false, false, "JAZZQUARTET."},
                 {true, false, false, "->JAZZQUARTET."},
                 {false, true, false, ">JAZZQUARTET."},
                 {true, true, true, "X ->JAZZQUARTET."}};
    // The shown name drops the folder and the STY extension but keeps the dot; a disabled style
    // puts "X " in front of the alias mark, as in "X ->JAZZQUARTET.".
    for (const auto& c : cases) {
        UsingAlias = c.alias;
        StyleNotFoundCharacterNeedsToBeDisplayedOnSTyle = c.notFound;
        SetSongByte(kStyleDisabledSetting, c.disabled);
        WriteSongStyleName();
        EXPECT_EQ(NV->DisplayedStyleName.str(), c.shown);
    }
    // The title window is told each time.
    Counting title(2045);
    GTitleWindow = CreateWindowHandle(title);
    WriteSongStyleName();
    EXPECT_EQ(title.count, 1);
    DestroyWindowHandle(GTitleWindow);
    GTitleWindow = 0;
    UsingAlias = false;
    StyleNotFoundCharacterNeedsToBeDisplayedOnSTyle = false;
}

TEST_F(StyleSwitch, StyleNumberOfAName) {
    NV2->ZZStyleName[3] = "BOSSA";
    NV2->ZZStyleName[7] = "WALTZ";
    // A song style number comes from a stored style name found inside the given name, so
    // MYBOSSA.STY matches BOSSA at 3; a name matching none gives 1.
    EXPECT_EQ(StyleNameToSongStyleNum("MYBOSSA.STY"), 3);
    EXPECT_EQ(StyleNameToSongStyleNum("JAZZWALTZ"), 7);
    EXPECT_EQ(StyleNameToSongStyleNum("FUNK.STY"), 1);
}

}  // namespace
