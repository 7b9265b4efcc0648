#include "ui/module_initialisation.h"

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
    SomeEarlyStuffStyleLocationINIEtc();
}
