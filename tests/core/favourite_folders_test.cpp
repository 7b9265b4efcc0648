/*
 * Exercises the favourite-folders list kept in the TSCPI record. Adding puts a folder first with a
 * trailing separator and moves a repeat, matched ignoring case, to the top; the list holds 25.
 * Loading from the preferences file drops repeats, bounds the count and refuses a short file;
 * saving writes the raw record image. A file in the old place moves into the preferences folder.
 * Each test points the home variable at a scratch folder and resets the shared record before and
 * after.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/files/favourite_folders.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

class FavouriteFolders : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        SetEnv("JAMVERA_HOME", (dir / "home").string());
        fs::create_directories(dir / "home/Preferences");
        // The record is shared state; resetting it here and in TearDown keeps one test's folders
        // out of the next.
        ResetSCPIState();
    }
    void TearDown() override {
        ResetSCPIState();
        ScratchFolder::TearDown();
    }
    static std::string Entry(int i) { return SCPI().FavFoldersArray[i].str(); }
    // A record image holding the given folders.
    static std::string Image(std::initializer_list<const char*> folders) {
        TSCPI record{};
        for (const char* f : folders) {
            // Entries start at index 1: the count is raised before storing, so the first folder
            // lands in slot 1 and NumFavFolders ends equal to the number of folders given.
            record.FavFoldersArray[++record.NumFavFolders] = std::string_view(f);
        }
        // A recognisable value in an unrelated field, checked after loading to show that the rest
        // of the record is carried over.
        record.XLanguage = 7;
        return std::string(reinterpret_cast<const char*>(&record), sizeof record);
    }
};

TEST_F(FavouriteFolders, ANewFolderComesFirstAndARepeatMovesUp) {
    InitSCPI();
    for (const char* f : {"/a/", "/b/", "c:\\songs\\", "/d/"})
        PossiblyAddToFavoriteFolders(f);
    ASSERT_EQ(SCPI().NumFavFolders, 4);
    EXPECT_EQ(Entry(2), "c:\\songs\\");
    // Once a separator is added, "C:\\Songs" matches the stored "c:\\songs\\" ignoring case, so it
    // goes to the top in the new spelling while the count stays at 4.
    PossiblyAddToFavoriteFolders("C:\\Songs");
    EXPECT_EQ(SCPI().NumFavFolders, 4);
    EXPECT_EQ(Entry(1), "C:\\Songs\\");
    EXPECT_EQ(Entry(2), "/d/");
    EXPECT_EQ(Entry(4), "/a/");
    PossiblyAddToFavoriteFolders("");
    EXPECT_EQ(SCPI().NumFavFolders, 4);
}

TEST_F(FavouriteFolders, TheListHoldsTwentyFive) {
    InitSCPI();
    for (int i = 1; i <= 26; ++i)
        PossiblyAddToFavoriteFolders("/f" + std::to_string(i));
    EXPECT_EQ(SCPI().NumFavFolders, 25);
    EXPECT_EQ(Entry(1), "/f26/");
    EXPECT_EQ(Entry(25), "/f2/");
    PossiblyAddToFavoriteFolders(std::string(300, 'x'));
    EXPECT_EQ(Entry(1).size(), 255u);
}

TEST_F(FavouriteFolders, LoadDropsRepeatsAndLimitsTheCount) {
    Write("home/Preferences/F32I.BIN", Image({"A\\", "B\\", "a\\"}));
    InitSCPI();
    EXPECT_EQ(SCPI().NumFavFolders, 2);
    EXPECT_EQ(Entry(1), "A\\");
    EXPECT_EQ(Entry(2), "B\\");
    EXPECT_EQ(SCPI().XLanguage, 7);  // the other fields travel unchanged

    std::string damaged = Image({"X\\"});
    // Offset 108 holds NumFavFolders in the image, as the save test also reads it; 200 is far past
    // the 25 slots.
    damaged[108] = static_cast<char>(200);  // a count beyond the 25 entries
    Write("home/Preferences/F32I.BIN", damaged);
    InitSCPI();
    EXPECT_LE(SCPI().NumFavFolders, 25);
    EXPECT_EQ(Entry(1), "X\\");

    Write("home/Preferences/F32I.BIN", "short");
    InitSCPI();
    EXPECT_EQ(SCPI().NumFavFolders, 0);
}

TEST_F(FavouriteFolders, SaveWritesTheWholeImage) {
    InitSCPI();
    PossiblyAddToFavoriteFolders("/music");
    SaveSCPI();
    const std::string image = Read(Path("home/Preferences/F32I.BIN"));
    ASSERT_EQ(image.size(), sizeof(TSCPI));
    EXPECT_EQ(image[0], 1);  // Initialized
    EXPECT_EQ(image[108], 1);
    // Entry 1 starts at offset 109 as a length byte, 7, followed by the seven characters of
    // "/music/".
    EXPECT_EQ(image.substr(109, 8), std::string("\x07/music/", 8));
    Dispose_SCPI();
    EXPECT_EQ(SCPI().NumFavFolders, 0);
    InitSCPI();
    EXPECT_EQ(Entry(1), "/music/");

    fs::remove_all(dir / "home");
    SaveSCPI();  // no folder to write to: nothing is written, nothing made
    EXPECT_FALSE(fs::exists(dir / "home"));
}

TEST_F(FavouriteFolders, AFileInTheOldPlaceMovesOnce) {
    Write("home/F32I.BIN", Image({"/old/"}));
    InitSCPI();
    EXPECT_EQ(Entry(1), "/old/");
    EXPECT_FALSE(fs::exists(dir / "home/F32I.BIN"));
    EXPECT_TRUE(fs::exists(dir / "home/Preferences/F32I.BIN"));
}

TEST_F(FavouriteFolders, WithoutAPreferencesFolderTheFileStaysWhereItIs) {
    // The preferences folder falls back to the root: old and new places are
    // one, and the move must not destroy the file.
    fs::remove_all(dir / "home/Preferences");
    Write("home/F32I.BIN", Image({"/kept/"}));
    InitSCPI();
    EXPECT_EQ(Entry(1), "/kept/");
    EXPECT_TRUE(fs::exists(dir / "home/F32I.BIN"));
}
