/*
 * Tests the key-file helpers in a scratch folder that provides Write, Read and Path. VTFileString
 * finds a key=value line without regard to case. SetFileBoolean creates or deletes a marker file,
 * and the read-only checks may show notices. MissingDrumWAVReport scans drum style text files and
 * lists those whose WaveName audio, looked for as .WMA, cannot be found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/drum_wave_check.h"
#include "core/files/key_files.h"
#include "core/scratch_folder.h"
#include "platform/user_notices.h"

namespace {

namespace fs = std::filesystem;

using KeyFiles = ScratchFolder;

TEST_F(KeyFiles, FindsKeysWithoutRegardToCase) {
    // "WaveName2" does not count as WaveName, and "WaveName = y" has blanks in its key. Leading
    // blanks and tabs are skipped, and a ';' remark after the value is dropped along with the
    // blank before it.
    const std::string file = Write("style.txt",
                                   "; a drum style\r\n"
                                   "WaveName2=y\r\n"
                                   "WaveName = y\r\n"
                                   "  wavename=x.wav ;the audio\r\n"
                                   "\tTempo=120\r\n");
    const struct {
        std::string key;
        bool found;
        std::string value;
    } cases[] = {
        {"WaveName", true, "x.wav"}, {"WAVENAME", true, "x.wav"}, {"Tempo", true, "120"},
        {"Missing", false, ""},      {"WaveName2", true, "y"},
    };
    for (const auto& c : cases) {
        std::string value = "old";
        EXPECT_EQ(VTFileString(file, c.key, value, 255), c.found) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
    std::string value;
    // A limit of 3 cuts the value to three characters.
    EXPECT_TRUE(VTFileString(file, "WaveName", value, 3));
    EXPECT_EQ(value, "x.w");
    // A missing file returns false and leaves the value empty.
    EXPECT_FALSE(VTFileString(Path("none.txt"), "WaveName", value, 255));
    EXPECT_EQ(value, "");
}

TEST_F(KeyFiles, MarkerFilesFollowTheBoolean) {
    const std::string marker = Path("JVMany.txt");
    // With no text, a new marker holds its own file name plus CRLF and an existing one is kept.
    // With text it is always rewritten. False deletes it, and deleting an absent marker is
    // harmless.
    SetFileBoolean(marker, true);
    ASSERT_TRUE(fs::exists(marker));
    EXPECT_EQ(Read(marker), "JVMany.txt\r\n");
    Write("JVMany.txt", "kept");
    SetFileBoolean(marker, true);
    EXPECT_EQ(Read(marker), "kept") << "an existing marker is left alone";
    SetFileBoolean(marker, false);
    EXPECT_FALSE(fs::exists(marker));
    SetFileBoolean(marker, false);
    EXPECT_FALSE(fs::exists(marker));

    SetFileBoolean(marker, true, "my text");
    EXPECT_EQ(Read(marker), "my text\r\n");
    SetFileBoolean(marker, true, "other");
    EXPECT_EQ(Read(marker), "other\r\n") << "the text form always rewrites";
    SetFileBoolean(marker, false, "ignored");
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(KeyFiles, ReadOnlyFiles) {
    // With no notice handler the headless recorder collects notices, so it is cleared before
    // counting.
    SetNotices(nullptr);
    HeadlessNotices().shown.clear();
    const std::string writable = Write("catalogue.txt", "x");
    EXPECT_FALSE(FileIsReadOnly(writable));
    EXPECT_FALSE(FileisreadonlyMessage(writable));
    EXPECT_FALSE(FileIsReadOnly(Path("none.txt")));
    EXPECT_FALSE(FileisreadonlyMessage(Path("none.txt")));
    EXPECT_TRUE(HeadlessNotices().shown.empty());

    const std::string locked = Write("locked.txt", "x");
    // Only read rights are left, so the file is read-only. After both checks two notices are
    // recorded.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(FileIsReadOnly(locked));
    EXPECT_TRUE(FileisreadonlyMessage(locked));
    ASSERT_EQ(HeadlessNotices().shown.size(), 2u) << "asked twice";
    EXPECT_NE(HeadlessNotices().shown[0].text.find("locked.txt file cannot be opened"),
              std::string::npos);
}

TEST_F(KeyFiles, DrumStylesWhoseAudioIsMissing) {
    // Audio is found in the style's own folder. For a folder ending in "^2" it is found in the "^"
    // folder, and for Styles in the folder named by the part before '_'. The .doc file is not read
    // as a style.
    Write("Drums/Rock/rock.txt", "WaveName=rock_a.wav\r\n");
    Write("Drums/Rock/rock_a.WMA", "");
    Write("Drums/Brush^2/brush.txt", "WaveName=brush.wav\r\n");
    Write("Drums/Brush^/brush.WMA", "");  // the folder of the "^" group
    Write("Drums/Styles/pop.txt", "WaveName=Pop_b.wav\r\n");
    Write("Drums/Pop/Pop_b.WMA", "");  // the folder named by the prefix
    const std::string funk = Write("Drums/Funk/funk.txt", "wavename=funk.wav\r\n");
    const std::string empty = Write("Drums/Funk/empty.txt", "WaveName=\r\n");
    const std::string none = Write("Drums/Funk/none.txt", "Tempo=120\r\n");
    Write("Drums/Funk/notes.doc", "WaveName=x.wav");

    // Only the Funk files appear, in file-name order. The empty value searches for ".WMA", the
    // lower-case key is still read but its audio is missing, and a file without the key reports
    // FileString=false first.
    const std::vector<std::string> expected = {
        "CheckForMissingDrumWAVFiles",
        "",
        empty + ": WaveName=\"\"",
        "",
        empty,
        "WaveName not found=",
        "filename=" + Path("Drums/Funk/.WMA"),
        "",
        funk,
        "WaveName not found=funk.wav",
        "filename=" + Path("Drums/Funk/funk.WMA"),
        "",
        none + ": FileString=false",
        none,
        "WaveName not found=",
        "filename=" + Path("Drums/Funk/.WMA"),
        "",
    };
    EXPECT_EQ(MissingDrumWAVReport(Path("Drums")), expected);
}

}  // namespace
