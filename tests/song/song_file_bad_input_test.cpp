// Damaged and hostile song files get a clear message and never a crash;
// a failed save never costs the user the file already on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "song/files/song_file_reader.h"
#include "song/files/song_file_writer.h"
#include "song/files/song_lifecycle.h"
#include "song/settings/bar_lyrics.h"
#include "song/settings/song_settings.h"
#include "song/song_file_builder.h"
#include "song/song_file_fixture.h"

namespace {

class SongFileBadInput : public SongFileTest {
  protected:
    // Writes the bytes under the given name, records that path as the song name, then loads it and
    // returns NowLoadFile's result.
    bool LoadBytes(const std::vector<uint8_t>& bytes, const std::string& name = "bad.MGU") {
        WriteBytes(Path(name), bytes);
        NewVar->gUserSongNameBig.assign(Path(name));
        return NowLoadFile(Path(name));
    }

    // Version 73 song with `events` note-ons, 120 ticks apart and 100 long. Bytes() later appends
    // an end event, so 10 events are counted as 11.
    static SongFileBuilder MelodySong(int events) {
        SongFileBuilder b(73);
        b.Title("Damaged");
        for (int i = 0; i < events; ++i)
            b.Event(b.melody, 120 * i, 0x90, 60, 100, 100);
        return b;
    }
};

TEST_F(SongFileBadInput, MissingAndEmptyFilesAreRefusedWithAMessage) {
    // A missing file and an empty one both fail, each with its own message.
    EXPECT_FALSE(NowLoadFile(Path("nothing.MGU")));
    EXPECT_NE(Shown().find("File Problem"), std::string::npos);
    EXPECT_FALSE(LoadBytes({}, "empty.MGU"));
    const std::string text = Shown();
    EXPECT_NE(text.find("not currently accessible"), std::string::npos) << text;
}

TEST_F(SongFileBadInput, FileCutInsideTheMelodyKeepsWhatIsThere) {
    SongFileBuilder b = MelodySong(10);
    std::vector<uint8_t> bytes = b.Bytes();
    const size_t settings = b.Packed().size();
    // Treating each event as 12 bytes, the cut keeps four whole events and 5 bytes of the fifth.
    // The load keeps those four and reports 4 of the 11 counted.
    bytes.resize(settings + 4 * 12 + 5);
    ASSERT_TRUE(LoadBytes(bytes));
    EXPECT_EQ(SongTitle.str(), "Damaged");
    EXPECT_EQ(Tr[5]->PlayEvCount, 4);
    const std::string text = Shown();
    EXPECT_NE(text.find("ends inside its melody track: 4 of 11 events"), std::string::npos) << text;
}

TEST_F(SongFileBadInput, FileCutInsideTheSettingsIsRefused) {
    std::vector<uint8_t> bytes = MelodySong(2).Bytes();
    // A cut at 40 bytes falls inside the settings area, and there the whole load is refused.
    bytes.resize(40);
    EXPECT_FALSE(LoadBytes(bytes));
    EXPECT_NE(Shown().find("damaged"), std::string::npos);
}

TEST_F(SongFileBadInput, CountsLargerThanTheFileAreCutToTheFile) {
    SongFileBuilder b = MelodySong(2);
    // fillCounts is turned off so the builder does not overwrite the counts set below.
    b.fillCounts = false;
    b.Set16(SongFileBuilder::kMelodyCount, 65000);
    // Four bytes of 0xFF set the soloist count to its largest value.
    for (int i = 0; i < 4; ++i)
        b.V7(SongFileBuilder::kSoloistCount + i, 0xFF);
    ASSERT_TRUE(LoadBytes(b.Bytes()));
    // Only two melody events and the end event exist, so at most 3 can load, and no soloist bytes
    // follow, so none load.
    EXPECT_LE(Tr[5]->PlayEvCount, 3);
    EXPECT_EQ(Tr[6]->PlayEvCount, 0);
    EXPECT_NE(Shown().find("melody"), std::string::npos);
}

TEST_F(SongFileBadInput, HostileChunkSizesAllocateNothingAndStopTheRecords) {
    SongFileBuilder b = MelodySong(1);
    b.Chunk(206, {'m', 'e', 'm', 'o'});
    // The middle chunk claims 0xFFFFFFF0 bytes but carries one. Records stop there, so the third
    // chunk's text never replaces "memo".
    b.Chunk(206, {'x'}, 0xFFFFFFF0u);  // claims four gigabytes
    b.Chunk(206, {'l', 'o', 's', 't'});
    // The time limit fails a load that tries to allocate or walk the claimed size.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(LoadBytes(b.Bytes()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(std::string(NewVar2->gLeadsheetMemo.text()), "memo");
    EXPECT_NE(Shown().find("more than the rest of the file"), std::string::npos);
}

TEST_F(SongFileBadInput, UnknownChunksAreSkippedAndTheRestIsRead) {
    SongFileBuilder b = MelodySong(1);
    // Type 199 is unknown. Its length lets the reader skip it, and the type 206 chunk after it is
    // still read.
    b.Chunk(199, {1, 2, 3});
    b.Chunk(206, {'o', 'k'});
    ASSERT_TRUE(LoadBytes(b.Bytes()));
    EXPECT_EQ(std::string(NewVar2->gLeadsheetMemo.text()), "ok");
    EXPECT_NE(Shown().find("unknown data block (type 199)"), std::string::npos);
}

TEST_F(SongFileBadInput, PiecesOfALyricTextPastItsBufferAreDropped) {
    SongFileBuilder b = MelodySong(1);
    BigEvent lyric{};
    lyric.Data[0] = 127;
    b.LyricRecord(0, &lyric);
    const char piece[12] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l'};
    // Forty pieces of kind 2 and one of kind 3, 492 bytes of text in all, must still give exactly
    // one lyric event.
    for (int i = 0; i < 40; ++i)
        b.LyricRecord(2, piece);
    b.LyricRecord(3, piece);
    ASSERT_TRUE(LoadBytes(b.Bytes()));
    ASSERT_EQ(Tr[kLyricTrack]->PlayEvCount, 1);
}

TEST_F(SongFileBadInput, StyleNamesThatLeaveTheStylesFolderAreNeverLookedFor) {
    std::filesystem::create_directories(Path("outside"));
    // A real style file sits outside the styles folder, so a lookup that escaped the folder would
    // find it.
    Touch(Path("outside/EVIL.STY"));
    for (std::string name : {"../EVIL.STY", "/etc/x.STY", "A/VURIDE.STY", "..\\EVIL.STY"}) {
        // Names are cut to 12 characters; "A/VURIDE.STY" is exactly 12.
        name = name.substr(0, 12);
        SongFileBuilder b(73);
        b.StyleName(name);
        // Each load still succeeds. Only the style lookup is skipped and reported.
        ASSERT_TRUE(LoadBytes(b.Bytes(), "evil.SGU")) << name;
        EXPECT_TRUE(StylesRead().empty()) << name;
        EXPECT_NE(Shown().find("not a plain file name"), std::string::npos) << name;
    }
}

TEST_F(SongFileBadInput, SettingsHoldingTheEndMarkerLoadWhole) {
    MajorHookPreLoadOrCreate();
    // The title and lyric contain 0xA0 0xB0 0xC1, the same bytes as the end marker the builder
    // writes after version 69.
    const std::string marker = "Caf\xA0\xB0\xC1 Song";
    SongTitle.assign(marker);
    SetBarLyricLine(5, "\xA0\xB0\xC1\xA0\xB0\xC1");
    SongKeyNum = 7;
    // The key, the bar 200 chord and byte 9999 lie in the settings after the text holding the
    // marker bytes. Reading them back proves the load did not stop at those bytes.
    SetSongByte(9999, 0x77);
    (*BarChordNum)[200][3] = 12;
    const std::string file = Path("marker.SGU");
    ASSERT_TRUE(writeFile(file));
    // Clearing the title and key makes sure the values checked after loading come from the file.
    SongTitle.assign("");
    SongKeyNum = 1;
    ASSERT_TRUE(NowLoadFile(file)) << Shown();
    EXPECT_EQ(SongTitle.str(), marker);
    EXPECT_EQ(BarLyricLine(5), "\xA0\xB0\xC1\xA0\xB0\xC1");
    EXPECT_EQ(SongKeyNum, 7);
    EXPECT_EQ((*BarChordNum)[200][3], 12);
    EXPECT_EQ(GetSongByte(9999), 0x77);
}

TEST_F(SongFileBadInput, AFailedSaveLeavesTheOldFileAsItWas) {
    const std::string file = Path("keep.MGU");
    Touch(file, "the user's song");
    // Owner read-only permission makes the save fail, and the file must then keep its old
    // contents.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_FALSE(writeFile(file));
    EXPECT_NE(Shown().find("the file is read-only"), std::string::npos) << Shown();
    const std::vector<uint8_t> kept = ReadAll(file);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "the user's song");
}

// The cases that showed it: a 0600 song became 0644, and a song reached by a
// symbolic link became a regular file while its target stayed old.
TEST_F(SongFileBadInput, ASaveKeepsTheSongsPermissionsAndLink) {
    namespace fs = std::filesystem;
    const std::string target = Path("library/private.MGU");
    fs::create_directories(Path("library"));
    Touch(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // The save goes through a symbolic link to a 0600 file in its own folder.
    fs::create_symlink(target, Path("link.MGU"));
    ASSERT_TRUE(writeFile(Path("link.MGU"))) << Shown();
    EXPECT_TRUE(fs::is_symlink(Path("link.MGU")));
    // The target grew past the three bytes of "old", so the new song went to the file the link
    // points at.
    EXPECT_GT(ReadAll(target).size(), 3u);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The folder holds only the target, so no temporary file is left next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("library")), fs::directory_iterator{}), 1);
}

TEST_F(SongFileBadInput, SettingsTooLargeForTheFormatAreRefused) {
    const std::string file = Path("big.MGU");
    Touch(file, "old");
    for (int i = 0; i < 10000; ++i)
        NewVar->V7[i] = uint8_t(1 + i % 250);
    for (int line = 1; line <= 64; ++line)
        SetBarLyricLine(line, std::string(78, 'w'));
    // The refused save must leave the old file with "old" in it.
    EXPECT_FALSE(writeFile(file));
    EXPECT_NE(Shown().find("too large to save"), std::string::npos);
    const std::vector<uint8_t> kept = ReadAll(file);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
}

}  // namespace
