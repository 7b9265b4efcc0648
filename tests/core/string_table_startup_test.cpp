#include <gtest/gtest.h>

#include <string>

#include "core/hint_text.h"
#include "core/string_lookup.h"
#include "support/startup_fixture.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// The program's real start-up reads the string tables the build compiled.
using ShippedStrings = StartUpTest;

TEST_F(ShippedStrings, TextsComeFromTheCompiledTables) {
    EXPECT_EQ(SR80(407), "Untitled Song");
    EXPECT_EQ(SR80(705), "OK");
    EXPECT_EQ(SR80(1533), "Problem opening file: ");
    EXPECT_EQ(SR80(36705), "Piano");
    EXPECT_EQ(SR80(41219), "The audio track is transposed by ") << "the second table";
    EXPECT_EQ(EnglishSR(312), "Bass");
    EXPECT_STREQ(GR240(706), "Cancel");
    EXPECT_FALSE(StringDebug);
    EXPECT_EQ(SR80(2), "") << "a number without a text";
}

TEST_F(ShippedStrings, LanguageOffsetShiftsTheFirstLookup) {
    JVWI->LanguageOffset = 2;
    EXPECT_EQ(SR80(305), "Not enough room on Disk Drive to write MIDI File, file not written")
        << "305 + 2 holds a text";
    EXPECT_EQ(SR80(407), "Untitled Song") << "409 holds none: the number itself";
    EXPECT_EQ(EnglishSR(305), "File already exists. Overwrite it") << "English ignores it";
    JVWI->LanguageOffset = 0;
    EXPECT_EQ(SR80(305), "File already exists. Overwrite it");
}

}  // namespace
