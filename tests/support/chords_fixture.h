// The program as its start-up leaves it (the chord-sheet arrays, the played
// timeline, the chord vocabulary and the shipped chord shortcuts), the song in
// C major, and helpers to type chords.
#pragma once

#include <initializer_list>
#include <string>

#include "core/chord/chord_arrays.h"
#include "core/chord/chord_engine_tables.h"
#include "core/chord/chord_entry.h"
#include "core/chord/chord_extensions.h"
#include "core/globals_gen.h"
#include "support/startup_fixture.h"

class ChordsTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        SongKeyNum = 1;
    }
    void TearDown() override {
        // Module tables outlive the records: put the spellings back to the
        // options of a fresh start.
        ResetGlobalRecordsForTests();
        Chordz::updateSpecialExtensions();
        StartUpTest::TearDown();
    }
    // Applies changed spelling options, as the chord sheet's settings do.
    void ApplySpellingOptions() { Chordz::updateSpecialExtensions(); }
    // Types bars from `firstBar` on as the user would: "C7" on beat 1, "C7|G7"
    // on beats 1 and 3, "" leaves the bar empty.
    void TypeBars(int firstBar, std::initializer_list<const char*> bars) {
        int bar = firstBar;
        for (const char* text : bars) {
            const std::string s = text;
            const size_t split = s.find('|');
            if (!s.empty()) {
                ASSERT_EQ(ValidateAndAssignEnteredString(s.substr(0, split), 2 * bar - 2, 0),
                          kEntryChordsAssigned)
                    << s;
            }
            if (split != std::string::npos) {
                ASSERT_EQ(ValidateAndAssignEnteredString(s.substr(split + 1), 2 * bar - 1, 0),
                          kEntryChordsAssigned)
                    << s;
            }
            ++bar;
        }
    }
};
