// The Fountain export: the story as the outline of a screenplay that any Fountain editor
// opens. Layout, top to bottom:
//   Title:, Credit:, Author:, Notes:   the title page (a blank line ends it, so the values
//                                      never hold one)
//   /* CAST ... */                     the characters by type, each with the first filled
//                                      fields of its profile (a boneyard: not printed)
//   # ACT ONE, # ACT TWO (## ACT IIA, ## ACT IIB), # ACT THREE
//                                      the acts as sections, one "= " synopsis line per plot
//                                      point in list order
//   [[ ... ]]                          the notepad as a note
//   = ...                              the synopsis answer, one synopsis line per paragraph
#include <array>

#include "analysis/export_text.h"
#include "analysis/report_job.h"
#include "analysis/report_table.h"
#include "analysis/report_text.h"
#include "analysis/stored_answers.h"
#include "analysis/story_contents.h"
#include "db/story_records.h"

namespace quill::analysis {
namespace {

constexpr int kTitleQuestion = 1;
constexpr int kAudienceQuestion = 2;
constexpr int kPremiseQuestion = 6;
constexpr int kSynopsisQuestion = 72;
constexpr int kTitlePageQuestions[] = {kTitleQuestion, kAudienceQuestion, kPremiseQuestion,
                                       kSynopsisQuestion};
constexpr std::string_view kIndent = "    ";
constexpr std::size_t kCastFields = 3;  // profile lines shown under each character
constexpr std::size_t kCastLineBytes = 100;

constexpr std::array<std::string_view, 4> kCastHeadings = {
    "PROTAGONISTS", "ANTAGONISTS", "LOVE INTERESTS", "ADDITIONAL CHARACTERS"};

// The stored text of the answer to q that is about no list entry; empty when unanswered.
std::string_view answerText(const StoredAnswers& answers, int q) {
  for (const StoredAnswer& answer : answers.of(q)) {
    if (answer.firstId == 0 && answer.secondId == 0) return answer.text;
  }
  return {};
}

// The non-blank paragraphs of a stored text, made safe for Fountain.
std::vector<std::string> safeParagraphs(std::string_view stored) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : paragraphsOf(stored)) {
    const std::string line = oneLine(paragraph);
    if (!line.empty()) lines.push_back(fountainSafe(line));
  }
  return lines;
}

// "Key: value" for a value of one line; "Key:" and the lines indented below it otherwise, or
// always for a block.
enum class TitleValue { kLine, kBlock };
void putTitleKey(ReportFile& out, std::string_view key, const std::vector<std::string>& lines,
                 TitleValue form = TitleValue::kLine) {
  out.put(key);
  out.put(":");
  if (lines.size() == 1 && form == TitleValue::kLine) {
    out.put(" " + lines.front() + "\n");
    return;
  }
  out.put("\n");
  for (const std::string& line : lines) out.put(std::string(kIndent) + line + "\n");
}

// Notes: lines led by what they are, each answer's first paragraph marked with its name.
void addLabelled(std::vector<std::string>& notes, std::string_view label,
                 std::vector<std::string> lines) {
  if (lines.empty()) return;
  lines.front() = std::string(label) + ": " + lines.front();
  notes.insert(notes.end(), lines.begin(), lines.end());
}

void writeTitlePage(ReportJob& job, const StoredAnswers& answers) {
  ReportFile& out = job.out();
  std::vector<std::string> title = safeParagraphs(answerText(answers, kTitleQuestion));
  if (title.empty()) title.push_back(fountainSafe(storyName(job.context().databases)));
  putTitleKey(out, "Title", title);
  putTitleKey(out, "Credit", {"Written by"});
  out.put("Author:\n");
  std::vector<std::string> notes;
  addLabelled(notes, "Audience", safeParagraphs(answerText(answers, kAudienceQuestion)));
  addLabelled(notes, "Premise", safeParagraphs(answerText(answers, kPremiseQuestion)));
  if (!notes.empty()) putTitleKey(out, "Notes", notes, TitleValue::kBlock);
  out.put("\n");
  job.step();
}

void writeCast(ReportJob& job) {
  db::DatabaseSet& set = job.context().databases;
  ReportFile& out = job.out();
  bool opened = false;
  for (std::size_t type = 0; type < kCharacterListQuestions.size(); ++type) {
    const std::vector<ListedPoint> characters = listedPoints(set, kCharacterListQuestions[type]);
    if (characters.empty()) continue;
    out.put(opened ? "\n" : "/* CAST\n\n");
    opened = true;
    out.put(std::string(kCastHeadings[type]) + "\n");
    for (const ListedPoint& character : characters) {
      out.put(fountainSafe(oneLine(storedText(character.text))) + "\n");
      const CharacterProfile profile = readProfile(set, character.id);
      const std::size_t shown = std::min(kCastFields, profile.fields.size());
      for (std::size_t i = 0; i < shown; ++i) {
        const FilledField& filled = profile.fields[i];
        const std::vector<std::string> lines = paragraphsOf(filled.text);
        std::string line = oneLine(lines.empty() ? std::string() : lines.front());
        if (line.size() > kCastLineBytes) line = cutUtf8(line, kCastLineBytes) + "...";
        out.put(std::string(kIndent) + fountainSafe(std::string(filled.field->label) + " " + line) +
                "\n");
      }
      job.step();
    }
  }
  if (opened) out.put("*/\n\n");
}

void writeAct(ReportJob& job, std::string_view heading, int act) {
  ReportFile& out = job.out();
  out.put(std::string(heading) + "\n\n");
  bool any = false;
  for (const ListedPoint& point : listedPoints(job.context().databases, act)) {
    const std::string line = oneLine(storedText(point.text));
    if (line.empty()) continue;
    out.put("= " + fountainSafe(line) + "\n");
    any = true;
    job.step();
  }
  if (any) out.put("\n");
}

void writeNotepad(ReportJob& job) {
  db::NotepadRecord notepad(job.context().databases);
  if (notepad.read() != db::kDone) return;
  const std::vector<std::string> lines = paragraphsOf(notepad.text);
  if (lines.empty()) return;
  // A blank line would end the note: two blanks keep its paragraphs together.
  std::string note = "[[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) note += "\n";
    note += lines[i].empty() ? std::string("  ") : fountainSafe(lines[i]);
  }
  job.out().put(note + "]]\n\n");
  job.step();
}

}  // namespace

ReportPath writeFountainExport(ReportContext& ctx) {
  const ReportDefinition& row = *reportRow(kFountainRow);
  auto job = ReportJob::begin(ctx, row.id, row.extension);
  if (!job) return std::nullopt;
  const StoredAnswers answers = StoredAnswers::readQuestions(ctx.databases, kTitlePageQuestions);
  writeTitlePage(*job, answers);
  writeCast(*job);
  writeAct(*job, "# ACT ONE", db::kActOne);
  job->out().put("# ACT TWO\n\n");
  writeAct(*job, "## ACT IIA", db::kActTwoA);
  writeAct(*job, "## ACT IIB", db::kActTwoB);
  writeAct(*job, "# ACT THREE", db::kActThree);
  writeNotepad(*job);
  for (const std::string& line : safeParagraphs(answerText(answers, kSynopsisQuestion))) {
    job->out().put("= " + line + "\n");
  }
  return job->finish();
}

}  // namespace quill::analysis
