// Where the program's own path texts meet the Linux file system. The program
// builds paths as 8-bit texts, some still in the Windows form; on Linux file
// names are UTF-8, so 8-bit path texts hold UTF-8, and a text that is not
// valid UTF-8 (an older one in the ANSI code page) is decoded from that page.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The file-system path of a program path text: back-slashes become '/', and
// a drive ("C:") maps to the root, so "C:\Songs\a.sgu" names /Songs/a.sgu.
std::filesystem::path NativePath(std::string_view programPath);
// The program's 8-bit text of a file-system path (its UTF-8 bytes).
std::string ProgramPath(const std::filesystem::path& path);
// True when the text starts with a drive: a letter and a colon.
bool HasDriveLetter(std::string_view path);
