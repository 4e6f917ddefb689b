// The calendar's part of the story's save block: the date it showed last and the dates the
// writer remembered in its history list, and how that list is carried between story and run.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace quill {

// Byte layout of the 110 bytes (text fields NUL-padded; a field of 11 characters has no NUL):
//
// | offset | size | field                                                         |
// |--------|------|---------------------------------------------------------------|
// |   0    |  11  | date shown last, "MM/DD/YYYY" ("MM/DD/YY" in a new story)     |
// |  11    | 9x11 | remembered dates, oldest first; the first empty field ends them |
inline constexpr std::size_t kCalendarStateSize = 110;
inline constexpr std::size_t kCalendarFieldSize = 11;
inline constexpr std::size_t kRememberedDates = 9;

using CalendarStateBytes = std::array<char, kCalendarStateSize>;

struct CalendarState {
  std::string shown;                    // at most 11 characters
  std::vector<std::string> remembered;  // at most nine, oldest first, none empty
  bool operator==(const CalendarState&) const = default;
};

// The 110 bytes: each text cut to 11 characters, at most nine remembered dates (the first
// nine), empty texts left out.
CalendarStateBytes encodeCalendarState(const CalendarState& state);

// Reads the bytes back. A remembered field holding characters the date line would not take
// (damage) is skipped; the first empty field ends the list.
CalendarState decodeCalendarState(std::span<const char, kCalendarStateSize> bytes);

// Opening the calendar over a story's state: the history list of the run keeps its two newest
// entries, then the story's remembered dates are added, oldest first. Adding a date already
// in the list moves it to the newest place instead of repeating it.
void mergeRememberedDates(std::vector<std::string>& history,
                          const std::vector<std::string>& remembered);

// Adds one date as the newest entry of a history list, moving an equal entry there instead of
// repeating it. Empty texts are not added.
void addToHistory(std::vector<std::string>& history, const std::string& date);

// What Save keeps: the shown date and the nine newest history entries, oldest first.
CalendarState stateToSave(const std::string& shown, const std::vector<std::string>& history);

}  // namespace quill
