// Tests of the calendar report: the year it shows and February across leap-year rules.
#include <gtest/gtest.h>

#include <sstream>

#include "report_fixture.h"

namespace quill::analysis {
namespace {

using testing::ReportFixture;

// The calendar accessory while it is open: it answers 375 with the date it shows.
class OpenCalendar final : public Notices {
 public:
  // The info argument carries the address of the asker's std::string, which is filled in place.
  // Returning true tells the asker that it was answered; for other numbers the string is left
  // untouched.
  bool notify(int number, std::intptr_t info) override {
    if (number != 375) return false;
    *reinterpret_cast<std::string*>(info) = "07/01/1995";
    return true;
  }
};

class Calendar : public ReportFixture {
 protected:
  std::vector<std::string> lines(const std::string& date) {
    // The date is captured by value because the function stays in ctx after this call returns.
    ctx.storyDate = [date] { return date; };
    const ReportPath path = writeCalendarReport(ctx);
    // An ASSERT cannot be used in a function that returns a value, so a failed report is noted
    // here and yields an empty list, which the callers' size checks then catch.
    EXPECT_TRUE(path);
    std::vector<std::string> out;
    std::istringstream in(path ? fileText(*path) : "");
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  // February's nine lines: the right-hand month of the first pair.
  static std::vector<std::string> february(const std::vector<std::string>& report) {
    std::vector<std::string> out;
    for (std::size_t i = 2; i < 11 && i < report.size(); ++i) {
      out.push_back(report[i].size() > 32 ? report[i].substr(32) : "");
    }
    return out;
  }
};

TEST_F(Calendar, FebruaryFollowsTheGregorianLeapYears) {
  struct Case {
    const char* date;
    const char* title;
    const char* firstWeek;
    const char* lastWeek;
  };
  // 1900 divides by 100 but not by 400 and has 28 days; 2000 divides by 400 and has 29.
  const Case cases[] = {
      {"02/03/1900", "    February 1900    ", "              1  2  3", " 25 26 27 28         "},
      {"02/03/1999", "    February 1999    ", "     1  2  3  4  5  6", " 28                  "},
      {"02/03/2000", "    February 2000    ", "        1  2  3  4  5", " 27 28 29            "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    const std::vector<std::string> feb = february(lines(c.date));
    ASSERT_EQ(feb.size(), 9u);
    EXPECT_EQ(feb[0], c.title);
    EXPECT_EQ(feb[1], " Su Mo Tu We Th Fr Sa");
    EXPECT_EQ(feb[2], c.firstWeek);
    // Weeks start at feb[2], so feb[6] is the fifth. A 28-day February that starts on a Sunday
    // fills four weeks and leaves it blank, and then feb[5] is the last.
    const std::string last = feb[6].find_first_not_of(' ') != std::string::npos ? feb[6] : feb[5];
    EXPECT_EQ(last, c.lastWeek);
  }
}

TEST_F(Calendar, LayoutPutsTwoMonthsSideBySide) {
  const std::vector<std::string> report = lines("02/03/2026");
  ASSERT_EQ(report.size(), 2u + 6 * 9);
  EXPECT_EQ(report[0], "        QUILLMATE CALENDAR - heist");
  EXPECT_EQ(report[1], "");
  EXPECT_EQ(report[2], "            January 2026            February 2026    ");
  EXPECT_EQ(report[2 + 9 * 5], "            November 2026           December 2026    ");
  EXPECT_EQ(window.texts,
            (std::vector<std::string>{"Initializing...", "Generating Calendar file..."}));
  EXPECT_EQ(line.shown, (std::vector<std::string>{"Generating file ~HEIST.CAL~..."}));
}

TEST_F(Calendar, YearComesFromTheStoryDateTheOpenCalendarOrToday) {
  // The fixture's clock stands in November 2023.
  const std::pair<std::string, std::string> cases[] = {
      {"12/31/99", "January 1999"}, {"01/01/23", "January 2023"},    {"", "January 2023"},
      {"bad", "January 2023"},      {"03/04/12345", "January 2023"}, {"5/6/2031", "January 2031"},
  };
  // A two-digit 99 is read as 1999 and an unpadded date is accepted. Empty text, text without a
  // date and a five-digit year fall back to the clock's 2023.
  for (const auto& [date, january] : cases) {
    const std::vector<std::string> report = lines(date);
    ASSERT_GT(report.size(), 2u);
    EXPECT_NE(report[2].find(january), std::string::npos) << '"' << date << '"';
  }
  // The story date here says 2026, so finding 1995 shows that an open calendar's answer comes
  // before it.
  OpenCalendar accessory;
  ReportContext open{set,       *catalogue, characters,
                     accessory, prompter,   line,
                     progress,  clock,      [] { return std::string("02/03/26"); },
                     {}};
  const ReportPath path = writeCalendarReport(open);
  ASSERT_TRUE(path);
  EXPECT_NE(fileText(*path).find("January 1995"), std::string::npos);
}

TEST_F(Calendar, StoryDateDefaultsToTheSaveBlocksCalendarState) {
  db::SaveBlockRecord block(set);
  // Reading the record first means the update changes just the ten date characters. ctx.storyDate
  // is not set in this test, so 1947 can come only from the stored block.
  ASSERT_EQ(block.read(), db::kDone);
  const std::string date = "08/15/1947";
  std::copy(date.begin(), date.end(), block.block.begin() + db::SaveBlockRecord::kCalendarAt);
  ASSERT_EQ(block.update(), db::kDone);
  const ReportPath path = writeCalendarReport(ctx);
  ASSERT_TRUE(path);
  EXPECT_NE(fileText(*path).find("January 1947"), std::string::npos);
}

}  // namespace
}  // namespace quill::analysis
