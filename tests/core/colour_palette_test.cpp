/*
 * Checks how the colour palette is set up on a RecordsTest fixture. The default scheme depends on
 * the display's colour count, and the built-in schemes have fixed starting values. FixUpColors
 * lets a factory colour file replace only the colours it holds and then copies scheme 1 into
 * scheme 0 and the current colours. ReadInIntrfaceJVWFile takes user default colours only when
 * they were saved on a display with the same colour count.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/colour_palette.h"
#include "core/globals_gen.h"
#include "core/preferences_file.h"
#include "support/records_fixture.h"

class ColourPalette : public RecordsTest {};

TEST_F(ColourPalette, DefaultSchemeDependsOnTheDisplay) {
    EXPECT_EQ(Col->JVColors[0], 0xC8DCDCu);  // scheme 1 on a full-colour display
    EXPECT_EQ(Col->JVColors[23], 0x00FFFFu);
    EXPECT_EQ(Col->JVColors[24], 0xFFFFFFu);  // beyond the 24 scheme colours: white

    // With only 16 display colours, running the initialisation again chooses a different default
    // scheme.
    Machine().colourCount = 16;
    InitDefaultJVColors();
    EXPECT_EQ(Col->JVColors[0], 0xCBCCC8u);
    EXPECT_EQ(Col->OtherJVColors[0][23], 0xFF0000u);
}

TEST_F(ColourPalette, BuiltInSchemesStartAsGiven) {
    EXPECT_EQ(Col->OtherJVColors[4][0], 0x4B724Fu);
    EXPECT_EQ(Col->OtherJVColors[4][3], 0x000000u);
    EXPECT_EQ(Col->OtherJVColors[13][1], 0x000080u);
    EXPECT_EQ(Col->OtherJVColors[13][3], 0x00254Au);
}

TEST_F(ColourPalette, ShortFactoryFileReplacesOnlyItsColours) {
    uint32_t colours[12];
    for (int i = 0; i < 12; ++i)
        colours[i] = 0x010101u * (i + 1);
    std::ofstream(Path("Data/FactoryColors.JVC"), std::ios::binary)
        .write(reinterpret_cast<const char*>(colours), sizeof colours);
    FixUpColors();
    EXPECT_EQ(Col->OtherJVColors[1][11], 0x0C0C0Cu);
    EXPECT_EQ(Col->OtherJVColors[1][12], 0x55EBEBu);  // kept from the built-in scheme
    // After the fix-up, the current colours, scheme 0 and scheme 1 agree over the first 100
    // entries.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Col->JVColors[i], Col->OtherJVColors[0][i]);
        EXPECT_EQ(Col->OtherJVColors[0][i], Col->OtherJVColors[1][i]);
    }
}

TEST_F(ColourPalette, UserDefaultColoursNeedTheSameDisplay) {
    uint32_t colours[24];
    for (uint32_t& c : colours)
        c = 0xFF123456u;  // top byte is cleared on reading
    std::ofstream(Path("Data/DefaultColors.JVC"), std::ios::binary)
        .write(reinterpret_cast<const char*>(colours), sizeof colours);

    ReadInIntrfaceJVWFile(false);  // never saved on this display: not taken
    EXPECT_NE(Col->JVColors[0], 0x123456u);

    // Matching the saved display colour count to the current one is what lets the file be taken.
    JVWI->PreviousNumVGAColors = xgNumVGAColors;
    ReadInIntrfaceJVWFile(false);
    EXPECT_EQ(Col->JVColors[0], 0x123456u);
    EXPECT_EQ(Col->JVColors[23], 0x123456u);
}
