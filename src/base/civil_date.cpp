// Gregorian date arithmetic and the month block text.
#include "base/civil_date.h"

#include <cstdio>

namespace quill {
namespace {

constexpr std::string_view kMonthNames[12] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};

// Three columns a day, the width that monthBlock gives each cell, so names stand above their
// numbers.
constexpr std::string_view kWeekHeading = " Su Mo Tu We Th Fr Sa";

// Days from 1970-01-01 to the date (negative before it), counted in 400-year eras of
// 146097 days with the year starting in March so that the leap day falls last.
long daysFromEpoch(const CivilDate& d) {
  // January and February count as months 10 and 11 of the year before.
  const long y = d.year - (d.month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  const long monthFromMarch = d.month > 2 ? d.month - 3 : d.month + 9;
  // The fraction is the number of days before the month: 0 for March, (153 + 2) / 5 = 31 for
  // April, 61 for May.
  const long dayOfYear = (153 * monthFromMarch + 2) / 5 + d.day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 1970-01-01 itself comes to 4 * 146097 + 135080 = 719468, so it gives 0.
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidDate(const CivilDate& date) {
  // A month outside 1 to 12 has 0 days, so no day passes the upper test.
  return date.year >= kFirstYear && date.year <= kLastYear && date.day >= 1 &&
         date.day <= daysInMonth(date.year, date.month);
}

int weekday(const CivilDate& date) {
  // 1970-01-01 was a Thursday (4).
  const long w = (daysFromEpoch(date) + 4) % 7;
  // The remainder takes the sign of the dividend: 1969-12-24 is day -8, which gives -4 and then 3,
  // Wednesday.
  return static_cast<int>(w < 0 ? w + 7 : w);
}

std::string_view monthName(int month) {
  if (month < 1 || month > 12) return {};
  return kMonthNames[month - 1];
}

int withCentury(int year, int currentYear) {
  if (year < 0 || year >= 100) return year;
  const int earliest = currentYear - 50;
  // In 2025 `earliest` is 1975 and `century` 1900: 75 stays 1975, while 30 gives 1930, too early,
  // and moves on to 2030.
  const int century = (earliest >= 0 ? earliest : earliest - 99) / 100 * 100;
  int candidate = century + year;
  if (candidate < earliest) candidate += 100;
  return candidate < kFirstYear ? candidate + 100 : candidate;  // there is no year 0
}

MonthBlock monthBlock(int year, int month) {
  MonthBlock block;
  std::string title(monthName(month));
  title += ' ';
  title += std::to_string(year);
  const int padding = kMonthBlockWidth - static_cast<int>(title.size());
  const int left = padding > 0 ? padding / 2 : 0;
  const int right = padding > 0 ? padding - left : 0;
  block[0] = std::string(left, ' ') + title + std::string(right, ' ');
  block[1] = kWeekHeading;

  const int first = weekday(CivilDate{year, month, 1});
  const int last = daysInMonth(year, month);
  for (int row = 0; row < 6; ++row) {
    std::string& line = block[2 + row];
    for (int column = 0; column < 7; ++column) {
      // In a month that starts on Wednesday (3), row 0 column 3 is day 1; the cells before it come
      // to 0 or less and stay blank. Six rows are enough: 6 + 31 = 37 of 42 cells.
      const int day = row * 7 + column + 1 - first;
      char cell[16] = "   ";
      if (day >= 1 && day <= last) std::snprintf(cell, sizeof cell, " %2d", day);
      line += cell;
    }
  }
  return block;
}

BlockCell dayCell(const CivilDate& date) {
  const int index = date.day - 1 + weekday(CivilDate{date.year, date.month, 1});
  return BlockCell{2 + index / 7, 1 + 3 * (index % 7)};
}

}  // namespace quill
