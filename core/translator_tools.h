// Tools for translators, available with a marker file ("ASTERIX.YES" or
// "DIALOGS.YES") in the program folder: a list of the strings the loaded
// language lacks, and export and import of the titles and memos of the
// harmonies, soloists, divarezas and guitarists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Kinds of titled records, numbered as the editors pass them.
enum HarSolMelGuitKind {
    kHarmonyKind = 0,
    kSoloistKind = 1,
    kDivarezaKind = 2,
    kGuitaristKind = 3
};

struct HarSolMelGuitTable {
    const char* name;
    const char* extension;
    int32_t entries;
    int32_t recordSize;
    int32_t titleAt;  // 30 characters
    int32_t memoAt;   // 100 characters
    int32_t startIndex;
    const char* rcFile;
};
const HarSolMelGuitTable& HarSolMelGuit(int kind);
// The loaded table of a kind, or null when none is loaded.
uint8_t* HarSolMelGuitRecords(int kind);

bool TranslatorVersion();

// The missing-strings report: its heading lines, then one line per number
// whose English text the language's table lacks; count gets those lines.
std::vector<std::string> MissingStringLines(int& count);
// At shutdown, with a Shift key held in translator mode.
void AskTranslatorsIfTheyWantAPrintoutOfMissingStrings();

// Resource-script lines of every title, then every memo, of a table.
std::vector<std::string> MemoTitleLines(int kind, const uint8_t* records);
bool MaybeSaveHarSolMelGuitMemoTitles(int kind);

// Copies the titles and memos of entries low .. high - 1 from a file of the
// kind into records; false when nothing could be read.
bool ImportMemoTitles(int kind, const std::string& fileName, int32_t low, int32_t high,
                      uint8_t* records);
bool TranslatorImportFunction(int kind);
