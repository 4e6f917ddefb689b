// The menu-bar clock, the free-memory figure and the ASCII chart's report line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "accessories/ascii_chart.h"
#include "accessories/clock_text.h"
#include "accessories/free_memory.h"

namespace quill {
namespace {

TEST(ClockText, TwelveAndTwentyFourHoursWithABlankForALeadingZero) {
  const struct {
    int hour, minute, second;
    const char* twelve;
    const char* twentyFour;
  } cases[] = {
      {0, 0, 0, "12:00:00AM", " 0:00:00"},   {0, 30, 5, "12:30:05AM", " 0:30:05"},
      {9, 5, 7, " 9:05:07AM", " 9:05:07"},   {11, 59, 59, "11:59:59AM", "11:59:59"},
      {12, 0, 0, "12:00:00PM", "12:00:00"},  {13, 1, 2, " 1:01:02PM", "13:01:02"},
      {21, 45, 0, " 9:45:00PM", "21:45:00"}, {23, 59, 60, "11:59:60PM", "23:59:60"},
  };
  for (const auto& c : cases) {
    // Zeroing the struct gives the fields that are not set here a defined value.
    std::tm time{};
    time.tm_hour = c.hour;
    time.tm_min = c.minute;
    time.tm_sec = c.second;
    // Hours 0 and 12 both read as 12 on the twelve-hour clock and differ only in AM or PM, while
    // 13 becomes 1. Second 60, a leap second, is shown as it stands.
    EXPECT_EQ(clockText(time, HourType::Twelve), c.twelve);
    EXPECT_EQ(clockText(time, HourType::TwentyFour), c.twentyFour);
  }
  EXPECT_EQ(hourTypeOf(0), HourType::Twelve);
  EXPECT_EQ(hourTypeOf(1), HourType::TwentyFour);
  EXPECT_EQ(hourTypeOf(-1), HourType::TwentyFour);
}

TEST(FreeMemory, FiguresKeepSixPlacesWithTheirUnit) {
  const struct {
    std::uint64_t kilobytes;
    const char* shown;
  } cases[] = {
      {0, "          0K"},
      {482'716, "     482716K"},
      {999'999, "     999999K"},
      {1'000'000, "        976M"},  // never cut to its last six digits
      {16'384'000, "      16000M"},
      {1'023'999'999, "     999999M"},
      {1'024'000'000, "        976G"},
      {4'000'000'000'000, "       3725T"},
  };
  for (const auto& c : cases) {
    // A figure above 999999 is divided by 1024 and takes the next unit, with the fraction dropped:
    // 1000000K / 1024 = 976.56, shown as 976M. The step repeats as needed, so 1024000000K becomes
    // 1000000M, still seven digits, and then 976G.
    EXPECT_EQ(memoryText(c.kilobytes), c.shown) << c.kilobytes;
    EXPECT_EQ(memoryText(c.kilobytes).size(), kMemoryTextWidth);
  }
  // The text for an unknown amount is also twelve characters wide, like the figures.
  EXPECT_EQ(memoryText(std::nullopt), "     No heap");
}

TEST(FreeMemory, ReadsMemAvailableFromMeminfo) {
  const std::string meminfo =
      "MemTotal:       32594036 kB\n"
      "MemFree:         1288312 kB\n"
      "MemAvailable:   20114508 kB\n"
      "Buffers:          402532 kB\n";
  EXPECT_EQ(availableKilobytes(meminfo), 20'114'508u);
  // A tab may stand before the number and the last line needs no newline. The name must start its
  // line and a number must follow it, or there is no result; MemFree is not used in its place.
  EXPECT_EQ(availableKilobytes("MemAvailable:\t77 kB"), 77u);
  EXPECT_EQ(availableKilobytes("MemTotal: 5 kB\nMemFree: 3 kB\n"), std::nullopt);
  EXPECT_EQ(availableKilobytes("MemAvailable: lots\n"), std::nullopt);
  EXPECT_EQ(availableKilobytes("XMemAvailable: 5 kB\n"), std::nullopt);
  EXPECT_EQ(availableKilobytes(""), std::nullopt);

  const std::string path = testing::TempDir() + "meminfo_fixture";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read back.
  std::ofstream(path) << meminfo;
  EXPECT_EQ(readAvailableKilobytes(path), 20'114'508u);
  EXPECT_EQ(readAvailableKilobytes(path + ".missing"), std::nullopt);
  // The machine's real figure varies, so only its presence can be checked.
  EXPECT_TRUE(readAvailableKilobytes().has_value());  // the system's own
}

TEST(AsciiChart, ReportLineShowsCharacterDecimalAndHex) {
  // The decimal is padded to three places and the hex to two, so the line keeps its length for
  // each code. Code 0 is shown as a blank, but 10 and 255 stay in the text as raw bytes.
  EXPECT_EQ(AsciiChart::reportLine('A'), "  Char: A Decimal:  65 Hex 41     ");
  EXPECT_EQ(AsciiChart::reportLine(0), "  Char:   Decimal:   0 Hex 00     ");
  EXPECT_EQ(AsciiChart::reportLine(255), "  Char: \xff Decimal: 255 Hex FF     ");
  EXPECT_EQ(AsciiChart::reportLine(10)[AsciiChart::kReportCharColumn],
            '\n');  // the caller draws it
}

TEST(AsciiChart, FocusFollowsKeysCharactersAndTheMouse) {
  AsciiChart chart;
  chart.moveBy(-1, -1);  // stays in the corner
  EXPECT_EQ(chart.focused(), 0);
  chart.moveBy(1, 2);
  // The table has 32 columns and 8 rows, and a cell's code is row * 32 + column: column 1 in row 2
  // gives 65.
  EXPECT_EQ(chart.focused(), 65);
  chart.end();
  EXPECT_EQ(chart.focused(), 255);
  chart.moveBy(1, 1);
  EXPECT_EQ(chart.focused(), 255);
  chart.home();
  EXPECT_EQ(chart.focused(), 0);
  chart.focusCharacter('z');
  EXPECT_EQ(chart.column(), 'z' % 32);
  EXPECT_EQ(chart.row(), 3);
  // 321 / 32 gives row 10, which wraps to 2, and 321 % 32 gives column 1, so the focus lands on 65
  // again.
  chart.focusCharacter(256 + 'A');  // the row wraps at eight
  EXPECT_EQ(chart.focused(), 'A');
  chart.focusCell(31, 7);
  EXPECT_EQ(chart.focused(), 255);
  chart.focusCell(32, 0);  // off the table: unchanged
  EXPECT_EQ(chart.focused(), 255);
  EXPECT_EQ(AsciiChart::characterAt(1, 2), 65);
}

}  // namespace
}  // namespace quill
