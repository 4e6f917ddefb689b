// Choosing and writing reports by row, and the automatic reports after a save or close.
#include "analysis/report_job.h"
#include "analysis/report_table.h"
#include "analysis/report_text.h"

namespace quill::analysis {
namespace {

// Bit n of WhichAutoReports selects row n, for the rows some operation writes: 1 to 10 and
// 15 to 23 (rows 11 to 14 are never written).
bool bitSelectsRow(int n) {
  return (n >= 1 && n <= kCharacterListRow) || (n >= kNotepadRow && n <= kOutlineRow);
}

}  // namespace

ReportPath writeReport(ReportContext& ctx, int id) {
  if (isNotesRow(id) || id == kNotepadRow) return writeNotesReport(ctx, id - 1);
  if (id >= kFirstProfileRow && id < kFirstProfileRow + kProfileReportKinds) {
    return writeProfilesReport(ctx, id - kFirstProfileRow);
  }
  switch (id) {
    case kCharacterListRow:
      return writeCharacterListReport(ctx);
    case kDialogCopyRow:
      return copyDialogLog(ctx);
    case kQuickCheckRow:
      return writeQuickCheckReport(ctx);
    case kCalendarRow:
      return writeCalendarReport(ctx);
    case kOutlineRow:
      return writeOutlineReport(ctx);
    default:
      return std::nullopt;
  }
}

std::vector<int> automaticReportRows(std::uint32_t whichAutoReports) {
  std::vector<int> rows;
  for (int n = 0; n < 32; ++n) {
    if ((whichAutoReports >> n & 1U) != 0 && bitSelectsRow(n)) rows.push_back(n);
  }
  return rows;
}

std::vector<int> autoGenerateReports(ReportContext& ctx, std::uint32_t whichAutoReports) {
  std::vector<int> failed;
  if (isRevealsStory(ctx.databases)) return failed;
  for (const int id : automaticReportRows(whichAutoReports)) {
    if (!writeReport(ctx, id)) failed.push_back(id);
  }
  if (failed.size() == 1) {
    ctx.prompter.error(reportFailureMessage(failed[0]));
  } else if (!failed.empty()) {
    std::string names;
    for (const int id : failed) {
      const std::string_view ext =
          id == kDialogCopyRow ? kDialogCopyExtension : reportRow(id)->extension;
      names += (names.empty() ? "" : ", ") +
               upperAscii(storyName(ctx.databases) + "." + std::string(ext));
    }
    ctx.prompter.error("These report files could not be created: " + names + ".");
  }
  return failed;
}

}  // namespace quill::analysis
