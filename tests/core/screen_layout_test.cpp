/*
 * Tests the screen layout code: how the piano is laid out from the screen width and a marker file,
 * the rectangles of both keyboards' keys, font creation, the creation and freeing of drawing
 * objects, part brushes, and the screen rectangles together with which bars are visible. The
 * fixture installs a ScreenLayoutLink of lambdas that report a 1000-pixel window, a 20-pixel
 * scroll bar, a 300-pixel window height and the screen width held in gScreenWidth. It also marks
 * each key as white or black, and TearDown frees all objects and installs an empty link.
 */
#include "core/screen_layout.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/globals_gen.h"
#include "support/records_fixture.h"

namespace {

// Global so the capture-free lambda below can read it, and each test can change the reported
// screen width.
int32_t gScreenWidth = 1024;

class ScreenLayout : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ScreenLayoutLink link;
        link.screenWidth = [] { return gScreenWidth; };
        link.jvwidth = [] { return 1000; };
        link.scrollBarWidth = [] { return 20; };
        link.dedicatedWindowHeight = [] { return 300; };
        InstallScreenLayoutLink(link);
        for (int key = 0; key < 128; ++key) {
            const int pc = key % 12;
            // Pitch classes 1, 3, 6, 8 and 10 are the black keys.
            NV2->whiteKeys[key] = !(pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10);
        }
        gScreenWidth = 1024;
    }
    void TearDown() override {
        JVWDeleteAllObjects();
        InstallScreenLayoutLink({});
        RecordsTest::TearDown();
    }
};

TEST_F(ScreenLayout, PianoLayoutFollowsTheScreenWidthAndTheMarkerFile) {
    struct Case {
        int32_t width;
        bool oldPiano;
        uint8_t keys;
        int32_t boost3;
        uint8_t piano5;
    };
    // The switch from 76 to 112 keys lies between widths 800 and 801, and the PianoOld.txt marker
    // forces the 76-key layout even at 1024.
    const Case cases[] = {{800, false, 76, -24, 0},
                          {1024, false, 112, -12, 1},
                          {1024, true, 76, -24, 0},
                          {801, false, 112, -12, 1}};
    for (const Case& c : cases) {
        gScreenWidth = c.width;
        // The marker is removed before each case, so one case's file does not carry over into the
        // next.
        std::filesystem::remove(Path("PianoOld.txt"));
        if (c.oldPiano) {
            std::ofstream(Path("PianoOld.txt")) << "1";
        }
        ReInitPiano();
        EXPECT_EQ(MaxPIANONOTES, c.keys) << c.width;
        EXPECT_EQ(xPianoBoost[3], c.boost3) << c.width;
        EXPECT_EQ(PianoNum[5], c.piano5) << c.width;
    }
    gScreenWidth = 1024;
    std::filesystem::remove(Path("PianoOld.txt"));
    ReInitPiano();
    // The full tables for the 112-key layout at width 1024 without the marker.
    const int32_t boosts[13] = {0, -24, 0, -12, -48, 24, 24, -12, -12, -12, 24, -12, 24};
    const uint8_t pianos[13] = {0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(xPianoBoost[i], boosts[i]) << i;
        EXPECT_EQ(PianoNum[i], pianos[i]) << i;
    }
}

TEST_F(ScreenLayout, KeyRectanglesOfBothKeyboards) {
    // GXX is added to every key's left edge.
    GXX = 7;
    JVWInitVariables();
    struct Case {
        int key;
        int32_t left;
        int32_t top;
    };
    // Each octave is 98 pixels wide, 14 per white key. Key 60 starts octave 5 at 490, key 127 is
    // the fifth white key of octave 10 at 980 + 56, and black key 61 sits 9 pixels in and 12
    // pixels higher.
    const Case cases[] = {{60, 7 + 490 + 0 + 3, 14},
                          {61, 7 + 490 + 9 + 2, 2},
                          {0, 7 + 3, 14},
                          {127, 7 + 10 * 98 + 56 + 3, 14}};
    for (const Case& c : cases) {
        const TRect& first = PianoKeyRect(0, c.key);
        const TRect& second = PianoKeyRect(1, c.key);
        EXPECT_EQ(first.Left, c.left) << c.key;
        EXPECT_EQ(first.Top, c.top) << c.key;
        EXPECT_EQ(first.Right - first.Left, 8);
        EXPECT_EQ(first.Bottom - first.Top, 8);
        EXPECT_EQ(second.Left, c.left);
        // The second keyboard uses the same columns, 28 pixels lower.
        EXPECT_EQ(second.Top, c.top + 28);
        EXPECT_EQ(second.Bottom, c.top + 36);
    }
    GXX = 0;
}

TEST_F(ScreenLayout, FontsCarryTheirVariantsDescription) {
    struct Case {
        HGDIOBJ (*make)(uint64_t, const std::string&, int32_t, HGDIOBJ);
        int32_t weight;
        uint8_t charSet, clip, quality, pitch;
    };
    const Case cases[] = {{&VTCreateFontFaceName, 500, 0, 0x20, 2, 0x22},
                          {&VTCreateFontFaceNameJ, 0, 0x80, 0x20, 2, 0},
                          {&VTCreateFontFaceNameBOLD, 700, 0, 0, 0, 0x22}};
    for (const Case& c : cases) {
        // The 40-character face name comes back cut to 31 characters.
        const HGDIOBJ font = c.make(0, std::string(40, 'F'), 17, 0);
        const auto described = FontOf(font);
        ASSERT_TRUE(described);
        EXPECT_EQ(described->height, 17);
        EXPECT_EQ(described->weight, c.weight);
        EXPECT_EQ(described->charSet, c.charSet);
        EXPECT_EQ(described->clipPrecision, c.clip);
        EXPECT_EQ(described->quality, c.quality);
        EXPECT_EQ(described->pitchAndFamily, c.pitch);
        EXPECT_EQ(described->outPrecision, 7);
        EXPECT_EQ(described->faceName, std::string(31, 'F'));
        // The next font replaces the one it is handed.
        const HGDIOBJ next = c.make(0, "Arial", 8, font);
        // Passing a font as the last argument frees it, so it is no longer known.
        EXPECT_FALSE(FontOf(font));
        VTDeleteObject(next);
    }
}

TEST_F(ScreenLayout, EverythingCreatedIsFreedAndStockObjectsNeverAre) {
    const int32_t before = LiveGdiObjectCount();
    // A stock font is placed in a slot that JVWDeleteAllObjects clears, which must not free the
    // stock object.
    LyricEditFont = GetStockObject(SYSTEM_FIXED_FONT);
    JVWInitVariables();
    EXPECT_GT(LiveGdiObjectCount(), before);
    EXPECT_EQ(BrushColour(PureGreenBrush), 0x20DE20u);
    EXPECT_EQ(BrushColour(NV->PianoBrush[8]), 0x1A800Du);
    EXPECT_EQ(BrushColour(xGBlackBrush), 0u);
    JVWDeleteAllObjects();
    // Every object that JVWInitVariables made is freed, so the live count returns to where it
    // started.
    EXPECT_EQ(LiveGdiObjectCount(), before);
    EXPECT_TRUE(FontOf(GetStockObject(SYSTEM_FIXED_FONT)));
    // Deleting a stock object is refused.
    EXPECT_FALSE(DeleteObject(GetStockObject(SYSTEM_FONT)));

    // Japanese takes the stock system font, which freeing keeps.
    XLanguage = 10;
    JVWInitVariables();
    EXPECT_EQ(GArialSmallFont, GetStockObject(SYSTEM_FONT));
    JVWDeleteAllObjects();
    EXPECT_EQ(LiveGdiObjectCount(), before);
    EXPECT_TRUE(FontOf(GetStockObject(SYSTEM_FONT)));
}

TEST_F(ScreenLayout, PartBrushes) {
    Col->JVColors[4] = 0x123456;
    JVWInitVariables();
    // Parts 3 and 5 share one brush, and parts 4 and 6 share another.
    EXPECT_EQ(PartBrush(3), PartBrush(5));
    EXPECT_EQ(PartBrush(4), PartBrush(6));
    EXPECT_NE(PartBrush(3), PartBrush(4));
    EXPECT_EQ(PartBrush(1), xGBlueBrush);
    EXPECT_EQ(PartBrush(2), GPartBBrush);
    // Part 0's brush takes its colour from JVColors[4].
    EXPECT_EQ(BrushColour(PartBrush(0)), 0x123456u);
}

TEST_F(ScreenLayout, RectanglesAndVisibleBars) {
    XOffset = 10;
    TitleH = 20;
    SSLineHeight = 12;
    SmallFontLineHeight = 9;
    AssignScreenRects();
    // The bar width is the window width minus the scroll bar, split into four: (1000 - 20) / 4 =
    // 245.
    EXPECT_EQ(SSBarWidth, (1000 - 20) / 4);
    EXPECT_EQ(TopRect.Left, 9);
    EXPECT_EQ(TopRect.Right, 1000);
    EXPECT_EQ(TopRect.Bottom, 20);
    EXPECT_EQ(RadioRect.Right, 1001);
    EXPECT_EQ(RadioRect.Bottom, 11);
    EXPECT_EQ(SpreadsheetRect.Right, 980);
    EXPECT_EQ(SpreadsheetRect.Bottom, NumSSRows * 12);
    EXPECT_EQ(TotalSSRect.Bottom, 64 * 12);

    // Bars 1..255 stacked in rows of 40 pixels, four bars a row.
    for (int i = 1; i <= 255; ++i) {
        // Bars 1 to 4 start 40 pixels above the window, bars 5 to 8 at 0, and so on down in
        // 40-pixel rows.
        const int32_t top = ((i - 1) / 4) * 40 - 40;
        NV->PartRect[i] = TRect{0, top, 10, top + 40};
    }
    EXPECT_EQ(SSPagePixelBottom(), 300);
    EXPECT_EQ(FirstBarOnSSWindow(), 5);
    // The bottom of the page is the window height, 300. Bars 29 to 32 end at 280 and bars 33 to 36
    // at 320, so 32 is the last bar that fits.
    EXPECT_EQ(LastBarOnSSWindow(), 32);

    bool first = true;
    EXPECT_EQ(FindBarAtOrBeforeThisRowCol(0, first), 1);
    EXPECT_FALSE(first);
    BarOfRowColSlot[3] = 7;
    // The flag comes back true for slot 3, which holds bar 7 itself, and false for slot 6, which
    // finds bar 7 in an earlier slot.
    EXPECT_EQ(FindBarAtOrBeforeThisRowCol(3, first), 7);
    EXPECT_TRUE(first);
    EXPECT_EQ(FindBarAtOrBeforeThisRowCol(6, first), 7);
    EXPECT_FALSE(first);
    BarOfRowColSlot[3] = 1000;

    char text[4];
    // Three digits and the terminating zero fill all four characters of the buffer.
    ByteToChar80(text, 255);
    EXPECT_STREQ(text, "255");
}

}  // namespace
