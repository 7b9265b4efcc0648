// Small settings kept as files: lines of key=value, marker files whose mere
// existence switches something on, and the read-only check made before a
// catalogue file is rewritten.
#pragma once

#include <string>

// The value of `key` in a file of "key=value" lines (";" starts a comment,
// keys compare without regard to case, cut to maxLength characters); false,
// with value empty, when the file or the key is missing.
bool VTFileString(const std::string& fileName, const std::string& key, std::string& value,
                  size_t maxLength);

// Makes the marker file exist exactly when b; a new one holds its own name.
void SetFileBoolean(const std::string& fileName, bool b);
// Deletes the file, then when b writes it with the single line `text`.
void SetFileBoolean(const std::string& fileName, bool b, const std::string& text);

// The file exists and nobody may write it.
bool FileIsReadOnly(const std::string& fileName);
// Asks the user, twice at most, to release a read-only file; true when it
// stays read-only.
bool FileisreadonlyMessage(const std::string& fileName);
