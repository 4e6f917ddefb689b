// AddPlotPoint over the story's records.
#include "story/plot_point_operations.h"

#include <string>

#include "db/story_operations.h"
#include "db/story_records.h"
#include "questions/catalogue.h"
#include "questions/placeholders.h"

namespace quill::story {

// The prefix ends in its own space, so the log line for act 45 reads "ACT IIA: Plot point: "
// followed by the text.
std::string_view actLogPrefix(int q) {
  switch (q) {
    case 39:
      return "ACT I: ";
    case 45:
      return "ACT IIA: ";
    case 51:
      return "ACT IIB: ";
    case 54:
      return "ACT III: ";
    default:
      return "";
  }
}

bool addPlotPoint(db::DatabaseSet& set, questions::StoryState& story, Prompter& prompter,
                  int position, int act, std::string_view text, std::uint32_t id) {
  if (!questions::isPlotPointListQuestion(act)) return false;
  // This check comes before any record is touched, so a refused id leaves the act's list as it
  // was.
  if (id == 0 || id > db::kMaxStoryPointId) {
    prompter.error(db::kPointIdLimitMessage);
    return false;
  }
  db::PointListRecord list(set);
  list.question = static_cast<std::int16_t>(act);
  const int read = list.read();
  if (read != db::kDone && read != db::kNoSuchRecord) {
    prompter.error("AddPlotPoint:: Error (" + std::to_string(read) + ") reading PointListRecord");
    return false;
  }
  // An act with no list record yet passes as an empty one, so the maximum is tested only on a
  // record that was really read.
  if (read == db::kDone && list.count >= db::kMaxListEntries) {
    prompter.error(db::maximumEntriesMessage(std::string(questions::questionTitle(act))));
    return false;
  }
  int code = db::kDone;
  if (db::insertIntoList(set, act, id, position, code) != db::ListInsert::kInserted) {
    prompter.error("AddPlotPoint:: Error (" + std::to_string(code) + ") writing PointListRecord");
    return false;
  }
  const std::string point(text);
  code = db::markListAnswered(set, act);
  // The text is written only when marking succeeded, which lets code keep the first failure for
  // the message below.
  if (code == db::kDone) code = db::writePointText(set, id, point);
  if (code != db::kDone) {
    prompter.error("AddPlotPoint:: Error (" + std::to_string(code) + ") writing the plot point");
    return false;
  }
  questions::logToDialog(set, {std::string(actLogPrefix(act)) + "Plot point: " + point});
  // By now the point is in the list with its text, so a failure here is reported but the result
  // stays true: callers can get an error message and a true result together.
  code = story.storeSaveBlock();
  if (code != db::kDone) {
    prompter.error("Error (" + std::to_string(code) + ") saving the story's point counter");
  }
  return true;
}

}  // namespace quill::story
