// The View menu's reports: which report each command writes, the number of the edit window
// that shows it (the number notice 380 names when the report is rewritten), and whether its
// lines wrap there.
#pragma once

#include <optional>
#include <span>

namespace quill::analysis {

struct ReportView {
  int row;     // the report table's row
  int window;  // the number of the window that shows it
  bool wraps;  // prose wraps to the window; the tables (QuickCheck, calendar) keep their lines
};

// The report of View command `command` (153 to 176); nothing for any other command.
std::optional<ReportView> reportViewOf(int command);

// Every View command that writes a report, in menu order of their numbers.
std::span<const int> reportViewCommands();

}  // namespace quill::analysis
