// The database and help files the early configuration picks for the program
// language: the language's own file where one exists, else the English one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/early_configuration.h"

namespace {

namespace fs = std::filesystem;

class DefaultFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/jamvera-defaults-XXXXXX";
        folder_ = std::string(mkdtemp(pattern)) + "/";
        fs::create_directories(folder_ + "Documentation");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    void touch(const std::string& name) { std::ofstream(folder_ + name) << "x"; }
    std::string folder_;
};

TEST_F(DefaultFiles, TheLanguagesOwnDatabaseWhereItExists) {
    touch("defaultD.har");
    touch("DEFAULTD.GIT");
    touch("DEFAULTD.SOL");
    const DefaultDatabases german = ChooseDefaultDatabases(folder_, "D");
    EXPECT_EQ(german.harmony, folder_ + "defaultD.har");
    EXPECT_EQ(german.guitarist, folder_ + "DEFAULTD.GIT");
    // No translated divareza database: the English one.
    EXPECT_EQ(german.divareza, folder_ + "DEFAULT.MEL");
    // The soloists have no language variant.
    EXPECT_EQ(german.soloist, folder_ + "DEFAULT.SOL");
    const DefaultDatabases english = ChooseDefaultDatabases(folder_, "");
    EXPECT_EQ(english.harmony, folder_ + "default.har");
    EXPECT_EQ(english.guitarist, folder_ + "DEFAULT.GIT");
}

TEST_F(DefaultFiles, TheFirstHelpFileThatExists) {
    const std::string docs = folder_ + "Documentation/";
    EXPECT_EQ(ChooseHelpFile(folder_, "D"), docs + "JVW.HLP") << "taken without a test";
    touch("Documentation/JVV.CHM");
    EXPECT_EQ(ChooseHelpFile(folder_, "D"), docs + "JVV.CHM");
    touch("Documentation/JVWD.HLP");
    EXPECT_EQ(ChooseHelpFile(folder_, "D"), docs + "JVWD.HLP");
    touch("Documentation/JVVD.CHM");
    EXPECT_EQ(ChooseHelpFile(folder_, "D"), docs + "JVVD.CHM");
    EXPECT_EQ(ChooseHelpFile(folder_, ""), docs + "JVV.CHM");
}

}  // namespace
