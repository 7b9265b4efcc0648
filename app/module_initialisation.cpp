#include "app/module_initialisation.h"

#include <filesystem>

#include "app/early_configuration.h"
#include "core/chord/chord_engine_tables.h"
#include "core/chord/chord_entry.h"
#include "core/files/folder_locations.h"
#include "core/global_records.h"
#include "core/string_lookup.h"
#include "song/second_string_table.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

void Init1() {
    // The string look-ups of the core reach the second string table here.
    SecondStringTableText = &srx;
    ResetSharedGlobals();
    AllocateGlobalRecords();
    ApplyRecordStartingValues();
    SetUpChordVocabulary();
    std::error_code ec;
    NoNumbersForChords = std::filesystem::exists(JVWBootPathSlash() + "NoNumbersForChords.txt", ec);
    SomeEarlyStuffStyleLocationINIEtc();
}
