/*
 * Checks TTimeStampObject in its three forms: separate parts, a day-count double and the packed
 * file date. The text form always shows two-digit fields and three-digit milliseconds. Invalid
 * parts throw std::invalid_argument and leave the stamp as it was, while the packed form reports a
 * bad value by returning false. Comparisons report the signed difference in the first differing
 * part, down to a chosen accuracy. A fixture test writes a stamp to a real file and reads it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/files/closed_file_io.h"
#include "core/time_stamp.h"
#include "scratch_folder.h"

TEST(TimeStamp, PartsAndTextForm) {
    TTimeStampObject stamp(2024, 1, 5, 7, 8, 9, 10);
    EXPECT_EQ(stamp.GetGatTimeString(), "2024/01/05_07:08:09.010");
    // Converting to the day count and back keeps every part, milliseconds included.
    const TTimeStampObject again(stamp.GetDateTime());
    EXPECT_EQ(again.GetGatTimeString(), "2024/01/05_07:08:09.010");
    // Day 0 is 1899-12-30 and the fraction is the part of the day, so noon is 0.5 and 2000-01-01
    // is day 36526.
    EXPECT_DOUBLE_EQ(TTimeStampObject(1899, 12, 30, 12, 0, 0, 0).GetDateTime(), 0.5);
    EXPECT_DOUBLE_EQ(TTimeStampObject(2000, 1, 1, 0, 0, 0, 0).GetDateTime(), 36526.0);
    EXPECT_EQ(TTimeStampObject(2024, 2, 29, 23, 59, 59, 999).GetGatTimeString(),
              "2024/02/29_23:59:59.999");
    // 2023 has no 29 February. The failed SetDateTime calls below leave the stamp as it was.
    EXPECT_THROW(TTimeStampObject(2023, 2, 29, 0, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(stamp.SetDateTime(2024, 13, 1, 0, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(stamp.SetDateTime(2024, 1, 1, 24, 0, 0, 0), std::invalid_argument);
    EXPECT_EQ(stamp.GetGatTimeString(), "2024/01/05_07:08:09.010");  // unchanged
}

TEST(TimeStamp, ComparesToTheChosenAccuracy) {
    const TTimeStampObject late(2024, 3, 7, 10, 59, 0, 0);
    const TTimeStampObject early(2024, 3, 7, 10, 1, 0, 0);
    // The minutes differ by 59 - 1 = 58. At accuracy 3 the parts compared are equal, so 0 comes
    // back; at 4 the difference shows, signed by which stamp is newer.
    EXPECT_EQ(late.IsNewerThan(early, 3), 0);
    EXPECT_EQ(late.IsNewerThan(early, 4), 58);
    EXPECT_EQ(early.IsNewerThan(late, 4), -58);
    EXPECT_EQ(late.IsNewerThan(early, 0), 0);
    const TTimeStampObject other(2025, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(other.IsNewerThan(late, 0), 1);
    // A differing year decides at every accuracy, so the result is 1 at 0 and at 2 alike.
    EXPECT_EQ(other.IsNewerThan(late, 2), 1);  // the year differs first
    const TTimeStampObject ms(2024, 3, 7, 10, 59, 0, 250);
    EXPECT_EQ(ms.IsNewerThan(late, 6), 0);
    // The 250 ms difference shows at accuracy 7 but not at 6.
    EXPECT_EQ(ms.IsNewerThan(late, 7), 250);
}

TEST(TimeStamp, FileDates) {
    // The packed date holds the year minus 1980 in bits 25 and up, then month, day, hour and
    // minute, and seconds halved in the low five bits. So 44 is 2024 and the low 1 is 2 seconds.
    const int32_t packed = (44 << 25) | (3 << 21) | (7 << 16) | (9 << 11) | (5 << 5) | 1;
    TTimeStampObject stamp = TTimeStampObject::FromFileDate(packed);
    EXPECT_EQ(stamp.GetGatTimeString(), "2024/03/07_09:05:02.000");
    EXPECT_EQ(stamp.GetTimeStamp(), packed);
    // 0, -1 and a month of 13 are refused, and the stamp keeps its earlier value. A default-built
    // stamp takes the current clock.
    EXPECT_FALSE(stamp.SetDateTime(int32_t{0}));
    EXPECT_FALSE(stamp.SetDateTime(int32_t{-1}));
    EXPECT_EQ(stamp.GetTimeStamp(), packed);
    EXPECT_FALSE(stamp.SetDateTime(int32_t{(44 << 25) | (13 << 21) | (1 << 16)}));  // month 13
    EXPECT_GE(TTimeStampObject().year, 2024);
}

class TimeStampFiles : public ScratchFolder {};

TEST_F(TimeStampFiles, SetsAFilesTime) {
    const std::string file = Write("f.txt", "x");
    const TTimeStampObject stamp(2021, 6, 15, 12, 30, 44, 0);
    // Success returns 0. The 44 seconds are even, so the file's two-second time field reads back
    // equal to the packed stamp. A missing file gives a nonzero result.
    EXPECT_EQ(stamp.setToFile(file), 0);
    EXPECT_EQ(Filecopy::GetFileTimeDate(file), stamp.GetTimeStamp());
    EXPECT_NE(stamp.setToFile(Path("missing")), 0);
}
