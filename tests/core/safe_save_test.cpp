// The safe save: the old file survives every failure and every kill, the
// file's permissions and links are kept, read-only files are refused, and
// what earlier interrupted saves left behind is cleaned up.
#include "core/files/safe_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "support/child_process.h"

namespace fs = std::filesystem;

namespace {

class SafeSave : public ScratchFolder {
  protected:
    SaveOutcome Save(const std::string& path, const std::string& bytes) {
        return SaveFileSafely(path, bytes.data(), bytes.size());
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static mode_t Mode(const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
};

// A process id that no longer runs: a child that has ended.
pid_t EndedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST_F(SafeSave, ReplacesTheFileWholeAndLeavesNothingBeside) {
    const std::string file = Write("song.SGU", "old contents that are longer");
    ASSERT_TRUE(Save(file, "new").ok());
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"song.SGU"});
    ASSERT_TRUE(Save(Path("fresh.MID"), std::string(3 << 20, 'x')).ok());  // several pieces
    EXPECT_EQ(fs::file_size(Path("fresh.MID")), 3u << 20);
}

TEST_F(SafeSave, KeepsTheModeOfTheOldFileAndGivesNewFilesTheUmask) {
    const std::string secret = Write("private.SGU", "old");
    ::chmod(secret.c_str(), 0600);
    ASSERT_TRUE(Save(secret, "new").ok());
    EXPECT_EQ(Mode(secret), 0600u);

    const mode_t old = ::umask(027);
    const SaveOutcome fresh = Save(Path("new.SGU"), "x");
    ::umask(old);
    ASSERT_TRUE(fresh.ok());
    EXPECT_EQ(Mode(Path("new.SGU")), 0640u);
}

TEST_F(SafeSave, RefusesAReadOnlyFileAndSaysSo) {
    const std::string file = Write("locked.STY", "the user's style");
    ::chmod(file.c_str(), 0444);
    const SaveOutcome outcome = Save(file, "new");
    EXPECT_EQ(outcome.error, kSaveReadOnlyFile);
    EXPECT_EQ(Read(file), "the user's style");
    EXPECT_EQ(Mode(file), 0444u);
    EXPECT_NE(SaveFailureMessage(file, outcome).find("the file is read-only"), std::string::npos);
    EXPECT_EQ(Names(), std::vector<std::string>{"locked.STY"});
}

TEST_F(SafeSave, WritesThroughSymbolicLinksToTheirTargets) {
    fs::create_directories(dir / "real");
    const std::string target = Write("real/song.MGU", "old");
    fs::create_symlink("real/song.MGU", dir / "relative.MGU");
    fs::create_symlink(target, dir / "absolute.MGU");
    fs::create_symlink(dir / "absolute.MGU", dir / "chain.MGU");
    for (const char* link : {"relative.MGU", "absolute.MGU", "chain.MGU"}) {
        SCOPED_TRACE(link);
        ASSERT_TRUE(Save(Path(link), link).ok());
        EXPECT_TRUE(fs::is_symlink(dir / link));
        EXPECT_EQ(Read(target), link);
    }
    // A link whose target does not exist yet: the target is made.
    fs::create_symlink("real/later.MGU", dir / "dangling.MGU");
    ASSERT_TRUE(Save(Path("dangling.MGU"), "made").ok());
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.MGU"));
    EXPECT_EQ(Read(Path("real/later.MGU")), "made");
}

TEST_F(SafeSave, FailuresNameTheirCause) {
    EXPECT_EQ(Save(Path("no/such/folder/x.SGU"), "x").error, ENOENT);
    fs::create_directories(dir / "folder.SGU");
    EXPECT_EQ(Save(Path("folder.SGU"), "x").error, kSaveNotAFile);
    const struct {
        int error;
        const char* words;
    } kCauses[] = {{ENOSPC, "the disk is full"},
                   {EDQUOT, "the disk is full"},
                   {EFBIG, "the file is too large"},
                   {EROFS, "the disk is read-only"},
                   {kSaveReadOnlyFile, "the file is read-only"},
                   {ENOENT, "the folder does not exist"},
                   {EACCES, "permission denied"}};
    for (const auto& c : kCauses)
        EXPECT_NE(SaveErrorText(c.error).find(c.words), std::string::npos) << c.error;
}

// The case that showed it: a file-size limit ended the program with SIGXFSZ.
// Ignored as at start-up, the save fails with the cause and keeps the old file.
TEST_F(SafeSave, AFileSizeLimitFailsTheSaveAndKeepsTheOldFile) {
    const std::string file = Write("song.SGU", "old song");
    const int code = RunInChild([&] {
        LimitFileSizeInChild(4096);
        const std::string big(64 * 1024, 'n');
        const SaveOutcome outcome = SaveFileSafely(file, big.data(), big.size());
        return outcome.error == EFBIG ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Read(file), "old song");
    EXPECT_EQ(Names(), std::vector<std::string>{"song.SGU"});
}

// Killed while writing and killed just before the rename: the old file is
// whole, and the next save removes what the killed one left.
TEST_F(SafeSave, AKillDuringTheSaveKeepsTheOldFileAndTheNextSaveCleansUp) {
    const std::string file = Write("song.SGU", "old song");
    static SaveStage killAt;
    for (SaveStage stage : {SaveStage::Writing, SaveStage::BeforeRename}) {
        killAt = stage;
        const int code = RunInChild([&] {
            SetSaveHook([](SaveStage s, size_t) {
                if (s == killAt)
                    ::raise(SIGKILL);
            });
            const std::string big(3 << 20, 'n');
            SaveFileSafely(file, big.data(), big.size());
            return 0;
        });
        EXPECT_EQ(code, 128 + SIGKILL);
        EXPECT_EQ(Read(file), "old song");
    }
    // The second save already removed what the first left; its own is there.
    EXPECT_EQ(Names().size(), 2u);
    ASSERT_TRUE(Save(file, "new song").ok());
    EXPECT_EQ(Names(), std::vector<std::string>{"song.SGU"});
}

// Writers that stream their own file beside the old one hand it over.
TEST_F(SafeSave, AFinishedFileReplacesTheOldOneWithItsMode) {
    const std::string old = Write("take.wav", "old");
    ::chmod(old.c_str(), 0640);
    const std::string finished = Write("take_0.wav", "new");
    ASSERT_TRUE(ReplaceFileWith(old, finished).ok());
    EXPECT_EQ(Read(old), "new");
    EXPECT_EQ(Mode(old), 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"take.wav"});

    ::chmod(old.c_str(), 0444);
    const std::string again = Write("take_1.wav", "newer");
    EXPECT_EQ(ReplaceFileWith(old, again).error, kSaveReadOnlyFile);
    EXPECT_EQ(Read(old), "new");
    EXPECT_EQ(Read(again), "newer");
}

TEST_F(SafeSave, RemovesOnlyStaleTemporariesOfTheSameFile) {
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(::getppid());
    const std::string file = Write("STYLE.STY", "old");
    for (const std::string& name : std::vector<std::string>{
             "STYLE.STY.tmp", "STYLE.STY.tmp-" + dead, ".STYLE.STY.jvsave-" + dead + "-a1B2c3",
             "STYLE.STY.tmp-" + alive, ".STYLE.STY.jvsave-" + alive + "-zzzzzz", "OTHER.STY.tmp",
             "STYLE.STY.tmp-notapid", "STYLE.STX"})
        Write(name, "x");
    ASSERT_TRUE(Save(file, "new").ok());
    EXPECT_EQ(Names(), (std::vector<std::string>{
                           ".STYLE.STY.jvsave-" + alive + "-zzzzzz", "OTHER.STY.tmp", "STYLE.STX",
                           "STYLE.STY", "STYLE.STY.tmp-" + alive, "STYLE.STY.tmp-notapid"}));
}

}  // namespace
