/*
 * Drives the open and save dialog wrapper through headless dialogs and notices. The dialogs replay
 * queued answers and record each request, and the notices record every message. Opening looks for
 * the chosen song under other song extensions and brings the dialog back with no name when none
 * exists. Saving upper-cases the extension, and for styles it refuses names over 8 characters or
 * with spaces and asks again. SetUp clears records, answers, requests, notices and filter indexes
 * and moves to the scratch folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/files/file_dialog_names.h"
#include "core/files/path_names.h"
#include "core/global_records.h"
#include "platform/file_dialogs.h"
#include "platform/user_notices.h"
#include "scratch_folder.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace fs = std::filesystem;

class FileDialogNames : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        ResetGlobalRecordsForTests();
        HeadlessDialogs().answers.clear();
        HeadlessDialogs().requests.clear();
        HeadlessNotices().shown.clear();
        gSetFilterIndex = 0;
        ggetFilterIndex = 0;
        JVSetCurrentFolder(dir.string());
    }
    static void Answer(const std::string& name, int filter = 1) {
        // An answer is one dialog result: accepted, the chosen path and the filter index. Answers
        // are used in order, and a showing with none left comes back cancelled, as the
        // missing-song test relies on.
        HeadlessDialogs().answers.push_back({true, name, filter});
    }
};

TEST_F(FileDialogNames, ASongIsFoundUnderAnotherExtension) {
    Write("tune.MGU", "song");
    std::string name = "start";
    Answer(Path("tune.sg"));
    // The default extension is passed in lower case and reaches the dialog upper-cased, and the
    // filter gains a trailing bar.
    EXPECT_TRUE(xFileOpenOrSaveDialogNEW(nullptr, "sgu", "Songs|*.sg?;*.mg?", name, false));
    EXPECT_EQ(name, Path("tune.MGU"));
    const FileDialogRequest& request = HeadlessDialogs().requests.at(0);
    EXPECT_EQ(request.title, "JV File open dialog");
    EXPECT_EQ(request.defaultExtension, "SGU");
    EXPECT_EQ(request.filter, "Songs|*.sg?;*.mg?|");
    EXPECT_EQ(request.initialFolder, dir.string());
    EXPECT_EQ(request.initialName, "start");
}

TEST_F(FileDialogNames, AMissingSongBringsTheDialogBack) {
    std::string name = "start";
    Answer(Path("none.sgu"));
    // The only answer names a missing file, so the dialog is shown again with an empty name; that
    // second showing has no answer left and is cancelled, so the call fails and name ends empty.
    EXPECT_FALSE(xFileOpenOrSaveDialogNEW(nullptr, "SGU", "Songs|*.sgu", name, false));
    EXPECT_EQ(HeadlessDialogs().requests.size(), 2u);
    EXPECT_EQ(HeadlessDialogs().requests[1].initialName, "");
    EXPECT_EQ(name, "");
    EXPECT_TRUE(HeadlessNotices().shown.empty());

    std::string untouched = "first";
    EXPECT_FALSE(xFileOpenOrSaveDialogNEW(nullptr, "SGU", "Songs|*.sgu", untouched, false));
    EXPECT_EQ(untouched, "first");  // cancelled at the first showing
}

TEST_F(FileDialogNames, StyleNamesAreCheckedAndTheDialogReturns) {
    std::string name;
    Answer(Path("jazzwaltz99.sty"));
    Answer(Path("my jazz.sty"));
    Answer(Path("readme.txt"), 2);
    gSetFilterIndex = 2;
    // Filter index 2 set beforehand reaches the dialog. The first two answers are refused as style
    // names with one notice each. The third, chosen under filter 2, is accepted with its extension
    // upper-cased, and ggetFilterIndex reports that index.
    EXPECT_TRUE(xFileOpenOrSaveDialogNEW(nullptr, "STY", "Styles|*.sty|All|*.*", name, true));
    EXPECT_EQ(name, Path("readme.TXT"));
    EXPECT_EQ(ggetFilterIndex, 2);
    EXPECT_EQ(HeadlessDialogs().requests.at(0).filterIndex, 2);
    EXPECT_EQ(HeadlessDialogs().requests.at(0).title, "JV File Save dialog");
    ASSERT_EQ(HeadlessNotices().shown.size(), 2u);
    EXPECT_EQ(HeadlessNotices().shown[0].text,
              "\"jazzwaltz99\" The stylename has too many characters. Max is 8, with no spaces. "
              "Cannot save. Please re-name on disk and try again. ");
    EXPECT_EQ(HeadlessNotices().shown[1].text,
              "No spaces are allowed in stylenames, and they can be only 8 characters. The "
              "stylename is \"my jazz\"");
    EXPECT_EQ(NewVar5->InvalidStyleName.str(), Path("my jazz.STY"));
    EXPECT_FALSE(NewVar5->gValidStyleName);
    EXPECT_TRUE(ValidStyleName("JAZZ.STY"));
    EXPECT_TRUE(NewVar5->gValidStyleName);
    EXPECT_EQ(NewVar3->JunkCaseFileName.str(), "JAZZ.STY");
}

TEST_F(FileDialogNames, SavedNamesGetAnUpperCaseExtension) {
    std::string name;
    Answer("c:\\songs\\Blues.sgu");
    EXPECT_TRUE(xFileOpenOrSaveDialogNEW(nullptr, "SGU", "Songs|*.sgu", name, true));
    EXPECT_EQ(name, "c:\\songs\\Blues.SGU");

    char buffer[256] = "x";
    Answer("/" + std::string(300, 'n') + ".sgu");
    EXPECT_TRUE(xFileOpenOrSaveDialog(nullptr, "SGU", "Songs|*.sgu", buffer, true));
    EXPECT_EQ(std::string(buffer).size(), 255u);
    EXPECT_FALSE(xFileOpenOrSaveDialog(nullptr, "SGU", "Songs|*.sgu", nullptr, true));
}

TEST_F(FileDialogNames, FixedFileNameTriesTheSongExtensionsInOrder) {
    Write("b.SG4", "");
    Write("b.mg1", "");
    EXPECT_EQ(FixedFileName(Path("b.sgx")), Path("b.mg1"));  // .MG1 comes before .SG4
    // A name without a song extension, or a song with no matching file on disk, comes back
    // unchanged.
    EXPECT_EQ(FixedFileName(Path("b.txt")), Path("b.txt"));
    EXPECT_EQ(FixedFileName(Path("c.sgu")), Path("c.sgu"));
    EXPECT_EQ(FixedFileName(Path("B.SG4")), Path("b.SG4"));  // found ignoring case
}

TEST_F(FileDialogNames, UnnamedSongsAreOfferedUnderTheirTitle) {
    // Shared2 comes with the main window; this test lends it one.
    auto shared2 = std::make_unique<TShared2>();
    TShared2* const saved = Shared2;
    Shared2 = shared2.get();
    SongTitle = "A/B: Blues?";
    // The slash, colon and question mark in the title each become a dash, and the result is also
    // stored in NewLongName.
    EXPECT_EQ(FixUpNoNameSong("NONAME", "MGU"), "A-B- Blues-");
    EXPECT_EQ(Shared2->NewLongName.str(), "A-B- Blues-");
    // Whether the title is used depends on the extension: WAV keeps the given name, while the song
    // and MIDI kinds take the title, even for a full path.
    EXPECT_EQ(FixUpNoNameSong("NONAME", "WAV"), "NONAME");
    EXPECT_EQ(FixUpNoNameSong("/x/Song.sgu", "MID"), "A-B- Blues-");
    EXPECT_EQ(FixUpNoNameSong("noname", "SGU"), "noname");  // exact name only
    SongTitle = "";
    EXPECT_EQ(FixUpNoNameSong("NONAME", "SGU"), "");
    Shared2 = saved;
    EXPECT_EQ(FixUpNoNameSong("NONAME", "SGU"), "");  // and without one
}

TEST_F(FileDialogNames, FolderChooser) {
    HeadlessDialogs().folders.push_back("/chosen");
    EXPECT_EQ(LFNGetFolderName(nullptr), "/chosen");
    EXPECT_EQ(HeadlessDialogs().requests.back().title, "Select Folder");
    EXPECT_EQ(LFNGetFolderName(nullptr), "");
}
