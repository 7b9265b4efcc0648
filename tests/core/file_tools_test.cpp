/*
 * Covers the general file helpers. These include the byte checksum, opening streams only after a
 * probe for other holders, whole-file reads and writes, moves and copies with their failure codes,
 * one-level folder creation, listings and folder trees. The rest are text search, a registry store
 * searched in both views, version queries and the clipboard. OtherHolder plays another program
 * holding a write lock. The fixture points XDG_CONFIG_HOME into the scratch folder and resets the
 * user registry around each test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/files/file_stream.h"
#include "core/files/file_tools.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

class FileTools : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        SetEnv("XDG_CONFIG_HOME", (dir / "config").string());
        ResetUserRegistry();
    }
    void TearDown() override {
        ResetUserRegistry();
        ScratchFolder::TearDown();
    }
};

// Holds a write lock on a file through its own open file description, as
// another program that has the file open for writing would.
class OtherHolder {
  public:
    // An open file description lock belongs to this descriptor, not to the process, so helpers in
    // the same process see a conflict. A zeroed start and length lock the whole file.
    explicit OtherHolder(const std::string& path) : fd_(open(path.c_str(), O_RDWR)) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        locked_ = fd_ >= 0 && fcntl(fd_, F_OFD_SETLK, &lock) == 0;
    }
    ~OtherHolder() {
        if (fd_ >= 0)
            close(fd_);
    }
    bool locked() const { return locked_; }

  private:
    int fd_;
    bool locked_ = false;
};

TEST_F(FileTools, ChecksumIsTheWrappingSumOfTheBytes) {
    EXPECT_EQ(CheckSumFile(Write("123.bin", std::string("\x01\x02\x03", 3))), 6u);
    EXPECT_EQ(CheckSumFile(Write("empty.bin", "")), 0u);
    EXPECT_EQ(CheckSumFile(Path("missing.bin")), 0u);
    // 16,843,009 bytes of 255 sum to 0xFFFFFFFF, which the rule takes to 0;
    // one byte more of 255 makes 255.
    const std::string big(16843009, '\xFF');
    EXPECT_EQ(CheckSumFile(Write("big.bin", big)), 0u);
    int calls = 0;
    EXPECT_EQ(CheckSumFile([&](int64_t) { ++calls; }, Write("big2.bin", big + '\xFF')), 255u);
    // The 16,843,010 bytes are read in blocks of 1,000,000: 16 full blocks and one of 843,010, so
    // the progress callback runs 17 times.
    EXPECT_EQ(calls, 17);  // once per block of 1,000,000 bytes

    const std::string held = Write("held.bin", "abc");
    fs::permissions(held, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    OtherHolder other(held);
    ASSERT_TRUE(other.locked());
    EXPECT_EQ(CheckSumFile(held), 0u);  // in use elsewhere
}

TEST_F(FileTools, StreamsOpenOnlyAfterTheProbe) {
    const std::string path = Write("f.txt", "data");
    std::unique_ptr<FileStream> stream;
    EXPECT_EQ(createFileStream(stream, path, fmCreate, 0x40), kFileInUse);  // never re-created
    EXPECT_FALSE(stream);
    EXPECT_EQ(createFileStream(stream, path, fmOpenRead, 0x40), kFileOk);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Size(), 4);
    stream.reset();
    EXPECT_EQ(createFileStream(stream, Path("no/dir/x"), fmCreate, 0x40), kFileIoFailure);
    {
        OtherHolder other(path);
        EXPECT_FALSE(canOpenFile(path, fmOpenReadWrite));
        // Even reading is refused while the other description holds a write lock; once that lock
        // is dropped at the end of the block, read-write opening succeeds.
        EXPECT_FALSE(canOpenFile(path, fmOpenRead));  // another holder writes
    }
    EXPECT_TRUE(canOpenFile(path, fmOpenReadWrite));
    EXPECT_TRUE(canOpenFile(Path("new.txt"), fmCreate));
    EXPECT_TRUE(createFileStream(Path("made.txt")));
    EXPECT_TRUE(fs::exists(dir / "made.txt"));
}

TEST_F(FileTools, WholeFiles) {
    const std::string path = Write("w.bin", "0123456789");
    EXPECT_TRUE(memToFile(path, "abc", 3));
    EXPECT_EQ(Read(path), "abc");  // a longer file is cut
    EXPECT_FALSE(memToFile(Path("missing/w.bin"), "abc", 3));
    // memToFile answers only true or false, while memToFileAppend returns the count written or
    // kFolderMissing; neither makes the missing folder.
    EXPECT_EQ(memToFileAppend(Path("missing/w.bin"), "abc", 3), kFolderMissing);
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_EQ(memToFileAppend(path, "de", 2), 2);
    EXPECT_EQ(FileAppendBlock("f", 1, Path("fresh.bin")), 1);
    EXPECT_EQ(Read(path), "abcde");
    EXPECT_TRUE(stringToFile(path, ""));
    EXPECT_EQ(fs::file_size(path), 0u);

    const std::string ten = Write("ten.bin", "0123456789");
    char buffer[16] = {};
    int64_t size = 8;
    // size goes in as the room wanted and comes out as the bytes read from the offset: ten bytes
    // from offset 5 leave 5, so 8 becomes 5.
    EXPECT_TRUE(fileToBuffer(ten, buffer, size, 5, false));
    EXPECT_EQ(size, 5);
    EXPECT_EQ(std::string(buffer, 5), "56789");
    size = 8;
    // With the last argument true the same short read counts as a failure, though size still
    // reports the 5 bytes.
    EXPECT_FALSE(fileToBuffer(ten, buffer, size, 5, true));
    EXPECT_EQ(size, 5);
    size = 4;
    EXPECT_FALSE(fileToBuffer(ten, buffer, size, 10, false));
    EXPECT_FALSE(fileToBuffer(Path("none"), buffer, size, false));

    void* block = nullptr;
    int64_t length = 0;
    EXPECT_TRUE(fileToMem(ten, block, length));
    EXPECT_EQ(length, 10);
    xFreeMem(block);
    EXPECT_EQ(fileToString(ten), "0123456789");
    EXPECT_EQ(fileToString(Path("none")), "");
    EXPECT_EQ(GetFileSize(ten, false), 10);
    EXPECT_EQ(GetFileSize(Path("none"), false), kFileMissing);
    EXPECT_EQ(GetFileSize(Path("none"), true), 0);
}

TEST_F(FileTools, MovingReportsEachWayOfFailing) {
    const std::string source = Write("src.txt", "src");
    const std::string taken = Write("dst.txt", "dst");
    // The codes are -1 for a missing source and -2 for a missing destination folder. -3 means the
    // destination exists and replacing was not allowed, and then both files stay as they were.
    EXPECT_EQ(xMoveFile(Path("none"), taken, true), -1);
    EXPECT_EQ(xMoveFile(source, Path("nofolder/x.txt"), true), -2);
    EXPECT_EQ(xMoveFile(source, taken, false), -3);
    EXPECT_EQ(Read(taken), "dst");
    EXPECT_TRUE(fs::exists(source));
    EXPECT_EQ(xMoveFile(source, taken, true), 0);
    EXPECT_EQ(Read(taken), "src");
    EXPECT_FALSE(fs::exists(source));

    EXPECT_FALSE(xCopyFile(Path("none"), Path("c.txt"), false));
    EXPECT_TRUE(xCopyFile(taken, Path("c.txt"), true));
    // The same flag that let the copy create c.txt does not let it copy over c.txt once it exists.
    EXPECT_FALSE(xCopyFile(taken, Path("c.txt"), true));
    EXPECT_TRUE(possiblyDeleteFile(Path("c.txt")));
    EXPECT_FALSE(possiblyDeleteFile(Path("c.txt")));
    EXPECT_EQ(makeUniqueFilePath(taken), Path("dst_1.txt"));
    EXPECT_EQ(makeUniqueFilePath(Path("free.txt")), Path("free.txt"));
}

TEST_F(FileTools, FoldersAreMadeOneLevelAtATime) {
    EXPECT_EQ(ensureDirectoryExists(dir.string(), false), kFileOk);
    // With false a missing folder is only reported. With true one level is made: "a/b" fails while
    // "a" is missing, and "a/" succeeds.
    EXPECT_EQ(ensureDirectoryExists(Path("a"), false), kFolderMissing);
    EXPECT_EQ(ensureDirectoryExists(Path("a/b"), true), kFileIoFailure);
    EXPECT_EQ(ensureDirectoryExists(Path("a/"), true), kFileOk);
    EXPECT_TRUE(fs::is_directory(dir / "a"));
    EXPECT_EQ(ensureDirSlash(""), "/");
    EXPECT_EQ(ensureDirSlash("/x"), "/x/");
    EXPECT_EQ(getWindowsPath(), "");
    EXPECT_EQ(absoluteAppPath().back(), '/');
}

TEST_F(FileTools, ListingsFollowTheExtensionPatterns) {
    Write("root/a.txt", "");
    Write("root/B.TXT", "");
    Write("root/c.wav", "");
    Write("root/.hidden.txt", "");
    Write("root/A/x.txt", "");
    Write("root/A/X/deep.txt", "");
    Write("root/B/y.wav", "");
    const std::string root = Path("root");

    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    using V = std::vector<std::string>;
    // The "\\" entry adds folders, marked by a trailing slash, to the .txt names matched ignoring
    // case. .hidden.txt is left out unless the fourth argument is true, and a third argument of
    // true adds ./ and ../.
    EXPECT_EQ(sorted(GetDirectoryList(root, "\\,.txt", false, false)),
              (V{"A/", "B.TXT", "B/", "a.txt"}));
    EXPECT_EQ(sorted(GetDirectoryList(root, "\\,.txt", true, false)),
              (V{"../", "./", "A/", "B.TXT", "B/", "a.txt"}));
    EXPECT_EQ(sorted(GetDirectoryList(root, ".TXT", false, true)),
              (V{".hidden.txt", "B.TXT", "a.txt"}));
    // With the fifth and sixth arguments false the listing goes into subfolders. Names come back
    // relative to root in the first call and as full paths in the second, which differs only in
    // the third argument.
    EXPECT_EQ(sorted(GetDirectoryList(root, ".txt", true, true, false, false)),
              (V{"A/X/deep.txt", "A/x.txt", "B.TXT", "a.txt"}));
    EXPECT_EQ(sorted(GetDirectoryList(root, ".wav", false, true, false, false)),
              (V{root + "/B/y.wav", root + "/c.wav"}));
    // Six are counted across the tree: four .txt files and two .wav files, with .hidden.txt not
    // among them.
    EXPECT_EQ(DirectoryContainsFileTypes(root, ".txt,.wav", true), 6);
    EXPECT_EQ(GetDirectoryList(root, ".txt", false, false, false, false, nullptr), kListMissing);

    // The children of a folder stand together, each child's subtree after.
    const V tree = GetDirectoryTree(root);
    ASSERT_EQ(tree.size(), 4u);
    EXPECT_EQ(tree[0], root + "/");
    EXPECT_EQ(sorted({tree[1], tree[2]}), (V{root + "/A/", root + "/B/"}));
    EXPECT_EQ(tree[3], root + "/A/X/");

    // A link back up the tree is not followed for ever.
    fs::create_directory_symlink(dir / "root", dir / "root/A/X/loop");
    EXPECT_EQ(GetDirectoryTree(root).size(), 4u);
}

TEST_F(FileTools, FindsTextInFiles) {
    const std::string a = Write("a.txt", "alpha\r\nbeta Gamma\r\ngamma");
    const std::string b = Write("b.txt", "\xEF\xBB\xBFzeta \xC3\xA9t\xC3\xA9 gamma");
    int line = 0, column = 1;
    EXPECT_TRUE(findInFile("gamma", a, line, column, false));
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 6);
    line = 0;
    column = 1;
    EXPECT_TRUE(findInFile("gamma", a, line, column, true));
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 1);
    line = 99;
    column = -4;
    EXPECT_FALSE(findInFile("nothing", a, line, column, false));
    EXPECT_EQ(line, 2);  // clamped and written back
    EXPECT_EQ(column, 1);

    int file = 0;
    line = 0;
    column = 1;
    // file comes back as the index into the list, here 1 for b.txt.
    EXPECT_TRUE(findInFiles("\xC3\xA9t\xC3\xA9", {a, b}, file, line, column, false));
    EXPECT_EQ(file, 1);
    EXPECT_EQ(column, 6);  // columns count UTF-16 units, the BOM not included
}

TEST_F(FileTools, SettingsStoreLooksInBothViews) {
    RegistryStore& store = UserRegistry();
    store.SetValue(RegistryRoot::LocalMachine, RegistryView::Bits32, "Software\\Maker\\App", "Path",
                   RegistryValue::String("/opt/app"));
    store.SetValue(RegistryRoot::LocalMachine, RegistryView::Bits64, "Software\\Maker\\App",
                   "Count", RegistryValue::DWord(42));
    RegistryValue binary;
    binary.type = RegistryValue::Type::Binary;
    binary.bytes = {1, 2};
    store.SetValue(RegistryRoot::LocalMachine, RegistryView::Bits64, "Software\\Maker\\App", "Blob",
                   binary);
    std::string value;
    // Key and value names match ignoring case, and a value written only under the 32-bit view is
    // still found.
    EXPECT_TRUE(
        findRegistryValue64or32(RegistryRoot::LocalMachine, "software\\maker\\app", "PATH", value));
    EXPECT_EQ(value, "/opt/app");
    EXPECT_TRUE(findRegistryValue64or32(RegistryRoot::LocalMachine, "Software\\Maker\\App", "Count",
                                        value));
    EXPECT_EQ(value, "42");
    EXPECT_TRUE(
        findRegistryValue64or32(RegistryRoot::LocalMachine, "Software\\Maker\\App", "Blob", value));
    // A binary value counts as found but gives empty text, while a DWORD such as 42 comes back as
    // "42".
    EXPECT_EQ(value, "");
    EXPECT_FALSE(
        findRegistryValue64or32(RegistryRoot::CurrentUser, "Software\\Maker\\App", "Path", value));
    EXPECT_TRUE(findRegistryKey64or32(RegistryRoot::LocalMachine, "Software\\Maker"));
    EXPECT_FALSE(findRegistryKey64or32(RegistryRoot::LocalMachine, "Software\\Other"));
}

TEST_F(FileTools, VersionsAndClipboard) {
    int16_t major = 9, minor = 9, revision = 9, build = 9;
    // A file with no version data fails, and all four parts are set to 0.
    EXPECT_FALSE(getFileVersion(Write("t.txt", "text"), &major, &minor, &revision, &build));
    EXPECT_EQ(major + minor + revision + build, 0);
    EXPECT_TRUE(getApplicationVersion(&major, nullptr, nullptr, nullptr));

    EXPECT_TRUE(clipboardSetText("chord \xC3\xA9"));
    EXPECT_TRUE(clipboardHasText());
    EXPECT_EQ(clipboardGetText(), "chord \xC3\xA9");
    EXPECT_FALSE(OpenAndShowFolder(Path("missing")));
    EXPECT_FALSE(OpenFolderSelectFile(Path("missing.txt")));
}
