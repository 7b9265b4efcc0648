/*
 * Tests helpers that open, work on and close a file in one call: block reads and writes at an
 * offset, small-file copies that carry the DOS date stamp, DOS error texts and checks, erasing and
 * attribute clearing, and the append-only error log. Each test runs inside a ScratchFolder
 * directory. SetUp clears recorded notices and calls IOResult, which reads and clears the pending
 * result so nothing carries over from an earlier test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "core/error_log.h"
#include "core/files/closed_file_io.h"
#include "core/files/dos_errors.h"
#include "core/files/file_stream.h"
#include "core/files/io_result.h"
#include "platform/user_notices.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

class ClosedFiles : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        HeadlessNotices().shown.clear();
        IOResult();
    }
};

TEST_F(ClosedFiles, BlockReadsAndWrites) {
    const std::string ten = Write("ten.bin", "0123456789");
    auto buffer = std::make_unique<Filecopy::Block>();
    buffer->fill('#');
    // The arguments are count then offset. Offset 20 is past the 10-byte file, so nothing is read,
    // yet the final true still zeroes the first 100 bytes.
    EXPECT_EQ(Filecopy::BlockReadFromClosedFileToArray(ten, *buffer, 100, 20, true), 0);
    EXPECT_EQ((*buffer)[99], 0);  // zeroed though nothing was read
    EXPECT_EQ((*buffer)[100], '#');
    // Four bytes asked from offset 8 of a 10-byte file: only 2 remain to be read.
    EXPECT_EQ(Filecopy::BlockReadFromClosedFileToArray(ten, *buffer, 4, 8, false), 2);
    EXPECT_EQ(Filecopy::BlockReadFromClosedFileToArray(Path("none"), *buffer, 4, 0, false), 0);
    // A count beyond the block is held to the block.
    EXPECT_EQ(Filecopy::BlockReadFromClosedFileToArray(ten, *buffer, 65535, 0, true), 10);

    std::memcpy(buffer->data(), "abc", 3);
    // Writes 3 bytes at offset 5 in place, and the rest of the file stays as it was.
    EXPECT_EQ(Filecopy::BlockWriteFromArrayToClosedFile(ten, *buffer, 3, 5), 3);
    EXPECT_EQ(Read(ten), "01234abc89");
    EXPECT_EQ(Filecopy::BlockWriteFromArrayToClosedFile(Path("new.bin"), *buffer, 2, 0), 2);
    EXPECT_EQ(Read(Path("new.bin")), "ab");
    EXPECT_EQ(Filecopy::BlockWriteFromArrayToClosedFile(Path("no/dir.bin"), *buffer, 2, 0), 0);
    EXPECT_EQ(IOResult(), 0);  // every operation clears the result it leaves
}

TEST_F(ClosedFiles, SmallFilesCopyWithTheirDateAndTime) {
    Write("src/ok.dat", std::string(32768, 'x'));
    Write("src/big.dat", std::string(32769, 'x'));
    Write("src/empty.dat", "");
    Write("dst/taken.dat", "keep");
    Write("src/taken.dat", "new");
    fs::create_directories(dir / "dst");
    // Packs DOS time fields: year offset from 1980 at bit 25, month at 21, day at 16, hour at 11,
    // minute at 5, and seconds/2 in the low bits.
    const int32_t stamp = (44 << 25) | (3 << 21) | (7 << 16) | (9 << 11) | (5 << 5) | 1;
    Filecopy::SetFileTimeDate(Path("src/ok.dat"), stamp);

    int32_t error = 99;
    // 32768 bytes is the largest file this copy accepts; one more byte gives error -6 and no
    // target file. An existing target gives -3 and is kept, and a missing source gives -1.
    EXPECT_TRUE(Filecopy::CopyFileWX(Path("src"), Path("dst"), "ok.dat", error, 0, 0, 0));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(fs::file_size(dir / "dst/ok.dat"), 32768u);
    EXPECT_EQ(Filecopy::GetFileTimeDate(Path("dst/ok.dat")), stamp);
    EXPECT_FALSE(Filecopy::CopyFileWX(Path("src"), Path("dst"), "big.dat", error, 0, 0, 0));
    EXPECT_EQ(error, -6);
    EXPECT_FALSE(fs::exists(dir / "dst/big.dat"));
    EXPECT_FALSE(Filecopy::CopyFileWX(Path("src"), Path("dst"), "taken.dat", error, 0, 0, 0));
    EXPECT_EQ(error, -3);
    EXPECT_EQ(Read(Path("dst/taken.dat")), "keep");
    EXPECT_FALSE(Filecopy::CopyFileWX(Path("src"), Path("dst"), "none.dat", error, 0, 0, 0));
    EXPECT_EQ(error, -1);
    // Trailing slashes on the folders are accepted, and an empty file is still created at the
    // target.
    EXPECT_TRUE(Filecopy::CopyFileWX(Path("src/"), Path("dst/"), "empty.dat", error, 0, 0, 0));
    EXPECT_TRUE(fs::exists(dir / "dst/empty.dat"));
}

TEST_F(ClosedFiles, DosDatesPackAndUnpack) {
    const int32_t stamp = (44 << 25) | (12 << 21) | (31 << 16) | (23 << 11) | (59 << 5) | 29;
    EXPECT_EQ(PackDosDateTime(UnpackDosDateTime(stamp)), stamp);
    // A stamp earlier than 1980 clamps to year offset 0, month 1 (bit 21) and day 1 (bit 16),
    // which is (1<<5|1)<<16.
    EXPECT_EQ(PackDosDateTime(0), (1 << 5 | 1) << 16);  // before 1980: 1 January 1980
    EXPECT_EQ(Filecopy::GetFileTimeDate(Path("none")), 0);
    EXPECT_EQ(Fileprocs::GetFileTimeDate(Path("none")), 0);
    EXPECT_EQ(IOResult(), 0);
}

TEST_F(ClosedFiles, ErrorTextsAndChecks) {
    const struct {
        int code;
        const char* text;
    } texts[] = {
        {2, "File Not Found"},          {101, "Disk Full"},  {150, "Disk is Write Protected"},
        {255, "File has invalid data"}, {999, "Error: 999"}, {-1, "Error: -1"}};
    // Codes with no text, including negative ones, come back as "Error: " and the number.
    for (const auto& t : texts)
        EXPECT_EQ(DosErrorText(t.code), t.text);

    EXPECT_FALSE(FileStream::Open(Path("missing.bin"), fmOpenRead));
    // Fileprocs::ErrorCheck records the code in FileError and shows the text in an "Error" notice.
    EXPECT_FALSE(Fileprocs::ErrorCheck());
    EXPECT_EQ(Fileprocs::FileError, 2);
    ASSERT_EQ(HeadlessNotices().shown.size(), 1u);
    EXPECT_EQ(HeadlessNotices().shown[0].text, "File Not Found");
    EXPECT_EQ(HeadlessNotices().shown[0].caption, "Error");

    EXPECT_FALSE(FileStream::Open(Path("missing.bin"), fmOpenRead));
    // The check takes the pending result. That is why the next check finds "No Error" and returns
    // true.
    EXPECT_FALSE(Utils::ErrorCheck(false));
    EXPECT_EQ(Utils::ErrorCheckErrStr, "File Not Found");
    EXPECT_EQ(HeadlessNotices().shown.size(), 1u);  // no box unless asked
    EXPECT_TRUE(Utils::ErrorCheck(true));
    EXPECT_EQ(Utils::ErrorCheckErrStr, "No Error");
    Utils::DosError(5, true);
    EXPECT_EQ(HeadlessNotices().shown.back().caption, "File Error");
}

TEST_F(ClosedFiles, ErasingAndAttributes) {
    // A file that is not there counts as erased, and a read-only file is still removed.
    EXPECT_TRUE(EraseAnyFile(Path("missing")));
    const std::string locked = Write("ro.txt", "x");
    fs::permissions(locked, fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_TRUE(EraseAnyFile(locked));
    EXPECT_FALSE(fs::exists(locked));
    const std::string other = Write("other.txt", "x");
    fs::permissions(other, fs::perms::owner_read, fs::perm_options::replace);
    ClearFileAttributes(other);
    EXPECT_NE(fs::status(other).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_TRUE(ThisFIleExists(other));
    EXPECT_TRUE(Filecopy::FileExists(other));
    EXPECT_FALSE(ThisFIleExists(Path("missing")));
    EXPECT_EQ(Utils::SizeOfFile(other), 1);
}

// The log path is built from JAMVERA_HOME. Each entry adds a line holding one space, then a line
// of the form "(time) ... - message", with the message cut to 255 characters.
TEST_F(ClosedFiles, TheErrorLogOnlyGrows) {
    SetEnv("JAMVERA_HOME", (dir / "home").string());
    fs::create_directories(dir / "home/Data");
    AddToErrorLog("first problem");
    AddToErrorLog(std::string(300, 'z'));
    const std::string log = Read(ErrorLogPath());
    EXPECT_EQ(ErrorLogPath(), (dir / "home/Data/Logs/JVWERROR.LOG").string());
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = log.find('\n', start)) != std::string::npos; start = nl + 1) {
        lines.push_back(log.substr(start, nl - start));
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], " ");
    EXPECT_EQ(lines[1].front(), '(');
    EXPECT_NE(lines[1].find(") "), std::string::npos);
    EXPECT_EQ(lines[1].substr(lines[1].size() - 16), " - first problem");
    EXPECT_EQ(lines[2], " ");
    // The last 258 characters are " - " and 255 of the 300 z's.
    EXPECT_EQ(lines[3].substr(lines[3].size() - 258), " - " + std::string(255, 'z'));
    try {
        throw std::runtime_error("boom");
    } catch (...) {
        // When called inside a catch block, the entry also carries an "inside at: " part.
        AddToErrorLog("inside");
    }
    EXPECT_NE(Read(ErrorLogPath()).find("inside at: "), std::string::npos);
}
