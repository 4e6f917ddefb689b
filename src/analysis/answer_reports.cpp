// The reports made of answers: the outline of every answer, the notes reports that gather
// the answers of a subject, and the notepad.
#include "analysis/report_batch.h"
#include "analysis/report_job.h"
#include "analysis/report_table.h"
#include "db/story_records.h"

namespace quill::analysis {
namespace {

// A point's whole text ("" when it has none): reports show texts uncut.
std::string pointTextWhole(db::DatabaseSet& set, std::uint32_t id) {
  // The id is set first because it selects the record that read() fetches; a failed read gives the
  // empty text.
  db::PointRecord point(set);
  point.pointId = id;
  return point.read() == db::kDone ? point.text : std::string();
}

void writeHeading(ReportJob& job, QuestionHeadings& headings, const StoredAnswer& answer) {
  job.out().putLines(headings.heading(answer.question, answer.firstId, answer.secondId));
}

// The answer, its list entries or text, then its follow-ups in number order, then a blank
// line.
void writeAnswerBlock(ReportJob& job, const StoredAnswer& answer) {
  ReportFile& out = job.out();
  // A list question has its entries in a point list record of its own, found by the question
  // number, so answer.text is not used for it. If that record cannot be read, no entries are
  // written but the follow-ups still are.
  if (questions::isListQuestion(answer.question)) {
    db::DatabaseSet& set = job.context().databases;
    db::PointListRecord list(set);
    list.question = answer.question;
    if (list.read() == db::kDone) {
      for (int i = 0; i < list.count; ++i) {
        out.putStored(pointTextWhole(set, list.ids[i]));
        out.put("\n\n");
      }
    }
  } else {
    out.putStored(answer.text);
    out.put("\n\n");
  }
  for (const StoredFollowUp& followUp : answer.followUps) {
    out.putStored(followUp.question);
    out.put("\n\n");
    out.putStored(followUp.reply);
    out.put("\n\n");
  }
  out.put("\n");
  // Progress advances once for each answer, whatever the number of its entries and follow-ups.
  job.step();
}

ReportPath writeNotepad(ReportContext& ctx) {
  const ReportDefinition& row = *reportRow(kNotepadRow);
  auto job = ReportJob::begin(ctx, row.id, row.extension);
  if (!job) return std::nullopt;
  job->out().put(row.title);
  job->out().put("\n\n");
  db::NotepadRecord notepad(ctx.databases);
  // Without a readable notepad record the report is still finished, with its title alone.
  if (notepad.read() == db::kDone) job->out().putStored(notepad.text);
  job->step();
  return job->finish();
}

}  // namespace

// Reads on the first call and returns the same set afterwards, whatever `questions` a later call
// names. A batch for many reports therefore reads every answer at once, while a batch for one
// report may read just the questions it was first asked for and should not be shared between
// reports.
const StoredAnswers& ReportBatch::answers(std::span<const int> questions) {
  if (!answers_) {
    answers_ = scope_ == Scope::kManyReports || questions.empty()
                   ? StoredAnswers::readAll(ctx_.databases)
                   : StoredAnswers::readQuestions(ctx_.databases, questions);
  }
  return *answers_;
}

QuestionHeadings& ReportBatch::headings() {
  // Built on first use, so a report that writes no question headings never creates them.
  if (!headings_) headings_.emplace(ctx_.databases, ctx_.catalogue.storyType());
  return *headings_;
}

// Drops both caches, so the next report reads the story afresh. References returned earlier by
// answers() and headings() are invalid after this and must not be held across it.
void ReportBatch::storyChanged() {
  answers_.reset();
  headings_.reset();
}

ReportPath writeOutlineReport(ReportContext& ctx, ReportBatch& batch) {
  const ReportDefinition& row = *reportRow(kOutlineRow);
  auto job = ReportJob::begin(ctx, row.id, row.extension);
  if (!job) return std::nullopt;
  job->out().put("QUILLMATE OUTLINE - " + storyName(ctx.databases) + "\n\n");
  for (const StoredAnswer& answer : batch.answers().all()) {
    writeHeading(*job, batch.headings(), answer);
    job->out().put("\n");
    writeAnswerBlock(*job, answer);
  }
  return job->finish();
}

ReportPath writeNotesReport(ReportContext& ctx, int index, ReportBatch& batch) {
  // Row ids count from 1 and `index` from 0, so index 0 means row 1. The notepad is turned aside
  // first as it has no answers to gather, and ids that are not notes rows leave before their table
  // row is used.
  const int id = index + 1;
  if (id == kNotepadRow) return writeNotepad(ctx);
  if (!isNotesRow(id)) return std::nullopt;
  const ReportDefinition& row = *reportRow(id);
  auto job = ReportJob::begin(ctx, row.id, row.extension);
  if (!job) return std::nullopt;
  const StoredAnswers& answers = batch.answers(row.questions);
  job->out().put(row.title);
  job->out().put("\n\n");
  const NotesHeading heading = notesHeading(id);
  // The order of the questions in the table row sets the order of the report; a question without
  // stored answers adds nothing, not even a heading.
  for (const int q : row.questions) {
    for (const StoredAnswer& answer : answers.of(q)) {
      if (heading == NotesHeading::kQuestion) writeHeading(*job, batch.headings(), answer);
      if (heading == NotesHeading::kQuestionTitle) job->out().put(questions::questionTitle(q));
      // Ends whichever heading was written above; rows without headings get no blank line here.
      if (heading != NotesHeading::kNone) job->out().put("\n\n");
      writeAnswerBlock(*job, answer);
    }
  }
  return job->finish();
}

ReportPath writeOutlineReport(ReportContext& ctx) {
  // The batch lives for this call only, so nothing read for this report is reused by a later one.
  ReportBatch alone(ctx, ReportBatch::Scope::kOneReport);
  return writeOutlineReport(ctx, alone);
}

ReportPath writeNotesReport(ReportContext& ctx, int index) {
  // One-report scope lets the batch read only the questions of this row instead of the whole
  // story.
  ReportBatch alone(ctx, ReportBatch::Scope::kOneReport);
  return writeNotesReport(ctx, index, alone);
}

}  // namespace quill::analysis
