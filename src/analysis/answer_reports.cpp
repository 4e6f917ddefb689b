// The reports made of answers: the outline of every answer, the notes reports that gather
// the answers of a subject, and the notepad.
#include "analysis/question_headings.h"
#include "analysis/report_job.h"
#include "analysis/report_table.h"
#include "db/story_records.h"

namespace quill::analysis {
namespace {

// A point's whole text ("" when it has none): reports show texts uncut.
std::string pointTextWhole(db::DatabaseSet& set, std::uint32_t id) {
  db::PointRecord point(set);
  point.pointId = id;
  return point.read() == db::kDone ? point.text : std::string();
}

// The answer, its list entries or text, then its follow-ups in number order, then a blank
// line.
void writeAnswerBlock(ReportJob& job, const db::QuestionAnswerRecord& answer) {
  db::DatabaseSet& set = job.context().databases;
  ReportFile& out = job.out();
  if (questions::isListQuestion(answer.question)) {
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
  db::FollowUpRecord followUp(set);
  followUp.question = answer.question;
  followUp.firstId = answer.firstId;
  followUp.secondId = answer.secondId;
  for (int found = followUp.seek(3); found == 1; found = followUp.seekNext(3)) {
    if (followUp.read() != db::kDone) continue;
    out.putStored(followUp.questionText);
    out.put("\n\n");
    out.putStored(followUp.reply);
    out.put("\n\n");
    job.step();
  }
  out.put("\n");
  job.step();
}

void writeHeading(ReportJob& job, const db::QuestionAnswerRecord& answer) {
  ReportContext& ctx = job.context();
  job.out().putLines(questionHeading(ctx.databases, ctx.catalogue.storyType(), answer.question,
                                     answer.firstId, answer.secondId));
}

// Calls visit for every answer of question q (every answer when q is 0), in key order, with
// its text read.
template <typename Visit>
void forEachAnswer(db::DatabaseSet& set, int q, Visit visit) {
  db::QuestionAnswerRecord answer(set);
  answer.question = static_cast<std::int16_t>(q);
  const int level = q == 0 ? 0 : 1;
  for (int found = answer.seek(level); found == 1; found = answer.seekNext(level)) {
    if (answer.read() != db::kDone) answer.text.clear();
    visit(answer);
  }
}

ReportPath writeNotepad(ReportContext& ctx) {
  const ReportDefinition& row = *reportRow(kNotepadRow);
  auto job = ReportJob::begin(ctx, row.id, row.extension);
  if (!job) return std::nullopt;
  job->out().put(row.title);
  job->out().put("\n\n");
  db::NotepadRecord notepad(ctx.databases);
  if (notepad.read() == db::kDone) job->out().putStored(notepad.text);
  job->step();
  return job->finish();
}

}  // namespace

ReportPath writeOutlineReport(ReportContext& ctx) {
  const ReportDefinition& row = *reportRow(kOutlineRow);
  auto job = ReportJob::begin(ctx, row.id, row.extension);
  if (!job) return std::nullopt;
  job->out().put("QUILLMATE OUTLINE - " + storyName(ctx.databases) + "\n\n");
  forEachAnswer(ctx.databases, 0, [&](const db::QuestionAnswerRecord& answer) {
    writeHeading(*job, answer);
    job->out().put("\n");
    writeAnswerBlock(*job, answer);
  });
  return job->finish();
}

ReportPath writeNotesReport(ReportContext& ctx, int index) {
  const int id = index + 1;
  if (id == kNotepadRow) return writeNotepad(ctx);
  if (!isNotesRow(id)) return std::nullopt;
  const ReportDefinition& row = *reportRow(id);
  auto job = ReportJob::begin(ctx, row.id, row.extension);
  if (!job) return std::nullopt;
  job->out().put(row.title);
  job->out().put("\n\n");
  const NotesHeading heading = notesHeading(id);
  for (const int q : row.questions) {
    forEachAnswer(ctx.databases, q, [&](const db::QuestionAnswerRecord& answer) {
      if (heading == NotesHeading::kQuestion) writeHeading(*job, answer);
      if (heading == NotesHeading::kQuestionTitle) job->out().put(questions::questionTitle(q));
      if (heading != NotesHeading::kNone) job->out().put("\n\n");
      writeAnswerBlock(*job, answer);
    });
  }
  return job->finish();
}

}  // namespace quill::analysis
