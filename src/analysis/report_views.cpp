// The View menu's commands and the reports they show.
#include "analysis/report_views.h"

#include <vector>

#include "analysis/report_table.h"
#include "base/command_numbers.h"

namespace quill::analysis {
namespace {

using namespace command;

// Translates View commands into the report to write and the window to show it in. Two runs of
// consecutive commands map to rows by offset, the rest one by one; reportViewOf builds on that
// row, and reportViewCommands lists the commands that have one.
std::optional<int> rowOf(int command) {
  if (command >= kFirstNotesView && command <= kLastNotesView) return command - kFirstNotesView + 1;
  if (command >= kFirstProfilesView && command <= kLastReport)
    return command - kFirstProfilesView + kFirstProfileRow;
  switch (command) {
    case kFirstReport:
      return kOutlineRow;
    case kViewDialogFile:
      return kDialogCopyRow;
    case kViewCharacterList:
      return kCharacterListRow;
    case kViewNotepad:
      return kNotepadRow;
    case kViewQuickCheck:
      return kQuickCheckRow;
    case kCalendarYear:
      return kCalendarRow;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<ReportView> reportViewOf(int command) {
  const std::optional<int> row = rowOf(command);
  if (!row) return std::nullopt;
  const bool table = *row == kQuickCheckRow || *row == kCalendarRow;
  return ReportView{*row, rewriteNumber(*row), !table};
}

std::span<const int> reportViewCommands() {
  // Built on the first call and kept, so the returned span stays valid.
  static const std::vector<int> commands = [] {
    std::vector<int> all;
    // Numbers without a report are skipped; a command outside these bounds would be missing from
    // the list even if rowOf knew it.
    for (int c = kFirstReport; c <= kCalendarYear; ++c)
      if (rowOf(c)) all.push_back(c);
    return all;
  }();
  return commands;
}

}  // namespace quill::analysis
