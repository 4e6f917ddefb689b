// The reports by the names the command line uses ("outline", "protagonist-notes", "fountain"),
// one for every row that some operation writes.
#pragma once

#include <span>
#include <string_view>

namespace quill::analysis {

struct NamedReport {
  std::string_view name;
  int row;  // the report table's row
};

// Every named report, in the order of the report table.
std::span<const NamedReport> namedReports();

// The row of the report called name: one of the names above, or a row's file extension
// ("oul", "dl" for the dialog copy); letter case does not count. 0 when there is none.
int reportNamed(std::string_view name);

// The file extension row id's report is written with ("dl" for the dialog copy).
std::string_view reportExtension(int id);

}  // namespace quill::analysis
