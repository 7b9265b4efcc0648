// The rules the one-call file dialogs apply around the platform's dialogs: a
// missing start folder, the extension of a saved file, the filter form the
// toolkit shows, and how a typed number is read from a control.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The folder to start in: initialDir when it is an existing folder, else the
// process's current folder.
std::string startFolderOrCurrent(const std::string& initialDir);
// An empty filter or "\" asks for a folder instead of a file.
bool filterAsksForFolder(std::string_view filter);
// "Wave files|*.wav|All files|*.*" as the toolkit's name filters
// ("Wave files (*.wav)", "All files (*)").
std::vector<std::string> toolkitNameFilters(std::string_view filter);
// The saved name with the extension of the selected (1-based) filter entry,
// unless it already has it (ignoring case) or the entry is a wildcard.
std::string withFilterExtension(const std::string& path, std::string_view filter, int filterIndex);

// A decimal int32 read from text, as the control readers take it:
// -2147483648 when the text is not one; `valid` says whether it could be read.
int32_t readInt32Entry(std::string_view text, bool& valid);
