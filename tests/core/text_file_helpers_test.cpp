// Reading named values and the style exclude list from outside text files,
// odd and corrupt ones included, the program-folder file test, the waiting
// dots and the instance marker file.
#include "core/text_file_helpers.h"

#include <gtest/gtest.h>

#include "core/dialog_helpers.h"
#include "core/globals_gen.h"
#include "core/instance_control.h"
#include "core/scratch_folder.h"
#include "platform/message_dispatch.h"

using namespace std::string_literals;

namespace {

// Fixture that points JAMVERA_HOME at the scratch folder and JAMVERA_DATA_DIR at its "shipped"
// subfolder, so the helpers read only the files these tests write there.
class TextFiles : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        SetEnv("JAMVERA_HOME", dir.string());
        SetEnv("JAMVERA_DATA_DIR", (dir / "shipped").string());
        // Data and shipped are created before any test runs, because the exclude list and the
        // marker file are written under Data and the program-folder search is checked against
        // shipped.
        std::filesystem::create_directories(dir / "Data");
        std::filesystem::create_directories(dir / "shipped");
    }
};

TEST_F(TextFiles, NamedValues) {
    // The text mixes a UTF-8 byte-order mark, CRLF and LF endings, a line with no '=', a padded
    // name and value, an empty value, a repeated name, a value that holds '=', binary bytes and a
    // last line with no newline. The trailing s makes it a std::string, so the embedded zero byte
    // stays in the file rather than ending the literal.
    Write("settings.txt",
          "\xEF\xBB\xBF"
          "First=one\r\n"
          "no equals sign\n"
          "  Spaced = \t two words \t\r\n"
          "Empty=\n"
          "Dup=first\nDup=second\n"
          "Eq=a=b\n"
          "\x00\x01\xff=binary\n"
          "last=no line end"s);
    // Each case gives the name asked for, whether it must be found and the value expected. Names
    // match without regard to case but keep their spaces: "  spaced " matches the padded line and
    // "Spaced" does not. Of two "Dup" lines the first wins, and only the first '=' divides name
    // from value.
    const struct {
        const char* name;
        bool found;
        const char* value;
    } cases[] = {
        {"first", true, "one"},  // the byte-order mark is not part of the name
        {"FIRST", true, "one"},       {"  spaced ", true, "two words"},
        {"Spaced", false, ""},  // names are compared as written
        {"empty", true, ""},          {"dup", true, "first"},
        {"eq", true, "a=b"},          {"LAST", true, "no line end"},
        {"no equals sign", true, ""}, {"missing", false, ""},
    };
    for (const auto& c : cases) {
        // The value is compared only when the name is found, so what a miss leaves in it is not
        // checked.
        std::string value = "unchanged";
        EXPECT_EQ(FileString("settings.txt", c.name, value), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.name;
        }
    }
    std::string value;
    EXPECT_TRUE(FileString(Path("settings.txt"), "first", value));  // an absolute name
    // A missing file, an empty name and a folder all report not found rather than failing.
    EXPECT_FALSE(FileString("missing.txt", "first", value));
    EXPECT_FALSE(FileString("", "first", value));
    EXPECT_FALSE(FileString("Data", "first", value));  // a folder
}

TEST_F(TextFiles, CorruptAndOversizedFiles) {
    // Each byte is (i * 7919) & 0xFF, so every byte value appears, zero and line breaks included.
    // For example i = 1 gives 0xEF and i = 2 gives 0xDE. The key line after 70000 such bytes must
    // still be found.
    std::string garbage(70000, '\0');
    for (size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<char>((i * 7919) & 0xFF);
    }
    Write("garbage.txt", garbage + "\nKey=found\n");
    std::string value;
    EXPECT_TRUE(FileString("garbage.txt", "key", value));
    EXPECT_EQ(value, "found");

    // With "Key=1\n" in front the file is six bytes over kMaxSettingsTextFile, and the whole file
    // is refused even though the key sits on its first line.
    std::string huge(kMaxSettingsTextFile, 'x');
    Write("huge.txt", "Key=1\n" + huge);
    EXPECT_FALSE(FileString("huge.txt", "key", value));

    Write("longvalue.txt", "Key=" + std::string(1000, 'v'));
    EXPECT_TRUE(FileString("longvalue.txt", "key", value));
    // A 1000-character value comes back cut to its first 255 characters.
    EXPECT_EQ(value.size(), 255u);
}

TEST_F(TextFiles, StyleCountExcludeList) {
    // Each line is read up to ';' as a whole number: "15;old" gives 15 and "7 ; spaced" gives 7,
    // and -3 is kept. "x", the empty line, ";" and 99999999999, which does not fit an int32_t, are
    // dropped.
    Write("Data/StyleCountExcludeList.txt", "12\r\n15;old\nx\n\n7 ; spaced\n99999999999\n-3\n;\n");
    EXPECT_EQ(StyleCountExcludeList(true), (std::vector<int32_t>{12, 15, 7, -3}));
    // Cached until a reload is asked for.
    Write("Data/StyleCountExcludeList.txt", "1\n");
    // Passing false returns the list read before, still four entries, although the file now holds
    // one; passing true reads it again.
    EXPECT_EQ(StyleCountExcludeList(false).size(), 4u);
    EXPECT_EQ(StyleCountExcludeList(true), (std::vector<int32_t>{1}));
    std::filesystem::remove(dir / "Data/StyleCountExcludeList.txt");
    // A missing file and a file of only binary bytes both give an empty list.
    EXPECT_TRUE(StyleCountExcludeList(true).empty());
    Write("Data/StyleCountExcludeList.txt", std::string("\x00\x00\xff\n", 4));
    EXPECT_TRUE(StyleCountExcludeList(true).empty());
}

TEST_F(TextFiles, FileInTheProgramFolders) {
    // Files are placed in Soloists and Data under the home folder and in the shipped data folder.
    // All three are found, a name differing only in case ("info.TXT") matches, and an empty name
    // or one starting with "../" is refused.
    Write("Soloists/solo.st2", "s");
    Write("Data/Info.txt", "i");
    Write("shipped/Shipped.txt", "i");
    EXPECT_TRUE(FileExistsInJVDirs("solo.st2"));
    EXPECT_TRUE(FileExistsInJVDirs("info.TXT"));
    EXPECT_TRUE(FileExistsInJVDirs("Shipped.txt"));
    EXPECT_FALSE(FileExistsInJVDirs("none.txt"));
    EXPECT_FALSE(FileExistsInJVDirs(""));
    EXPECT_FALSE(FileExistsInJVDirs("../outside.txt"));
}

TEST_F(TextFiles, WaitingDotsGrowWithPolling) {
    // The reset starts the poll count afresh. The first call shows the text padded to 20
    // characters with no dots yet.
    ResetWaitingDurationUnknown();
    waitingDurationUnknown("Converting");
    EXPECT_EQ(Wtpjvw::gWaiting, "Converting          ");
    for (int i = 0; i < 256; ++i) {
        waitingDurationUnknown("...");
    }
    // After 256 more polls two dots show, and the text is still "Converting": the argument of
    // these later calls does not replace it.
    EXPECT_EQ(Wtpjvw::gWaiting, "Converting..        ");
    for (int i = 0; i < 300; ++i) {
        waitingDurationUnknown(".");  // wraps round instead of running off the table
        EXPECT_EQ(Wtpjvw::gWaiting.size(), 20u);
    }
    // Empty text clears the shown string entirely.
    waitingDurationUnknown("");
    EXPECT_EQ(Wtpjvw::gWaiting, "");
}

TEST_F(TextFiles, InstanceMarkerFile) {
    // THACtive is a global, so its value is saved here and put back on the last line.
    const bool helper = THACtive;
    THACtive = false;
    // Called with a bool it writes or removes Data/JVMany.txt; called with no argument it reports
    // whether several instances are allowed.
    jvAllowMultipleInstances(false);
    EXPECT_FALSE(jvAllowMultipleInstances());
    jvAllowMultipleInstances(true);
    EXPECT_TRUE(jvAllowMultipleInstances());
    EXPECT_EQ(Read(Path("Data/JVMany.txt")), "AllowMultipleInstances");
    THACtive = true;  // the sibling program's helper never runs beside another
    // The marker file still exists at this point, yet the answer is false while THACtive is set.
    EXPECT_FALSE(jvAllowMultipleInstances());
    THACtive = false;
    jvAllowMultipleInstances(false);
    EXPECT_FALSE(std::filesystem::exists(dir / "Data/JVMany.txt"));
    THACtive = helper;
}

// A receiver that answers every message with 0, needed only because CreateWindowHandle takes one.
class NoReceiver : public MessageReceiver {
    LRESULT handleMessage(UINT, WPARAM, LPARAM) override { return 0; }
};

TEST(InstanceTag, WindowsCarryTheTag) {
    NoReceiver receiver;
    const HWND tagged = CreateWindowHandle(receiver);
    const HWND other = CreateWindowHandle(receiver);
    // Only the tagged window matches. The untagged window does not, and neither does the tagged
    // handle once destroyed. Handle 0 cannot be tagged.
    EXPECT_TRUE(jvAllowMultipleInstancesWindowIDset(tagged));
    EXPECT_TRUE(jvAllowMultipleInstancesWindowIDmatches(tagged));
    EXPECT_FALSE(jvAllowMultipleInstancesWindowIDmatches(other));
    EXPECT_FALSE(jvAllowMultipleInstancesWindowIDset(0));
    DestroyWindowHandle(tagged);
    EXPECT_FALSE(jvAllowMultipleInstancesWindowIDmatches(tagged));
    DestroyWindowHandle(other);
}

}  // namespace
