// The calendar's date line and the date it opens on from a story.
#include "accessories/calendar_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace quill {
namespace {

constexpr CivilDate kToday{2025, 3, 14};
constexpr CivilDate kLastOfMonth{2025, 3, 31};

TEST(CalendarEntry, TypedDatesFollowTheLineRules) {
  const struct {
    std::string typed;
    CivilDate today;
    CivilDate shown;
  } cases[] = {
      {"2/30/1996", kToday, {1996, 2, 14}},        // no such day: today's day stays
      {"7/1996", kToday, {1996, 7, 14}},           // two numbers, the second a year
      {"13/5/95", kToday, {1995, 3, 5}},           // no such month: today's month
      {"12/25/2000", kToday, {2000, 12, 25}},      // nothing to mend
      {"2/29/2000", kToday, {2000, 2, 29}},        // a Gregorian leap day
      {"2/29/1900", kToday, {1900, 2, 14}},        // 1900 was no leap year
      {"2-29-96", kToday, {1996, 2, 29}},          // any separator, a short year
      {"7.4.76", kToday, {1976, 7, 4}},            // 76 is nearer 2025 as 1976
      {"7/4/30", kToday, {2030, 7, 4}},            // and 30 as 2030
      {"11/5", kToday, {2025, 11, 5}},             // month and day
      {"11/31", kToday, {2025, 11, 14}},           // month and a day it lacks
      {"11/32", kToday, {2032, 11, 14}},           // a second number above 31 is a year
      {"9", kToday, {2025, 9, 14}},                // a month alone
      {"", kToday, kToday},                        // nothing typed
      {"//", kToday, kToday},                      // no numbers
      {"0/0/0", kToday, {2000, 3, 14}},            // month and day out of range
      {"1/1/1", kToday, {2001, 1, 1}},             // one digit is a short year too
      {"1/1/100", kToday, {100, 1, 1}},            // three digits are not
      {"12/31/9999", kToday, {9999, 12, 31}},      // the last day there is
      {"1/1/99999", kToday, {2025, 1, 1}},         // past 9999: today's year
      {"99999999999", kToday, kToday},             // eleven digits do not overflow
      {"1/2/3/4", kToday, {2003, 1, 2}},           // a fourth number is ignored
      {"2/30/1996", kLastOfMonth, {1996, 2, 29}},  // today's day past the month's end
      {"2/1997", kLastOfMonth, {1997, 2, 28}},
      {"4", kLastOfMonth, {2025, 4, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const CivilDate got = enterCalendarDate(c.typed, c.today);
    EXPECT_EQ(got, c.shown) << calendarDateText(got);
    EXPECT_TRUE(isValidDate(got));
  }
}

TEST(CalendarEntry, TheLineShowsTwoDigitMonthAndDayAndFourDigitYear) {
  EXPECT_EQ(calendarDateText({1996, 2, 5}), "02/05/1996");
  EXPECT_EQ(calendarDateText({76, 12, 25}), "12/25/0076");
  EXPECT_EQ(calendarDateText({9999, 12, 31}).size(), kDateLineLength - 1);
}

TEST(CalendarEntry, OpensOnTheRememberedDateOrTodaysParts) {
  const struct {
    std::string remembered;
    CivilDate opens;
  } cases[] = {
      {"07/04/1996", {1996, 7, 4}},
      {"03/14/25", {2025, 3, 14}},  // a new story's MM/DD/YY
      {"02/29/99", {1999, 2, 14}},  // 1999 had no leap day
      {"", kToday},
      {"13/40/0000", {2000, 3, 14}},  // damage: month and day out of range
      {"xx/05/1990", {1990, 3, 5}},
      {"02/31/12345", {2025, 2, 14}},  // a year past 9999 keeps today's
      {"7/4/1996", {1996, 7, 14}},     // read at the fixed places: 7, nothing, 96
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remembered);
    EXPECT_EQ(openingCalendarDate(c.remembered, kToday), c.opens);
  }
}

}  // namespace
}  // namespace quill
