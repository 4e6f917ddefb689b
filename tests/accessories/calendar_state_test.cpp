// The calendar's 110 bytes of the save block and the history list carried through them.
#include "accessories/calendar_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace quill {
namespace {

using Dates = std::vector<std::string>;

// The array starts zeroed, so an image shorter than the block reads as fields ended by NUL, and a
// longer one is cut at the block's size instead of running past it.
CalendarStateBytes bytesOf(const std::string& image) {
  CalendarStateBytes bytes{};
  std::memcpy(bytes.data(), image.data(), std::min(image.size(), bytes.size()));
  return bytes;
}

TEST(CalendarState, RoundTripsThroughElevenCharacterFields) {
  const CalendarState state{"07/04/1996",
                            {"01/01/2000", "02/29/2000", "12/31/1999", "1-2-3", "12/31/99999"}};
  // Each field takes eleven bytes: the shown date at 0, then remembered date n (from 1) at 11 * n,
  // so the fifth sits at 55. At eleven characters it leaves no room for a NUL, and byte 66 must be
  // zero to end the list.
  const CalendarStateBytes bytes = encodeCalendarState(state);
  EXPECT_EQ(std::string(bytes.data(), 11), std::string("07/04/1996\0", 11));
  EXPECT_EQ(std::string(bytes.data() + 11, 11), std::string("01/01/2000\0", 11));
  EXPECT_EQ(std::string(bytes.data() + 55, 11), "12/31/99999");  // fills its field
  EXPECT_EQ(bytes[66], '\0');
  EXPECT_EQ(decodeCalendarState(bytes), state);
}

TEST(CalendarState, KeepsNineDatesAndCutsLongTexts) {
  Dates twelve;
  for (int i = 1; i <= 12; ++i) twelve.push_back(std::to_string(i) + "/1/2000");
  // Only the first nine of the twelve dates fit the block. The shown text is cut to eleven
  // characters, which keeps the space after the year.
  const CalendarState decoded =
      decodeCalendarState(encodeCalendarState({"01/02/2003 and more", twelve}));
  EXPECT_EQ(decoded.shown, "01/02/2003 ");
  EXPECT_EQ(decoded.remembered, Dates(twelve.begin(), twelve.begin() + 9));
}

TEST(CalendarState, ReadsANewStorysDateAndSkipsDamagedFields) {
  EXPECT_EQ(decodeCalendarState(bytesOf("03/14/25")), (CalendarState{"03/14/25", {}}));
  EXPECT_EQ(decodeCalendarState(bytesOf("")), CalendarState{});

  // Every replacement is as long as the bytes it covers, so the later offsets stay true. The
  // damaged field at 22 is passed over and reading goes on, while the empty one at 44 ends the
  // list.
  std::string image(110, '\0');
  image.replace(0, 10, "05/06/2007");
  image.replace(11, 10, "01/01/2001");
  image.replace(22, 5, "\x1b]0;x");  // not a date the line could hold
  image.replace(33, 10, "02/02/2002");
  image.replace(55, 10, "04/04/2004");  // after the empty fourth field: not read
  EXPECT_EQ(decodeCalendarState(bytesOf(image)),
            (CalendarState{"05/06/2007", {"01/01/2001", "02/02/2002"}}));
}

TEST(CalendarState, OpeningKeepsTwoOfTheRunThenAddsTheStorysDates) {
  const struct {
    const char* name;
    Dates run, remembered, merged;
  } cases[] = {
      {"empty run", {}, {"a", "b"}, {"a", "b"}},
      {"two newest kept", {"1", "2", "3", "4"}, {"a"}, {"3", "4", "a"}},
      {"repeat moves", {"1", "2"}, {"2", "a"}, {"1", "2", "a"}},
      {"nothing remembered", {"1", "2", "3"}, {}, {"2", "3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dates history = c.run;
    // The merge works on the list in place. In the repeat case the remembered 2 ends up once,
    // ahead of a.
    mergeRememberedDates(history, c.remembered);
    EXPECT_EQ(history, c.merged);
  }
}

TEST(CalendarState, SaveKeepsTheNineNewestOldestFirst) {
  Dates history;
  for (int i = 1; i <= 11; ++i) addToHistory(history, std::to_string(i));
  addToHistory(history, "3");  // moves to the newest place
  addToHistory(history, "");
  EXPECT_EQ(stateToSave("x", history),
            (CalendarState{"x", {"4", "5", "6", "7", "8", "9", "10", "11", "3"}}));
  // Dropping six entries leaves 8 to 11 and 3, so the history still held eleven: the limit of nine
  // applies to the saved state alone.
  history.erase(history.begin(), history.begin() + 6);
  EXPECT_EQ(stateToSave("x", history).remembered, (Dates{"8", "9", "10", "11", "3"}));
}

}  // namespace
}  // namespace quill
