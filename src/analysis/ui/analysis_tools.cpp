// The analysis tools' commands and the automatic reports.
#include "analysis/ui/analysis_tools.h"

#include "analysis/held_prompter.h"
#include "analysis/report_job.h"
#include "analysis/report_table.h"
#include "analysis/report_views.h"
#include "analysis/reports.h"
#include "analysis/ui/quick_check_dialog.h"
#include "analysis/ui/working_window.h"
#include "base/command_numbers.h"
#include "base/notice_numbers.h"
#include "story/character_operations.h"

namespace quill::analysis::ui {
namespace {

class Tools final : public AnalysisTools {
 public:
  Tools(const widgets::ToolHost& host, const AnalysisServices& services)
      : host_(host), services_(services), working_(host.kit.parent), progress_(working_) {}

  void install();
  void generateAutomaticReports() override;

 private:
  ReportContext context(Prompter& prompter, questions::CharacterMaker& characters) {
    return ReportContext{services_.databases,
                         services_.questions.catalogue,
                         characters,
                         host_.bus,
                         prompter,
                         host_.progress,
                         progress_,
                         host_.clock,
                         services_.storyDate,
                         {}};
  }
  void viewReport(int command);
  void releaseHeldBoxes();

  const widgets::ToolHost& host_;
  AnalysisServices services_;
  TerminalWorkingWindow working_;
  ReportProgress progress_;
  HeldPrompter held_;  // the boxes of reports written at idle, until that work is done
};

void Tools::install() {
  registerAnalysisControls();
  host_.commands.registerCommand(command::kQuickCheck, [this] {
    // The title and the characters the writer typed and has not stored yet count too.
    host_.bus.notify(notice::SaveAll);
    runQuickCheck(host_.kit, services_.databases, services_.questions.characters);
  });
  for (const int command : reportViewCommands())
    host_.commands.registerCommand(command, [this, command] { viewReport(command); });
  host_.commands.addIdleTask([this] { releaseHeldBoxes(); });
}

void Tools::viewReport(int command) {
  const auto view = reportViewOf(command);
  if (!view) return;
  // Open windows store what the writer typed, so that the report shows it.
  host_.bus.notify(notice::SaveAll);
  if (view->row == kDialogCopyRow && isRevealsStory(services_.databases)) {
    host_.prompter.error(kNoRevealsDialog);
    return;
  }
  ReportContext ctx = context(host_.prompter, services_.questions.characters);
  const ReportPath path = writeReport(ctx, view->row);
  if (!path) {
    host_.prompter.error(reportFailureMessage(view->row));
    return;
  }
  (void)services_.showReport(*path, view->window, view->wraps);
}

void Tools::generateAutomaticReports() {
  if (!services_.atIdle || !services_.atIdle()) {
    ReportContext ctx = context(host_.prompter, services_.questions.characters);
    (void)autoGenerateReports(ctx, services_.whichAutoReports);
    return;
  }
  // At idle nobody may be at the keyboard: the default characters QuickCheck adds, and any
  // failure, are told once the save is done.
  questions::QuestionContext& q = services_.questions;
  story::CharacterOperations quiet(services_.databases, q.catalogue, q.story, host_.bus, held_);
  ReportContext ctx = context(held_, quiet);
  (void)autoGenerateReports(ctx, services_.whichAutoReports);
}

void Tools::releaseHeldBoxes() {
  if (!held_.empty()) held_.release(host_.prompter);
}

}  // namespace

std::unique_ptr<AnalysisTools> installAnalysisTools(const widgets::ToolHost& host,
                                                    const AnalysisServices& services) {
  auto tools = std::make_unique<Tools>(host, services);
  tools->install();
  return tools;
}

}  // namespace quill::analysis::ui
