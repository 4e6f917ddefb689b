// One act of the three-act outline as the outline edits it: its plot points in order and the
// points deleted since the last save, which leave the story (with the answers about them) only
// when the list is saved.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "story/outcome.h"
#include "story/plot_context.h"

namespace quill::story {

// The four acts in order: ACT I, ACT IIA, ACT IIB, ACT III.
inline constexpr std::array<int, 4> kActQuestions = {39, 45, 51, 54};
// The act's place (0..3) in kActQuestions; -1 for any other question.
int actIndex(int act);
// The act's catalogue title ("ACT I", ...).
std::string actTitle(int act);
// "[%3d]": an act's count (and the total) as the outline shows it.
std::string actCountText(int count);
// "%2d. ": the number before the point at position (from 0) in an act's list; the list cuts the
// point's text after it to its width, showing control characters as blanks.
std::string actPointNumber(int position);
// "New <act title> plot point": the text of a point the outline makes.
std::string newPlotPointText(int act);

struct PlotPoint {
  std::uint32_t pointId = 0;
  std::string text;
  bool operator==(const PlotPoint&) const = default;
};

class ActList {
 public:
  // act is one of kActQuestions.
  explicit ActList(int act) : act_(act) {}

  int act() const { return act_; }
  const std::vector<PlotPoint>& points() const { return points_; }
  const std::vector<PlotPoint>& deleted() const { return deleted_; }
  int size() const { return static_cast<int>(points_.size()); }
  bool modified() const { return modified_; }
  // The place of point id in the list; -1 when it is not there.
  int indexOf(std::uint32_t id) const;

  // Reads the act from the story: both collections emptied, the points of its point list in
  // order (those whose text cannot be read left out), the list clean. Unsaved changes are
  // dropped: this is also how the outline is left without keeping its changes.
  void load(PlotContext& ctx);
  // As load, but a list with unsaved changes is saved first (the reload after another window
  // changed the act), so that a reload never drops them; when that save fails nothing is read.
  Outcome reload(PlotContext& ctx);

  // A new point "New <act> plot point" after the point at focus (appended when the list is
  // empty or focus is past it), with the story's next point ID. Refused with the maximum
  // message when the act holds 100 points, or when the story can give out no more IDs. The
  // point's text reaches the story when its editor saves it, or at the latest with the list.
  Added addNew(int focus, questions::StoryState& story);
  // A point editor stored a new text for id; false when id is not in the list.
  bool setText(std::uint32_t id, std::string_view text);
  // Moves the point at index to the deleted points. False when there is none.
  bool remove(int index);
  // Moves the point at index one place up or down: its new index, or -1 when it cannot move.
  int moveUp(int index);
  int moveDown(int index);

  // When modified: writes the point texts that differ from the stored ones, then the act's
  // point list and its answer marker (act, 0, 0) — or, for an empty act, removes both — then
  // removes the deleted points with every answer and follow-up about them, sets the act's
  // answered flag from the store and sends notices 301 and 363. A failed write leaves the list
  // modified with its deleted points still waiting, and says what failed.
  Outcome save(PlotContext& ctx);

 private:
  int act_;
  std::vector<PlotPoint> points_;
  std::vector<PlotPoint> deleted_;
  bool modified_ = false;
};

}  // namespace quill::story
