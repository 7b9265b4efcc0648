// Loading any file by its kind: the type table, the song saved beside an
// audio file, and loads that report what the loader did.
#include <gtest/gtest.h>

#include "platform/message_dispatch.h"
#include "song/files/song_file_reader.h"
#include "song/files/song_file_writer.h"
#include "song/files/song_loading.h"
#include "song/song_file_fixture.h"

namespace {

class LoadWindow : public MessageReceiver {
  public:
    // Only message 2059 with wParam 2700 loads a file. The name comes from
    // NewVar->gUserSongNameBig, and the window answers 1 if the load succeeds; every other message
    // gets 0.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM) override {
        if (message != 2059 || wParam != 2700)
            return 0;
        return NowLoadFile(NewVar->gUserSongNameBig.str()) ? 1 : 0;
    }
};

class SongLoading : public SongFileTest {
  protected:
    void SetUp() override {
        SongFileTest::SetUp();
        // Registers window_ as the main window, so messages sent there during a load reach
        // LoadWindow. TearDown destroys the handle and zeroes it so no later test uses it.
        MainWinHandle = CreateWindowHandle(window_);
    }
    void TearDown() override {
        DestroyWindowHandle(MainWinHandle);
        MainWinHandle = 0;
        SongFileTest::TearDown();
    }

  private:
    LoadWindow window_;
};

TEST(FileTypes, ByTheKeyTheExtensionContains) {
    const std::pair<const char*, int32_t> cases[] = {
        {"song.SGU", 1}, {"song.sg1", 1}, {"tune.MG7", 1},    {"x.kar", 2},       {"x.MID", 3},
        {"x.wav", 4},    {"x.WMA", 5},    {"x.mp3", 6},       {"x.mp4", 7},       {"x.M4A", 8},
        {"x.wmv", 9},    {"x.AVI", 10},   {"x.mkv", 11},      {"x.MUSICXML", 12}, {"x.xml", 12},
        {"x.abc", 13},   {"x.MXL", 0},    {"noextension", 0}, {"/a.b/c", 0}};
    // Case does not matter. Several song extensions share type 1, ".xml" matches ".MUSICXML", and
    // ".MXL" is unknown. In "/a.b/c" the dot belongs to a folder, so the name has no type.
    for (const auto& [name, type] : cases)
        EXPECT_EQ(JVFileType(name), type) << name;
    // Only the extension is upper-cased. A name without an extension gets a bare trailing dot.
    EXPECT_EQ(ExtUpCase("/songs/tune.mgu"), "/songs/tune.MGU");
    EXPECT_EQ(ExtUpCase("/songs/tune"), "/songs/tune.");
    // A leading slash or a drive letter with a backslash marks a full path; a bare file name does
    // not.
    EXPECT_TRUE(IsfullPath("/songs/tune.mgu"));
    EXPECT_TRUE(IsfullPath("C:\\tune.mgu"));
    EXPECT_FALSE(IsfullPath("tune.mgu"));
}

TEST_F(SongLoading, TheSongBesideAnAudioFileIsPreferred) {
    Touch(Path("take1.wav"));
    std::string name;
    // With no song file beside the audio, the answer is false and name stays empty.
    EXPECT_FALSE(NeedToChangeFileNameIfMGUExists(Path("take1.wav"), name, 255));
    EXPECT_EQ(name, "");
    Touch(Path("take1.SGU"));
    EXPECT_TRUE(NeedToChangeFileNameIfMGUExists(Path("take1.wav"), name, 255));
    EXPECT_EQ(name, Path("take1.SGU"));
    Touch(Path("take1.mgu"));
    // When both song files exist, the ".mgu" one is chosen over ".SGU".
    EXPECT_TRUE(NeedToChangeFileNameIfMGUExists(Path("take1.wav"), name, 255));
    EXPECT_EQ(name, Path("take1.mgu"));
    Touch(Path("clip.wmv"));
    Touch(Path("clip.mgu"));
    // A song file beside a ".wmv" does not redirect the load.
    EXPECT_FALSE(NeedToChangeFileNameIfMGUExists(Path("clip.wmv"), name, 255));
}

TEST_F(SongLoading, MasterLoadAnswersWhatTheLoaderDid) {
    SongTitle.assign("Loaded");
    ASSERT_TRUE(writeFile(Path("good.SGU")));
    // The title is cleared before loading, so finding it again proves the loader restored it from
    // the file. The loaded path also becomes the first recent file.
    SongTitle.assign("");
    EXPECT_TRUE(MasterLoadThisSong(Path("good.SGU"), false));
    EXPECT_EQ(SongTitle.str(), "Loaded");
    EXPECT_EQ(JVWI->RecentFiles[0][0].str(), Path("good.SGU"));

    // Thirty filler bytes are not a valid song, so the loader fails and MasterLoadThisSong reports
    // false. A missing file, an unknown type and a MIDI file also give false.
    Touch(Path("broken.SGU"), std::string(30, '\x49'));
    EXPECT_FALSE(MasterLoadThisSong(Path("broken.SGU"), false)) << "the loader failed";
    EXPECT_FALSE(MasterLoadThisSong(Path("missing.SGU"), false));
    Touch(Path("notes.MXL"));
    EXPECT_FALSE(MasterLoadThisSong(Path("notes.MXL"), false));
    Touch(Path("tune.mid"));
    EXPECT_FALSE(MasterLoadThisSong(Path("tune.mid"), false)) << "no MIDI importer yet";
}

TEST_F(SongLoading, LoadThisSongOpensOnlySongFilesThatHoldSomething) {
    Touch(Path("tune.MID"));
    // LoadThisSong refuses a MIDI file and a zero-length song file. Neither failure is added to
    // the recent files.
    EXPECT_FALSE(LoadThisSong(Path("tune.MID"), false, false));
    Touch(Path("empty.SGU"), "");
    EXPECT_FALSE(LoadThisSong(Path("empty.SGU"), false, false));
    EXPECT_EQ(JVWI->RecentFiles[0][0].str(), "");
    ASSERT_TRUE(writeFile(Path("real.SGU")));
    EXPECT_TRUE(LoadThisSong(Path("real.SGU"), false, false));
}

TEST_F(SongLoading, PlayWithoutLeadInStartsAtBarOne) {
    StyleBeats = 3;
    // With 3 beats per bar, WLNOW = 3 × 240 = 720. That is two 3-beat lead-in bars of 120 ticks a
    // beat, so play starts at bar 1, chorus 1.
    PlaySong(false, true);
    EXPECT_EQ(WLNOW, 3 * 240);
    EXPECT_EQ(AnyWhereStartBar, 1);
    EXPECT_EQ(AnywhereStartChorus, 1);
}

}  // namespace
