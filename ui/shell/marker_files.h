// Marker files that switch a feature on by their mere presence.
#pragma once

#include <string>

// Writes a text file at `path` whose content is the path itself; false when
// it cannot be written.
bool CreateATextFile(const std::string& path);
// Creates the marker file when `on` and it is missing, erases it when not
// `on` and it exists; an existing file is left as it is.
void SetMarkerFile(const std::string& path, bool on);
