/*
 * Checks the path-name helpers: adding and dropping trailing separators, splitting names into
 * folder, file and extension parts, mapping program paths to native ones, and the Windows version
 * queries as they answer here. Through the ScratchFolder fixture it also checks the current
 * folder, the on-disk spelling of long names, file sizes and erasing, renames, and the lookup of
 * bare names inside one folder. Most tests build a table of got/want pairs and compare the pairs
 * in one loop, so each failing row reports its own expected text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/files/folder_lookup.h"
#include "core/files/native_path.h"
#include "core/files/path_names.h"
#include "double_byte_setting.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

TEST(PathNames, TrailingSeparators) {
    // Every call runs while the array is built, before any comparison, so each row holds a
    // finished result next to the text it must equal.
    const struct {
        std::string got, want;
    } cases[] = {
        {Wtpjvw::AddBackSlash(""), ""},
        {Qsdlib::AddBackSlash(""), "/"},
        {Wtpjvw::AddBackSlash("C:\\Songs\\"), "C:\\Songs\\"},
        {Wtpjvw::AddBackSlash("C:\\Songs"), "C:\\Songs\\"},  // keeps the path's own separator
        {Qsdlib::AddBackSlash("C:\\Songs"), "C:\\Songs\\"},
        {Wtpjvw::AddBackSlash("/home/u"), "/home/u/"},
        {Wtpjvw::AddBackSlash("/home/u/"), "/home/u/"},
        {Qsdlib::AddBackSlash(std::string(255, 'a')), std::string(255, 'a')},  // cut at 255
        {MaybeRemoveBackSlash("C:\\"), "C:\\"},
        {MaybeRemoveBackSlash("C:\\A\\"), "C:\\A"},
        {MaybeRemoveBackSlash("/"), "/"},
        {MaybeRemoveBackSlash("/a/"), "/a"},
        {MaybeRemoveBackSlash("a"), "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
    std::string s = "/x";
    // The second argument bounds the result's length: "/x" already fills a bound of 2 and stays as
    // it is, while with 3 the slash fits.
    Qsdlib::AddSlash(s, 2);  // no room
    EXPECT_EQ(s, "/x");
    Qsdlib::AddSlash(s, 3);
    EXPECT_EQ(s, "/x/");
}

TEST(PathNames, ADoubleByteTrailByteIsNotASeparator) {
    // The setting object selects code page 932, so a byte such as 0x83 starts a two-byte
    // character.
    DoubleByteSetting japanese(932, 10);
    // The last byte is the backslash byte, but it trails the lead byte 0x83, so the path ends in
    // one character and not in a separator: nothing is removed, and AddBackSlash appends a real
    // one.
    const std::string path = "C:\\A\\\x83\x5C";
    EXPECT_EQ(MaybeRemoveBackSlash(path), path);
    EXPECT_EQ(Wtpjvw::AddBackSlash(path), path + "\\");
    EXPECT_EQ(StrUPCase("a\x83\x61z"), "A\x83\x61Z");  // 0x61 trails a lead byte
    // The only backslash byte here is a trail byte, so the name has no folder part and the result
    // is empty.
    EXPECT_EQ(JVWPathOnly("\x83\x5C"
                          "x"),
              "");
}

TEST(PathNames, NameParts) {
    const struct {
        std::string got, want;
    } cases[] = {
        {JVWPathOnly("C:\\A\\B.SGU"), "C:\\A\\"},
        {JVWPathOnly("B.SGU"), ""},
        {JVWPathOnly("C:B.SGU"), "C:"},
        {JVWPathOnly("/home/u/song.sgu"), "/home/u/"},
        {JVWPathOnly("/home/u/Music: live/a.sgu"), "/home/u/Music: live/"},
        {FileOnly("/a/b/c.sty"), "c.sty"},
        {FileOnly("C:\\x\\Y.STY"), "Y.STY"},
        {ExtensionOnly("name."), "."},
        {ExtensionOnly("C:\\dir.x\\file"), ""},
        {ExtensionOnly("/a/song.MGU"), "MGU"},
        {StripExtension("C:\\dir.x\\file"), "C:\\dir.x\\file"},
        {StripExtension("/a/b.c.d"), "/a/b.c"},
        {NamePartOnly("/a/Blues.sgu"), "Blues"},
        {Qsdlib::ExtractFileNameOnly("/a.b/Blues.sgu"), "Blues"},
        {Qsdlib::ExtractFileNameOnly("C:Blues"), "Blues"},
        {UpExt("c:\\songs\\my.sgu"), "c:\\songs\\my.SGU"},
        {UpExt("readme"), "readme"},
        {UpExt(""), ""},
        {StrUPCase("abc\xE9"), "ABC\xE9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);

    // Filesplit writes C strings into the caller's buffers; the folder keeps its trailing slash
    // and the extension keeps its dot.
    char folder[256], name[256], extension[256];
    Qsdlib::Filesplit("/x/y/tune.mg1", folder, name, extension);
    EXPECT_STREQ(folder, "/x/y/");
    EXPECT_STREQ(name, "tune");
    EXPECT_STREQ(extension, ".mg1");
    Qsdlib::Filesplit("plain", nullptr, name, nullptr);  // absent buffers are skipped
    EXPECT_STREQ(name, "plain");
    std::string f, n, e;
    // Each part is cut to the length given after it. The folder "/long/folder/" is cut to 5
    // characters, "/long"; the name is cut to 2, "na"; and the extension is cut to 3 including its
    // dot, ".ex".
    JVFileSplit("/long/folder/name.ext", f, 5, n, 2, e, 3);
    EXPECT_EQ(f + "|" + n + "|" + e, "/long|na|.ex");
}

TEST(PathNames, NativePathsFromProgramPaths) {
    const struct {
        std::string program, native;
    } cases[] = {
        {"C:\\Songs\\a.sgu", "/Songs/a.sgu"},  // a drive maps to the root
        {"D:", "/"},
        {"C:b.sgu", "b.sgu"},
        {"/home/u/x", "/home/u/x"},
        {"rel\\name", "rel/name"},
        {"caf\xE9", "caf\xC3\xA9"},  // not UTF-8: decoded from the ANSI code page
        {"caf\xC3\xA9", "caf\xC3\xA9"},
    };
    // A drive letter is dropped: with a separator after it the path becomes rooted, and without
    // one it stays relative. Backslashes become slashes.
    for (const auto& c : cases)
        EXPECT_EQ(NativePath(c.program).string(), c.native);
}

TEST(PathNames, LinuxCountsAsAModernWindows) {
    // Here the version queries report a system that is not NT but is XP and Vista or newer, and
    // long names are always in use, so SFN returns a long path unchanged.
    EXPECT_FALSE(WindowsNT());
    EXPECT_TRUE(WindowsXPOrNewer());
    EXPECT_TRUE(WindowsVistaOrNewer());
    EXPECT_NE(WindowsMajorVersion(), 0);
    EXPECT_TRUE(UsingLFN());
    EXPECT_EQ(SFN("/a/Long Name.sgu"), "/a/Long Name.sgu");
    // gWindowsVersion is a shared global, so the test saves it and puts it back at the end.
    const uint32_t savedVersion = gWindowsVersion;
    gWindowsVersion = 1000;  // what start-up stores on this system
    EXPECT_EQ(MessageStringForUnableToBeUsingLFN(),
              "You need to first enable long file name support, Options-Prefs- FileNames");
    EXPECT_FALSE(xWindows95());
    // xWindows95 answers from gWindowsVersion alone: false for 1000 and true for 395.
    gWindowsVersion = 395;
    EXPECT_TRUE(xWindows95());
    gWindowsVersion = savedVersion;
    std::string target;
    // The last argument caps the target at 4 characters, so "/abcdef" is cut to "/abc" and the
    // call still returns 0.
    EXPECT_EQ(LFNGetShortPath(false, "/abcdef", 0, target, 4), 0);
    EXPECT_EQ(target, "/abc");
}

// Gives the file tests the fixture's dir, Path, Write and Read helpers.
class PathFiles : public ScratchFolder {};

TEST_F(PathFiles, CurrentFolderAndRelativePaths) {
    fs::create_directories(dir / "Songs");
    // This sets the process's current folder, and the results below are compared with this
    // absolute path.
    JVSetCurrentFolder((dir / "Songs").string());
    const std::string cwd = (dir / "Songs").string();
    EXPECT_EQ(JVCurrentDirectory(), cwd);
    EXPECT_EQ(Qsdlib::CurrentPath(), cwd);
    // AddFrontPath puts the current folder in front of relative names only. Drive paths, UNC paths
    // and absolute POSIX paths come back as they were given.
    EXPECT_EQ(AddFrontPath("ab"), cwd + "/ab");
    EXPECT_EQ(AddFrontPath("sub/x.sgu"), cwd + "/sub/x.sgu");
    EXPECT_EQ(AddFrontPath("D:\\x"), "D:\\x");
    EXPECT_EQ(AddFrontPath("\\\\srv\\s\\f"), "\\\\srv\\s\\f");
    EXPECT_EQ(AddFrontPath("/abs/y.sgu"), "/abs/y.sgu");
    // A 200-character relative name yields 180 characters, so the joined path is cut to that
    // length.
    EXPECT_EQ(AddFrontPath(std::string(200, 'r')).size(), 180u);
    std::string out;
    // JVWCurDirN both fills out and returns the current folder, cut to the 3 characters asked for.
    EXPECT_EQ(JVWCurDirN(out, 3), cwd.substr(0, 3));
    EXPECT_EQ(out, cwd.substr(0, 3));
    char buffer[256];
    // Even with 0 as the size, the buffer receives the whole folder.
    GetCurDir(buffer, 0);
    EXPECT_EQ(std::string(buffer), cwd);

    JVWChgDirN((dir / "missing").string() + "/");  // a failure leaves the folder
    EXPECT_EQ(JVCurrentDirectory(), cwd);
    // The trailing slash does not survive: dir plus "/" reads back as dir.
    JVWChgDirN(dir.string() + "/");
    EXPECT_EQ(JVCurrentDirectory(), dir.string());
    // SelectDisk takes any drive letter to the root folder.
    SelectDisk('C');
    EXPECT_EQ(JVCurrentDirectory(), "/");
    EXPECT_EQ(Qsdlib::CurrentPath(), "");  // the root without its separator
    JVWChgDirN("C:\\");                    // a drive root is the root
    EXPECT_EQ(JVCurrentDirectory(), "/");
    // LFNChDir returns 0 for a folder that does not exist.
    EXPECT_EQ(LFNChDir((dir / "nope").string()), 0);
}

TEST_F(PathFiles, LongNamesAreSpelledAsOnDisk) {
    Write("Songs/My Tune.SGU", "x");
    JVSetCurrentFolder(dir.string());
    // Each existing component is matched ignoring case and returned as it is spelled on disk.
    EXPECT_EQ(LongFileName(dir.string() + "/songs/my tune.sgu"),
              dir.string() + "/Songs/My Tune.SGU");
    // A relative name is joined to the current folder, and "." and ".." are resolved before the
    // components are matched.
    EXPECT_EQ(LongFileName("SONGS/./x/../My tune.sgu"), dir.string() + "/Songs/My Tune.SGU");
    EXPECT_EQ(LongFileName("songs/new.sgu"), dir.string() + "/Songs/new.sgu");  // the rest as given
}

TEST_F(PathFiles, FilesByName) {
    const std::string data = Write("a.bin", "12345");
    // SizeOfClosedFile gives 0 both for an empty name and for a missing file, so 0 alone does not
    // tell them from an empty file.
    EXPECT_EQ(SizeOfClosedFile(data), 5);
    EXPECT_EQ(SizeOfClosedFile(""), 0);
    EXPECT_EQ(SizeOfClosedFile(Path("missing")), 0);
    fs::permissions(data, fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_EQ(SizeOfClosedFile(data), 5);            // a read-only file opens
    EXPECT_EQ(Qsdlib::SizeOfFile(dir.string()), 0);  // a folder is no file

    const std::string empty = Write("empty.txt", "");
    // EraseZeroByteFile deletes only an empty file, so the five-byte file stays.
    EraseZeroByteFile(data);
    EXPECT_TRUE(fs::exists(data));
    EraseZeroByteFile(empty);
    EXPECT_FALSE(fs::exists(empty));
    EXPECT_TRUE(Qsdlib::ExistFile(data.c_str()));
    // EraseFile reports false when there is nothing to erase.
    EXPECT_FALSE(Qsdlib::EraseFile(Path("missing")));
}

TEST_F(PathFiles, RenameLandsBesideTheOldFileAndNeverReplaces) {
    Write("A/old.sgu", "old");
    Write("A/taken.sgu", "keep");
    JVSetCurrentFolder(dir.string());
    // The new name is bare and lands in the old file's folder, not in the current one. 0 means
    // success; 1 is returned both for a taken target and for a missing source.
    EXPECT_EQ(LFNRename(Path("A/old.sgu"), "new.sgu"), 0);
    EXPECT_TRUE(fs::exists(dir / "A/new.sgu"));
    EXPECT_EQ(JVCurrentDirectory(), dir.string());
    EXPECT_EQ(LFNRename(Path("A/new.sgu"), "taken.sgu"), 1);
    // The refused rename left the existing target's content untouched.
    EXPECT_EQ(Read(Path("A/taken.sgu")), "keep");
    EXPECT_EQ(LFNRename(Path("A/none.sgu"), "x.sgu"), 1);
}

TEST_F(PathFiles, BareNamesAreFoundIgnoringCaseInsideTheirFolder) {
    Write("styles/JAZZ.STY", "j");
    Write("outside.sty", "o");
    const fs::path folder = dir / "styles";
    // Two links: one leading out of the folder and one to a file inside it.
    fs::create_symlink(dir / "outside.sty", folder / "link.sty");
    fs::create_symlink(folder / "JAZZ.STY", folder / "inner.sty");

    // The match ignores case and returns the path with its on-disk spelling.
    const auto found = ResolveBareName(folder, "jazz.sty");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "JAZZ.STY");
    EXPECT_TRUE(ResolveBareName(folder, "inner.sty"));  // a link that stays inside

    // Refused names: empty and dot names, any name with a separator of either kind, absolute and
    // drive paths, a link that leads out of the folder, and a name with no file behind it.
    for (const char* refused : {"", ".", "..", "../outside.sty", "..\\outside.sty", "sub/JAZZ.STY",
                                "/etc/passwd", "C:\\x.sty", "C:x.sty", "link.sty", "missing.sty"}) {
        EXPECT_FALSE(ResolveBareName(folder, refused)) << refused;
    }
    // A name with an embedded NUL is refused, even though its part before the NUL names an
    // existing file.
    EXPECT_FALSE(ResolveBareName(folder, std::string("JAZZ.STY\0x", 10)));
}
