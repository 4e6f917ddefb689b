// The calendar's reading of dates: what the writer types into its date line, and the date it
// opens on from the story's remembered calendar state.
#pragma once

#include <string>
#include <string_view>

#include "base/civil_date.h"

namespace quill {

// Characters the date line takes; anything else typed is refused.
inline constexpr std::string_view kDateLineCharacters = "1234567890-./";
inline constexpr std::size_t kDateLineLength = 11;

// The date as the line shows it: "MM/DD/YYYY".
std::string calendarDateText(const CivilDate& date);

// The date for a typed text, read as up to three numbers separated by anything but digits:
// month, day, year. A month outside 1-12 is today's month; a two-digit year takes the
// nearest century. With only two numbers and the second above 31, the second is the year
// and the day is today's. A day that is not in the month keeps today's day. Whatever stays
// today's is moved to the month's last day when the month is shorter (today the 31st, the
// entry 2/1996 shows February 29th), and a year outside 1-9999 keeps today's year.
// `today` must be a valid date.
CivilDate enterCalendarDate(std::string_view typed, const CivilDate& today);

// The date the calendar opens on: today's date with its month, day and year replaced by the
// numbers at positions 0, 3 and 6 of the remembered text ("MM/DD/YYYY", or "MM/DD/YY" in a
// new story). Numbers that are missing or out of range keep today's parts, as above.
CivilDate openingCalendarDate(std::string_view remembered, const CivilDate& today);

}  // namespace quill
