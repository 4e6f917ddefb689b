// Choosing and writing reports by row, and the automatic reports after a save or close.
#include "analysis/report_batch.h"
#include "analysis/report_job.h"
#include "analysis/report_names.h"
#include "analysis/report_table.h"
#include "analysis/report_text.h"

namespace quill::analysis {
namespace {

// Bit n of WhichAutoReports selects row n, for the rows some operation writes: 1 to 10 and
// 15 to 23 (rows 11 to 14 are never written).
bool bitSelectsRow(int n) {
  return (n >= 1 && n <= kCharacterListRow) || (n >= kNotepadRow && n <= kOutlineRow);
}

// The writer of row id within batch.
ReportPath writeReport(ReportContext& ctx, int id, ReportBatch& batch) {
  if (isNotesRow(id) || id == kNotepadRow) return writeNotesReport(ctx, id - 1, batch);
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
      return writeOutlineReport(ctx, batch);
    case kFountainRow:
      return writeFountainExport(ctx);
    case kMarkdownRow:
      return writeMarkdownExport(ctx, batch);
    default:
      return std::nullopt;
  }
}

}  // namespace

ReportPath writeReport(ReportContext& ctx, int id) {
  ReportBatch alone(ctx, ReportBatch::Scope::kOneReport);
  return writeReport(ctx, id, alone);
}

std::vector<int> writeReports(ReportContext& ctx, std::span<const int> ids) {
  ReportBatch batch(ctx, ReportBatch::Scope::kManyReports);
  std::vector<int> failed;
  for (const int id : ids) {
    if (!writeReport(ctx, id, batch)) failed.push_back(id);
    // QuickCheck adds default characters to a story without them.
    if (id == kQuickCheckRow) batch.storyChanged();
  }
  return failed;
}

std::vector<int> automaticReportRows(std::uint32_t whichAutoReports) {
  std::vector<int> rows;
  for (int n = 0; n < 32; ++n) {
    if ((whichAutoReports >> n & 1U) != 0 && bitSelectsRow(n)) rows.push_back(n);
  }
  return rows;
}

std::vector<int> autoGenerateReports(ReportContext& ctx, std::uint32_t whichAutoReports) {
  if (isRevealsStory(ctx.databases)) return {};
  const std::vector<int> failed = writeReports(ctx, automaticReportRows(whichAutoReports));
  if (failed.size() == 1) {
    ctx.prompter.error(reportFailureMessage(failed[0]));
  } else if (!failed.empty()) {
    std::string names;
    for (const int id : failed) {
      names += (names.empty() ? "" : ", ") +
               upperAscii(storyName(ctx.databases) + "." + std::string(reportExtension(id)));
    }
    ctx.prompter.error("These report files could not be created: " + names + ".");
  }
  return failed;
}

}  // namespace quill::analysis
