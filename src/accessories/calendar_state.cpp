// Encoding the calendar state of the save block and carrying its history list.
#include "accessories/calendar_state.h"

#include <algorithm>
#include <string_view>

#include "accessories/calendar_entry.h"

namespace quill {
namespace {

// The history list the calendar opens with keeps this many entries of the run.
constexpr std::size_t kKeptFromRun = 2;

// Writes no terminator, so the caller must pass zeroed bytes: a shorter text then ends at the
// padding already there, and one of 11 characters or more fills the field.
void putField(CalendarStateBytes& bytes, std::size_t at, const std::string& text) {
  std::copy_n(text.begin(), std::min(text.size(), kCalendarFieldSize), bytes.begin() + at);
}

std::string getField(std::span<const char, kCalendarStateSize> bytes, std::size_t at) {
  const auto field = bytes.subspan(at, kCalendarFieldSize);
  // A full field has no NUL; find then returns the field's end and all 11 characters are taken.
  const auto end = std::find(field.begin(), field.end(), '\0');
  return std::string(field.begin(), end);
}

bool dateLineText(const std::string& text) {
  return text.find_first_not_of(kDateLineCharacters) == std::string::npos;
}

}  // namespace

CalendarStateBytes encodeCalendarState(const CalendarState& state) {
  CalendarStateBytes bytes{};
  putField(bytes, 0, state.shown);
  std::size_t slot = 0;
  for (const std::string& date : state.remembered) {
    if (slot == kRememberedDates) break;
    // Skipping without using up a slot keeps the fields contiguous; a gap would end the list early
    // when it is decoded.
    if (date.empty()) continue;
    // Field 0 holds the shown date, so slot 0 goes to offset 11 and slot 8 to offset 99, the last
    // field.
    putField(bytes, kCalendarFieldSize * (1 + slot++), date);
  }
  return bytes;
}

CalendarState decodeCalendarState(std::span<const char, kCalendarStateSize> bytes) {
  CalendarState state;
  state.shown = getField(bytes, 0);
  for (std::size_t slot = 0; slot < kRememberedDates; ++slot) {
    std::string date = getField(bytes, kCalendarFieldSize * (1 + slot));
    if (date.empty()) break;
    if (dateLineText(date)) state.remembered.push_back(std::move(date));
  }
  return state;
}

// `date` must not refer to an element of `history`, because the erase shifts or destroys the
// strings before `date` is copied.
void addToHistory(std::vector<std::string>& history, const std::string& date) {
  if (date.empty()) return;
  std::erase(history, date);
  history.push_back(date);
}

void mergeRememberedDates(std::vector<std::string>& history,
                          const std::vector<std::string>& remembered) {
  // With A B C D E in the run and B D remembered, the trim leaves D E, adding B gives D E B, and
  // adding D moves it to the end: E B D.
  if (history.size() > kKeptFromRun) {
    history.erase(history.begin(), history.end() - kKeptFromRun);
  }
  for (const std::string& date : remembered) addToHistory(history, date);
}

CalendarState stateToSave(const std::string& shown, const std::vector<std::string>& history) {
  CalendarState state{shown, {}};
  // Walking from the newest end makes the limit drop the oldest entries; the reverse below
  // restores the oldest-first order that the fields use.
  for (auto it = history.rbegin(); it != history.rend(); ++it) {
    if (state.remembered.size() == kRememberedDates) break;
    if (!it->empty()) state.remembered.push_back(*it);
  }
  std::reverse(state.remembered.begin(), state.remembered.end());
  return state;
}

}  // namespace quill
