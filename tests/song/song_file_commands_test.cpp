// The song file commands: open with its filters, save and save-as, delete
// and rename, and the file-name character rules.
#include <gtest/gtest.h>

#include "platform/file_dialogs.h"
#include "song/files/song_file_commands.h"
#include "song/files/song_file_writer.h"
#include "song/song_file_fixture.h"

namespace {

class SongFileCommands : public SongFileTest {
  protected:
    void SetUp() override {
        SongFileTest::SetUp();
        // Clearing both queues stops an answer left over from an earlier test being taken by the
        // next file dialog, and stops requests piling up across tests.
        HeadlessDialogs().answers.clear();
        HeadlessDialogs().requests.clear();
        NewVar->gUserSongNameBig.assign(Path("NONAME.SGU"));
        NewVar->FileNameForLastSave.clear();
        JVWI->xOKToAutoAddRecentFiles = true;
        gThisIsSongsStyles = 0;
    }
    void TearDown() override {
        HeadlessDialogs().answers.clear();
        SongFileTest::TearDown();
    }
    // Queues one accepted reply naming file for the next file dialog a command opens; a test can
    // check that answers is empty to see that a dialog used it.
    static void Answer(const std::string& file) {
        HeadlessDialogs().answers.push_back({true, file, 1});
    }
    bool Exists(const std::string& name) { return std::filesystem::exists(Path(name)); }
};

// The count is written afresh by each call rather than added to: after two replacements the next
// call reports 1, not 3.
TEST(FileNameCharacters, LongAndShortNames) {
    int32_t count = 0;
    EXPECT_EQ(FixUpIllegalCharactersinLFN("my:song?", count), "my-song-");
    EXPECT_EQ(count, 2);
    // Bytes that become plain letters are not counted; only the one that turns into a dash is, so
    // the count is 1.
    EXPECT_EQ(FixUpIllegalCharactersinLFN("Caf\xE9 \xC0 la \x80", count), "Cafe A la -");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(FixUpIllegalCharactersinLFN(std::string("a\nb"), count), "a-b");
    EXPECT_EQ(count, 1);
    // The short-name rules also turn the space and the dot into dashes, so "a b.c" gives two
    // replacements.
    EXPECT_EQ(FixUpIllegalCharactersinSFN("a b.c", count), "a-b-c");
    EXPECT_EQ(count, 2);
}

// The song still carries the NONAME.SGU name from SetUp, so the save opens the dialog, and the
// typed ".txt" is replaced by the song's own extension.
TEST_F(SongFileCommands, FirstSaveAsksForANameAndTakesTheSongsExtension) {
    SongTitle.assign("First");
    Answer(Path("mine.txt"));
    EXPECT_EQ(FileSaveChosen(false), 1);
    EXPECT_TRUE(Exists("mine.SGU"));
    EXPECT_EQ(NewVar->gUserSongNameBig.str(), Path("mine.SGU"));
    EXPECT_EQ(NewVar->FileNameForLastSave.str(), Path("mine.SGU"));
    EXPECT_EQ(JVWI->RecentFiles[0][0].str(), Path("mine.SGU"));

    // A plain save writes the same file without asking.
    EXPECT_EQ(FileSaveChosen(false), 1);
    EXPECT_TRUE(HeadlessDialogs().answers.empty());
}

// Once track 5 holds events the song's extension changes, so a plain save goes through the dialog
// and uses the queued answer, and the file saved under the old extension is left on disk.
TEST_F(SongFileCommands, ASongThatGainedAMelodyIsSavedAsMGU) {
    Answer(Path("tune.SGU"));
    ASSERT_EQ(FileSaveChosen(false), 1);
    FillTrack(5, {0, 120});
    Answer(Path("tune.MGU"));
    EXPECT_EQ(FileSaveChosen(false), 1);
    EXPECT_TRUE(HeadlessDialogs().answers.empty()) << "the new extension made it a save-as";
    EXPECT_TRUE(Exists("tune.MGU"));
    EXPECT_TRUE(Exists("tune.SGU")) << "the older file stays";
}

// With the replace question answered no, the save-as returns 0, leaves the other file's bytes as
// they were and keeps the song's name.
TEST_F(SongFileCommands, SaveAsAsksBeforeReplacingAndNoLeavesEverything) {
    Touch(Path("taken.SGU"), "someone else's song");
    Answer(Path("taken.SGU"));
    HeadlessNotices().answer = false;
    EXPECT_EQ(FileSaveChosen(true), 0);
    EXPECT_NE(Shown().find("Ok to replace existing file?"), std::string::npos);
    EXPECT_EQ(ReadAll(Path("taken.SGU")).size(), std::string("someone else's song").size());
    EXPECT_EQ(NewVar->gUserSongNameBig.str(), Path("NONAME.SGU"));

    Answer(Path("taken.SGU"));
    HeadlessNotices().answer = true;
    EXPECT_EQ(FileSaveChosen(true), 1);
    // After a yes, the file begins with the same first byte that the layout test expects of a
    // written song.
    EXPECT_EQ(ReadAll(Path("taken.SGU"))[0], 73);
}

// The file is made read-only, so the write fails even after the replace question is answered yes,
// and its four bytes stay.
TEST_F(SongFileCommands, AFailedWriteKeepsTheSongsName) {
    Touch(Path("locked.SGU"), "kept");
    std::filesystem::permissions(Path("locked.SGU"), std::filesystem::perms::owner_read);
    Answer(Path("locked.SGU"));
    HeadlessNotices().answer = true;
    EXPECT_EQ(FileSaveChosen(true), 0);
    EXPECT_EQ(NewVar->gUserSongNameBig.str(), Path("NONAME.SGU"));
    EXPECT_EQ(ReadAll(Path("locked.SGU")).size(), 4u);
}

// Answering no keeps the file. After a yes, the name goes back to a bare "NONAME.SGU" with no
// folder, and the last-save name and the first recent entry are emptied.
TEST_F(SongFileCommands, DeletingTheCurrentSong) {
    ASSERT_TRUE(writeFile(Path("gone.SGU")));
    NewVar->gUserSongNameBig.assign(Path("gone.SGU"));
    NewVar->FileNameForLastSave.assign(Path("gone.SGU"));
    JVWI->RecentFiles[0][0].assign(Path("gone.SGU"));
    HeadlessNotices().answer = false;
    DeleteFileChosen(true);
    EXPECT_TRUE(Exists("gone.SGU"));
    HeadlessNotices().answer = true;
    DeleteFileChosen(true);
    EXPECT_FALSE(Exists("gone.SGU"));
    EXPECT_EQ(NewVar->gUserSongNameBig.str(), "NONAME.SGU");
    EXPECT_TRUE(NewVar->FileNameForLastSave.empty());
    EXPECT_EQ(JVWI->RecentFiles[0][0].str(), "");
    EXPECT_NE(Shown().find(" has been deleted."), std::string::npos);
    // The name is now the bare default, so a third delete finds no such file and says so.
    DeleteFileChosen(true);
    EXPECT_NE(Shown().find("doesn't exist on disk"), std::string::npos);
}

// The typed answers are used in order: "bad:name" is refused for its ':' and the command asks
// again. The WAV beside the song is renamed along with it.
TEST_F(SongFileCommands, RenameAsksAgainAfterIllegalCharacters) {
    ASSERT_TRUE(writeFile(Path("old.SGU")));
    Touch(Path("old.WAV"), "audio");
    NewVar->gUserSongNameBig.assign(Path("old.SGU"));
    HeadlessNotices().typed = {"bad:name", "new name"};
    RenameFileChosen(true);
    const std::string text = Shown();
    EXPECT_NE(text.find("Cannot rename, due to illegal characters"), std::string::npos) << text;
    EXPECT_NE(text.find("File renamed to"), std::string::npos) << text;
    EXPECT_TRUE(Exists("new name.SGU"));
    EXPECT_TRUE(Exists("new name.WAV"));
    EXPECT_FALSE(Exists("old.SGU"));
    EXPECT_EQ(NewVar->gUserSongNameBig.str(), Path("new name.SGU"));
}

// The name is refused because an audio file "b.wav" already exists. It has a lower-case extension,
// and the song keeps its old name.
TEST_F(SongFileCommands, RenameRefusesAnExistingAudioName) {
    ASSERT_TRUE(writeFile(Path("a.SGU")));
    Touch(Path("b.wav"), "audio");
    NewVar->gUserSongNameBig.assign(Path("a.SGU"));
    HeadlessNotices().typed = {"b"};
    RenameFileChosen(true);
    EXPECT_TRUE(Exists("a.SGU"));
    EXPECT_FALSE(Exists("b.SGU"));
    EXPECT_NE(Shown().find("already exists"), std::string::npos);
}

TEST_F(SongFileCommands, OpenWithMelodiesShowsTwoFilters) {
    Answer(Path("picked.MGU"));
    Touch(Path("picked.MGU"), "x");
    EXPECT_EQ(xTwoTypesofFileLoadChosen(1), 1);
    ASSERT_FALSE(HeadlessDialogs().requests.empty());
    const std::string filter = HeadlessDialogs().requests.back().filter;
    EXPECT_EQ(filter, "Songs with melodies|*.mg?|JV songs|*.?g?|");
    EXPECT_EQ(NewVar->gUserSongNameBig.str(), Path("picked.MGU"));
    // No answer is queued for this call, so it returns 0 and leaves the name set by the earlier
    // open.
    EXPECT_EQ(xTwoTypesofFileLoadChosen(0), 0) << "cancelled";
    EXPECT_EQ(NewVar->gUserSongNameBig.str(), Path("picked.MGU"));
}

}  // namespace
