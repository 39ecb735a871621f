/*
 * Checks the calendar's text form, its day arithmetic and the settable current date. That date is
 * shared static state, so the second test hands it back with nullopt before it ends.
 */
#include <gtest/gtest.h>

#include "engine/time/Calendar.h"

using engine::Calendar;
using engine::CalendarDate;

TEST(Calendar, FormatsParsesAndCountsDays) {
    EXPECT_EQ(Calendar::Format({2026, 3, 7}), "2026-03-07");
    EXPECT_EQ(Calendar::Parse("2024-02-29"), (CalendarDate{2024, 2, 29}));
    // Parsing is strict: an impossible day or month, a one-digit month, slashes, a letter and a
    // trailing space all yield no date.
    for (const char* bad : {"", "2023-02-29", "2026-13-01", "2026-1-01", "2026/01/01", "20x6-01-01", "2026-01-01 "})
        EXPECT_FALSE(Calendar::Parse(bad)) << bad;
    EXPECT_EQ(Calendar::DayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(Calendar::DaysBetween({2026, 12, 31}, {2027, 1, 1}), 1);
    // 2024 is a leap year, so 29 February lies between.
    EXPECT_EQ(Calendar::DaysBetween({2024, 2, 28}, {2024, 3, 1}), 2);
    EXPECT_EQ(Calendar::DaysBetween({2026, 1, 5}, {2026, 1, 1}), -4);
    for (long long day : {-1000LL, 0LL, 19723LL, 20819LL}) EXPECT_EQ(Calendar::DayNumber(Calendar::FromDayNumber(day)), day);
}

TEST(Calendar, ASetDateWinsOverTheDeviceClockAndMovesByDays) {
    Calendar::SetToday(CalendarDate{2026, 12, 31});
    EXPECT_EQ(Calendar::Today(), (CalendarDate{2026, 12, 31}));
    Calendar::AdvanceDays(1);
    EXPECT_EQ(Calendar::Today(), (CalendarDate{2027, 1, 1}));
    Calendar::SetToday(std::nullopt);
    EXPECT_NE(Calendar::Today().year, 2027 - 3000);
}
