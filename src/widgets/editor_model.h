// The editor behind every memo, edit window and the clipboard: text, wrap, cursor,
// selection, undo, search and the memo transfer form, without any screen.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "widgets/edit_actions.h"
#include "widgets/text_buffer.h"
#include "widgets/text_layout.h"
#include "widgets/text_search.h"
#include "widgets/undo_log.h"

namespace quill::editor {

// Progress of a long operation: action 0 start, 1 step, 4 finish; the editor command
// being carried out (23 undo/redo, 536 search and replace, 525 write, 568 read) and two
// counts (done, total).
using ProgressHook = std::function<void(int action, int command, long done, long total)>;

inline constexpr std::size_t kNoSelection = static_cast<std::size_t>(-1);

// The writer's editing options (the editor options dialog).
struct EditorOptions {
  bool autoIndent = false;  // a new line starts with the blanks that start the line before
  bool overwrite = false;   // typing replaces the character under the cursor
  std::size_t tabSize = text::kTabSize;
  bool operator==(const EditorOptions&) const = default;
};

class EditorModel {
 public:
  EditorModel();

  // --- Text -------------------------------------------------------------------------
  // Replaces the text ('\n' line ends), puts the cursor at the start, clears the
  // selection, the undo history and the modified flag.
  void setText(std::string_view text);
  std::string text() const { return buffer_.str(); }
  const text::TextBuffer& buffer() const { return buffer_; }
  const text::TextLayout& layout() const { return layout_; }

  // Fills from memo transfer bytes (paragraph markers, CR LF) and re-wraps. Saving the
  // memo text again before any change gives back exactly these bytes.
  void setMemoText(std::string_view memo);
  // The memo transfer bytes of the current text.
  std::string memoText() const;
  std::size_t memoTextLength() const;

  // --- View geometry ------------------------------------------------------------------
  // Width re-wraps when wrapping is on; the cursor stays on its character.
  void setViewSize(std::size_t width, std::size_t height);
  void setWrap(bool wrap);
  std::size_t viewWidth() const { return width_; }
  std::size_t viewHeight() const { return height_; }
  std::size_t topRow() const { return top_; }
  std::size_t leftColumn() const { return left_; }
  void scrollTo(std::size_t topRow, std::size_t leftColumn);

  // --- Cursor and selection -----------------------------------------------------------
  std::size_t cursor() const { return cursor_; }
  std::size_t cursorRow() const { return layout_.rowOf(cursor_); }
  std::size_t cursorColumn() const { return layout_.columnOf(cursor_); }
  // Line (1-based) and column (1-based, in cells from the line start, tabs expanded) for
  // an indicator.
  std::size_t cursorLineNumber() const { return buffer_.lineOf(cursor_) + 1; }
  std::size_t cursorLineColumn() const;
  bool hasSelection() const { return anchor_ != kNoSelection && anchor_ != cursor_; }
  std::size_t selectionStart() const;
  std::size_t selectionEnd() const;
  // Moves the cursor to pos (clamped, snapped to a character start); extend keeps or sets
  // the anchor so that the selection runs from it to the cursor.
  void setCursor(std::size_t pos, bool extend);
  // The text position shown at (row, column) of the whole text.
  std::size_t positionAt(std::size_t row, std::size_t column) const {
    return layout_.posAt(std::min(row, layout_.rowCount() - 1), column);
  }
  void select(std::size_t from, std::size_t to);
  void clearSelection() { anchor_ = kNoSelection; }

  // --- Changes --------------------------------------------------------------------------
  // Carries out an action; false when it does not apply (a change in a read-only editor,
  // nothing to undo, a dialog request the model cannot answer).
  bool perform(EditAction action);
  // Types one character (replacing the selection; in overwrite mode also the character
  // under the cursor, unless that is the line end).
  bool typeChar(char32_t c);
  // Inserts text at the cursor, replacing the selection; CR, LF, CR LF and LF CR each
  // count as one line break. The cursor ends after the text.
  bool insertText(std::string_view text);
  bool deleteSelection();
  // Replaces [pos, pos + len) with text as one undoable change; false when read-only.
  bool replace(std::size_t pos, std::size_t len, std::string_view text);

  // Tab size re-wraps the text; the Insert key toggles overwrite.
  void setOptions(const EditorOptions& options);
  const EditorOptions& options() const { return options_; }

  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool on) { readOnly_ = on; }
  bool modified() const { return modified_; }
  void clearModified() { modified_ = false; }
  // Counts every change; views compare it to know when to redraw.
  unsigned long changeCount() const { return changes_; }

  bool undo();
  bool redo();
  bool canUndo() const { return undo_.canUndo(); }
  bool canRedo() const { return undo_.canRedo(); }

  // --- Selection text and the clipboard --------------------------------------------------
  std::string selectedText() const;
  // The selection with CR LF line ends when it fits in maxChars bytes, else nothing.
  std::optional<std::string> copySelection(std::size_t maxChars) const;
  // Appends the selection to the clipboard's text and selects it there (copy);
  // cut also removes it here. False with no selection.
  bool copyTo(EditorModel& clipboard) const;
  bool cutTo(EditorModel& clipboard);
  // Inserts the clipboard's selection (its whole text when nothing is selected there).
  bool pasteFrom(const EditorModel& clipboard);

  // --- Words, search, lines -------------------------------------------------------------
  void setWordPredicate(text::WordPredicate isWordChar) { isWord_ = std::move(isWordChar); }
  bool isWordChar(char32_t c) const;
  // The word characters around the cursor, cut at maxBytes.
  std::string wordAtCursor(std::size_t maxBytes) const;
  // Start of the run of word characters that ends at the cursor.
  std::size_t wordStartBeforeCursor() const;

  // Selects the next match after the selection or cursor (backward: the last one before
  // them); false when there is none. Matches do not overlap the one selected.
  bool find(std::string_view needle, const text::SearchOptions& options);
  // Replaces the selected match (it must equal needle as the options compare) and finds
  // the next. Returns whether a replacement was made.
  bool replaceSelectedMatch(std::string_view needle, std::string_view replacement,
                            const text::SearchOptions& options);
  // Replaces every match from the cursor on as one undo step; returns the count.
  std::size_t replaceAll(std::string_view needle, std::string_view replacement,
                         const text::SearchOptions& options);
  // "12" goes to line 12, "+3"/"-3" moves relative to the cursor's line; false for text
  // that is not such a number.
  bool gotoLine(std::string_view typed);

  void setProgressHook(ProgressHook hook) { progress_ = std::move(hook); }

  // --- Maximum stored length ------------------------------------------------------------
  // 0 = no limit. fitsStoredLength compares the memo form's length.
  void setMaxStoredLength(std::size_t n) { maxStored_ = n; }
  std::size_t maxStoredLength() const { return maxStored_; }
  bool fitsStoredLength() const { return maxStored_ == 0 || memoTextLength() <= maxStored_; }

 private:
  std::size_t prevChar(std::size_t pos) const;
  std::size_t nextChar(std::size_t pos) const;
  std::size_t snap(std::size_t pos) const;
  char32_t charAt(std::size_t pos) const;
  std::size_t wordLeft(std::size_t pos) const;
  std::size_t wordRight(std::size_t pos) const;
  void moveVertical(long rows, bool extend);
  void moveTo(std::size_t pos, bool extend);
  void keepCursorVisible();
  bool applyReplace(std::size_t pos, std::size_t len, std::string_view text, bool typing,
                    bool record);
  bool matchesAt(std::size_t pos, std::string_view needle,
                 const text::SearchOptions& options) const;

  text::TextBuffer buffer_;
  text::TextLayout layout_;
  text::UndoLog undo_;
  text::WordPredicate isWord_;
  ProgressHook progress_;
  EditorOptions options_;
  std::size_t cursor_ = 0;
  std::size_t anchor_ = kNoSelection;
  std::size_t wantColumn_ = 0;  // column kept through vertical moves
  bool keepWantColumn_ = false;
  std::size_t width_ = 80;
  std::size_t height_ = 25;
  std::size_t top_ = 0;
  std::size_t left_ = 0;
  bool readOnly_ = false;
  bool modified_ = false;
  unsigned long changes_ = 0;
  std::size_t maxStored_ = 0;
  // The bytes of the last memo fill, returned as they were until the first change.
  std::string filledMemo_;
  unsigned long filledAt_ = static_cast<unsigned long>(-1);
};

}  // namespace quill::editor
