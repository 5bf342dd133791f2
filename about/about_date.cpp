#include "about/about_date.h"

#include <cmath>

namespace about {
namespace {

// Day numbers of the proleptic Gregorian calendar, counted from 1 March of
// year 0 so that leap days fall at the end of a year (H. Hinnant's method).
constexpr long long DaysFromCivil(int year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yoe = year - era * 400;
  const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;  // 0 is 1 January 1970
}

struct Civil {
  int year, month, day;
};

Civil CivilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

constexpr long long kEpoch = DaysFromCivil(1899, 12, 30);  // day 0 of date-time values

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

int Digits(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::optional<double> DateFromText(std::string_view yyyymmdd) {
  if (yyyymmdd.size() != 8) return std::nullopt;
  for (char c : yyyymmdd) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const int year = Digits(yyyymmdd.substr(0, 4));
  const int month = Digits(yyyymmdd.substr(4, 2));
  const int day = Digits(yyyymmdd.substr(6, 2));
  if (year < 100 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return std::nullopt;
  }
  return static_cast<double>(DaysFromCivil(year, month, day) - kEpoch);
}

std::string DateText(double value) {
  // Before day 0 the fraction counts forwards from midnight too (-1.25 is
  // 29 December 1899, 06:00), so the date is the whole part towards zero.
  if (!std::isfinite(value)) return {};
  const double whole = std::trunc(value);
  if (whole < static_cast<double>(DaysFromCivil(100, 1, 1) - kEpoch) ||
      whole > static_cast<double>(DaysFromCivil(9999, 12, 31) - kEpoch)) {
    return {};
  }
  const Civil c = CivilFromDays(static_cast<long long>(whole) + kEpoch);
  return std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
}

}  // namespace about
