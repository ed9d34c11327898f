#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Vyx {

/// Conversions between time stamps (milliseconds since 1970-01-01 00:00 UTC) and local calendar
/// time of the device's zone, and three short duration formats. Reads the zone from the C
/// library (TZ), so callers on the main thread only.
class DateTool {
public:
    /// A calendar date and time of day, no zone attached.
    using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;

    static std::int64_t GetCurTimeStamp();

    /// Local epoch plus the stamp, plus one hour when that local time is in daylight saving.
    static LocalDateTime GetDateTime(std::int64_t timeStamp);
    /// The inverse without the daylight-saving hour: dateTime minus the local epoch.
    static std::int64_t GetTimeStamp(LocalDateTime dateTime);

    static bool IsSameDay(std::int64_t timeStamp1, std::int64_t timeStamp2);
    static std::int64_t Get0TimeStamp(std::int64_t timeStamp);
    static std::int64_t Get24TimeStamp(std::int64_t timeStamp);

    /// "yyyyMMdd" of a local date-time.
    static std::string DayText(LocalDateTime dateTime);

    static std::string Format(float seconds, int format);
    static std::string Format0(float seconds);
    static std::string Format1(float seconds);
    static std::string Format2(float seconds);

private:
    static std::chrono::seconds StandardOffset();
    static LocalDateTime LocalEpoch();
    static bool IsDaylightSavingTime(LocalDateTime dateTime);
};

}  // namespace Vyx
