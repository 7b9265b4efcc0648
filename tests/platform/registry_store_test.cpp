/*
 * Tests the file-backed registry store. Values of each type round-trip through Save and a fresh
 * load, keys are kept apart by root and view, and deletes work on whole key paths. A damaged file
 * keeps its good lines, and the per-user store follows XDG_CONFIG_HOME. Each test works in a
 * scratch folder given by the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/scratch_folder.h"
#include "platform/registry_store.h"

namespace fs = std::filesystem;

using Root = RegistryRoot;
using View = RegistryView;

class Registry : public ScratchFolder {};

TEST_F(Registry, ValuesSurviveSaveAndReload) {
    const fs::path file = dir / "cfg/jamvera/registry.txt";
    {
        RegistryStore store(file);
        // Quotes, a newline and a backslash, so the saved text must escape each of them to load
        // back the same.
        store.SetValue(Root::CurrentUser, View::Default, "Software\\Jamvera\\Presets", "Name",
                       RegistryValue::String("Hall \"big\"\nline2 \\ end"));
        // An empty value name addresses the key's default value, kept apart from the named ones.
        store.SetValue(Root::CurrentUser, View::Default, "Software\\Jamvera\\Presets", "",
                       RegistryValue::String("default"));
        store.SetValue(Root::CurrentUser, View::Default, "Software\\Jamvera\\Presets", "Level",
                       RegistryValue::DWord(0xFFFFFFFFu));
        RegistryValue blob;
        blob.type = RegistryValue::Type::Binary;
        blob.bytes = {0, 0x7F, 0xFF};
        store.SetValue(Root::CurrentUser, View::Default, "Software\\Jamvera\\Presets", "Blob",
                       blob);
        ASSERT_TRUE(store.Save());
    }
    RegistryStore again(file);
    // Read back with other case, forward slashes, a trailing slash and View::Bits64, and still
    // found. Key paths and value names match regardless of case and separator, and Bits64 reaches
    // what Default wrote under this root.
    const auto name =
        again.Value(Root::CurrentUser, View::Bits64, "software/jamvera/presets/", "NAME");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, "Hall \"big\"\nline2 \\ end");
    EXPECT_EQ(again.Value(Root::CurrentUser, View::Default, "Software\\Jamvera\\Presets", "")->text,
              "default");
    EXPECT_EQ(again.Value(Root::CurrentUser, View::Default, "Software\\Jamvera\\Presets", "Level")
                  ->number,
              0xFFFFFFFFu);
    EXPECT_EQ(
        again.Value(Root::CurrentUser, View::Default, "Software\\Jamvera\\Presets", "Blob")->bytes,
        (std::vector<uint8_t>{0, 0x7F, 0xFF}));
    EXPECT_EQ(again.SubKeys(Root::CurrentUser, View::Default, "Software"),
              std::vector<std::string>{"Jamvera"});
    // Four names: Name, the empty default, Level and Blob.
    EXPECT_EQ(
        again.ValueNames(Root::CurrentUser, View::Default, "Software\\Jamvera\\Presets").size(),
        4u);
}

TEST_F(Registry, ViewsAndRootsAreKeptApart) {
    RegistryStore store(dir / "r.txt");
    store.SetValue(Root::LocalMachine, View::Bits32, "Software\\X", "v", RegistryValue::DWord(1));
    EXPECT_TRUE(store.KeyExists(Root::LocalMachine, View::Bits32, "Software\\X"));
    EXPECT_FALSE(store.KeyExists(Root::LocalMachine, View::Bits64, "Software\\X"));
    EXPECT_FALSE(store.KeyExists(Root::LocalMachine, View::Default, "Software\\X"));
    EXPECT_FALSE(store.KeyExists(Root::CurrentUser, View::Bits32, "Software\\X"));
    EXPECT_TRUE(store.KeyExists(Root::LocalMachine, View::Bits32, "Software"));  // parents exist
}

TEST_F(Registry, DeletingKeysAndValues) {
    RegistryStore store(dir / "r.txt");
    store.SetValue(Root::CurrentUser, View::Default, "A\\B\\C", "v", RegistryValue::DWord(1));
    store.SetValue(Root::CurrentUser, View::Default, "A\\Bz", "w", RegistryValue::DWord(2));
    // Value names match without case, so V removes v; the second delete finds nothing.
    EXPECT_TRUE(store.DeleteValue(Root::CurrentUser, View::Default, "A\\B\\C", "V"));
    EXPECT_FALSE(store.DeleteValue(Root::CurrentUser, View::Default, "A\\B\\C", "V"));
    // Removes B together with its subkey C. A\Bz shares the text prefix A\B but is another key, so
    // deletion goes by whole path segments.
    EXPECT_TRUE(store.DeleteKey(Root::CurrentUser, View::Default, "a\\b"));
    EXPECT_FALSE(store.KeyExists(Root::CurrentUser, View::Default, "A\\B\\C"));
    EXPECT_TRUE(store.KeyExists(Root::CurrentUser, View::Default, "A\\Bz"));  // a sibling stays
    EXPECT_FALSE(store.DeleteKey(Root::CurrentUser, View::Default, ""));      // never the root
}

TEST_F(Registry, ADamagedFileLosesOnlyItsBadLines) {
    // A section whose view segment is 64 is read back below through View::Default.
    Write("r.txt",
          "garbage before any key\n"
          "[HKEY_CURRENT_USER\\64\\Good]\n"
          "\"a\"=dword:12\n"
          "\"b\"=dword:12x\n"
          "\"c\"=sz:\"unterminated\n"
          "\"d\"=hex:abc\n"
          "\"e\"=qword:18446744073709551615\n"
          "[broken\n"
          "\"f\"=dword:1\n"
          "[NoView]\n"
          "\"g\"=dword:1\n");
    RegistryStore store(dir / "r.txt");
    EXPECT_EQ(store.Value(Root::CurrentUser, View::Default, "Good", "a")->number, 12u);
    // dword:12x has trailing characters and is dropped, while the lines around it still load.
    EXPECT_FALSE(store.Value(Root::CurrentUser, View::Default, "Good", "b"));
    // The unterminated string keeps its text up to the line end, but hex:abc on the next line is
    // dropped.
    EXPECT_EQ(store.Value(Root::CurrentUser, View::Default, "Good", "c")->text, "unterminated");
    EXPECT_FALSE(store.Value(Root::CurrentUser, View::Default, "Good", "d"));
    EXPECT_EQ(store.Value(Root::CurrentUser, View::Default, "Good", "e")->number, UINT64_MAX);
    // f follows the unclosed [broken header, so Good does not get it.
    EXPECT_FALSE(store.Value(Root::CurrentUser, View::Default, "Good", "f"));
}

TEST_F(Registry, TheUsersStoreLivesInTheConfigurationFolder) {
    SetEnv("XDG_CONFIG_HOME", (dir / "xdg").string());
    // Drops the cached per-user store, so the next UserRegistry() picks up the new folder.
    ResetUserRegistry();
    EXPECT_EQ(UserRegistry().File(), dir / "xdg/jamvera/registry.txt");
    UserRegistry().SetValue(Root::CurrentUser, View::Default, "K", "n", RegistryValue::DWord(5));
    EXPECT_TRUE(UserRegistry().Save());
    EXPECT_TRUE(fs::exists(dir / "xdg/jamvera/registry.txt"));
    // A second reset makes the value below come from the saved file, not from memory.
    ResetUserRegistry();
    EXPECT_EQ(UserRegistry().Value(Root::CurrentUser, View::Default, "K", "n")->number, 5u);
    // Reset again so no later test keeps a store bound to this test's folder.
    ResetUserRegistry();
}
