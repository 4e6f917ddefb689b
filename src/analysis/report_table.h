// The table of the story's reports: for each row its number, file extension, title and, for
// the notes reports, the questions it gathers; with the numbers that announce a report is
// being rewritten and the messages for a report that could not be written.
#pragma once

#include <span>
#include <string_view>

namespace quill::analysis {

// Rows 1 to 23 are the classic reports; 24 and 25 are the exports other tools read, written
// only on demand (no WhichAutoReports bit selects them).
inline constexpr int kReportRows = 25;

// Row numbers with a writer of their own.
inline constexpr int kCharacterListRow = 10;
inline constexpr int kNotepadRow = 15;
inline constexpr int kFirstProfileRow = 16;  // 16..19: protagonists .. additional characters
inline constexpr int kProfileReportKinds = 4;
inline constexpr int kDialogCopyRow = 20;
inline constexpr int kQuickCheckRow = 21;
inline constexpr int kCalendarRow = 22;
inline constexpr int kOutlineRow = 23;
inline constexpr int kFountainRow = 24;
inline constexpr int kMarkdownRow = 25;

// How a notes report heads each answer it gathers.
enum class NotesHeading { kQuestion, kQuestionTitle, kNone };

struct ReportDefinition {
  int id;                          // 1..25
  std::string_view extension;      // without the dot
  std::string_view title;          // empty for the rows that have none
  std::span<const int> questions;  // ascending; the notes reports and the list rows
};

std::span<const ReportDefinition> reportTable();
// Row id (1..25); null outside.
const ReportDefinition* reportRow(int id);

// True for the notes reports (rows 1 to 9).
bool isNotesRow(int id);
NotesHeading notesHeading(int id);

// The number notice 380 carries for row id, so that a window showing that report closes
// first: the row's position from 0 for the notes reports and the notepad, the row's id for
// the others.
int rewriteNumber(int id);

// The extension of the dialog copy, which differs from its row's.
inline constexpr std::string_view kDialogCopyExtension = "dl";

// What the view commands say when row id could not be written.
std::string_view reportFailureMessage(int id);
inline constexpr std::string_view kNoRevealsDialog = "No Dialog file supplied for Reveals.";

}  // namespace quill::analysis
