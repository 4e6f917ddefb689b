// The "QuickCheck Summary" window: the ratings as bars, the scores and the appraisal, as the
// QuickCheck dialog's ratings stand when it opens (it does not follow later changes).
#pragma once

#include <string>

#include "analysis/quick_check.h"
#include "analysis/quick_check_summary.h"
#include "widgets/ui/dialog_kit.h"

namespace quill::analysis::ui {

inline constexpr int kQuickCheckSummaryHelp = 1116;

// The summary in the memo's transfer form: every summary line a paragraph of its own, the
// appraisal one paragraph that the window wraps to its width.
std::string summaryMemoText(const QuickCheckSummary& summary);

// Shows the summary of `ratings` modally over kit.parent until OK or Esc. Nothing when the
// window cannot be built (the writer is told).
void openQuickCheckSummary(const widgets::DialogKit& kit, const QuickCheckRatings& ratings);

}  // namespace quill::analysis::ui
