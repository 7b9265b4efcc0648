/*
 * Tests how the song and style file types are registered with the desktop and removed from it.
 * Each test points the XDG data and config folders into a scratch folder and resets the shared
 * records and the headless notice recorder. It then calls the register or unregister routine and
 * reads back what those routines wrote to disk: the desktop entries, the MIME package and the
 * mimeapps list. Two outside tools, desktop-file-validate and python3, judge the written files.
 * The fixture answers yes to every question, so a test that needs a no must set the answer itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "core/files/file_type_registration.h"
#include "core/global_records.h"
#include "platform/file_associations.h"
#include "platform/process_spawn.h"
#include "platform/user_notices.h"
#include "scratch_folder.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace fs = std::filesystem;

namespace {

// Runs a checking tool with arguments and gives its exit code and output.
int RunTool(const std::string& command, std::string& output) {
    // Appending 2>&1 merges the tool's error stream into the captured text, so a failing check
    // prints the tool's complaint.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[512];
    output.clear();
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code. Only a normal exit yields the tool's code; a
    // run ended by a signal gives -1, so every caller's comparison with 0 fails.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

class FileTypes : public ScratchFolder {
  protected:
    // The XDG variables are set before anything is registered, so every file the routines write
    // lands under the scratch folder and not in the user's real profile.
    void SetUp() override {
        ScratchFolder::SetUp();
        SetEnv("XDG_DATA_HOME", (dir / "data").string());
        SetEnv("XDG_CONFIG_HOME", (dir / "config").string());
        ResetGlobalRecordsForTests();
        HeadlessNotices().shown.clear();
        HeadlessNotices().answer = true;
    }
    void TearDown() override {
        // Leaves the shared notice recorder answering no once the test ends.
        HeadlessNotices().answer = false;
        ScratchFolder::TearDown();
    }
};

TEST_F(FileTypes, RegisteringWritesFilesTheDesktopAccepts) {
    // A fresh scratch tree must start unregistered, or the check after registering would prove
    // nothing.
    ASSERT_FALSE(JVFilesAreRegistered2());
    // Passing true makes the routine ask first and report afterwards, which gives the two notices
    // checked next. Passing false, as the later tests do, shows no notice at all.
    xPossiblyRegisterJVFiles2(true);
    EXPECT_TRUE(JVFilesAreRegistered2());
    ASSERT_EQ(HeadlessNotices().shown.size(), 2u);  // the question, then the report
    EXPECT_EQ(HeadlessNotices().shown[0].text,
              "Would you like to associate Jamvera file types with Jamvera? ");
    EXPECT_EQ(HeadlessNotices().shown[1].text, ShowFilesRegisteredMessage());

    // Built with no arguments, it reads the same environment, so its paths point into the scratch
    // folder.
    XdgFileAssociations files;
    std::string out;
    // The play verb and the open verb each get their own desktop entry, and each must pass the
    // validator with exit code 0.
    for (AssociationVerb verb : {AssociationVerb::Play, AssociationVerb::Open}) {
        EXPECT_EQ(RunTool("desktop-file-validate " + files.DesktopEntryFile(verb).string(), out), 0)
            << out;
    }
    // The MIME package parses as XML and lists every extension once.
    const std::string script =
        "import sys, xml.etree.ElementTree as E\n"
        "ns={'m':'http://www.freedesktop.org/standards/shared-mime-info'}\n"
        "r=E.parse(sys.argv[1]).getroot()\n"
        "for t in r.findall('m:mime-type',ns):\n"
        "  print(t.get('type'), t.find('m:comment',ns).text, len(t.findall('m:glob',ns)),\n"
        "        ' '.join(sorted(g.get('pattern') for g in t.findall('m:glob',ns))[:3]))\n";
    // The script prints one line per MIME type: the type, its comment, its glob count and its
    // first three patterns in sorted order.
    Write("check.py", script);
    ASSERT_EQ(RunTool("python3 " + Path("check.py") + " " + files.MimePackageFile().string(), out),
              0)
        << out;
    // The song type carries 51 glob patterns, of which *.mg1, *.mg2 and *.mg3 sort first. The
    // style type has just one.
    EXPECT_EQ(out,
              "application/x-jvsong Jamvera Song 51 *.mg1 *.mg2 *.mg3\n"
              "application/x-jvstyle Jamvera Style 1 *.sty\n");
    const std::string apps = Read(files.MimeAppsFile().string());
    // The default for the song type must be the play entry, so opening a song plays it.
    EXPECT_NE(apps.find("application/x-jvsong=jamvera-play.desktop\n"), std::string::npos);
}

TEST_F(FileTypes, TheCommandsStartThisProgramWithTheFile) {
    xPossiblyRegisterJVFiles2(false);
    EXPECT_TRUE(HeadlessNotices().shown.empty());  // no question, no report
    XdgFileAssociations files;
    const std::string play = Read(files.DesktopEntryFile(AssociationVerb::Play).string());
    const std::string expected =
        "Exec=" + XdgFileAssociations::ExecValue(RunningProgramPath(), AssociationVerb::Play);
    // The expected Exec line is built with the same ExecValue helper, so the test follows whatever
    // quoting that helper uses. The trailing newline makes it match a whole line.
    EXPECT_NE(play.find(expected + "\n"), std::string::npos);
    EXPECT_NE(play.find(" /Play %f"), std::string::npos);
}

TEST_F(FileTypes, DetectionFollowsWhatIsOnDisk) {
    xPossiblyRegisterJVFiles2(false);
    XdgFileAssociations files;
    const std::string program = RunningProgramPath();
    // These fields differ in case from the registered ones but still match, because the comparison
    // ignores case.
    FileTypeAssociation song{"SGU", "jvsong", "JAMVERA SONG", program};
    EXPECT_TRUE(files.IsRegistered(song));  // ignoring case
    song.program = "/other/program";
    EXPECT_FALSE(files.IsRegistered(song));  // the open command differs

    // Another program took over the default action: the play command no
    // longer counts, the open command still does.
    const std::string list = files.MimeAppsFile().string();
    std::string apps = Read(list);
    const std::string ours = "application/x-jvsong=jamvera-play.desktop";
    apps.replace(apps.find(ours), ours.size(), "application/x-jvsong=other.desktop");
    // This path is the same file as MimeAppsFile, because XDG_CONFIG_HOME points at the scratch
    // folder's config folder.
    Write("config/mimeapps.list", apps);
    FileTypeAssociation playChanged{"SGU", "JVSONG", "Jamvera Song", program};
    // Even with the play entry deleted and the default changed, the open entry still matches, and
    // that alone counts as registered.
    fs::remove(files.DesktopEntryFile(AssociationVerb::Play));
    EXPECT_TRUE(files.IsRegistered(playChanged));
}

TEST_F(FileTypes, UnregisteringRemovesTheTypesAndKeepsOtherPrograms) {
    // Another program's entry is present before registering; unregistering must remove only the
    // song lines and keep this one.
    Write("config/mimeapps.list", "[Default Applications]\ntext/plain=editor.desktop\n");
    xPossiblyRegisterJVFiles2(false);
    PossiblyUnRegisterJVFiles2();
    EXPECT_FALSE(JVFilesAreRegistered2());
    EXPECT_EQ(HeadlessNotices().shown.back().text,
              "File types are now NOT registered for songs, so they won't open up by double "
              "clicking from Explorer.");
    // Unregistering clears the asked-already flag, so a later registration can ask again.
    EXPECT_FALSE(JVWI->AlreadyAskedAboutFileAssocations);
    XdgFileAssociations files;
    const std::string apps = Read(files.MimeAppsFile().string());
    EXPECT_NE(apps.find("text/plain=editor.desktop"), std::string::npos);
    EXPECT_EQ(apps.find("jvsong"), std::string::npos);
}

TEST_F(FileTypes, NoMeansNoChange) {
    HeadlessNotices().answer = false;
    xPossiblyRegisterJVFiles2(true);
    // No data folder at all means nothing was written.
    EXPECT_FALSE(fs::exists(dir / "data"));
    EXPECT_EQ(HeadlessNotices().shown.size(), 1u);  // the question only, no report
    JVWI->AlreadyAskedAboutFileAssocations = true;
    // With the answer no and nothing registered, the flag stays set, unlike the unregister test
    // where it was cleared.
    PossiblyUnRegisterJVFiles2();
    EXPECT_TRUE(JVWI->AlreadyAskedAboutFileAssocations);
}

TEST_F(FileTypes, AFolderThatCannotBeWrittenIsReportedAsAFailure) {
    // A plain file where the applications folder belongs stops the desktop entries from being
    // written, so the last notice must not be the success report.
    Write("data/applications", "a file where the folder belongs");
    xPossiblyRegisterJVFiles2(true);
    EXPECT_FALSE(JVFilesAreRegistered2());
    EXPECT_NE(HeadlessNotices().shown.back().text, ShowFilesRegisteredMessage());
}
