// The undo history keeps at most about 16 MB of changed text; the oldest groups go first.
#include "widgets/undo_log.h"

#include <algorithm>

namespace quill::text {
namespace {
// Keeps two stacks of changes, one to undo and one to redo, with the next change to take at the
// end of each. Recording pushes onto the undo stack and empties the redo stack; undo and redo
// carry one group across. The byte count covers the undo stack alone, so it falls on undo and
// rises again on redo.
constexpr std::size_t kMaxBytes = 16u << 20;
}

void UndoLog::record(Change change, bool typing) {
  undone_.clear();
  bool joins = false;
  if (typing && lastTyping_ && !sealed_ && !done_.empty()) {
    const Change& last = done_.back();
    // Typing on: plain, over a character in overwrite mode, or over a selection first.
    const bool insertRun = !change.inserted.empty() && !last.inserted.empty() &&
                           change.pos == last.pos + last.inserted.size() &&
                           change.inserted != "\n" && last.inserted != "\n";
    // Removing one byte at 2 and then one at 1 continues the run, since 1 + 1 == 2.
    const bool backspaceRun = change.inserted.empty() && last.inserted.empty() &&
                              change.pos + change.removed.size() == last.pos;
    // One byte inserted at 5 is continued by an insert at 6. A line break joins neither the text
    // before it nor the text after it.
    joins = insertRun || backspaceRun;
  }
  change.group = joins ? done_.back().group : nextGroup_++;
  sealed_ = false;
  lastTyping_ = typing;
  bytes_ += change.removed.size() + change.inserted.size();
  done_.push_back(std::move(change));
  trim();
}

std::vector<Change> UndoLog::takeUndo() {
  std::vector<Change> out;
  if (done_.empty()) return out;
  const unsigned group = done_.back().group;
  while (!done_.empty() && done_.back().group == group) {
    bytes_ -= done_.back().removed.size() + done_.back().inserted.size();
    out.push_back(std::move(done_.back()));
    done_.pop_back();
  }
  // Pushed newest first, so the group's oldest change ends up last, where takeRedo() picks it up
  // first.
  for (auto it = out.begin(); it != out.end(); ++it) undone_.push_back(*it);
  // Without this, typing right after an undo could join the older group that is now last.
  sealed_ = true;
  return out;
}

std::vector<Change> UndoLog::takeRedo() {
  std::vector<Change> out;
  if (undone_.empty()) return out;
  const unsigned group = undone_.back().group;
  while (!undone_.empty() && undone_.back().group == group) {
    out.push_back(std::move(undone_.back()));
    undone_.pop_back();
  }
  for (const Change& c : out) {
    bytes_ += c.removed.size() + c.inserted.size();
    done_.push_back(c);
  }
  sealed_ = true;
  return out;
}

void UndoLog::clear() {
  done_.clear();
  undone_.clear();
  bytes_ = 0;
  sealed_ = true;
}

void UndoLog::trim() {
  if (bytes_ <= kMaxBytes) return;
  std::size_t drop = 0;
  // The newest change stays even when it is over the limit by itself.
  while (drop + 1 < done_.size() && bytes_ > kMaxBytes) {
    const unsigned group = done_[drop].group;
    while (drop + 1 < done_.size() && done_[drop].group == group) {
      bytes_ -= done_[drop].removed.size() + done_[drop].inserted.size();
      ++drop;
    }
  }
  done_.erase(done_.begin(), done_.begin() + drop);
}

}  // namespace quill::text
