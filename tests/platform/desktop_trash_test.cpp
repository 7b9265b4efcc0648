// The desktop trash: files land in Trash/files with a .trashinfo record the
// desktop's file manager can restore from, and a file that cannot be trashed
// stays where it was.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QSettings>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "platform/desktop_trash.h"

namespace fs = std::filesystem;

namespace {

class DesktopTrashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/jamvera-trash-XXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root + "/data");
        fs::create_directories(root + "/drop folder");
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string file(const std::string& name, const std::string& text = "audio") {
        const std::string path = root + "/drop folder/" + name;
        std::ofstream(path) << text;
        return path;
    }
    std::string root;
};

TEST_F(DesktopTrashTest, FileMovesWithARestorableRecord) {
    const std::string path = file("Bass & Drums.wav");
    ASSERT_TRUE(MoveToTrash(path));
    EXPECT_FALSE(fs::exists(path));
    const std::string trash = root + "/data/Trash";
    EXPECT_EQ(TrashFolder(), trash);
    std::ifstream moved(trash + "/files/Bass & Drums.wav");
    std::string text;
    moved >> text;
    EXPECT_EQ(text, "audio");
    // Read the record as an INI file, as file managers do.
    QSettings info(QString::fromStdString(trash + "/info/Bass & Drums.wav.trashinfo"),
                   QSettings::IniFormat);
    info.beginGroup("Trash Info");
    const QString stored = info.value("Path").toString();
    EXPECT_EQ(QUrl::fromPercentEncoding(stored.toUtf8()).toStdString(), path);
    EXPECT_FALSE(stored.contains(' '));
    EXPECT_EQ(info.value("DeletionDate").toString().size(), 19);
}

TEST_F(DesktopTrashTest, SecondFileOfTheSameNameGetsItsOwn) {
    ASSERT_TRUE(MoveToTrash(file("Mix.wav", "first")));
    ASSERT_TRUE(MoveToTrash(file("Mix.wav", "second")));
    const std::string files = root + "/data/Trash/files/";
    std::string first, second;
    std::ifstream(files + "Mix.wav") >> first;
    std::ifstream(files + "Mix.2.wav") >> second;
    EXPECT_EQ(first, "first");
    EXPECT_EQ(second, "second");
    EXPECT_TRUE(fs::exists(root + "/data/Trash/info/Mix.2.wav.trashinfo"));
}

TEST_F(DesktopTrashTest, FileStaysWhenThereIsNoTrash) {
    // The data folder is a plain file: no trash can be made below it.
    std::ofstream(root + "/blocker") << "x";
    setenv("XDG_DATA_HOME", (root + "/blocker").c_str(), 1);
    const std::string path = file("Keep.wav");
    EXPECT_FALSE(MoveToTrash(path));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(MoveToTrash(root + "/drop folder/missing.wav"));
    EXPECT_FALSE(MoveToTrash(root + "/drop folder"));
}

}  // namespace
