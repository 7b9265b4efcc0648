// Finding a file by a bare name inside one folder. Names that come from data
// files (a song naming its style, a kit naming a SysEx file) are looked up
// case-insensitively, as the program's home file system did, and never lead
// outside their folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// The entry of `folder` whose name equals `name`, exactly or else ignoring
// case; none when the folder holds no such entry.
std::optional<std::filesystem::path> FindNameInFolder(const std::filesystem::path& folder,
                                                      std::string_view name);

// True when `name` is a bare file name: not empty, not "." or "..", no
// separator ('/' or '\'), no drive, no NUL byte.
bool IsBareFileName(std::string_view name);

// The file a name from a data file refers to inside `folder`: the name must
// be bare, the entry must exist (looked up as `FindNameInFolder` does), and
// where it is a symbolic link it must resolve to a place inside the folder.
// None otherwise.
std::optional<std::filesystem::path> ResolveBareName(const std::filesystem::path& folder,
                                                     std::string_view name);
