// The QuickCheck report: the summary the QuickCheck window shows, as text.
#include "analysis/quick_check.h"
#include "analysis/quick_check_summary.h"
#include "analysis/report_job.h"
#include "analysis/report_table.h"

namespace quill::analysis {

// Writes the QuickCheck summary of the open story as a text report. The job begins before the
// ratings are built, because building may add default characters and prompt the writer. The
// summary lines go out first, then the appraisal, and finish() supplies the returned path.
ReportPath writeQuickCheckReport(ReportContext& ctx) {
  const ReportDefinition& row = *reportRow(kQuickCheckRow);
  auto job = ReportJob::begin(ctx, row.id, row.extension);
  if (!job) return std::nullopt;
  const QuickCheckRatings ratings =
      QuickCheckRatings::build(ctx.databases, ctx.characters, ctx.prompter);
  const QuickCheckSummary summary = buildSummary(ratings, "=");
  ReportFile& out = job->out();
  out.put("QUILLMATE QUICKCHECK SUMMARY - " + storyName(ctx.databases) + "\n\n");
  for (const auto* part : {&summary.lines, &summary.appraisal}) {
    for (const std::string& line : *part) {
      out.put(line);
      out.put("\n");
    }
  }
  job->step();
  return job->finish();
}

}  // namespace quill::analysis
