// Filing a text as a new plot point at the end of an act: the plot pad's text, or a selection
// of the plot bank (several lines become one point), and sending the pad's text to the bank.
#pragma once

#include <string>
#include <string_view>

#include "story/outcome.h"
#include "story/plot_bank_file.h"
#include "story/plot_context.h"

namespace quill::story {

enum class FilingSource {
  kPlotPad,        // the pad memo's text, stored as the memo gives it
  kBankSelection,  // text selected in the plot bank; its line ends become line feeds
};

// Adds text as a new point at the end of act with the story's next point ID (no checks of the
// act's size beyond AddPlotPoint's own), marks the act answered (notice 301) and sends notice
// 242 with the act. The message may carry a warning of a point that was added.
Added addPointAtEnd(PlotContext& ctx, int act, const std::string& text);

// Every open list saves first (notice 246). Then: an unreadable act list gives "AddPlotPoint::
// Error (N) reading PointListRecord"; a full act the maximum message; a text left empty once
// trailing white space is cut "No text in plot point" (pad) or "No text in plot point." (bank),
// and an empty bank selection "No text selected.". Otherwise the text becomes a point with the
// story's next point ID at the end of act (39, 45, 51, 54) and notice 242 goes out with the act.
Added fileUnderAct(PlotContext& ctx, int act, std::string_view text, FilingSource source);

// The plot pad's text (in editor form, '\n' line ends) added to the open plot bank: refused as
// "No text in plot point" when blank, and when no bank is open.
Outcome filePadTextInBank(PlotBankFile& bank, std::string_view text);

}  // namespace quill::story
