// The names of the reports.
#include "analysis/report_names.h"

#include <array>

#include "analysis/report_table.h"

namespace quill::analysis {
namespace {

// Turns what a user types into a row of the report table, and a row into its file extension.
// reportNamed searches the names here first and then the extensions that reportExtension gives for
// the same rows, so a row left out, such as 11 to 14, cannot be reached either way.
constexpr std::array<NamedReport, 21> kNames = {{
    {"protagonist-notes", 1},
    {"antagonist-notes", 2},
    {"love-interest-notes", 3},
    {"additional-notes", 4},
    {"plot-notes", 5},
    {"three-act-outline", 6},
    {"audience", 7},
    {"settings", 8},
    {"synopsis", 9},
    {"character-list", kCharacterListRow},
    {"notepad", kNotepadRow},
    {"protagonist-profiles", kFirstProfileRow},
    {"antagonist-profiles", kFirstProfileRow + 1},
    {"love-interest-profiles", kFirstProfileRow + 2},
    {"additional-profiles", kFirstProfileRow + 3},
    {"dialog", kDialogCopyRow},
    {"quickcheck", kQuickCheckRow},
    {"calendar", kCalendarRow},
    {"outline", kOutlineRow},
    {"fountain", kFountainRow},
    {"markdown", kMarkdownRow},
}};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::span<const NamedReport> namedReports() { return kNames; }

std::string_view reportExtension(int id) {
  // The table holds "dlg" for this row but the copy is written as "dl", so reportNamed finds row
  // 20 by "dl" and not by "dlg".
  if (id == kDialogCopyRow) return kDialogCopyExtension;
  const ReportDefinition* row = reportRow(id);
  return row != nullptr ? row->extension : std::string_view();
}

int reportNamed(std::string_view name) {
  for (const NamedReport& report : kNames) {
    if (sameIgnoringCase(report.name, name)) return report.row;
  }
  // Runs only after no name matched, so names win over extensions: "OUL" is no name, matches "oul"
  // here and gives 23.
  for (const NamedReport& report : kNames) {
    if (sameIgnoringCase(reportExtension(report.row), name)) return report.row;
  }
  return 0;
}

}  // namespace quill::analysis
