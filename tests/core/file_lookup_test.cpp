// Small files the program looks for in its own folders, one integer setting
// from a name=value file, and the saved working folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/files/file_lookup.h"
#include "core/files/path_names.h"
#include "core/globals_gen.h"
#include "support/records_fixture.h"

namespace {

class FileLookup : public RecordsTest {
  protected:
    // Path places the file in the fixture's home folder, where the Data and Preferences folders
    // also lie.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(Path(relative)) << text;
    }
};

TEST_F(FileLookup, FilesInTheProgramsFolders) {
    Write("Data/marker.txt", "");
    Write("Preferences/Other.TXT", "");
    EXPECT_TRUE(FileExistsinJV("marker.txt"));
    EXPECT_TRUE(FileBoolean("OTHER.txt"));
    EXPECT_FALSE(FileExistsinJV("missing.txt"));
    // A name that climbs out through the parent folder and back in is refused, even though it
    // reaches the same existing file.
    EXPECT_FALSE(FileExistsinJV("../" + std::filesystem::path(home_).filename().string() +
                                "/Data/marker.txt"));
}

TEST_F(FileLookup, IntegerSettings) {
    Write("settings.txt", "Other=3\nCount= 12\nBad=abc\n");
    int32_t value = -1;
    EXPECT_TRUE(FileInteger("settings.txt", "count", value));
    EXPECT_EQ(value, 12);
    // A full path works as well as a bare name; a value that is not a number counts as found and
    // yields 0.
    EXPECT_TRUE(FileInteger(Path("settings.txt"), "BAD", value));
    EXPECT_EQ(value, 0);
    value = -1;
    EXPECT_FALSE(FileInteger("settings.txt", "none", value));
    EXPECT_FALSE(FileInteger("nofile.txt", "count", value));
    // A failed lookup leaves the value as the caller set it.
    EXPECT_EQ(value, -1);
    Write("blank.txt", "Count =5\n");
    EXPECT_FALSE(FileInteger("blank.txt", "count", value)) << "the name must match exactly";
}

TEST_F(FileLookup, SavedWorkingFolder) {
    char buffer[4096];
    const std::string start = getcwd(buffer, sizeof buffer);
    RestoreSavedDiskAndPath();
    EXPECT_EQ(std::string(getcwd(buffer, sizeof buffer)), start) << "nothing saved yet";
    ChangeToDataPath();
    // The Data path is what gets saved, so restoring it after moving to the boot path returns
    // there.
    SaveDiskAndPath();
    ChangeToBootPath();
    RestoreSavedDiskAndPath();
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Path("Data")));
    std::filesystem::current_path(start);
}

}  // namespace
