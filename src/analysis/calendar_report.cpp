// The calendar report: the twelve months of the story date's year, two side by side.
#include <array>
#include <charconv>
#include <ctime>

#include "analysis/report_job.h"
#include "analysis/report_table.h"
#include "base/notice_numbers.h"
#include "base/civil_date.h"
#include "db/story_records.h"

namespace quill::analysis {
namespace {

constexpr std::string_view kMargin = "        ";
constexpr std::string_view kGutter = "   ";
// The year of a date "MM/DD/YY" or "MM/DD/YYYY" starts at its seventh character.
constexpr std::size_t kYearAt = 6;
constexpr std::size_t kDateField = 11;  // the last date shown leads the calendar state

int currentYear(const Clock& clock) {
  const std::time_t now = clock.now();
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

// The story date as the save block keeps it (its first date field, up to its zero byte).
std::string storedStoryDate(db::DatabaseSet& set) {
  db::SaveBlockRecord block(set);
  if (block.read() != db::kDone) return "";
  const auto* start = block.block.data() + db::SaveBlockRecord::kCalendarAt;
  std::string date(reinterpret_cast<const char*>(start), kDateField);
  date.resize(date.find('\0') == std::string::npos ? date.size() : date.find('\0'));
  return date;
}

// The year of the story date; the calendar accessory, when open, puts its shown date in
// place of the stored one (notice 375 carries a std::string* it overwrites). A two-digit year
// is taken in the century nearest today; a date without a usable year means this year.
int calendarYear(ReportContext& ctx) {
  const int thisYear = currentYear(ctx.clock);
  std::string date = ctx.storyDate ? ctx.storyDate() : storedStoryDate(ctx.databases);
  if (date.empty()) {
    char today[16];
    const std::time_t now = ctx.clock.now();
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(today, sizeof today, "%m/%d/%y", &local);
    date = today;
  }
  ctx.notices.notify(notice::CalendarDate, reinterpret_cast<std::intptr_t>(&date));
  int year = -1;
  if (date.size() > kYearAt) {
    const char* first = date.data() + kYearAt;
    const char* last = date.data() + date.size();
    while (first < last && *first == ' ') ++first;
    if (std::from_chars(first, last, year).ec != std::errc{}) year = -1;
  }
  if (year >= 0 && year < 100) year = withCentury(year, thisYear);
  return year >= kFirstYear && year <= kLastYear ? year : thisYear;
}

}  // namespace

ReportPath writeCalendarReport(ReportContext& ctx) {
  const ReportDefinition& row = *reportRow(kCalendarRow);
  auto job = ReportJob::begin(ctx, row.id, row.extension, ReportJob::Announce::kLater);
  if (!job) return std::nullopt;
  ctx.progress.show("Generating Calendar file...");
  const int year = calendarYear(ctx);
  std::array<MonthBlock, 12> months;
  for (int m = 0; m < 12; ++m) months[static_cast<std::size_t>(m)] = monthBlock(year, m + 1);
  job->announceFile(false);

  ReportFile& out = job->out();
  out.put(std::string(kMargin) + "QUILLMATE CALENDAR - " + storyName(ctx.databases) + "\n\n");
  for (std::size_t pair = 0; pair < 6; ++pair) {
    const MonthBlock& left = months[2 * pair];
    const MonthBlock& right = months[2 * pair + 1];
    for (int line = 0; line < kMonthBlockLines; ++line) {
      const auto l = static_cast<std::size_t>(line);
      out.put(std::string(kMargin) + left[l] + std::string(kGutter) + right[l] + "\n");
    }
    job->step();
  }
  return job->finish();
}

}  // namespace quill::analysis
