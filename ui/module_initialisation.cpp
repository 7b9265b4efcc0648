/*
 * Runs first-stage start-up at most once, in a fixed order: shared globals, records and chord
 * vocabulary first, then NoNumbersForChords from a marker file, then early configuration.
 */
#include "ui/module_initialisation.h"

#include <filesystem>

#include "core/chord_engine_tables.h"
#include "core/chord_entry.h"
#include "core/folder_locations.h"
#include "core/global_records.h"
#include "core/globals_gen.h"
#include "ui/early_configuration.h"

void Init1() {
    static bool done = false;
    if (done) return;
    done = true;
    ResetSharedGlobals();
    AllocateGlobalRecords();
    ApplyRecordStartingValues();
    SetUpChordVocabulary();
    // With the error-code form, a failed check returns false instead of throwing.
    std::error_code ec;
    NoNumbersForChords =
        std::filesystem::exists(JVWBootPathSlash() + "NoNumbersForChords.txt", ec);
    SomeEarlyStuffStyleLocationINIEtc();
}
