// The story's reports: plain text files next to the story, named after it with one extension
// per report (analysis/report_table.h). Every writer announces the rewrite (notice 380), shows
// its progress, and either writes its file whole or leaves none: on success it returns the
// file's path, on failure nothing (the caller shows reportFailureMessage).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/report_progress.h"
#include "base/ports.h"
#include "db/record_store.h"
#include "questions/catalogue.h"
#include "questions/session_context.h"

namespace quill::analysis {

// What the writers work with. Everything referred to outlives the context.
struct ReportContext {
  db::DatabaseSet& databases;                     // the story is database 0
  const questions::QuestionCatalogue& catalogue;  // its current set gives the question texts
  questions::CharacterMaker& characters;          // QuickCheck adds default characters through it
  Notices& notices;
  Prompter& prompter;
  ProgressLine& messageLine;
  ReportProgress& progress;
  const Clock& clock;
  // The story date of the calendar state ("MM/DD/YY" or "MM/DD/YYYY"); when unset, the one in
  // the story's stored save block. An empty date means today.
  std::function<std::string()> storyDate;
  // Where the report files go; empty for the story's own folder.
  std::string reportDirectory;
};

using ReportPath = std::optional<std::string>;

// Row 23: every answer of the story in key order, each under its question.
ReportPath writeOutlineReport(ReportContext& ctx);
// Rows 1 to 9 and 15 by index = id - 1: the notes reports and the notepad.
ReportPath writeNotesReport(ReportContext& ctx, int index);
// Row 10: the names of every character, type by type.
ReportPath writeCharacterListReport(ReportContext& ctx);
// Rows 16 to 19 by kind 0 to 3 (protagonists, antagonists, love interests, additional
// characters): each character's name and the filled fields of its profile.
ReportPath writeProfilesReport(ReportContext& ctx, int kind);
// Row 21: the QuickCheck summary (default characters are added as QuickCheck adds them).
ReportPath writeQuickCheckReport(ReportContext& ctx);
// Row 22: the twelve months of the story date's year.
ReportPath writeCalendarReport(ReportContext& ctx);
// Row 20: the story's dialog file copied to "<story>.dl". Nothing for a Reveals file, which
// has no dialog file.
ReportPath copyDialogLog(ReportContext& ctx);
// Row 24: the story as a Fountain screenplay outline for screenplay editors: a title page
// from the answers, the cast in a boneyard block, the acts as sections with one synopsis line
// per plot point, the notepad as a note and the synopsis answer at the end.
ReportPath writeFountainExport(ReportContext& ctx);
// Row 25: the whole story in Markdown: every answer under its question with its follow-ups,
// the characters by type with their profiles as definition lists, the outline by act and the
// notepad.
ReportPath writeMarkdownExport(ReportContext& ctx);

// The writer of row id (1 to 25); nothing for the rows no operation produces (11 to 14).
ReportPath writeReport(ReportContext& ctx, int id);
// Writes the rows in the order given, reading the story's answers once for all of them. The
// rows that could not be written.
std::vector<int> writeReports(ReportContext& ctx, std::span<const int> ids);

// The rows that bit n (0 to 31) of the WhichAutoReports mask selects, in bit order: bits 1
// to 9 and 15 the notes reports and the notepad, 10 the character list, 16 to 19 the
// profiles, 20 the dialog copy, 21 QuickCheck, 22 the calendar, 23 the outline.
std::vector<int> automaticReportRows(std::uint32_t whichAutoReports);

// Writes the rows the mask selects, after a story is saved or closed (the caller checks the
// AutoGenReports setting; nothing is written for a Reveals file). A report that fails is told
// through ctx.prompter once, after the others were written. The rows that failed.
std::vector<int> autoGenerateReports(ReportContext& ctx, std::uint32_t whichAutoReports);

}  // namespace quill::analysis
