// The report rows.
#include "analysis/report_table.h"

#include <array>

namespace quill::analysis {
namespace {

// Holds the fixed description of each report and answers lookups by row id. The question lists
// come first because the rows refer to them; a row's span points into these arrays, which live as
// long as the program. The remaining functions derive from the id alone how answers are headed,
// which number the rewrite notice carries and what a failure says.
constexpr int kProtagonistNotes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 29,
                                     30, 31, 32, 35, 48, 53, 57, 58, 61, 64, 66};
constexpr int kAntagonistNotes[] = {26, 27, 28, 29, 30, 31, 32, 33, 47, 49, 58, 62, 63};
constexpr int kLoveInterestNotes[] = {34, 35, 50};
constexpr int kAdditionalNotes[] = {36, 37};
// Keep the lists ascending: StoredAnswers::readQuestions appends answers in the order given, and
// its binary search in of() needs them sorted by question.
constexpr int kPlotNotes[] = {4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 21, 23,
                              38, 39, 40, 41, 42, 44, 45, 46, 47, 51, 52, 53, 54,
                              55, 56, 59, 60, 61, 65, 66, 67, 68, 69, 71, 72};
constexpr int kActs[] = {39, 45, 51, 54};
constexpr int kAudience[] = {2, 3, 25, 43, 70};
constexpr int kSettings[] = {9, 10};
constexpr int kSynopsis[] = {72};
constexpr int kCharacterLists[] = {16, 26, 34, 36};
constexpr int kProtagonistList[] = {16};
constexpr int kAntagonistList[] = {26};
constexpr int kLoveInterestList[] = {34};
constexpr int kAdditionalList[] = {36};

// Rows must stand in id order without gaps, because reportRow finds a row by position and does not
// compare the id field.
constexpr std::array<ReportDefinition, kReportRows> kRows = {{
    {1, "pro", "Protagonist Notes", kProtagonistNotes},
    {2, "ant", "Antagonist Notes", kAntagonistNotes},
    {3, "lov", "Love Interest Notes", kLoveInterestNotes},
    {4, "add", "Add.Char Notes", kAdditionalNotes},
    {5, "plt", "Plot Notes", kPlotNotes},
    {6, "act", "Three Act Outline", kActs},
    {7, "aud", "Audience Detail", kAudience},
    {8, "set", "Settings", kSettings},
    {9, "syn", "Synopsis", kSynopsis},
    {10, "cls", "Character List", kCharacterLists},
    {11, "pls", "", kProtagonistList},
    {12, "als", "", kAntagonistList},
    {13, "lls", "", kLoveInterestList},
    {14, "dls", "", kAdditionalList},
    {15, "not", "Note Pad", {}},
    {16, "ppf", "Protagonist Profiles", kProtagonistList},
    {17, "apf", "Antagonist Profiles", kAntagonistList},
    {18, "lpf", "Love Interest Profiles", kLoveInterestList},
    {19, "dpf", "Add. Char Profiles", kAdditionalList},
    {20, "dlg", "Quillmate Dialog", {}},
    {21, "qck", "Quickcheck Summary", {}},
    {22, "cal", "Calendar", {}},
    {23, "oul", "Outline", {}},
    {24, "fountain", "Fountain Screenplay", {}},
    {25, "md", "Markdown", {}},
}};

}  // namespace

std::span<const ReportDefinition> reportTable() { return kRows; }

const ReportDefinition* reportRow(int id) {
  if (id < 1 || id > kReportRows) return nullptr;
  // Ids count from 1 and the array from 0: id 23 reads element 22, the outline.
  return &kRows[static_cast<std::size_t>(id - 1)];
}

bool isNotesRow(int id) { return id >= 1 && id <= 9; }

NotesHeading notesHeading(int id) {
  if (id == 6) return NotesHeading::kQuestionTitle;
  if (id == 8 || id == 9) return NotesHeading::kNone;
  return NotesHeading::kQuestion;
}

// The condition covers both tests before the ?, so rows 1 to 9 give 0 to 8 and the notepad, 15,
// gives 14, while 10 stays 10 and 23 stays 23.
int rewriteNumber(int id) { return isNotesRow(id) || id == kNotepadRow ? id - 1 : id; }

std::string_view reportFailureMessage(int id) {
  switch (id) {
    case kCharacterListRow:
      return "Character List file could not be created.";
    case kOutlineRow:
      return "Outline file could not be created.";
    case kCalendarRow:
      return "Calendar file could not be created.";
    default:
      // Ids 16 to 19 share one message; everything else, unknown ids included, gets the general
      // one.
      if (id >= kFirstProfileRow && id < kFirstProfileRow + 4) {
        return "Profile file could not be created.";
      }
      return "Report file could not be created.";
  }
}

}  // namespace quill::analysis
