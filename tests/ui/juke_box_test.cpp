// The juke box: which song comes next, the delay between songs, the end of
// the list, the divareza range, and songs that switch the juke box off.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/random_source.h"
#include "support/startup_fixture.h"
#include "ui/shell/juke_box.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Three songs play in the order 2, 0, 1, so the first song loaded is c.SGU; every juke box service
// is replaced by a lambda that records its call.
class JukeBoxTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        list_.resize(3);
        list_[0] = "/songs/a.SGU";
        list_[1] = "/songs/b.SGU";
        list_[2] = "/songs/c.SGU";
        order_ = {2, 0, 1};
        // These globals point into the fixture's own vectors, so TearDown nulls them before the
        // vectors go away.
        GJukeSetList = list_.data();
        GJukePlayOrder = order_.data();
        JukeSetCount = 3;
        CurrentJukeSong = 0;
        FirstJukeSong = true;
        DoingJukeBoxPlay = true;
        NV->DivarezaJukeBoxActive = false;
        JVWI->JukeDelayBetweenSongs = 0;
        gJukeBox = {};
        gJukeBox.loadSong = [this] { loaded_.push_back(NewVar->gUserSongNameBig.str()); };
        gJukeBox.play = [this] { ++plays_; };
        gJukeBox.stop = [this] { ++stops_; };
        gJukeBox.delay = [this](uint32_t ms) { delays_.push_back(ms); };
        gJukeBox.selectSoloist = [this](bool soloist) { soloists_.push_back(soloist); };
        gJukeBox.retrieveDivareza = [this](uint8_t n) { divarezas_.push_back(n); };
    }
    void TearDown() override {
        GJukeSetList = GJukePlayOrder = nullptr;
        DoingJukeBoxPlay = false;
        NV->DivarezaJukeBoxActive = false;
        // The default services are put back so later tests do not call lambdas that capture this
        // fixture.
        gJukeBox = DefaultJukeBoxServices();
        StartUpTest::TearDown();
    }
    std::vector<PString<255>> list_;
    std::vector<int32_t> order_;
    std::vector<std::string> loaded_;
    std::vector<uint32_t> delays_;
    std::vector<bool> soloists_;
    std::vector<uint8_t> divarezas_;
    int plays_ = 0;
    int stops_ = 0;
};

TEST_F(JukeBoxTest, SongsFollowThePlayOrderAndTheListEndStops) {
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(LoadAndPlayCurrentJukeSong());
    EXPECT_EQ(loaded_, (std::vector<std::string>{"/songs/c.SGU", "/songs/a.SGU", "/songs/b.SGU"}));
    EXPECT_EQ(plays_, 3);
    EXPECT_FALSE(FirstJukeSong);
    JVWI->JukeLoopAtEnd = false;
    // Past the last song with looping off, the juke box is stopped once, nothing more is loaded
    // and the call returns false.
    EXPECT_FALSE(LoadAndPlayCurrentJukeSong());
    EXPECT_EQ(stops_, 1);
    EXPECT_EQ(loaded_.size(), 3u);
    JVWI->JukeLoopAtEnd = true;
    // With looping on, play starts again at order entry 0 (c.SGU) and the position moves on to 1.
    EXPECT_TRUE(LoadAndPlayCurrentJukeSong());
    EXPECT_EQ(loaded_.back(), "/songs/c.SGU");
    EXPECT_EQ(CurrentJukeSong, 1);
}

// The first song of a run plays at once; later ones wait the set delay.
TEST_F(JukeBoxTest, DelayComesBeforeEverySongButTheFirst) {
    struct Case {
        int32_t seconds;
        bool first;
        std::vector<uint32_t> waits;
    };
    // The wait is seconds times 1000: 120 s gives one wait of 120000 ms, 0 s gives no wait call at
    // all, and a first song never waits.
    const Case cases[] = {{0, false, {}}, {120, false, {120000}}, {120, true, {}}};
    for (const Case& c : cases) {
        delays_.clear();
        CurrentJukeSong = 0;
        FirstJukeSong = c.first;
        JVWI->JukeDelayBetweenSongs = c.seconds;
        EXPECT_TRUE(LoadAndPlayCurrentJukeSong());
        EXPECT_EQ(delays_, c.waits) << c.seconds << c.first;
    }
}

// A song whose loading switches the juke box off is skipped; twenty in a
// row give up with the juke box on.
TEST_F(JukeBoxTest, SongsThatSwitchTheJukeBoxOffAreSkipped) {
    int offs = 1;
    gJukeBox.loadSong = [&] {
        loaded_.push_back(NewVar->gUserSongNameBig.str());
        // With offs at 1 only the first load switches the juke box off, so c.SGU is skipped and
        // a.SGU plays.
        if (offs-- > 0)
            DoingJukeBoxPlay = false;
    };
    EXPECT_TRUE(LoadAndPlayCurrentJukeSong());
    EXPECT_EQ(loaded_, (std::vector<std::string>{"/songs/c.SGU", "/songs/a.SGU"}));
    EXPECT_EQ(plays_, 1);

    JVWI->JukeLoopAtEnd = true;
    loaded_.clear();
    // Every load now switches it off; looping keeps the list from running out, so the give-up
    // comes from the kJukeAttempts limit, and the juke box is left on.
    offs = 1000;
    EXPECT_FALSE(LoadAndPlayCurrentJukeSong());
    EXPECT_EQ(loaded_.size(), size_t(kJukeAttempts));
    EXPECT_TRUE(DoingJukeBoxPlay);
}

TEST_F(JukeBoxTest, SoloistStepReplacesThePlainPlay) {
    JVWI->JukeSoloist = true;
    SongSG.MiddleChorus = 2;
    EXPECT_TRUE(LoadAndPlayCurrentJukeSong());
    // The soloist path calls selectSoloist(true) in place of play and copies MiddleChorus from
    // SongSG into DEFAULTSongSG.
    EXPECT_EQ(plays_, 0);
    EXPECT_EQ(soloists_, std::vector<bool>{true});
    EXPECT_EQ(DEFAULTSongSG.MiddleChorus, 2);
    EXPECT_EQ(CurrentJukeSong, 1);
    JVWI->JukeSoloist = false;
}

TEST_F(JukeBoxTest, DivarezaRangeIsDrawnInEitherOrder) {
    SeedRandom(7);
    JVWI->LowestJukeDivarezaNumber = 9;
    // Lowest above highest is accepted: 400 draws with seed 7 cover every value from 4 to 9 and
    // nothing else.
    JVWI->HighestJukeDivarezaNumber = 4;
    std::set<int16_t> drawn;
    for (int i = 0; i < 400; ++i)
        drawn.insert(RandomJukeDivareza());
    EXPECT_EQ(drawn, (std::set<int16_t>{4, 5, 6, 7, 8, 9}));
}

// The divareza juke box composes each song and keeps its position.
TEST_F(JukeBoxTest, DivarezaJukeBoxComposesWithTheChosenDivareza) {
    NV->DivarezaJukeBoxActive = true;
    JVWI->DivarezaJukeBoxChangeDivarezas = true;
    JVWI->LowestJukeDivarezaNumber = JVWI->HighestJukeDivarezaNumber = 5;
    JVWI->DivarezaNumber = 5;
    JVWI->MCreateAlsoCreateSoloist = false;
    FileIsDirty = true;
    EXPECT_TRUE(LoadAndPlayCurrentJukeSong());
    // With the range 5 to 5 the divareza drawn is 5; selectSoloist gets false since
    // MCreateAlsoCreateSoloist is off, no file is loaded and the dirty flag stays set.
    EXPECT_EQ(divarezas_, std::vector<uint8_t>{5});
    EXPECT_EQ(soloists_, std::vector<bool>{false});
    EXPECT_EQ(CurrentJukeSong, 2);
    EXPECT_EQ(JukeSetCount, 3);
    EXPECT_TRUE(FileIsDirty);
    EXPECT_TRUE(loaded_.empty());
}

TEST_F(JukeBoxTest, FavouritesAndRecentFilesNameTheSongs) {
    NewVar2->JukeSet = true;
    JVWI->FavoriteRecents = 1;
    // With JukeSet and FavoriteRecents 1, index n reads RecentFiles[0][n]; 75 lies outside and
    // gives an empty name.
    JVWI->RecentFiles[0][4] = "/recent/five.SGU";
    EXPECT_EQ(GetJukeFileName(4), "/recent/five.SGU");
    EXPECT_EQ(GetJukeFileName(75), "");
    JVWI->FavoriteRecents = 0;
    EXPECT_EQ(GetJukeFileName(0), "");  // no favourites loaded
    NewVar2->JukeSet = false;
    // Without JukeSet the index picks straight from the list, not through the play order, so 1
    // gives b.SGU and 3, past the count, gives an empty name.
    EXPECT_EQ(GetJukeFileName(1), "/songs/b.SGU");
    EXPECT_EQ(GetJukeFileName(3), "");
}

}  // namespace
