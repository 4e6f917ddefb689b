// The analysis tools in the shell: QuickCheck (command 152), the View menu's reports (153 to
// 176), each written and then shown read-only, and the automatic reports after a story is
// saved or closed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "db/record_store.h"
#include "questions/session_context.h"
#include "widgets/ui/tool_host.h"

namespace quill::analysis::ui {

// What the tools need of the story and the shell beyond the ToolHost; all outlive the tools.
struct AnalysisServices {
  db::DatabaseSet& databases;
  questions::QuestionContext& questions;  // the catalogue, the story's counter, the characters
  const std::uint32_t& whichAutoReports;  // the WhichAutoReports setting, read anew with it
  // The story date the calendar keeps ("MM/DD/YY" or "MM/DD/YYYY"); empty for today.
  std::function<std::string()> storyDate;
  // Shows the report at `path` read-only in the edit window numbered `window`, its lines
  // wrapped or not; false when nothing could be shown (the writer was told).
  std::function<bool(const std::string& path, int window, bool wrap)> showReport;
  // True while the shell works at idle (the automatic save): the reports' boxes then wait
  // until that work is done instead of stopping it.
  std::function<bool()> atIdle;
};

class AnalysisTools {
 public:
  virtual ~AnalysisTools() = default;
  // The reports WhichAutoReports selects, for a story just saved or closed (the caller
  // checks AutoGenReports). A report that fails is told once all are written.
  virtual void generateAutomaticReports() = 0;
};

// Registers commands 152 to 154, 156 to 165 and 170 to 176 over `host`. The returned object
// owns the report progress window; it goes before the host does.
std::unique_ptr<AnalysisTools> installAnalysisTools(const widgets::ToolHost& host,
                                                    const AnalysisServices& services);

}  // namespace quill::analysis::ui
