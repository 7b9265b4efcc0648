// Translations of the memos of the songs the program ships, from a master
// memo file: blocks of "@@@@ " English "/@@@@" then "~~~~ " translation
// "/~~~~"; text outside the markers is ignored.
#pragma once

#include <string>

// Entries the table can hold; blocks after these are not searched.
inline constexpr int kMasterMemoEntries = 10000;

// Makes the file's text and block table current (a file already held is not
// read again); false when the file is missing.
bool LoadMasterMemoInMemory(const std::string& fileName);
// The translation of the first block whose English text equals the memo,
// ignoring letter case and CR LF pairs; false (and an empty translation)
// when none does.
bool TranslateMasterMemo(const std::string& fileName, const std::string& memo,
                         std::string& translation);
// Tests: forget the file held in memory.
void ForgetMasterMemo();
