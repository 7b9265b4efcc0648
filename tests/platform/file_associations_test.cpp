/*
 * Checks XDG file associations written into a scratch folder's data and config directories. It
 * covers quoting of the Exec value, registering a type with or without replacing existing values,
 * moving an extension between types, and recovering from a damaged MIME package. Each test builds
 * a fresh XdgFileAssociations over the same two directories.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "core/scratch_folder.h"
#include "platform/file_associations.h"

namespace fs = std::filesystem;

class Associations : public ScratchFolder {
  protected:
    XdgFileAssociations Files() const { return {dir / "data", dir / "config"}; }
};

TEST_F(Associations, ProgramPathsAreQuotedForTheExecKey) {
    // The path is wrapped in double quotes. Inside it, quote, dollar and backtick get a backslash,
    // a backslash is doubled, and % is doubled because % starts a field code. The verb and %f
    // follow the quoted path.
    EXPECT_EQ(XdgFileAssociations::ExecValue("/usr/bin/jvw64", AssociationVerb::Play),
              "\"/usr/bin/jvw64\" /Play %f");
    EXPECT_EQ(
        XdgFileAssociations::ExecValue("/opt/My \"Jam\" $HOME `x` 50%\\v", AssociationVerb::Open),
        "\"/opt/My \\\"Jam\\\" \\$HOME \\`x\\` 50%%\\\\v\" /Open %f");

    // An entry for such a path is still one the desktop accepts.
    XdgFileAssociations files = Files();
    ASSERT_TRUE(
        files.Register({"SGU", "JVSONG", "Jamvera Song", "/opt/My \"Jam\" $HOME 50%\\v"}, true));
    // Runs the desktop's own validator on the Open entry. Stderr is merged into the output so that
    // a failure prints the validator's messages.
    const std::string command =
        "desktop-file-validate " + files.DesktopEntryFile(AssociationVerb::Open).string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    std::string out;
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    EXPECT_EQ(pclose(pipe), 0) << out;
}

TEST_F(Associations, WithoutReplaceExistingValuesStay) {
    XdgFileAssociations files = Files();
    ASSERT_TRUE(files.Register({"SGU", "JVSONG", "Jamvera Song", "/first"}, true));
    // Without replacing, the MGU extension joins the existing JVSONG type, but the description and
    // program stay "Jamvera Song" and "/first".
    ASSERT_TRUE(files.Register({"MGU", "JVSONG", "Other Text", "/second"}, false));
    EXPECT_TRUE(files.IsRegistered({"MGU", "JVSONG", "Jamvera Song", "/first"}));
    ASSERT_TRUE(files.Register({"MGU", "JVSONG", "Other Text", "/second"}, true));
    // Replacing rewrites the text and program for the whole type, including the SGU extension
    // registered earlier.
    EXPECT_TRUE(files.IsRegistered({"SGU", "JVSONG", "Other Text", "/second"}));
}

TEST_F(Associations, AnExtensionMovesBetweenTypesOnlyWhenReplacing) {
    XdgFileAssociations files = Files();
    ASSERT_TRUE(files.Register({"XYZ", "JVSONG", "Song", "/p"}, true));
    ASSERT_TRUE(files.Register({"XYZ", "JVSTYLE", "Style", "/p"}, false));
    // Without replacing, XYZ stays bound to JVSONG.
    EXPECT_FALSE(files.IsRegistered({"XYZ", "JVSTYLE", "Style", "/p"}));
    ASSERT_TRUE(files.Register({"XYZ", "JVSTYLE", "Style", "/p"}, true));
    EXPECT_TRUE(files.IsRegistered({"XYZ", "JVSTYLE", "Style", "/p"}));
    EXPECT_FALSE(files.IsRegistered({"XYZ", "JVSONG", "Song", "/p"}));
}

TEST_F(Associations, ADamagedPackageIsWrittenAnew) {
    XdgFileAssociations files = Files();
    // A truncated package written before any registration must read as unregistered and be
    // overwritten, not merged.
    Write("data/mime/packages/jamvera.xml", "<mime-info><mime-type type=\"x\"><glob");
    EXPECT_FALSE(files.IsRegistered({"SGU", "JVSONG", "Jamvera Song", "/p"}));
    ASSERT_TRUE(files.Register({"SGU", "JVSONG", "Jamvera Song", "/p"}, true));
    EXPECT_TRUE(files.IsRegistered({"SGU", "JVSONG", "Jamvera Song", "/p"}));
    EXPECT_TRUE(files.Unregister({"SGU", "JVSONG", "Jamvera Song", "/p"}));
    EXPECT_FALSE(files.IsRegistered({"SGU", "JVSONG", "Jamvera Song", "/p"}));
    EXPECT_TRUE(files.Unregister({"SGU", "JVSONG", "Jamvera Song", "/p"}));  // nothing left
}
