// A date-time stamp with its parts, file-date conversion, a text form and
// comparison to a chosen accuracy (used to compare local and server files).
// The date-time is a double: days since 30 December 1899, the fraction being
// the time of day.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TTimeStampObject {
  public:
    // Now, in local time.
    TTimeStampObject();
    explicit TTimeStampObject(double dateTime);
    // From a packed DOS file date and time; 0 and -1 leave it at 0.
    static TTimeStampObject FromFileDate(int32_t fileDate);
    TTimeStampObject(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute,
                     uint16_t second, uint16_t millisecond);

    void SetDateTime(double dateTime);
    // False (no change) for 0 and -1, the values of a missing file.
    bool SetDateTime(int32_t fileDate);
    // Invalid parts raise std::invalid_argument.
    void SetDateTime(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute,
                     uint16_t second, uint16_t millisecond);

    // The packed DOS date and time (2-second resolution).
    int32_t GetTimeStamp() const;
    double GetDateTime() const { return date_time; }
    // "2024/01/05_07:08:09.010".
    std::string GetGatTimeString() const;
    // Recomputes the parts from `date_time`.
    void Decode();
    // This stamp minus the other at the first unit that differs, looking no
    // finer than `accuracy` (0 year, 1 month, 2 day, 3 hour, 4 minute, 5 and 6
    // second, 7 and above millisecond); 0 when equal at that accuracy.
    int IsNewerThan(const TTimeStampObject& other, int accuracy) const;
    // Sets the file's modification time to this stamp; 0, or the errno.
    int setToFile(std::string_view path) const;

    double date_time = 0;
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t millisecond = 0;
};

// Days since 30 December 1899 of a civil date (no range check).
int64_t DaysFrom1899(int year, unsigned month, unsigned day);
