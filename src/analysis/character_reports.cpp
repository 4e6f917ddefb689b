// The character list and the profile reports.
#include <string>

#include "analysis/report_job.h"
#include "analysis/report_table.h"
#include "analysis/story_contents.h"
#include "db/story_operations.h"
#include "db/story_records.h"
#include "story/profile_fields.h"

namespace quill::analysis {
namespace {

// The filled fields of one profile part, then an empty line. A part that is missing is
// written as an empty one; a part that cannot be read is told to the writer and left out.
void writeProfilePart(ReportJob& job, std::uint32_t id, int part) {
  ReportContext& ctx = job.context();
  db::ProfilePartRecord record(ctx.databases);
  record.part = part;
  record.pointId = id;
  const int code = record.read();
  if (code != db::kDone && code != db::kNoSuchRecord) {
    ctx.prompter.error(profileReadError(id, part));
    // Leaving here skips the closing empty line and the progress step as well, so the next part
    // follows directly.
    return;
  }
  ReportFile& out = job.out();
  if (code == db::kDone) {
    for (const story::ProfileField& field : story::profilePartFields(part)) {
      const std::string text = story::profileFieldText(field, record.block);
      if (text.empty()) continue;
      // A note gets its label on a line of its own after an empty line; other fields share one
      // line with their label.
      if (story::isProfileNote(field)) {
        out.put("\n");
        out.put(field.label);
        out.put("\n");
        out.putStored(text);
        out.put("\n");
      } else {
        out.put(field.label);
        out.put(" ");
        out.putStored(text);
        out.put("\n");
      }
    }
  }
  out.put("\n");
  job.step();
}

}  // namespace

// Walks the lists named by the row's questions in their order. A list that cannot be read is
// skipped without a message, and the report still finishes with the others.
ReportPath writeCharacterListReport(ReportContext& ctx) {
  const ReportDefinition& row = *reportRow(kCharacterListRow);
  auto job = ReportJob::begin(ctx, row.id, row.extension);
  if (!job) return std::nullopt;
  for (const int q : row.questions) {
    db::PointListRecord list(ctx.databases);
    list.question = static_cast<std::int16_t>(q);
    if (list.read() != db::kDone) continue;
    for (int i = 0; i < list.count; ++i) {
      db::PointRecord name(ctx.databases);
      name.pointId = list.ids[i];
      // Only the name depends on this read: the empty lines and the step follow either way, so an
      // unreadable entry shows as a gap.
      if (name.read() == db::kDone) job->out().putStored(name.text);
      job->out().put("\n\n");
      job->step();
    }
  }
  return job->finish();
}

ReportPath writeProfilesReport(ReportContext& ctx, int kind) {
  // Must come before the row lookup, whose result is dereferenced unchecked. Kind counts from 0,
  // so kind 0 is row kFirstProfileRow.
  if (kind < 0 || kind >= kProfileReportKinds) return std::nullopt;
  const ReportDefinition& row = *reportRow(kFirstProfileRow + kind);
  auto job = ReportJob::begin(ctx, row.id, row.extension);
  if (!job) return std::nullopt;
  job->out().put("QUILLMATE " + std::string(row.title) + " \n\n");
  db::PointListRecord list(ctx.databases);
  list.question = static_cast<std::int16_t>(row.questions[0]);
  // Without a readable list the report holds just its heading and still counts as written.
  if (list.read() == db::kDone) {
    for (int i = 0; i < list.count; ++i) {
      db::PointRecord name(ctx.databases);
      name.pointId = list.ids[i];
      if (name.read() == db::kDone) job->out().putStored(name.text);
      job->out().put("\n\n");
      // Parts count from 1, and the last one is included.
      for (int part = 1; part <= story::kProfilePartCount; ++part) {
        writeProfilePart(*job, list.ids[i], part);
      }
    }
  }
  return job->finish();
}

}  // namespace quill::analysis
