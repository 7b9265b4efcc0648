/*
 * Checks the feel tables that turn a tempo into eighth-note spacing and lateness, a tempo change
 * into a legato change, and straight/double settings into a feel code. It also checks the feel
 * compatibility test, which shows one user notice for each mismatch.
 */
#include <gtest/gtest.h>

#include "platform/user_notices.h"
#include "song/settings/feel_tables.h"

TEST(FeelTables, TempoBands) {
    EXPECT_EQ(TempoToJazz8Ths(39, false), 77);
    EXPECT_EQ(TempoToEven8Ths(40, false), 74);
    // With true, 0 and -80 both give 75, and above the table 300 and 100000 both give 66.
    EXPECT_EQ(TempoToEven8Ths(0, true), 75);
    EXPECT_EQ(TempoToEven8Ths(-80, true), 75);
    EXPECT_EQ(TempoToJazz8Ths(300, false), 66);
    EXPECT_EQ(TempoToJazz8Ths(100000, false), 66);
    // The last argument changes the lateness for the same tempo and step: 12 against 7.
    EXPECT_EQ(TempoToJazzLateness(150, 2, false), 12);
    EXPECT_EQ(TempoToJazzLateness(150, 2, true), 7);
    EXPECT_EQ(TempoToEvenLateness(120, 1, true), 1);
    EXPECT_EQ(TempoToEvenLateness(215, 1, false), 12);
}

TEST(FeelTables, LegatoChangeOfATempoChange) {
    const struct {
        int from, to, change;
    } cases[] = {{100, 150, 3}, {150, 100, -3}, {120, 120, 0},   {100, 125, 2},
                 {100, 175, 4}, {100, 300, 12}, {300, 100, -11}, {200, 100, -6}};
    for (const auto& c : cases) {
        EXPECT_EQ(TempoChangeToLegatoChange(c.from, c.to), c.change) << c.from << "->" << c.to;
    }
}

TEST(FeelTables, FeelCodesAndCompatibility) {
    EXPECT_EQ(xStraightAndDoubleToFeel(true, 2), 3);
    EXPECT_EQ(xStraightAndDoubleToFeel(false, 1), 0);
    // 99 is compatible with either side.
    for (auto [a, b] : {std::pair{0, 1}, {1, 0}, {2, 3}, {3, 2}, {99, 2}, {0, 99}}) {
        EXPECT_TRUE(CompatibleOldAndNewFeel(a, b)) << a << "," << b;
    }
    HeadlessNotices().shown.clear();
    // Each incompatible pair shows one notice, five in all.
    for (auto [a, b] : {std::pair{0, 2}, {1, 3}, {1, 2}, {2, 1}, {0, 3}}) {
        EXPECT_FALSE(CompatibleOldAndNewFeel(a, b)) << a << "," << b;
    }
    EXPECT_EQ(HeadlessNotices().shown.size(), 5u);
    // Half way between the even (67) and swing (75) spacing of 100 counts as
    // swing; nearer the even value counts as straight.
    EXPECT_FALSE(IsStraightOfTempoand8ths(100, 71));
    EXPECT_TRUE(IsStraightOfTempoand8ths(100, 70));
}
