// Gregorian dates: leap years, month lengths, weekdays over years 1 to 9999 and the month
// block text shared by the calendar window and the calendar report.
#include "base/civil_date.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace quill {
namespace {

// Checks the calendar arithmetic against fixed tables and against itself. Single dates are
// compared with known values, a walk over the full year range then shows that weekdays advance
// without a gap, and the month block tests compare finished text column by column. The walk takes
// its month lengths from daysInMonth, so it relies on the first test here.
TEST(CivilDate, LeapYearsFollowTheGregorianRule) {
  const struct {
    int year;
    int february;
  } cases[] = {{1900, 28}, {1999, 28}, {2000, 29}, {1996, 29}, {2100, 28},
               {2400, 29}, {1, 28},    {4, 29},    {9999, 28}, {1600, 29}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    // The expected length of February doubles as the leap year answer: 29 means leap.
    EXPECT_EQ(isLeapYear(c.year), c.february == 29);
    EXPECT_EQ(daysInMonth(c.year, 2), c.february);
  }
  EXPECT_EQ(daysInMonth(1999, 4), 30);
  EXPECT_EQ(daysInMonth(1999, 12), 31);
  // Months outside 1 to 12 have 0 days, so a loop over the days of such a month does not run.
  EXPECT_EQ(daysInMonth(1999, 0), 0);
  EXPECT_EQ(daysInMonth(1999, 13), 0);
}

TEST(CivilDate, ValidDatesStayInsideTheirMonthAndTheYearRange) {
  EXPECT_TRUE(isValidDate({2000, 2, 29}));
  EXPECT_FALSE(isValidDate({1900, 2, 29}));
  EXPECT_FALSE(isValidDate({1999, 4, 31}));
  EXPECT_FALSE(isValidDate({1999, 4, 0}));
  EXPECT_FALSE(isValidDate({1999, 13, 1}));
  EXPECT_TRUE(isValidDate({1, 1, 1}));
  EXPECT_TRUE(isValidDate({9999, 12, 31}));
  EXPECT_FALSE(isValidDate({0, 12, 31}));
  EXPECT_FALSE(isValidDate({10000, 1, 1}));
}

TEST(CivilDate, WeekdaysMatchAKnownTable) {
  const struct {
    CivilDate date;
    int weekday;  // 0 Sunday
  } cases[] = {
      {{1, 1, 1}, 1},      {{1582, 10, 15}, 5}, {{1752, 9, 14}, 4}, {{1776, 7, 4}, 4},
      {{1899, 12, 31}, 0}, {{1900, 1, 1}, 1},   {{1900, 2, 28}, 3}, {{1900, 3, 1}, 4},
      {{1969, 7, 20}, 0},  {{1970, 1, 1}, 4},   {{1999, 2, 28}, 0}, {{1999, 3, 1}, 1},
      {{2000, 1, 1}, 6},   {{2000, 2, 29}, 2},  {{2000, 3, 1}, 3},  {{2001, 9, 11}, 2},
      {{2024, 2, 29}, 4},  {{2100, 3, 1}, 1},   {{2400, 2, 29}, 2}, {{9999, 12, 31}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.date.year << '-' << c.date.month << '-' << c.date.day);
    EXPECT_EQ(weekday(c.date), c.weekday);
  }
}

TEST(CivilDate, EveryDayFromYearOneToYear9999FollowsTheDayBefore) {
  // The walk starts from whatever weekday() says for the first day, so a constant shift would pass
  // here. The table of known weekdays is what rules that out.
  int expected = weekday({1, 1, 1});
  int failures = 0;
  // The limit is tested once a year, so a badly wrong year can still report more than five
  // failures.
  for (int year = kFirstYear; year <= kLastYear && failures < 5; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= daysInMonth(year, month); ++day) {
        const int got = weekday({year, month, day});
        if (got != expected) {
          ADD_FAILURE() << year << '-' << month << '-' << day << ": " << got;
          ++failures;
        }
        // Continues from the value received, not the one expected. One wrong day then causes at
        // most two reports, its own and the next day's, not a failure for each later day.
        expected = (got + 1) % 7;
      }
    }
  }
}

TEST(CivilDate, TwoDigitYearsTakeTheNearestCentury) {
  // A two-digit year lands between 50 years back and 49 years ahead. In 2025, 74 becomes 2074, 49
  // ahead, while 75 would be 50 ahead and becomes 1975. The tie goes to the past: 40 in 2090 is
  // 2040. Years of 100 or more stay as they are, and so does a year typed while the current one is
  // 30.
  const struct {
    int year, current, expected;
  } cases[] = {
      {95, 2025, 1995}, {25, 2025, 2025}, {0, 2025, 2000},  {30, 2025, 2030},
      {74, 2025, 2074}, {75, 2025, 1975}, {99, 1999, 1999}, {0, 1999, 2000},
      {48, 1999, 2048}, {49, 1999, 1949}, {5, 2090, 2105},  {40, 2090, 2040},
      {1, 30, 1},       {99, 30, 99},     {100, 2025, 100}, {1996, 2025, 1996},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withCentury(c.year, c.current), c.expected) << c.year << " in " << c.current;
  }
}

TEST(MonthBlock, FebruaryOf1900And1999And2000) {
  // A block has nine lines: title, weekday names, six week rows and an empty last one. The first
  // eight are 21 columns wide, three for each day, and unused week rows are filled with spaces.
  const struct {
    int year;
    MonthBlock lines;
  } cases[] = {
      {1900,
       {"    February 1900    ", " Su Mo Tu We Th Fr Sa", "              1  2  3",
        "  4  5  6  7  8  9 10", " 11 12 13 14 15 16 17", " 18 19 20 21 22 23 24",
        " 25 26 27 28         ", "                     ", ""}},
      {1999,
       {"    February 1999    ", " Su Mo Tu We Th Fr Sa", "     1  2  3  4  5  6",
        "  7  8  9 10 11 12 13", " 14 15 16 17 18 19 20", " 21 22 23 24 25 26 27",
        " 28                  ", "                     ", ""}},
      {2000,
       {"    February 2000    ", " Su Mo Tu We Th Fr Sa", "        1  2  3  4  5",
        "  6  7  8  9 10 11 12", " 13 14 15 16 17 18 19", " 20 21 22 23 24 25 26",
        " 27 28 29            ", "                     ", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(monthBlock(c.year, 2), c.lines);
  }
}

TEST(MonthBlock, TitlesCentreWithTheOddColumnOnTheRight) {
  // "September 2000" has 14 characters, which leaves 7 of the 21 columns: 3 go to the left and 4
  // to the right.
  EXPECT_EQ(monthBlock(2000, 9)[0], "   September 2000    ");
  EXPECT_EQ(monthBlock(2000, 5)[0], "      May 2000       ");
  EXPECT_EQ(monthBlock(1, 5)[0], "        May 1        ");
  // A month that starts on Saturday and runs into the sixth row.
  const MonthBlock july = monthBlock(2000, 7);
  EXPECT_EQ(july[2], "                    1");
  EXPECT_EQ(july[7], " 30 31               ");
}

TEST(MonthBlock, DayCellsPointAtTheDigitsOfTheDay) {
  for (const CivilDate date : {CivilDate{2000, 2, 1}, CivilDate{2000, 2, 29}, CivilDate{2000, 7, 1},
                               CivilDate{2000, 7, 31}}) {
    const MonthBlock block = monthBlock(date.year, date.month);
    const BlockCell cell = dayCell(date);
    char digits[4];
    // Padding to two characters matches the cell, so day 1 is compared as a space and a digit.
    std::snprintf(digits, sizeof digits, "%2d", date.day);
    EXPECT_EQ(block[cell.line].substr(cell.column, 2), digits) << date.month << '/' << date.day;
  }
}

}  // namespace
}  // namespace quill
