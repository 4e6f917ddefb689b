// Copies and moves of plot points between acts and to the plot bank.
#include "story/act_outline.h"

#include <cstdio>

#include "base/notice_numbers.h"
#include "db/story_operations.h"
#include "story/plot_filing.h"

namespace quill::story {
namespace {

// Files a plot point from one act into another act or into the plot bank, using four act lists
// held in memory over one story. Each request goes through prepare, which saves pending edits and
// finds the point, and then the text is written to its destination. A move is the same copy
// followed by leaveAct, so the point leaves its act only once the destination has it.
std::string fullActMessage(const char* format, int act) {
  char text[160];
  std::snprintf(text, sizeof text, format, db::kMaxListEntries, actTitle(act).c_str());
  return text;
}

constexpr const char* kCopyFullFormat =
    "Can't copy plot point. Maximum number of entries (%d) reached for %s.";
constexpr const char* kMoveFullFormat =
    "Can't move plot point. Maximum number of entries (%d) reached for %s.";

}  // namespace

void ActOutline::load() {
  for (ActList& list : lists_) list.load(ctx_);
}

Outcome ActOutline::saveAll() {
  Outcome first = Outcome::done();
  for (ActList& list : lists_) {
    Outcome saved = list.save(ctx_);
    // A failure does not stop the loop: if the second and fourth lists fail, the third is still
    // saved and the second's message is returned.
    if (first.ok && !saved.ok) first = saved;
  }
  return first;
}

std::string ActOutline::totalText() const {
  int total = 0;
  for (const ActList& list : lists_) total += list.size();
  return actCountText(total);
}

const PlotPoint* ActOutline::prepare(int from, int index, std::string& message) {
  ctx_.notices.notify(notice::SaveAll);
  if (Outcome saved = saveAll(); !saved.ok) {
    message = saved.message;
    return nullptr;
  }
  if (from < 0 || from >= static_cast<int>(lists_.size())) return nullptr;
  const ActList& list = lists_[static_cast<std::size_t>(from)];
  if (index < 0 || index >= list.size()) return nullptr;
  // This points into the list's own vector, so it lasts only until that list is loaded or changed.
  // Callers copy the text out before they file it.
  return &list.points()[static_cast<std::size_t>(index)];
}

Added ActOutline::addToAct(int targetAct, const std::string& text, const char* fullFormat) {
  const int target = actIndex(targetAct);
  if (target < 0) return {};
  if (list(target).size() >= db::kMaxListEntries) {
    return {0, fullActMessage(fullFormat, targetAct)};
  }
  Added added = addPointAtEnd(ctx_, targetAct, text);
  // The target was saved before the point was added, so reading it again drops nothing.
  if (added.ok()) list(target).load(ctx_);
  return added;
}

// The index must still name the point that prepare() found. In moveToAct the addition goes to a
// different act, so positions in the source do not shift.
Outcome ActOutline::leaveAct(int from, int index) {
  ActList& source = list(from);
  (void)source.remove(index);  // prepare() found the point at `index`
  Outcome saved = source.save(ctx_);
  ctx_.notices.notify(notice::AnswerChangedToo, source.act());
  return saved;
}

Added ActOutline::copyToAct(int from, int index, int targetAct) {
  std::string message;
  const PlotPoint* point = prepare(from, index, message);
  if (point == nullptr) return {0, message};
  const std::string text = point->text;  // the lists reload while the copy is made
  return addToAct(targetAct, text, kCopyFullFormat);
}

Added ActOutline::moveToAct(int from, int index, int targetAct) {
  // Tested before prepare(), so a refused move saves nothing. Question 45 has index 1, so a move
  // from act 1 to 45 stops here.
  if (actIndex(targetAct) == from) return {0, kSameActMessage};
  std::string message;
  const PlotPoint* point = prepare(from, index, message);
  if (point == nullptr) return {0, message};
  const std::string text = point->text;
  Added added = addToAct(targetAct, text, kMoveFullFormat);
  if (!added.ok()) return added;
  // The target already holds the point, so a failed removal does not undo the addition: the result
  // keeps the new ID and also carries the message.
  if (Outcome left = leaveAct(from, index); !left.ok) added.message = left.message;
  return added;
}

Outcome ActOutline::copyToBank(int from, int index, PlotBankFile& bank) {
  std::string message;
  const PlotPoint* point = prepare(from, index, message);
  if (point == nullptr) return Outcome::failed(message);
  const std::string text = point->text;
  if (!bank.append(text)) return Outcome::failed(kNoPlotBankMessage);
  return bank.save();
}

Outcome ActOutline::moveToBank(int from, int index, PlotBankFile& bank) {
  if (Outcome copied = copyToBank(from, index, bank); !copied.ok) return copied;
  return leaveAct(from, index);
}

}  // namespace quill::story
