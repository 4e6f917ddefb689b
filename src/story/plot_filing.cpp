// Filing pad and bank texts as plot points.
#include "story/plot_filing.h"

#include <string>

#include "base/notice_numbers.h"
#include "db/story_operations.h"
#include "db/story_records.h"
#include "questions/placeholders.h"
#include "story/act_list.h"
#include "story/plot_point_operations.h"

namespace quill::story {
namespace {

// Turns pad or bank text into a plot point at the end of an act, or pad text into an entry of the
// bank. fileUnderAct checks the act, the list and the text, then hands over to addPointAtEnd,
// which takes the ID, stores the point and sends the notices. Messages are returned for the caller
// to show.
constexpr const char* kNoPadText = "No text in plot point";
constexpr const char* kNoBankText = "No text in plot point.";
constexpr const char* kNoSelection = "No text selected.";

}  // namespace

Added fileUnderAct(PlotContext& ctx, int act, std::string_view text, FilingSource source) {
  const bool fromBank = source == FilingSource::kBankSelection;
  // Gives ID 0 with an empty message, so the caller has no text to show.
  if (actIndex(act) < 0) return {};
  // An empty bank selection ends here with kNoSelection; one of blanks alone gets as far as the
  // trimmed text and gives kNoBankText.
  if (fromBank && text.empty()) return {0, kNoSelection};
  ctx.notices.notify(notice::SaveAll);
  db::PointListRecord list(ctx.databases);
  list.question = static_cast<std::int16_t>(act);
  const int read = list.read();
  if (read != db::kDone && read != db::kNoSuchRecord) {
    return {0, "AddPlotPoint:: Error (" + std::to_string(read) + ") reading PointListRecord"};
  }
  if (read == db::kDone && list.count >= db::kMaxListEntries) {
    return {0, db::maximumEntriesMessage(actTitle(act))};
  }
  std::string point = fromBank ? withLineFeeds(text) : std::string(text);
  questions::trimTrailingSpace(point);
  if (point.empty()) return {0, fromBank ? kNoBankText : kNoPadText};
  return addPointAtEnd(ctx, act, point);
}

Added addPointAtEnd(PlotContext& ctx, int act, const std::string& text) {
  if (!db::storyPointIdAvailable(ctx.story.peekPointId())) return {0, db::kPointIdLimitMessage};
  const std::uint32_t id = ctx.story.takePointId();
  MessageCatcher catcher;
  if (!addPlotPoint(ctx.databases, ctx.story, catcher, -1, act, text, id)) {
    return {0, catcher.message};
  }
  ctx.catalogue.setAnswered(act, true);
  ctx.notices.notify(notice::AnsweredFlagsChanged);
  ctx.notices.notify(notice::AnswerChangedToo, act);
  // The message may hold an error even though the point was added, so callers should look at it as
  // well as at ok().
  return {id, catcher.message};
}

Outcome filePadTextInBank(PlotBankFile& bank, std::string_view text) {
  std::string point(text);
  questions::trimTrailingSpace(point);
  if (point.empty()) return Outcome::failed(kNoPadText);
  // append returns false just when no bank is open. It changes the text in memory, which reaches
  // the file at the next save.
  if (!bank.append(point)) return Outcome::failed(kNoPlotBankMessage);
  return Outcome::done();
}

}  // namespace quill::story
