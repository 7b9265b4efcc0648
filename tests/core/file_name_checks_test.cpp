/*
 * Checks three groups of file helpers: the test for a typed file name, and the save dialog wrapper
 * that builds its filter from the extension. The third group is the record-file routines that open
 * for rewriting, close and erase. Headless dialogs replay queued answers and record requests, and
 * the scratch folder gives each test its own files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/file_name_checks.h"
#include "core/files/record_files.h"
#include "platform/file_dialogs.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

TEST(FileNameChecks, TypedNamesAreAcceptedOrRefused) {
    // Each pair is a name and whether it must be accepted. A .STY name in any case is refused for
    // a space in its name part, but a space in its folder is accepted. A name that is only an
    // extension or only a folder is refused, and so are ? * < > | and ".
    const std::vector<std::pair<std::string, bool>> table = {
        {"My Song.SGU", true},
        {"/home/u/My Song.SGU", true},
        {"C:\\Songs\\My Song.SGU", true},
        {"My Style.STY", false},
        {"My Style.sty", false},
        {"MYSTYLE.STY", true},
        {"folder with blank/MYSTYLE.STY", true},
        {".hidden", false},
        {"/songs/.SGU", false},
        {"", false},
        {"/songs/", false},
        {"what?.sgu", false},
        {"star*.sgu", false},
        {"a:b.sgu", true},  // a colon ends a drive name, before the name part
        {"a<b.sgu", false},
        {"a>b.sgu", false},
        {"a|b.sgu", false},
        {"a\"b.sgu", false},
        {"a;b (1).sgu", true},
    };
    for (const auto& [name, ok] : table)
        EXPECT_EQ(ValidFileName(nullptr, name), ok) << name;
}

class SaveDialogName : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        HeadlessDialogs().answers.clear();
        HeadlessDialogs().requests.clear();
    }
};

TEST_F(SaveDialogName, OffersTheKindAndMovesToTheChosenFolder) {
    fs::create_directories(dir / "chosen");
    HeadlessDialogs().answers.push_back({true, Path("chosen/tune.MID"), 1});
    int32_t code = 7;
    // The accepted path is returned as given, the code is set to 0, and the filter's first entry
    // is built from the extension.
    EXPECT_EQ(FileSaveDialogName(nullptr, "tune", ".MID", code, ""), Path("chosen/tune.MID"));
    EXPECT_EQ(code, 0);
    ASSERT_EQ(HeadlessDialogs().requests.size(), 1u);
    EXPECT_TRUE(HeadlessDialogs().requests[0].filter.starts_with("JV File (*.MID)|*.MID"))
        << HeadlessDialogs().requests[0].filter;
    EXPECT_EQ(HeadlessDialogs().requests[0].initialName, "tune");
    // Accepting also makes the chosen file's folder the working folder.
    EXPECT_EQ(fs::current_path(), dir / "chosen");

    HeadlessDialogs().answers.push_back({false, "", 1});
    // A cancelled dialog gives an empty name and code 1. An extension passed without a dot gains
    // one, and the description passed replaces the default label in the filter.
    EXPECT_EQ(FileSaveDialogName(nullptr, "x", "txt", code, "Lists"), "");
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(HeadlessDialogs().requests[1].filter.starts_with("Lists (*.txt)|*.txt"));
}

using RecordFiles = ScratchFolder;

TEST_F(RecordFiles, RewriteKeepsAnEmptyFileAndEmptiesOneWithData) {
    TypedFile f;
    Write("empty.dat", "");
    const fs::path empty = Path("empty.dat");
    struct stat before {};
    stat(empty.c_str(), &before);
    // The record size passed here is kept on the handle, and writes of that many bytes go through
    // the handle's stream.
    ASSERT_TRUE(LFNReWrite(f, empty.string(), 16));
    struct stat after {};
    stat(empty.c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);  // opened, not made anew
    EXPECT_EQ(f.recordSize, 16);
    EXPECT_EQ(f.stream->Write("0123456789abcdef", 16), 16);
    EXPECT_TRUE(SafeClose(f));
    EXPECT_EQ(Read(empty), "0123456789abcdef");

    Write("full.dat", "old contents");
    ASSERT_TRUE(LFNReWrite(f, Path("full.dat"), 4));
    EXPECT_TRUE(SafeClose(f));
    EXPECT_EQ(fs::file_size(Path("full.dat")), 0u);
    EXPECT_FALSE(SafeClose(f));  // not open any more

    ASSERT_TRUE(LFNReWrite(f, Path("new.dat"), 4));
    EXPECT_TRUE(SafeErase(f));
    EXPECT_FALSE(fs::exists(Path("new.dat")));
    EXPECT_FALSE(SafeErase(f));  // gone already
}

TEST_F(RecordFiles, FailuresAreAnswersNotErrors) {
    TypedFile f;
    // Each failure comes back as false rather than an error: a missing folder, a place nobody may
    // write, and a protected file to erase, which stays in place.
    EXPECT_FALSE(LFNReWrite(f, Path("no folder/x.dat"), 4));
    EXPECT_FALSE(SafeClose(f));
    // Places nobody may write, root included.
    EXPECT_FALSE(LFNReWrite(f, "/proc/jamvera-record-test.dat", 4));
    f.name = "/proc/version";
    EXPECT_FALSE(SafeErase(f));
    EXPECT_TRUE(fs::exists("/proc/version"));
}

TEST_F(RecordFiles, AReadOnlyFolderKeepsItsFiles) {
    // Root ignores folder permissions, so the refusal could not be seen.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TypedFile f;
    fs::create_directories(dir / "locked");
    Write("locked/kept.dat", "kept");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(LFNReWrite(f, Path("locked/new.dat"), 4));
    f.name = Path("locked/kept.dat");
    EXPECT_FALSE(SafeErase(f));
    // Write permission is given back so that the kept file can be read and the scratch folder
    // removed.
    fs::permissions(dir / "locked", fs::perms::owner_all);
    EXPECT_EQ(Read(Path("locked/kept.dat")), "kept");
}
