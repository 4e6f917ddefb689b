// The rules of TCombo without a screen: selection-mode keys over the typed prefix, and
// the size and place of the drop-down list.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "base/no_case_strings.h"

namespace quill {

// Keys the combo watches while its input line has the focus.
enum class ComboKey {
  Space,
  ShiftSpace,
  Backspace,
  Left,
  Home,
  Printable,  // with the typed character
  Right,
  End,
  Insert,
  Delete,
  Other,  // any other control key: goes to the line
};

struct ComboOutcome {
  bool consumed = true;        // false: pass the key on to the input line
  bool lineChanged = false;    // the line shows a new text (line, cursor below)
  bool entrySelected = false;  // run the combo's select-entry operation with `index`
};

// Selection mode: typed text must be the prefix of a list entry.
class ComboSelection {
 public:
  explicit ComboSelection(const TNoCaseStringCollection& list) : list_(list) {}

  // Handles one key; `typed` is the character (UTF-8) for ComboKey::Printable.
  ComboOutcome handle(ComboKey key, std::string_view typed = {});
  // After the line was set from outside (data transfer, the drop-down list).
  void showEntry(std::size_t index);

  const std::string& line() const { return line_; }
  std::size_t cursor() const { return prefix_.size(); }  // the cursor stands after the prefix
  const std::string& prefix() const { return prefix_; }
  std::optional<std::size_t> index() const { return index_; }

 private:
  ComboOutcome showMatch(std::string candidatePrefix);

  const TNoCaseStringCollection& list_;
  std::string line_;
  std::string prefix_;
  std::optional<std::size_t> index_;
};

struct ComboRect {
  int x1, y1, x2, y2;  // x2, y2 exclusive, as the library's rectangles
};

// Rows of the drop-down window for a list of n entries: min(9, max(n + 2, 4)).
int dropDownHeight(std::size_t entries);

// The drop-down window for an input line of bounds `line` in an owner `ownerHeight` rows
// high: from the row below the line, one column further left and two further right; moved
// up when it would reach the owner's bottom edge, but never above the row below the line.
ComboRect dropDownRect(ComboRect line, int ownerHeight, std::size_t entries);

}  // namespace quill
