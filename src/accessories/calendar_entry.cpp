// Reading typed and remembered calendar dates.
#include "accessories/calendar_entry.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace quill {
namespace {

// Larger numbers mean nothing to a calendar; saturating keeps eleven typed digits from
// overflowing.
constexpr int kNumberCeiling = 1'000'000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The run of digits starting at `at`, if there is one.
std::optional<int> numberAt(std::string_view text, std::size_t at) {
  if (at >= text.size() || !isDigit(text[at])) return std::nullopt;
  int value = 0;
  for (; at < text.size() && isDigit(text[at]); ++at) {
    value = std::min(kNumberCeiling, value * 10 + (text[at] - '0'));
  }
  return value;
}

std::vector<int> firstNumbers(std::string_view text, std::size_t count) {
  std::vector<int> numbers;
  std::size_t at = 0;
  while (numbers.size() < count) {
    while (at < text.size() && !isDigit(text[at])) ++at;
    if (at >= text.size()) break;
    numbers.push_back(*numberAt(text, at));
    while (at < text.size() && isDigit(text[at])) ++at;
  }
  return numbers;
}

// Puts the parts together by the rules shared by both readings.
CivilDate settle(std::optional<int> month, std::optional<int> day, std::optional<int> year,
                 const CivilDate& today) {
  CivilDate date = today;
  if (month && *month >= 1 && *month <= 12) date.month = *month;
  if (year) {
    const int full = withCentury(*year, today.year);
    if (full >= kFirstYear && full <= kLastYear) date.year = full;
  }
  const int length = daysInMonth(date.year, date.month);
  date.day = day && *day >= 1 && *day <= length ? *day : std::min(today.day, length);
  return date;
}

}  // namespace

std::string calendarDateText(const CivilDate& date) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month, date.day, date.year);
  return text;
}

CivilDate enterCalendarDate(std::string_view typed, const CivilDate& today) {
  const std::vector<int> n = firstNumbers(typed, 3);
  std::optional<int> month, day, year;
  if (!n.empty()) month = n[0];
  if (n.size() == 2 && n[1] > 31) {
    year = n[1];
  } else {
    if (n.size() >= 2) day = n[1];
    if (n.size() >= 3) year = n[2];
  }
  return settle(month, day, year, today);
}

CivilDate openingCalendarDate(std::string_view remembered, const CivilDate& today) {
  return settle(numberAt(remembered, 0), numberAt(remembered, 3), numberAt(remembered, 6), today);
}

}  // namespace quill
