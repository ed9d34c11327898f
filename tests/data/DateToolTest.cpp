/*
 * Checks the conversion between millisecond stamps and local date and time, the rule for when two
 * stamps share a day, and the countdown text. Results depend on the process's time zone, so each
 * zone test first makes a ScopedTimeZone, which lasts until the test ends. LocalText turns a
 * converted time into one string, so a mismatch shows date and time together. Because the zone is
 * an environment variable of the whole process, these tests must not run on parallel threads.
 */
#include "data/DateTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <ostream>

#include "engine/Log.h"

namespace {

using Vyx::DateTool;

constexpr std::int64_t HOUR = 3600000;

/// Switches the process's zone for one test and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            // The text is copied before setenv runs, since the pointer from getenv may no longer
            // hold the old value afterwards.
            old_ = old;
        }
        setenv("TZ", zone, 1);
        // The C library reads TZ again here; without this call some time functions could go on
        // using the zone loaded before.
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            // An unset TZ means the system's default zone, which is not the same as an empty
            // value, so the optional keeps the two apart.
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would restore the old zone a second time, perhaps in the middle of another test.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

std::string LocalText(DateTool::LocalDateTime t) {
    using namespace std::chrono;
    // floor rounds towards the past, so the time of day stays between 0 and 24 hours even for a
    // time before 1970.
    const auto day = floor<days>(t);
    const hh_mm_ss<milliseconds> time{t - day};
    char text[64];
    std::snprintf(text, sizeof text, "%s %02d:%02d:%02d.%03d", DateTool::DayText(t).c_str(),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()),
                  static_cast<int>(time.subseconds().count()));
    return text;
}

// Shanghai is eight hours ahead of UTC, so its midnight is 16:00 UTC. The two stamps are one
// millisecond apart yet lie on different days, and a stamp that is itself a midnight is its own
// start of day.
TEST(DateToolTest, ShanghaiDaysTurnAtSixteenUtc) {
    ScopedTimeZone zone("Asia/Shanghai");
    const std::int64_t lastMs = 1704124799999;  // 2024-01-01 15:59:59.999 UTC
    const std::int64_t nextDay = 1704124800000;
    EXPECT_EQ(LocalText(DateTool::GetDateTime(lastMs)), "20240101 23:59:59.999");
    EXPECT_EQ(LocalText(DateTool::GetDateTime(nextDay)), "20240102 00:00:00.000");
    EXPECT_FALSE(DateTool::IsSameDay(lastMs, nextDay));
    EXPECT_TRUE(DateTool::IsSameDay(lastMs, 1704038400000));  // 2024-01-01 00:00 local
    EXPECT_EQ(DateTool::Get0TimeStamp(nextDay), nextDay);
    EXPECT_EQ(DateTool::Get0TimeStamp(lastMs), 1704038400000);
    EXPECT_EQ(LocalText(DateTool::GetDateTime(0)), "19700101 08:00:00.000");
}

TEST(DateToolTest, BerlinDaysTurnAtLocalMidnightInSummerAndWinter) {
    ScopedTimeZone zone("Europe/Berlin");
    const std::int64_t summerMidnight = 1719871200000;  // 2024-0701 22:00 UTC = 00:00 CEST
    const std::int64_t winterMidnight = 1705359600000;  // 2024-01-15 23:00 UTC = 00:00 CET
    for (const std::int64_t midnight : {summerMidnight, winterMidnight}) {
        EXPECT_FALSE(DateTool::IsSameDay(midnight - 1, midnight)) << midnight;
        // 23 hours on is still the same local day, as neither of these days has a clock change.
        EXPECT_TRUE(DateTool::IsSameDay(midnight, midnight + 23 * HOUR)) << midnight;
        EXPECT_TRUE(DateTool::IsSameDay(midnight, midnight)) << midnight;
    }
    EXPECT_EQ(LocalText(DateTool::GetDateTime(summerMidnight)), "20240702 00:00:00.000");
    EXPECT_EQ(LocalText(DateTool::GetDateTime(winterMidnight)), "20240116 00:00:00.000");
}

struct SavingCase {
    const char* when;
    std::int64_t stamp;
    std::int64_t backAgain;  // GetTimeStamp(GetDateTime(stamp)) - stamp

    friend void PrintTo(const SavingCase& c, std::ostream* out) { *out << c.when; }
};

class BerlinSaving : public ::testing::TestWithParam<SavingCase> {};

// The saving hour is added one way and not taken off the other way. The hour that does not
// exist in spring and the hour that happens twice in autumn count as standard time.
TEST_P(BerlinSaving, TheHourIsAddedOnlyOneWay) {
    // In summer noon UTC becomes 14:00 local, but the way back takes off just the standard hour
    // and gives 13:00 UTC, one HOUR too many. The sum is done inside one zone scope so that both
    // conversions see the same rules.
    ScopedTimeZone zone("Europe/Berlin");
    const std::int64_t t = GetParam().stamp;
    EXPECT_EQ(DateTool::GetTimeStamp(DateTool::GetDateTime(t)) - t, GetParam().backAgain);
}

// The last three stamps are 01:30 UTC on the spring change, and 00:30 and 01:30 UTC on the autumn
// change. In standard time they read 02:30, which the clock skips, 01:30, which still gets the
// saving hour, and 02:30, which the clock shows twice.
INSTANTIATE_TEST_SUITE_P(Cases, BerlinSaving,
                         ::testing::Values(SavingCase{"summer noon", 1719835200000, HOUR},
                                           SavingCase{"winter noon", 1705320000000, 0},
                                           SavingCase{"spring skipped hour", 1711848600000, 0},
                                           SavingCase{"autumn before the repeat", 1729989000000,
                                                      HOUR},
                                           SavingCase{"autumn repeated hour", 1729992600000, 0}));

TEST(DateToolTest, AZoneWithoutSavingNeverAddsTheHour) {
    ScopedTimeZone zone("Asia/Shanghai");
    for (const std::int64_t t : {1719835200000, 1705320000000}) {
        EXPECT_EQ(DateTool::GetTimeStamp(DateTool::GetDateTime(t)), t);
    }
}

TEST(DateToolTest, EndOfDayIsLoggedAndIsOneDayAfterTheStart) {
    ScopedTimeZone zone("Asia/Shanghai");
    engine::LogCapture log;
    // The argument is the last millisecond of the day, so the result is just one millisecond
    // later. The log names both ends, 86400000 ms apart.
    EXPECT_EQ(DateTool::Get24TimeStamp(1704124799999), 1704124800000);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "0点时间戳：1704038400000"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "24点时间戳：1704124800000"));
}

TEST(DateToolTest, StampsFarOutOfRangeDoNotBreakTheDayRule) {
    ScopedTimeZone zone("Europe/Berlin");
    constexpr auto MAX = std::numeric_limits<std::int64_t>::max();
    constexpr auto MIN = std::numeric_limits<std::int64_t>::min();
    // Adding a zone's offset to the largest stamp would overflow a signed 64-bit integer. The
    // extremes must still compare as equal to themselves and different from each other and from an
    // ordinary day.
    EXPECT_TRUE(DateTool::IsSameDay(MAX, MAX));
    EXPECT_FALSE(DateTool::IsSameDay(MIN, MAX));
    EXPECT_FALSE(DateTool::IsSameDay(MAX, 1719835200000));
}

TEST(DateToolTest, CurrentStampIsTheSystemClockInMilliseconds) {
    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // The clock is read before the call, so the result cannot be smaller while the clock runs
    // forward. The minute allowed on top leaves room for a slow machine.
    const std::int64_t now = DateTool::GetCurTimeStamp();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 60000);
}

struct FormatCase {
    float seconds;
    int format;
    const char* text;

    friend void PrintTo(const FormatCase& c, std::ostream* out) {
        *out << "Format(" << c.seconds << ", " << c.format << ")";
    }
};

class DateToolFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateToolFormat, WritesPaddedPartsWithSecondsRoundedUp) {
    EXPECT_EQ(DateTool::Format(GetParam().seconds, GetParam().format), GetParam().text);
}

// Format 0 writes hours, minutes and seconds, 1 minutes and seconds, and the other numbers tried
// write seconds alone. Rounding up comes after the split and does not carry: 3599.5 is 59 minutes
// and 59.5 seconds, shown as "00:59:60", and 75.2 is 1 minute and 15.2 seconds, shown as "01:16".
INSTANTIATE_TEST_SUITE_P(
    Cases, DateToolFormat,
    ::testing::Values(FormatCase{3725.0f, 0, "01:02:05"}, FormatCase{0.0f, 0, "00:00:00"},
                      FormatCase{36000.0f, 0, "10:00:00"}, FormatCase{3599.5f, 0, "00:59:60"},
                      FormatCase{75.2f, 1, "01:16"}, FormatCase{59.5f, 1, "00:60"},
                      FormatCase{600.0f, 1, "10:00"}, FormatCase{7.1f, 2, "08"},
                      FormatCase{0.0f, 2, "00"}, FormatCase{7.1f, 5, "08"},
                      FormatCase{7.1f, -1, "08"}, FormatCase{12.0f, 2, "12"}));

}  // namespace
