/*
 * Tests loading and saving the GUI and audio-edit colour records. Each record stores its own
 * highest valid index, arrayMaxIdx, and on load the entries past that index are filled with
 * defaults and the header is raised to the current maximum. A file of the wrong size is refused
 * and the colours are left alone. WriteRecord writes a record's raw bytes, and the optional size
 * allows a short file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/colour_records.h"
#include "core/records_gen.h"

namespace {

template <typename Rec>
void WriteRecord(const std::string& path, const Rec& rec, size_t size = sizeof(Rec)) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(&rec), size);
}

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

}  // namespace

TEST(ColourRecords, OlderFileGainsTheColoursItLacks) {
    TGUIcolors file{};
    for (int i = 0; i <= 126; ++i)
        file.colors[i] = 1000 + i;
    // The header says entries 0 to 5 are valid, so 6 onward should come from the defaults.
    file.arrayMaxIdx = 5;
    const std::string path = TempPath("jv-gui-colors.clr");
    WriteRecord(path, file);

    TGUIcolors c{};
    ASSERT_TRUE(TGUIcolors_loadFromFile(c, path));
    EXPECT_EQ(c.colors[5], 1005);
    EXPECT_EQ(c.colors[6], 2154016);    // default
    EXPECT_EQ(c.colors[17], 13882323);  // default
    // Index 18 is beyond the current maximum of 17, so the 1018 stored in the file is not copied.
    EXPECT_EQ(c.colors[18], 0);
    EXPECT_EQ(c.arrayMaxIdx, 17u);
    std::filesystem::remove(path);
}

TEST(ColourRecords, AudioEditHeaderZeroMeansTwentyColours) {
    TAEcolors file{};
    for (int i = 0; i <= 30; ++i)
        file.colors[i] = 500 + i;
    // For the audio-edit record a header of 0 stands for entries 0 to 19, so 20 and 21 get
    // defaults.
    file.arrayMaxIdx = 0;
    TAEcolors c{};
    TAEcolors_loadFromMemory(c, file);
    EXPECT_EQ(c.colors[19], 519);
    EXPECT_EQ(c.colors[20], 16056447);
    EXPECT_EQ(c.colors[21], 15594752);
}

TEST(ColourRecords, HeaderBeyondTheArrayIsLimited) {
    TGUIcolors c{};
    for (int i = 0; i <= 126; ++i)
        c.colors[i] = i;
    c.arrayMaxIdx = 100000;
    // Source and destination are the same record. The header is limited to 17, while the entries
    // above 17 keep their values.
    TGUIcolors_loadFromMemory(c, c);  // from itself, as the corrections do
    EXPECT_EQ(c.colors[126], 126);
    EXPECT_EQ(c.arrayMaxIdx, 17u);
}

TEST(ColourRecords, WrongSizedFileLeavesTheColoursAlone) {
    TGUIcolors file{};
    file.colors[0] = 42;
    file.arrayMaxIdx = 17;
    const std::string path = TempPath("jv-short.clr");
    // Writing 511 bytes makes a file whose size differs from the record's.
    WriteRecord(path, file, 511);
    TGUIcolors c{};
    TGUIcolors_setDefaults(c);
    EXPECT_FALSE(TGUIcolors_loadFromFile(c, path));
    EXPECT_FALSE(TGUIcolors_loadFromFile(c, TempPath("jv-missing.clr")));
    // Neither failed load touched the defaults, so colors[0] still holds 255.
    EXPECT_EQ(c.colors[0], 255);
    std::filesystem::remove(path);
}

TEST(ColourRecords, SavingWritesTheCurrentHeader) {
    TAEcolors c{};
    TAEcolors_setDefaults(c);
    c.arrayMaxIdx = 3;
    const std::string path = TempPath("jv-ae.clr");
    ASSERT_TRUE(TAEcolors_saveToFile(c, path));
    // Saving writes the header of the current layout, 21, and not the 3 set just before; a saved
    // file is 128 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 128u);
    TAEcolors back{};
    ASSERT_TRUE(TAEcolors_loadFromFile(back, path));
    EXPECT_EQ(back.arrayMaxIdx, 21u);
    EXPECT_EQ(back.colors[21], 15594752);
    std::filesystem::remove(path);
}
