// The global records: allocated once at start-up, zero-filled, given their
// starting values and never moved, because the engine keeps pointers into
// them.
#pragma once

// Allocates, once, every record start-up creates (the song and run-time
// records, JVWI, Shared, Aliases and the colour table), zero-filled.
void AllocateGlobalRecords();
// The starting values module initialisation stores after zero-filling.
void ApplyRecordStartingValues();
// Shared's starting values, stored right after zero-filling.
void ApplySharedStartingValues();
// Gives the records and shared globals the state a fresh start gives them
// (zero-filled records, starting values, preference defaults); for tests.
void ResetGlobalRecordsForTests();
