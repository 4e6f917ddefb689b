// Undo and redo of editor changes: each change is one replacement (position, removed
// bytes, inserted bytes); a run of typing forms one group.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quill::text {

struct Change {
  std::size_t pos = 0;
  std::string removed;
  std::string inserted;
  std::size_t cursorBefore = 0;
  std::size_t cursorAfter = 0;
  unsigned group = 0;
};

class UndoLog {
 public:
  // Records a change. Typing that continues the last change (an insert, or an overwrite,
  // right after the previous one, or a backspace right before the previous removal) joins
  // its group unless seal() came in between.
  void record(Change change, bool typing);
  // Ends the current typing run (cursor movement, a command).
  void seal() { sealed_ = true; }

  bool canUndo() const { return !done_.empty(); }
  bool canRedo() const { return !undone_.empty(); }
  // The changes of the last group, newest first; moved to the redo side.
  std::vector<Change> takeUndo();
  // The changes of the next redo group, oldest first; moved back to the undo side.
  std::vector<Change> takeRedo();
  void clear();

 private:
  void trim();

  std::vector<Change> done_;
  std::vector<Change> undone_;
  unsigned nextGroup_ = 1;
  bool sealed_ = true;
  bool lastTyping_ = false;
  std::size_t bytes_ = 0;
};

}  // namespace quill::text
