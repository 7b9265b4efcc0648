/*
 * Holds a date-time twice: as days since 30 December 1899 with the time of day as fraction, and as
 * civil parts. The parts setter validates them and computes the double, while SetDateTime(double)
 * stores the double and calls Decode to refill the parts. Packing, text, comparison and file
 * stamping all read the parts.
 */
#include "core/time_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/files/closed_file_io.h"
#include "core/files/native_path.h"

namespace {

constexpr double kMsPerDay = 86400000.0;

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

int64_t DaysFrom1899(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    // Both dates are day counts on the system clock, so their difference counts from the base; 1
    // January 1900 gives 2.
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} /
                        std::chrono::day{day}};
    const sys_days base{std::chrono::year{1899} / December / 30};
    return (date - base).count();
}

TTimeStampObject::TTimeStampObject() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    // A leap second (tm_sec 60) is clamped to 59, which SetDateTime would otherwise reject.
    SetDateTime(static_cast<uint16_t>(local.tm_year + 1900),
                static_cast<uint16_t>(local.tm_mon + 1), static_cast<uint16_t>(local.tm_mday),
                static_cast<uint16_t>(local.tm_hour), static_cast<uint16_t>(local.tm_min),
                static_cast<uint16_t>(std::min(local.tm_sec, 59)),
                static_cast<uint16_t>(ts.tv_nsec / 1000000));
}

TTimeStampObject::TTimeStampObject(double dateTime) {
    SetDateTime(dateTime);
}

TTimeStampObject TTimeStampObject::FromFileDate(int32_t fileDate) {
    // Starts at 0.0 and ignores SetDateTime's result, so any rejected file date leaves 30 December
    // 1899 00:00.
    TTimeStampObject stamp(0.0);
    stamp.SetDateTime(fileDate);
    return stamp;
}

TTimeStampObject::TTimeStampObject(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi,
                                   uint16_t s, uint16_t ms) {
    SetDateTime(y, mo, d, h, mi, s, ms);
}

void TTimeStampObject::SetDateTime(double dateTime) {
    date_time = dateTime;
    Decode();
}

bool TTimeStampObject::SetDateTime(int32_t fileDate) {
    if (fileDate == 0 || fileDate == -1)
        return false;
    const auto bits = static_cast<uint32_t>(fileDate);
    // Bits 25-31 hold years since 1980, 21-24 the month, 16-20 the day, 11-15 the hour, 5-10 the
    // minute and 0-4 half the seconds; a year field of 44 gives 2024.
    const int y = static_cast<int>((bits >> 25) & 0x7F) + 1980;
    const int mo = static_cast<int>((bits >> 21) & 0x0F);
    const int d = static_cast<int>((bits >> 16) & 0x1F);
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo))
        return false;
    // Time fields are clamped, not rejected: hour 31 becomes 23, and a seconds field of 30 becomes
    // 59.
    SetDateTime(static_cast<uint16_t>(y), static_cast<uint16_t>(mo), static_cast<uint16_t>(d),
                static_cast<uint16_t>(std::min<uint32_t>((bits >> 11) & 0x1F, 23)),
                static_cast<uint16_t>(std::min<uint32_t>((bits >> 5) & 0x3F, 59)),
                static_cast<uint16_t>(std::min<uint32_t>((bits & 0x1F) * 2, 59)), 0);
    return true;
}

void TTimeStampObject::SetDateTime(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi,
                                   uint16_t s, uint16_t ms) {
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 ||
        mi > 59 || s > 59 || ms > 999) {
        throw std::invalid_argument("Invalid argument to date encode");
    }
    year = y;
    month = mo;
    day = d;
    hour = h;
    minute = mi;
    second = s;
    millisecond = ms;
    const double time = ((h * 60.0 + mi) * 60.0 + s) * 1000.0 + ms;
    const auto days = static_cast<double>(DaysFrom1899(y, mo, d));
    // Days before the base count down while the time counts up.
    date_time = days >= 0 ? days + time / kMsPerDay : days - time / kMsPerDay;
}

int32_t TTimeStampObject::GetTimeStamp() const {
    int y = year;
    // Years before 1980 pack as 1 January 1980 00:00 (year 0, month 1, day 1); years past 2107,
    // the largest 7-bit offset, are clamped.
    if (y < 1980)
        return (1 << 5 | 1) << 16;
    if (y > 2107)
        y = 2107;
    const uint32_t date = ((y - 1980) << 9) | (month << 5) | day;
    const uint32_t time = (hour << 11) | (minute << 5) | (second / 2);
    return static_cast<int32_t>((date << 16) | time);
}

std::string TTimeStampObject::GetGatTimeString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%u/%02u/%02u_%02u:%02u:%02u.%03u", year, month, day, hour,
                  minute, second, millisecond);
    return text;
}

void TTimeStampObject::Decode() {
    auto days = static_cast<int64_t>(std::trunc(date_time));
    // The fraction's absolute value is the time of day for either sign; rounding can reach a whole
    // day, which is carried into the day count away from zero.
    auto ms = static_cast<int64_t>(
        std::nearbyint(std::fabs(date_time - std::trunc(date_time)) * kMsPerDay));
    if (ms >= static_cast<int64_t>(kMsPerDay)) {
        ms -= static_cast<int64_t>(kMsPerDay);
        days += date_time >= 0 ? 1 : -1;
    }
    using namespace std::chrono;
    const sys_days base{std::chrono::year{1899} / December / 30};
    const year_month_day date{base + std::chrono::days{days}};
    year = static_cast<uint16_t>(static_cast<int>(date.year()));
    month = static_cast<uint16_t>(static_cast<unsigned>(date.month()));
    day = static_cast<uint16_t>(static_cast<unsigned>(date.day()));
    hour = static_cast<uint16_t>(ms / 3600000);
    minute = static_cast<uint16_t>(ms / 60000 % 60);
    second = static_cast<uint16_t>(ms / 1000 % 60);
    millisecond = static_cast<uint16_t>(ms % 1000);
}

int TTimeStampObject::IsNewerThan(const TTimeStampObject& other, int accuracy) const {
    const int mine[] = {year, month, day, hour, minute, second, millisecond};
    const int theirs[] = {other.year,   other.month,  other.day,        other.hour,
                          other.minute, other.second, other.millisecond};
    // Accuracy 5 and 6 both stop at the second.
    const int last = accuracy >= 7 ? 6 : accuracy == 6 ? 5 : std::max(accuracy, 0);
    for (int unit = 0; unit <= last; ++unit) {
        if (mine[unit] != theirs[unit])
            return mine[unit] - theirs[unit];
    }
    return 0;
}

int TTimeStampObject::setToFile(std::string_view path) const {
    const std::string file = NativePath(path).string();
    const time_t when = static_cast<time_t>(UnpackDosDateTime(GetTimeStamp()));
    // The access time is left unchanged (UTIME_OMIT); the modification time comes from the packed
    // stamp, so milliseconds and odd seconds are lost.
    const timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
    return utimensat(AT_FDCWD, file.c_str(), times, 0) == 0 ? 0 : errno;
}
