// Dates of the Gregorian calendar from year 1 to 9999, and the nine-line month block that the
// calendar window and the calendar report both draw.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quill {

inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

struct CivilDate {
  int year = 2000;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to daysInMonth(year, month)
  bool operator==(const CivilDate&) const = default;
};

// Years divisible by 4 are leap years, except centuries not divisible by 400 (1900 is not,
// 2000 is).
bool isLeapYear(int year);

// 28 to 31; 0 for a month outside 1 to 12.
int daysInMonth(int year, int month);

// True when the date lies in years 1 to 9999 and its day exists in its month.
bool isValidDate(const CivilDate& date);

// Day of the week, 0 Sunday to 6 Saturday, of a valid date (the Gregorian rule is applied
// to the years before it was introduced as well).
int weekday(const CivilDate& date);

// "January" to "December"; empty for a month outside 1 to 12.
std::string_view monthName(int month);

// A two-digit year (0 to 99) as the year with those last two digits nearest to
// `currentYear`, from 50 years before it to 49 after (in 2025: 95 is 1995, 30 is 2030, 74 is
// 2074, 75 is 1975); other years as given. Near the current year this is the current
// century, and a year typed as 95 still means 1995.
int withCentury(int year, int currentYear);

// A month as nine lines, Sunday first:
//   0     "<Month> <year>" centred in 21 columns (left padding (21 - length) / 2)
//   1     " Su Mo Tu We Th Fr Sa"
//   2..7  six week rows of seven " %2d" cells, blanks before the 1st and after the last
//   8     an empty line
// Every line but the last is 21 columns wide. `year` 1 to 9999, `month` 1 to 12.
inline constexpr int kMonthBlockWidth = 21;
inline constexpr int kMonthBlockLines = 9;
using MonthBlock = std::array<std::string, kMonthBlockLines>;
MonthBlock monthBlock(int year, int month);

// Where a day of the month stands in its block: the line (2 to 7) and the column of the
// cell's first digit place (1, 4, ... 19).
struct BlockCell {
  int line = 0;
  int column = 0;
  bool operator==(const BlockCell&) const = default;
};
BlockCell dayCell(const CivilDate& date);

}  // namespace quill
