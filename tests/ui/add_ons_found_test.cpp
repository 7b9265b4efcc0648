/*
 * Checks the memos that name add-on disks and sets as found or missing, comparing their texts word
 * for word. Each test runs the real start-up, clears the set lists, then creates the probe files
 * or folders that mark an add-on as present. Disks are shown by a file named from the string
 * table; sets are shown by lines of a list file whose folders exist under the drums path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/folder_locations.h"
#include "core/pending_recorded_drums.h"
#include "core/string_lookup.h"
#include "support/startup_fixture.h"
#include "ui/shell/add_ons_found.h"

namespace fs = std::filesystem;

namespace {

class AddOnsFoundTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        ResetAddOnSetLists();
    }
    // The probe file of a disk, from the string table, put where it proves the disk.
    static void Install(bool isStyle, int n) {
        // The string id depends on the disk's range: style disk 2 uses 3162, style disk 70 uses
        // 27459 + 70 = 27529, and soloist disk 19 uses 27532 + 19 = 27551.
        const int32_t id =
            isStyle ? (n < 67 ? 3160 + n : 27459 + n) : (n <= 18 ? 3249 + n : 27532 + n);
        const std::string folder = isStyle ? JVWBootPathSlash() : SoloistPathSlash();
        fs::create_directories(folder);
        std::ofstream(folder + SR80(id)) << "probe";
    }
};

TEST_F(AddOnsFoundTest, DiskMemosListFoundAndMissingDisks) {
    Install(true, 0);
    Install(true, 2);
    Install(true, 70);
    Install(false, 1);
    Install(false, 19);
    EXPECT_TRUE(StyleOrSoloistDiskFound(true, 2));
    EXPECT_FALSE(StyleOrSoloistDiskFound(true, 3));
    // Found disks are listed in rising order, each followed by a space. The missing soloist list
    // leaves out 14 and 15 as well as the installed 1 and 19.
    EXPECT_EQ(AddOnsFound(true, true), "Styles Disks : 0 (Built-in) ,2 ,70 ");
    EXPECT_EQ(AddOnsFound(false, true), "Soloist Disk Sets : Soloist Set 1, Soloist Set 19");
    const std::string missing = AddOnsFound(false, false);
    EXPECT_TRUE(missing.starts_with("Soloist Disk Sets : Soloist Set 2, Soloist Set 3, "));
    EXPECT_NE(missing.find("Soloist Set 13, Soloist Set 16"), std::string::npos) << missing;
    EXPECT_TRUE(missing.ends_with("Soloist Set 18, Soloist Set 20"));
    EXPECT_TRUE(AddOnsFound(true, false).starts_with("Styles Disks : 1 ,3 ,"));
}

TEST_F(AddOnsFoundTest, EveryDiskInstalledSaysSo) {
    for (int n = 0; n <= kLastStyleDisk; ++n)
        Install(true, n);
    EXPECT_EQ(AddOnsFound(true, false),
              "You have all of the Style disks (unless we've made some new ones)");
    // Soloist disks 14 and 15 are never listed as missing.
    for (int n = 1; n <= kLastSoloistDisk; ++n)
        if (n != 14 && n != 15)
            Install(false, n);
    EXPECT_EQ(AddOnsFound(false, false),
              "You have all of the Soloist disks! (unless we've made some new ones)");
}

TEST_F(AddOnsFoundTest, SetMemosNumberTheLinesOfTheSetList) {
    const std::string drums = UserPathDrums(false);
    fs::create_directories(drums + "Brushes");
    fs::create_directories(DataPathSlash());
    std::ofstream(DataPathSlash() + "LiveKitsWhatAddOns.txt", std::ios::binary)
        << "Brushes\x9B Brush Kit \r\n"
           "\x9Bno folder\r\n"
           "Rock\r\n"
           "../Data\x9B"
           "outside\r\n";
    EXPECT_EQ(LiveKitsFound(true), "LiveKits sets in " + drums + " :   1- Brush Kit");
    EXPECT_EQ(LiveKitsFound(false), "LiveKits sets in " + drums + " :   3, 4- outside");
    // No list: nothing to say.
    EXPECT_EQ(LiveLayersFound(true), "");
}

}  // namespace
