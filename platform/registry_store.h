// The stand-in for the Windows registry: a small store of keys and named
// values kept in a text file in the user's configuration folder
// ($XDG_CONFIG_HOME/jamvera/registry.txt). Key paths are compared ignoring
// case, as the registry does. The 64-bit and the 32-bit views are kept apart;
// the default view is the 64-bit one, as for a 64-bit program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };
enum class RegistryView { Default, Bits64, Bits32 };

struct RegistryValue {
    enum class Type { String, ExpandString, DWord, QWord, Binary };
    Type type = Type::String;
    std::string text;            // String and ExpandString (UTF-8)
    uint64_t number = 0;         // DWord and QWord
    std::vector<uint8_t> bytes;  // Binary

    static RegistryValue String(std::string_view text);
    static RegistryValue DWord(uint32_t value);
    bool operator==(const RegistryValue&) const = default;
};

class RegistryStore {
  public:
    // Loads the file when it exists; a damaged line is skipped.
    explicit RegistryStore(std::filesystem::path file);

    // $XDG_CONFIG_HOME/jamvera/registry.txt (~/.config when unset).
    static std::filesystem::path DefaultFile();

    bool KeyExists(RegistryRoot root, RegistryView view, std::string_view key) const;
    std::optional<RegistryValue> Value(RegistryRoot root, RegistryView view, std::string_view key,
                                       std::string_view name) const;
    // The names of the key's values and direct sub-keys.
    std::vector<std::string> ValueNames(RegistryRoot root, RegistryView view,
                                        std::string_view key) const;
    std::vector<std::string> SubKeys(RegistryRoot root, RegistryView view,
                                     std::string_view key) const;

    // Creates the key and its parents.
    void CreateKey(RegistryRoot root, RegistryView view, std::string_view key);
    // Creates the key when missing; an empty name is the key's default value.
    void SetValue(RegistryRoot root, RegistryView view, std::string_view key, std::string_view name,
                  const RegistryValue& value);
    bool DeleteValue(RegistryRoot root, RegistryView view, std::string_view key,
                     std::string_view name);
    // Deletes the key with all its sub-keys.
    bool DeleteKey(RegistryRoot root, RegistryView view, std::string_view key);

    // Writes the whole store to a temporary file and renames it over the old
    // one; false when that fails.
    bool Save() const;
    // Reads the file again, dropping unsaved changes.
    void Reload();
    const std::filesystem::path& File() const { return file_; }

  private:
    struct Key {
        std::string path;                                                     // as first written
        std::map<std::string, std::pair<std::string, RegistryValue>> values;  // by folded name
    };
    const Key* Find(RegistryRoot root, RegistryView view, std::string_view key) const;
    Key& Make(RegistryRoot root, RegistryView view, std::string_view key);

    std::filesystem::path file_;
    std::map<std::string, Key> keys_;  // by folded full path
};

// The user's store, loaded on first use. `ResetUserRegistry` makes the next
// call load again from the current configuration folder (for tests).
RegistryStore& UserRegistry();
void ResetUserRegistry();
