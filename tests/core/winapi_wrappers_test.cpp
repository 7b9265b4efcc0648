/*
 * Checks the portable versions of Windows-style calls by their visible effects: files and folders
 * in a scratch folder, zero-terminated texts, message boxes answered from a headless notice
 * record, floating-point traps and the debug break counters. The message box test clears the
 * shared notice record first, because earlier tests may have left entries in it.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/debug_hooks.h"
#include "core/winapi_wrappers.h"
#include "platform/user_notices.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

class WinApi : public ScratchFolder {};

TEST_F(WinApi, FilesAndFolders) {
    EXPECT_TRUE(CreateDirectoryWX(Path("made").c_str(), nullptr));
    // Creating a folder that already exists reports false.
    EXPECT_FALSE(CreateDirectoryWX(Path("made").c_str(), nullptr));
    const std::string a = Write("a.txt", "a");
    EXPECT_TRUE(CopyFileWX(a.c_str(), Path("b.txt").c_str(), true));
    // With the fail-if-exists flag set, a second copy onto b.txt fails.
    EXPECT_FALSE(CopyFileWX(a.c_str(), Path("b.txt").c_str(), true));
    RenameWX(Path("b.txt"), Path("c.txt"));
    EXPECT_TRUE(fs::exists(dir / "c.txt"));
    EXPECT_THROW(RenameWX(Path("c.txt"), a), std::system_error);  // never over a file
    // A missing source throws as well.
    EXPECT_THROW(RenameWX(Path("none"), Path("x")), std::system_error);

    EXPECT_TRUE(SetCurrentDirWX(dir.string()));
    EXPECT_EQ(GetCurrentDirWX(), dir.string());
    EXPECT_EQ(CURRENT_DIR_WX, dir.string());
    // A failed change still leaves CURRENT_DIR_WX holding the requested path, so the variable does
    // not prove the change happened.
    EXPECT_FALSE(SetCurrentDirWX(Path("missing")));
    EXPECT_EQ(CURRENT_DIR_WX, Path("missing"));

    char buffer[260];
    // No Windows folder exists here: the call returns 0 and leaves an empty text in the buffer.
    EXPECT_EQ(GetWindowsDirectoryWX(buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
    SetEnv("XDG_CONFIG_HOME", Path("cfg"));
    // Folder id 0x1A resolves through XDG_CONFIG_HOME, and with the true flag the folder is
    // created, as the check below shows.
    EXPECT_TRUE(SHGetSpecialFolderPathWX(0, buffer, 0x1A, true));
    EXPECT_EQ(std::string(buffer), Path("cfg"));
    EXPECT_TRUE(fs::is_directory(dir / "cfg"));
    // An id the wrapper does not map returns false.
    EXPECT_FALSE(SHGetSpecialFolderPathWX(0, buffer, 0x7777, false));
    char16_t* path = nullptr;
    // The known-folder call fails with 1 and leaves the output pointer null.
    EXPECT_EQ(SHGetKnownFolderPathWX(nullptr, 0, nullptr, &path), 1);
    EXPECT_EQ(path, nullptr);
    EXPECT_EQ(LoadLibraryWX(Path("none.so").c_str()), nullptr);
    EXPECT_NE(LoadLibraryWX("libc.so.6"), nullptr);
}

TEST(WinApiText, ZeroTerminatedTexts) {
    // A fresh allocation holds an empty text.
    char* text = StrAllocWX(16);
    EXPECT_EQ(StrLenWX(text), 0u);
    StrCopy(text, "caf\xE9 au lait");
    EXPECT_EQ(StrLenWX(text), 12u);
    EXPECT_EQ(StrPosWX(text, u"\u00E9"), text + 3);  // the needle in the ANSI code page
    EXPECT_EQ(StrPosWX(text, u"tea"), nullptr);
    // An empty needle finds nothing rather than matching at the start.
    EXPECT_EQ(StrPosWX(text, u""), nullptr);
    EXPECT_EQ(StrPas(text), "caf\xE9 au lait");
    // A null pointer reads as an empty text.
    EXPECT_EQ(StrPas(nullptr), "");
    StrDisposeWX(text);
}

TEST(WinApiText, MessageBoxesAnswerWithButtonIds) {
    HeadlessNotices().shown.clear();
    HeadlessNotices().answer = true;
    // A true answer gives IDYES for yes/no boxes and IDOK for ok/cancel boxes.
    EXPECT_EQ(AppMessageBoxWX("Sure?", "Q", MB_YESNO), IDYES);
    EXPECT_EQ(AppMessageBoxWX("Go on?", "Q", MB_OKCANCEL), IDOK);
    HeadlessNotices().answer = false;
    // A false answer gives IDNO, and the UTF-16 overload behaves the same.
    EXPECT_EQ(MessageBoxWX(0, u"Sure?", u"Q", MB_YESNO), IDNO);
    // A plain OK box returns IDOK whatever the answer.
    EXPECT_EQ(AppMessageBoxWX("Done", "Info", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxWX(0, "caf\xE9", "x", MB_OK), IDOK);
    EXPECT_EQ(HeadlessNotices().shown.back().text, "caf\xC3\xA9");  // shown as UTF-8
}

TEST(WinApiText, DivisionByZeroGivesInfinity) {
    feenableexcept(FE_DIVBYZERO | FE_INVALID);  // as plug-in code may leave it
    // Either argument leaves the traps masked: even with false, 1/0 gives infinity and 0/0 gives
    // NaN instead of a signal.
    preventDivZeroError(false);
    volatile double zero = 0.0;
    EXPECT_TRUE(std::isinf(1.0 / zero));
    EXPECT_TRUE(std::isnan(zero / zero));
    preventDivZeroError(true);
    EXPECT_TRUE(std::isinf(-1.0 / zero));
    EXPECT_EQ(fegetexcept(), 0);
}

TEST(WinApiText, DebugHooksCount) {
    const int64_t before = DEBUG_BREAK_COUNTS;
    // Both overloads count as breaks, and each keeps its argument as the last value.
    dbgBreak(7);
    dbgBreak("here");
    EXPECT_EQ(DEBUG_BREAK_COUNTS, before + 2);
    EXPECT_EQ(DEBUG_BREAK_LASTINT, 7);
    EXPECT_EQ(DEBUG_BREAK_LASTSTR, "here");
    EXPECT_EQ(dstrinhouse("x", 1, 2), 0);
}
