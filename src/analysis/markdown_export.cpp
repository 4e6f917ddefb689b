// The Markdown export: the whole story for writers who go on in pandoc, a wiki or a note
// taking program. Layout:
//   # <title>
//   ## Questions     "### <n>. <place>", the question in italics, the answer (a list answer
//                    as bullets), each follow-up question in bold with its reply
//   ## Characters    "### <type>", "#### <name>", the filled profile fields as a definition
//                    list (pandoc and PHP Markdown Extra syntax)
//   ## Outline       "### ACT I" .. "### ACT III", the plot points as numbered lists
//   ## Note Pad      the notepad's paragraphs
// Every text of the writer's is escaped, so it reads back as the words that were typed.
#include <array>

#include "analysis/export_text.h"
#include "analysis/report_batch.h"
#include "analysis/report_job.h"
#include "analysis/report_table.h"
#include "analysis/report_text.h"
#include "analysis/story_contents.h"
#include "db/story_records.h"

namespace quill::analysis {
namespace {

constexpr std::array<std::string_view, 4> kCharacterTypes = {
    "Protagonists", "Antagonists", "Love Interests", "Additional Characters"};
constexpr std::string_view kContinuation = "    ";

// The non-empty paragraphs of a stored text, escaped; the first without indent, the others
// after a blank line with indent (continuations of a list item or definition).
std::string markdownParagraphs(std::string_view stored, std::string_view indent) {
  std::string out;
  for (const std::string& paragraph : paragraphsOf(stored)) {
    const std::string line = markdownEscaped(paragraph);
    if (line.empty()) continue;
    if (!out.empty()) out += "\n\n" + std::string(indent);
    out += line;
  }
  return out;
}

void putParagraphs(ReportFile& out, std::string_view stored) {
  const std::string text = markdownParagraphs(stored, "");
  if (!text.empty()) out.put(text + "\n\n");
}

void writeTitle(ReportJob& job, const StoredAnswers& answers) {
  std::string title;
  for (const StoredAnswer& answer : answers.of(1)) {
    const std::vector<std::string> lines = paragraphsOf(answer.text);
    if (!lines.empty()) title = oneLine(lines.front());
  }
  if (title.empty()) title = storyName(job.context().databases);
  job.out().put("# " + markdownEscaped(title) + "\n\n");
}

void writeAnswer(ReportJob& job, ReportBatch& batch, AnswerPlaces& places,
                 const StoredAnswer& answer) {
  ReportFile& out = job.out();
  out.put("### " + std::to_string(answer.question) + ". " +
          markdownEscaped(places.label(answer.question, answer.firstId, answer.secondId)) + "\n\n");
  const std::string question =
      oneLine(batch.headings().heading(answer.question, answer.firstId, answer.secondId));
  if (!question.empty()) out.put("*" + markdownEscaped(question) + "*\n\n");
  if (questions::isListQuestion(answer.question)) {
    const std::vector<ListedPoint> entries = listedPoints(job.context().databases, answer.question);
    for (const ListedPoint& entry : entries) {
      out.put("- " + markdownParagraphs(entry.text, kContinuation) + "\n");
    }
    if (!entries.empty()) out.put("\n");
  } else {
    putParagraphs(out, answer.text);
  }
  for (const StoredFollowUp& followUp : answer.followUps) {
    const std::string asked = oneLine(storedText(followUp.question));
    if (!asked.empty()) out.put("**" + markdownEscaped(asked) + "**\n\n");
    putParagraphs(out, followUp.reply);
  }
  job.step();
}

void writeCharacters(ReportJob& job) {
  ReportContext& ctx = job.context();
  ReportFile& out = job.out();
  out.put("## Characters\n\n");
  for (std::size_t type = 0; type < kCharacterListQuestions.size(); ++type) {
    const std::vector<ListedPoint> characters =
        listedPoints(ctx.databases, kCharacterListQuestions[type]);
    if (characters.empty()) continue;
    out.put("### " + std::string(kCharacterTypes[type]) + "\n\n");
    for (const ListedPoint& character : characters) {
      out.put("#### " + markdownEscaped(oneLine(storedText(character.text))) + "\n\n");
      const CharacterProfile profile = readProfile(ctx.databases, character.id);
      for (const int part : profile.unreadableParts) {
        ctx.prompter.error(profileReadError(character.id, part));
      }
      for (const FilledField& filled : profile.fields) {
        const std::string definition = markdownParagraphs(filled.text, kContinuation);
        if (definition.empty()) continue;
        out.put(markdownEscaped(fieldName(*filled.field)) + "\n:   " + definition + "\n\n");
      }
      job.step();
    }
  }
}

void writeOutline(ReportJob& job) {
  ReportFile& out = job.out();
  out.put("## Outline\n\n");
  for (const int act : kActListQuestions) {
    out.put("### " + std::string(questions::questionTitle(act)) + "\n\n");
    int n = 0;
    for (const ListedPoint& point : listedPoints(job.context().databases, act)) {
      const std::string text = markdownParagraphs(point.text, kContinuation);
      if (text.empty()) continue;
      out.put(std::to_string(++n) + ". " + text + "\n");
    }
    if (n > 0) out.put("\n");
    job.step();
  }
}

void writeNotepad(ReportJob& job) {
  db::NotepadRecord notepad(job.context().databases);
  if (notepad.read() != db::kDone) return;
  const std::string text = markdownParagraphs(notepad.text, "");
  if (text.empty()) return;
  job.out().put("## " + std::string(reportRow(kNotepadRow)->title) + "\n\n" + text + "\n");
}

}  // namespace

ReportPath writeMarkdownExport(ReportContext& ctx, ReportBatch& batch) {
  const ReportDefinition& row = *reportRow(kMarkdownRow);
  auto job = ReportJob::begin(ctx, row.id, row.extension);
  if (!job) return std::nullopt;
  const StoredAnswers& answers = batch.answers();
  writeTitle(*job, answers);
  job->out().put("## Questions\n\n");
  AnswerPlaces places(ctx.databases);
  for (const StoredAnswer& answer : answers.all()) writeAnswer(*job, batch, places, answer);
  writeCharacters(*job);
  writeOutline(*job);
  writeNotepad(*job);
  return job->finish();
}

ReportPath writeMarkdownExport(ReportContext& ctx) {
  ReportBatch alone(ctx, ReportBatch::Scope::kOneReport);
  return writeMarkdownExport(ctx, alone);
}

}  // namespace quill::analysis
