#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A day of the proleptic Gregorian calendar.
struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    bool operator==(const CalendarDate&) const = default;
};

// The device's local date. Tests and headless runs set the date instead, so that a run can
// move on to another day without waiting for one.
class Calendar {
public:
    static CalendarDate Today();
    // A set date wins over the device's clock until cleared with std::nullopt.
    static void SetToday(std::optional<CalendarDate> date);
    // Moves the set date (or, without one, today) by whole days.
    static void AdvanceDays(int days);

    // "yyyy-MM-dd".
    static std::string Format(const CalendarDate& date);
    // Exactly "yyyy-MM-dd" naming a real day; anything else is nullopt.
    static std::optional<CalendarDate> Parse(std::string_view text);
    // Days since 1970-01-01.
    static long long DayNumber(const CalendarDate& date);
    static CalendarDate FromDayNumber(long long days);
    static long long DaysBetween(const CalendarDate& from, const CalendarDate& to) { return DayNumber(to) - DayNumber(from); }
};

}  // namespace engine
