// The recent songs and styles with Linux paths: what is added, moved,
// removed and opened, and the File-menu items.
#include <gtest/gtest.h>

#include "core/files/favourite_folders.h"
#include "platform/message_dispatch.h"
#include "song/files/recent_files.h"
#include "song/files/song_file_reader.h"
#include "song/files/song_file_writer.h"
#include "song/song_file_fixture.h"

namespace {

// The main window's song-load request (message 2059 with 2700).
class LoadingWindow : public MessageReceiver {
  public:
    // Other messages return 0 and are not counted; the load request is counted and answers 1 only
    // when NowLoadFile succeeds on the name in gUserSongNameBig.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM) override {
        if (message != 2059 || wParam != 2700)
            return 0;
        ++loads;
        return NowLoadFile(NewVar->gUserSongNameBig.str()) ? 1 : 0;
    }
    // Handled load requests; the song-loading test expects exactly one.
    int loads = 0;
};

class RecentFiles : public SongFileTest {
  protected:
    // Each test starts on list 0, the song list, with xOKToAutoAddRecentFiles on so
    // xRecentFilesAdd stores names.
    void SetUp() override {
        SongFileTest::SetUp();
        gThisIsSongsStyles = 0;
        JVWI->xOKToAutoAddRecentFiles = true;
    }
    std::string Song(const std::string& name) {
        // Created on disk, since a name whose file is missing is never added.
        const std::string path = Path(name);
        Touch(path, "song");
        return path;
    }
    // Slot k of list `list` as text; an unused slot reads as the empty string.
    static std::string Entry(int list, int k) { return JVWI->RecentFiles[list][k].str(); }
};

TEST_F(RecentFiles, AddingPutsTheNameFirstAndMovesAnOlderEntryUp) {
    std::vector<std::string> songs;
    for (int i = 0; i < 7; ++i)
        songs.push_back(Song("song" + std::to_string(i) + ".SGU"));
    for (const auto& s : songs)
        xRecentFilesAdd(s);
    EXPECT_EQ(Entry(0, 0), songs[6]);
    EXPECT_EQ(Entry(0, 5), songs[1]);
    // songs[1] sat at slot 5; re-adding moves it to the front instead of storing a second copy, so
    // songs[6]..songs[2] shift down one and slot 7 stays empty.
    xRecentFilesAdd(songs[1]);
    EXPECT_EQ(Entry(0, 0), songs[1]);
    EXPECT_EQ(Entry(0, 1), songs[6]);
    EXPECT_EQ(Entry(0, 5), songs[2]);
    EXPECT_EQ(Entry(0, 6), songs[0]);
    EXPECT_EQ(Entry(0, 7), "");
}

TEST_F(RecentFiles, NamesDifferingInCaseAreTwoFilesOnLinux) {
    const std::string lower = Song("tune.sgu");
    const std::string upper = Song("TUNE.SGU");
    xRecentFilesAdd(lower);
    // Linux sees two files, so the second add does not replace the first.
    xRecentFilesAdd(upper);
    EXPECT_EQ(Entry(0, 0), upper);
    EXPECT_EQ(Entry(0, 1), lower) << "kept as the file system spells it";
}

TEST_F(RecentFiles, WhatIsNeverAdded) {
    Touch(Path("A.STY"));
    Touch(Path("noext"));
    // Refused on the song list: a style, a folderless name never created, a missing song, a file
    // without extension and the empty name.
    const std::string songs[] = {Path("A.STY"), "A.SGU", Path("missing.SGU"), Path("noext"), ""};
    for (const auto& name : songs)
        xRecentFilesAdd(name);
    EXPECT_EQ(Entry(0, 0), "");
    gThisIsSongsStyles = 1;
    xRecentFilesAdd(Song("notastyle.SGU"));
    EXPECT_EQ(Entry(1, 0), "");
    xRecentFilesAdd(Path("A.STY"));
    EXPECT_EQ(Entry(1, 0), Path("A.STY"));
    EXPECT_EQ(JVWI->LastStyleLoaded.str(), Path("A.STY"));
}

TEST_F(RecentFiles, AFullListLosesItsLastEntry) {
    for (int i = 0; i < kRecentFiles; ++i)
        xRecentFilesAdd(Song("s" + std::to_string(i) + ".SGU"));
    // After kRecentFiles adds the oldest, s0, is in slot 74, the last; one more add pushes it out
    // and s1 moves in.
    EXPECT_EQ(Entry(0, 74), Path("s0.SGU"));
    xRecentFilesAdd(Song("new.SGU"));
    EXPECT_EQ(Entry(0, 0), Path("new.SGU"));
    EXPECT_EQ(Entry(0, 74), Path("s1.SGU"));
}

TEST_F(RecentFiles, RemovingTakesOnlyTheFirstExactMatch) {
    // Written directly, skipping the existence check, so duplicates at slots 0 and 2 can be set
    // up.
    JVWI->RecentFiles[0][0].assign("/a/x.SGU");
    JVWI->RecentFiles[0][1].assign("/a/y.SGU");
    JVWI->RecentFiles[0][2].assign("/a/x.SGU");
    // Differs only in case, so nothing matches and nothing is removed.
    RemoveFromRecentFiles("/a/X.SGU", 0);
    EXPECT_EQ(Entry(0, 0), "/a/x.SGU");
    // Only slot 0 goes; later entries move up, the second copy to slot 1.
    RemoveFromRecentFiles("/a/x.SGU", 0);
    EXPECT_EQ(Entry(0, 0), "/a/y.SGU");
    EXPECT_EQ(Entry(0, 1), "/a/x.SGU");
    EXPECT_EQ(Entry(0, 74), "");
}

TEST_F(RecentFiles, TheSongsFolderBecomesAFavourite) {
    std::filesystem::create_directories(Path("Songs/Jazz"));
    xRecentFilesAdd(Song("Songs/Jazz/blue.SGU"));
    // A fresh InitSCPI reads the folder back, with its trailing slash, into favourite slot 1.
    Dispose_SCPI();
    InitSCPI();
    EXPECT_EQ(SCPI().FavFoldersArray[1].str(), Path("Songs/Jazz/"));
    Dispose_SCPI();
}

TEST_F(RecentFiles, ChoosingAMissingEntryTellsAndRemovesIt) {
    JVWI->RecentFiles[0][0].assign(Path("gone.SGU"));
    // The missing file's notice is shown and slot 0 cleared, so the second choice finds an empty
    // slot.
    RecentFilesChosen(0);
    EXPECT_NE(Shown().find("Can't find the file  " + Path("gone.SGU")), std::string::npos);
    EXPECT_EQ(Entry(0, 0), "");
    RecentFilesChosen(0);
    EXPECT_EQ(Shown(), "") << "an empty first entry shows nothing";
}

TEST_F(RecentFiles, ChoosingASongLoadsItThroughTheMainWindow) {
    LoadingWindow window;
    MainWinHandle = CreateWindowHandle(window);
    SongTitle.assign("Chosen");
    const std::string file = Path("chosen.SGU");
    ASSERT_TRUE(writeFile(file));
    // Written under "Chosen", then renamed, so the title check passes only if the handler really
    // read the file back.
    SongTitle.assign("Other");
    JVWI->RecentFiles[0][0].assign(file);
    FileIsDirty = true;
    RecentFilesChosen(0);
    EXPECT_EQ(window.loads, 1);
    EXPECT_EQ(SongTitle.str(), "Chosen");
    EXPECT_FALSE(FileIsDirty) << "the loaded song starts unchanged";
    DestroyWindowHandle(MainWinHandle);
    MainWinHandle = 0;
}

TEST_F(RecentFiles, AStyleThatMovedToTheStylesFolderIsFound) {
    gThisIsSongsStyles = 1;
    JVWI->RecentFiles[1][0].assign("/old/place/VURIDE.STY");
    // The choice uses list 1 here; the entry's folder is gone, and it is rewritten to the same
    // name under STYLES with no notice.
    RecentFilesChosen(0);
    EXPECT_EQ(Entry(1, 0), Path("STYLES/VURIDE.STY"));
    EXPECT_EQ(Shown(), "");
}

TEST_F(RecentFiles, MenuItemsShowTheFirstFiveSongs) {
    // Captions are "&", the slot index, a space and the full path; slot 2 stays hidden with only
    // two entries.
    for (auto item : RecentFilesMenuItems())
        EXPECT_FALSE(item.visible);
    JVWI->RecentFiles[0][0].assign("/songs/a.SGU");
    JVWI->RecentFiles[0][1].assign("/songs/b.MGU");
    const auto items = RecentFilesMenuItems();
    EXPECT_TRUE(items[0].visible);
    EXPECT_EQ(items[0].caption, "&0 /songs/a.SGU");
    EXPECT_EQ(items[1].caption, "&1 /songs/b.MGU");
    EXPECT_FALSE(items[2].visible);
}

}  // namespace
