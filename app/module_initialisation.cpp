#include "app/module_initialisation.h"

#include <filesystem>

#include "app/early_configuration.h"
#include "core/chord/chord_engine_tables.h"
#include "core/chord/chord_entry.h"
#include "core/files/folder_locations.h"
#include "core/global_records.h"
#include "core/globals_gen.h"

void Init1() {
    ResetSharedGlobals();
    AllocateGlobalRecords();
    ApplyRecordStartingValues();
    SetUpChordVocabulary();
    std::error_code ec;
    NoNumbersForChords = std::filesystem::exists(JVWBootPathSlash() + "NoNumbersForChords.txt", ec);
    SomeEarlyStuffStyleLocationINIEtc();
}
