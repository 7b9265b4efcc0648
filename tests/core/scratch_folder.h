// A fresh folder per test, removed afterwards; the current folder and the
// environment variables a test changes come back as they were.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

// Each test gets its own folder from mkdtemp. SetEnv records the first earlier value of every
// variable it changes, and TearDown puts the current folder and those variables back before
// deleting the folder.
class ScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "jvutil-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, which is why the writable string buffer is passed.
        // If it fails, the ASSERT ends SetUp before dir is set.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        savedCwd = std::filesystem::current_path();
    }
    void TearDown() override {
        // The current folder is restored first, so a test that moved into its scratch folder is
        // not left inside it.
        std::filesystem::current_path(savedCwd);
        for (const auto& [name, value] : savedEnv) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                // A variable that had no value before the test is removed, not set to empty.
                unsetenv(name.c_str());
            }
        }
        std::error_code ec;
        // Owner permissions are added back to the folder itself, so a test that made it read-only
        // does not stop the removal. The error_code keeps failures from throwing in TearDown.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir, ec);
    }
    void SetEnv(const std::string& name, const std::string& value) {
        // Only the first change of a variable is recorded, so repeated calls still restore the
        // value it had before the test.
        if (!savedEnv.count(name)) {
            const char* old = std::getenv(name.c_str());
            savedEnv[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(name.c_str(), value.c_str(), 1);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const auto path = dir / name;
        // Parent folders are made, so names such as "real/song.MGU" work.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir;
    std::filesystem::path savedCwd;
    std::map<std::string, std::optional<std::string>> savedEnv;
};
