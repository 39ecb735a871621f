/*
 * Supplies today's date, from the device or from a date set by hand, and does calendar arithmetic
 * by way of a running day number. AdvanceDays converts a date to its day number, adds to that and
 * converts back, so month ends and leap years need no handling of their own. The set date is
 * shared by the whole process and is read and written under one mutex.
 */
#include "engine/time/Calendar.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

std::mutex dateMutex;
std::optional<CalendarDate> setDate;

// 2024 and 2000 are leap years; 1900 is not, being divisible by 100 but not by 400.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be known to lie in 1 to 12, since it indexes the table directly.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

CalendarDate DeviceToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, but days of the month from 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

CalendarDate Calendar::Today() {
    std::lock_guard lock(dateMutex);
    return setDate ? *setDate : DeviceToday();
}

void Calendar::SetToday(std::optional<CalendarDate> date) {
    std::lock_guard lock(dateMutex);
    setDate = date;
}

// The result is stored as the set date even when none was set before, so from then on Today no
// longer follows the device until the date is cleared.
void Calendar::AdvanceDays(int days) {
    const CalendarDate from = Today();
    SetToday(FromDayNumber(DayNumber(from) + days));
}

std::string Calendar::Format(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<CalendarDate> Calendar::Parse(std::string_view text) {
    // The length check comes first: it keeps the fixed positions used below inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Accepts digits only, so signs and spaces fail. With at most four digits the value cannot
    // overflow an int.
    auto number = [&](std::size_t from, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    CalendarDate date;
    if (!number(0, 4, date.year) || !number(5, 2, date.month) || !number(8, 2, date.day)) return std::nullopt;
    // The month is tested before the day because DaysInMonth may only be called with a real month.
    // "2023-02-29" fails here, as that February has 28 days.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
    return date;
}

// Howard Hinnant's days-from-civil and its inverse.
long long Calendar::DayNumber(const CalendarDate& date) {
    // Years are counted from March, which puts the leap day at the very end of a year. January and
    // February therefore belong to the year before: 1970-01-01 gives y = 1969, mp = 10 and doy =
    // 306.
    const long long y = date.year - (date.month <= 2 ? 1 : 0);
    // Integer division truncates toward zero, so negative years are shifted first to round down.
    // Year -1 gives era -1 and yoe 399 rather than era 0 and yoe -1.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (date.month + 9) % 12;
    // The fraction yields the days before month mp, with March as 0: 0, 31, 61 and so on, up to
    // 337 for February.
    const long long doy = (153 * mp + 2) / 5 + date.day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDate Calendar::FromDayNumber(long long days) {
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters only on the final day
    // of an era: for doe = 146096 it gives 145999 / 365 = 399, where 400 would run into the next
    // era.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

}  // namespace engine
