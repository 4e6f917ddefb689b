// The View menu's commands: the report each writes and the window number that shows it, which
// is the number notice 380 announces when that report is rewritten.
#include "analysis/report_views.h"

#include <gtest/gtest.h>

#include "analysis/report_table.h"

namespace quill::analysis {
namespace {

TEST(ReportViews, EachCommandShowsItsRowUnderTheRowsRewriteNumber) {
  const struct {
    int command, row, window;
    bool wraps;
  } cases[] = {
      {153, 23, 23, true},   // outline
      {154, 20, 20, true},   // dialog file
      {156, 1, 0, true},     // protagonist notes: window number command - 156
      {159, 4, 3, true},     // additional character notes
      {161, 6, 5, true},     // three-act outline
      {164, 9, 8, true},     // synopsis
      {165, 10, 10, true},   // character list
      {170, 15, 14, true},   // notepad
      {171, 21, 21, false},  // QuickCheck summary: a table
      {172, 16, 16, true},   // protagonist profiles
      {175, 19, 19, true},   // additional character profiles
      {176, 22, 22, false},  // calendar: a table
  };
  for (const auto& c : cases) {
    const auto view = reportViewOf(c.command);
    ASSERT_TRUE(view) << c.command;
    EXPECT_EQ(view->row, c.row) << c.command;
    EXPECT_EQ(view->window, c.window) << c.command;
    EXPECT_EQ(view->window, rewriteNumber(view->row)) << c.command;
    EXPECT_EQ(view->wraps, c.wraps) << c.command;
  }
  // The list rows 11 to 14 have no command; neither have the numbers around the menu.
  for (const int none : {152, 155, 166, 167, 168, 169, 177}) EXPECT_FALSE(reportViewOf(none));
  EXPECT_EQ(reportViewCommands().size(), 19u);
  for (const int command : reportViewCommands()) EXPECT_TRUE(reportViewOf(command));
}

}  // namespace
}  // namespace quill::analysis
