// The editing actions an editor or memo carries out; key maps bind keys to them and the
// menus' editing commands (cut 20, copy 21, paste 22, undo 23, clear 24, ...) name them.
#pragma once

namespace quill::editor {

enum class EditAction : int {
  None = 0,
  // Movement (the restricted key map binds only these).
  CharLeft,
  CharRight,
  WordLeft,
  WordRight,
  LineStart,
  LineEnd,
  LineUp,
  LineDown,
  ScrollUp,    // the view moves one row up, the cursor stays on the text if it can
  ScrollDown,  // the view moves one row down
  PageUp,
  PageDown,
  TextStart,
  TextEnd,
  WindowTop,     // cursor to the first row of the view
  WindowBottom,  // cursor to the last row of the view
  // Selecting movement: the same moves with the selection anchor kept.
  SelectCharLeft,
  SelectCharRight,
  SelectWordLeft,
  SelectWordRight,
  SelectLineStart,
  SelectLineEnd,
  SelectLineUp,
  SelectLineDown,
  SelectPageUp,
  SelectPageDown,
  SelectTextStart,
  SelectTextEnd,
  SelectAll,
  // Changes.
  NewLine,
  InsertTab,
  ToggleOverwrite,
  Backspace,
  DeleteChar,
  DeleteWord,
  DeleteLine,
  DeleteToLineEnd,
  Cut,
  Copy,
  Paste,
  Clear,
  Undo,
  Redo,
  // Requests the editor answers through dialogs.
  Find,
  Replace,
  SearchAgain,
  GotoLine,
  ReadBlock,
  SaveBlock,
  Save,
  SaveAs,
  EditorOptions,
};

// True for the actions that only move the cursor or the view.
inline bool isMovement(EditAction a) {
  return a >= EditAction::CharLeft && a <= EditAction::SelectAll;
}

}  // namespace quill::editor
