// What the answer reports of one run share: the answers read once and the headings built
// from them. A run that writes several reports (the automatic reports, an export) keeps one
// batch; a report written alone reads only what it needs.
#pragma once

#include <optional>

#include "analysis/question_headings.h"
#include "analysis/reports.h"
#include "analysis/stored_answers.h"

namespace quill::analysis {

class ReportBatch {
 public:
  enum class Scope { kOneReport, kManyReports };
  ReportBatch(ReportContext& ctx, Scope scope) : ctx_(ctx), scope_(scope) {}

  // The answers of questions (every answer when empty), read on first use. A batch of many
  // reports reads every answer at once and hands out all of them.
  const StoredAnswers& answers(std::span<const int> questions = {});
  QuestionHeadings& headings();
  // Forgets what was read: the story changed (QuickCheck may add default characters).
  void storyChanged();

 private:
  ReportContext& ctx_;
  Scope scope_;
  std::optional<StoredAnswers> answers_;
  std::optional<QuestionHeadings> headings_;
};

// The outline, the notes reports and the Markdown export within a batch.
ReportPath writeOutlineReport(ReportContext& ctx, ReportBatch& batch);
ReportPath writeNotesReport(ReportContext& ctx, int index, ReportBatch& batch);
ReportPath writeMarkdownExport(ReportContext& ctx, ReportBatch& batch);

}  // namespace quill::analysis
