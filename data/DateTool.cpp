/*
 * Turns millisecond stamps into wall-clock dates of the device's zone, finds day bounds and prints
 * short durations. GetDateTime first places a stamp in standard time, then asks
 * IsDaylightSavingTime whether that wall time needs one more hour; the day comparison and the day
 * bounds build on its result. The standard offset is read again for each conversion. The format
 * methods share only the rounding and padding helpers and use no zone.
 */
#include "data/DateTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>

#include "engine/Log.h"

namespace Vyx {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::int64_t MS_PER_DAY = 86400000;
// 0001-01-01 to 9999-12-31: stamps outside (a corrupted record) are clamped so the calendar
// arithmetic below cannot overflow.
constexpr std::int64_t MIN_STAMP = -62135596800000;
constexpr std::int64_t MAX_STAMP = 253402300799999;

std::int64_t Clamp(std::int64_t timeStamp) {
    return std::clamp(timeStamp, MIN_STAMP, MAX_STAMP);
}

/// The zone's offset from UTC at an instant, with its daylight-saving flag.
struct ZoneState {
    long offset;
    bool daylight;
};

std::optional<ZoneState> ZoneAt(std::int64_t utcSeconds) {
    const auto instant = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    // Null means the year does not fit in a tm; the caller then skips that instant. A negative
    // tm_isdst, meaning unknown, counts as standard time.
    if (localtime_r(&instant, &local) == nullptr) {
        return std::nullopt;
    }
    return ZoneState{local.tm_gmtoff, local.tm_isdst > 0};
}

// Casting NaN or a float beyond int's range is undefined, so NaN becomes 0 and the rest is clamped
// first. The limit is a float because 2147483647 itself would round up to 2^31.
int ToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr float LIMIT = 2147483520.0f;  // the largest float below 2^31
    return static_cast<int>(std::clamp(value, -LIMIT, LIMIT));
}

std::string Pad(int value) {
    return value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

// The C library's timezone counts seconds west of UTC, hence the minus sign: at UTC+8 it is -28800
// and the result is 28800. tzset must run first to fill it.
seconds DateTool::StandardOffset() {
    tzset();
    return seconds(-timezone);
}

DateTool::LocalDateTime DateTool::LocalEpoch() {
    using namespace std::chrono;
    return LocalDateTime(local_days(year(1970) / January / 1).time_since_epoch() +
                         StandardOffset());
}

// A wall-clock time is in daylight saving when the zone maps some instant to it with the
// daylight flag and no instant to it in standard time. A time that does not exist (the hour
// skipped in spring) or exists twice (the hour repeated in autumn) counts as standard.
bool DateTool::IsDaylightSavingTime(LocalDateTime dateTime) {
    const std::int64_t wall = std::chrono::floor<seconds>(dateTime.time_since_epoch()).count();
    const std::int64_t standard = StandardOffset().count();
    bool daylight = false;
    bool standardTime = false;
    // The guesses are the UTC instants this wall time would have at the standard offset and at one
    // hour more. Each only supplies a candidate offset, which counts when it also holds at wall
    // minus that offset. At UTC+1 in summer, 12:00 gives the guess 11:00 UTC with offset 7200;
    // 10:00 UTC has 7200 too, so daylight is set.
    for (const std::int64_t guess : {wall - standard, wall - standard - 3600}) {
        const std::optional<ZoneState> zone = ZoneAt(guess);
        if (!zone) {
            continue;
        }
        const std::optional<ZoneState> check = ZoneAt(wall - zone->offset);
        if (!check || check->offset != zone->offset) {
            continue;
        }
        (check->daylight ? daylight : standardTime) = true;
    }
    return daylight && !standardTime;
}

std::int64_t DateTool::GetCurTimeStamp() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

DateTool::LocalDateTime DateTool::GetDateTime(std::int64_t timeStamp) {
    LocalDateTime dateTime = LocalEpoch() + milliseconds(Clamp(timeStamp));
    if (IsDaylightSavingTime(dateTime)) {
        dateTime += std::chrono::hours(1);
    }
    return dateTime;
}

std::int64_t DateTool::GetTimeStamp(LocalDateTime dateTime) {
    return (dateTime - LocalEpoch()).count();
}

std::string DateTool::DayText(LocalDateTime dateTime) {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(dateTime)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

bool DateTool::IsSameDay(std::int64_t timeStamp1, std::int64_t timeStamp2) {
    return DayText(GetDateTime(timeStamp1)) == DayText(GetDateTime(timeStamp2));
}

std::int64_t DateTool::Get0TimeStamp(std::int64_t timeStamp) {
    return GetTimeStamp(std::chrono::floor<std::chrono::days>(GetDateTime(timeStamp)));
}

std::int64_t DateTool::Get24TimeStamp(std::int64_t timeStamp) {
    const std::int64_t dayStart = Get0TimeStamp(timeStamp);
    engine::Log::Info("0点时间戳：" + std::to_string(dayStart));
    engine::Log::Info("24点时间戳：" + std::to_string(dayStart + MS_PER_DAY));
    return dayStart + MS_PER_DAY;
}

std::string DateTool::Format(float seconds, int format) {
    switch (format) {
        case 1:
            return Format1(seconds);
        case 0:
            return Format0(seconds);
        default:
            return Format2(seconds);
    }
}

// Each unit is taken out before the next: 3661.5 gives 1 hour with 61.5 left, then 1 minute, and
// the last 1.5 rounds up to 2, so "01:01:02".
std::string DateTool::Format0(float seconds) {
    const int hours = ToInt(std::floor(seconds / 3600.0f));
    const float rest = seconds - static_cast<float>(hours) * 3600.0f;
    const int minutes = ToInt(std::floor(rest / 60.0f));
    const int secs = ToInt(std::ceil(rest - static_cast<float>(minutes) * 60.0f));
    return Pad(hours) + ":" + Pad(minutes) + ":" + Pad(secs);
}

// Minutes are not carried into hours: 3725 gives "62:05".
std::string DateTool::Format1(float seconds) {
    const int minutes = ToInt(std::trunc(seconds / 60.0f));
    const int secs = ToInt(std::ceil(seconds - static_cast<float>(minutes) * 60.0f));
    return Pad(minutes) + ":" + Pad(secs);
}

std::string DateTool::Format2(float seconds) {
    return Pad(ToInt(std::ceil(seconds)));
}

}  // namespace Vyx
