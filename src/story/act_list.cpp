// An act's points in the outline, loaded from and saved to the story.
#include "story/act_list.h"

#include <cstdio>
#include <utility>

#include "base/notice_numbers.h"
#include "db/story_operations.h"
#include "db/story_records.h"
#include "questions/placeholders.h"

namespace quill::story {
namespace {

// Keeps the plot points of one act in memory and writes them to the story when save() is called.
// Edits change points_ and set modified_, while removed points wait in deleted_ until a save takes
// their records away. save() works in a fixed order: point texts, the story's counter, the list,
// the deleted points, then the catalogue flag and notices. load() replaces all unsaved state,
// which is why reload() saves first.
std::int16_t low16(std::uint32_t id) { return static_cast<std::int16_t>(id & 0xFFFF); }

// Writes the act's point list with ids in order: rewritten in place when it exists.
int writeList(db::DatabaseSet& set, int act, const std::vector<PlotPoint>& points) {
  db::PointListRecord list(set);
  list.question = static_cast<std::int16_t>(act);
  // The seek result decides between updating the stored record and adding one, so it is taken
  // before the fields are refilled.
  const bool exists = list.seek(list.fullKeyLevel()) == 1;
  list.clearData();
  list.ids.fill(0);
  // No bound is checked here; addNew() keeps points_ within db::kMaxListEntries.
  for (const PlotPoint& p : points) list.ids[list.count++] = p.pointId;
  return exists ? list.update() : list.add();
}

// Removes the act's point list and its answer marker, whichever exist.
int removeList(db::DatabaseSet& set, int act) {
  db::PointListRecord list(set);
  list.question = static_cast<std::int16_t>(act);
  if (list.seek(list.fullKeyLevel()) == 1) {
    // An error stops before the marker is touched. A list or marker that does not exist counts as
    // removed.
    if (int code = list.remove(); code != db::kDone) return code;
  }
  db::QuestionAnswerRecord marker(set);
  marker.question = static_cast<std::int16_t>(act);
  if (marker.seek(marker.fullKeyLevel()) == 1) return marker.remove();
  return db::kDone;
}

}  // namespace

int actIndex(int act) {
  for (std::size_t i = 0; i < kActQuestions.size(); ++i) {
    if (kActQuestions[i] == act) return static_cast<int>(i);
  }
  return -1;
}

std::string actTitle(int act) { return std::string(questions::questionTitle(act)); }

// The width is fixed up to 999: 7 gives "[  7]" and 42 gives "[ 42]".
std::string actCountText(int count) {
  char text[16];
  std::snprintf(text, sizeof text, "[%3d]", count);
  return text;
}

// Position 0 gives " 1. " and position 9 gives "10. ", so the texts line up.
std::string actPointNumber(int position) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d. ", position + 1);
  return text;
}

std::string newPlotPointText(int act) { return "New " + actTitle(act) + " plot point"; }

int ActList::indexOf(std::uint32_t id) const {
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (points_[i].pointId == id) return static_cast<int>(i);
  }
  return -1;
}

Outcome ActList::reload(PlotContext& ctx) {
  // A failed save returns before load() could discard the points that are not stored.
  if (Outcome saved = save(ctx); !saved.ok) return saved;
  load(ctx);
  return Outcome::done();
}

void ActList::load(PlotContext& ctx) {
  points_.clear();
  deleted_.clear();
  modified_ = false;
  db::DatabaseSet& set = ctx.databases;
  db::QuestionAnswerRecord marker(set);
  marker.question = static_cast<std::int16_t>(act_);
  // Without its marker the act counts as empty, even if a list record exists.
  if (marker.seek(marker.fullKeyLevel()) != 1) return;
  db::PointListRecord list(set);
  list.question = static_cast<std::int16_t>(act_);
  if (list.read() != db::kDone) return;
  for (int i = 0; i < list.count; ++i) {
    db::PointRecord point(set);
    point.pointId = list.ids[static_cast<std::size_t>(i)];
    // A point that cannot be read is left out, so points_ may be shorter than the stored list.
    if (point.read() != db::kDone) continue;
    points_.push_back({point.pointId, std::move(point.text)});
  }
}

Added ActList::addNew(int focus, questions::StoryState& story) {
  if (size() >= db::kMaxListEntries) return {0, db::maximumEntriesMessage(actTitle(act_))};
  // Both checks come before takePointId(), so a refused addition uses up no ID.
  if (!db::storyPointIdAvailable(story.peekPointId())) return {0, db::kPointIdLimitMessage};
  const std::uint32_t id = story.takePointId();
  // The new point goes after the focused one: with three points, focus 0 gives index 1, while -1
  // or 3 gives 3, the end.
  const int at = points_.empty() || focus < 0 || focus >= size() ? size() : focus + 1;
  points_.insert(points_.begin() + at, PlotPoint{id, newPlotPointText(act_)});
  modified_ = true;
  return {id, {}};
}

bool ActList::setText(std::uint32_t id, std::string_view text) {
  const int at = indexOf(id);
  if (at < 0) return false;
  points_[static_cast<std::size_t>(at)].text = std::string(text);
  modified_ = true;
  return true;
}

bool ActList::remove(int index) {
  if (index < 0 || index >= size()) return false;
  // The point is kept for save(), which needs its ID to remove the record and the answers about
  // it.
  deleted_.push_back(std::move(points_[static_cast<std::size_t>(index)]));
  points_.erase(points_.begin() + index);
  modified_ = true;
  return true;
}

int ActList::moveUp(int index) {
  // -1 tells the caller that nothing moved; index 0 has no neighbour above it.
  if (index < 1 || index >= size()) return -1;
  std::swap(points_[static_cast<std::size_t>(index)], points_[static_cast<std::size_t>(index - 1)]);
  modified_ = true;
  return index - 1;
}

int ActList::moveDown(int index) {
  if (index < 0 || index + 1 >= size()) return -1;
  std::swap(points_[static_cast<std::size_t>(index)], points_[static_cast<std::size_t>(index + 1)]);
  modified_ = true;
  return index + 1;
}

Outcome ActList::save(PlotContext& ctx) {
  if (!modified_) return Outcome::done();
  db::DatabaseSet& set = ctx.databases;
  ctx.progress.show("Saving " + actTitle(act_) + " ");
  const auto fail = [&](int code, const std::string& what) {
    ctx.progress.close();
    return Outcome::failed(writeErrorMessage(code, what));
  };
  // A point whose editor never stored its text reaches the story here, so the list never names
  // a point without one.
  bool newPoints = false;
  for (const PlotPoint& p : points_) {
    db::PointRecord stored(set);
    stored.pointId = p.pointId;
    const int read = stored.read();
    // Unchanged texts are not written again, which also makes a repeated save after a failure
    // cheap.
    if (read == db::kDone && stored.text == p.text) continue;
    // A missing record marks a point new to the story; a changed text alone does not require
    // storing the counter.
    newPoints = newPoints || read == db::kNoSuchRecord;
    if (int code = db::writePointText(set, p.pointId, p.text); code != db::kDone) {
      return fail(code, "saving '" + questions::messageName(p.text) + "'.");
    }
  }
  // The story's counter is stored past the new IDs, as adding a point elsewhere does.
  const int counter = newPoints ? ctx.story.storeSaveBlock() : db::kDone;
  ctx.progress.append("*");
  // The list is written before the deleted points go, so it never names a removed point.
  if (!points_.empty()) {
    int code = writeList(set, act_, points_);
    // load() looks for the marker first, so a list stored without it would read back as empty.
    if (code == db::kDone) code = db::markListAnswered(set, act_);
    if (code != db::kDone) return fail(code, "saving the " + actTitle(act_) + " list.");
  } else if (int code = removeList(set, act_); code != db::kDone) {
    return fail(code, "saving the " + actTitle(act_) + " list.");
  }
  ctx.progress.append("*");
  std::vector<PlotPoint> left;
  int failure = db::kDone;
  for (PlotPoint& gone : deleted_) {
    db::PointRecord point(set);
    point.pointId = gone.pointId;
    // A point added and deleted between two saves has no record, so there is nothing to remove.
    if (point.seek(point.fullKeyLevel()) == 1) {
      if (int code = point.remove(); code != db::kDone) {
        failure = code;
        // A point whose record could not be removed goes back into deleted_, and the loop carries
        // on with the others.
        left.push_back(std::move(gone));
        continue;
      }
    }
    ctx.progress.append("*");
    if (int code = db::discardAnswersAbout(set, low16(gone.pointId), 0); code != db::kDone) {
      failure = code;
    }
  }
  deleted_ = std::move(left);
  // The flag is read back from the database, so it shows what was really stored.
  ctx.catalogue.setAnswered(act_, db::isAnswered(set, act_));
  ctx.notices.notify(notice::AnsweredFlagsChanged);
  ctx.notices.notify(notice::ActListSaved, act_);
  ctx.progress.append("*");
  // Points left in deleted_ keep the list modified, so the next save tries them again.
  modified_ = !deleted_.empty();
  ctx.progress.close();
  if (failure != db::kDone) {
    return Outcome::failed(writeErrorMessage(failure, "removing a deleted plot point."));
  }
  if (counter != db::kDone) {
    return Outcome::failed(writeErrorMessage(counter, "saving the story's point counter."));
  }
  return Outcome::done();
}

}  // namespace quill::story
