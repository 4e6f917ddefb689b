// Cursor movement, changes, undo, clipboard and search of the editor model.
#include "widgets/editor_model.h"

#include <algorithm>
#include <charconv>

#include "base/command_numbers.h"
#include "widgets/memo_text.h"
#include "widgets/progress_text.h"
#include "widgets/text_width.h"

namespace quill::editor {

using text::isContinuation;

// layout_ is built over buffer_, which must therefore stay declared before it in the class. The
// layout does not learn of edits by itself: setText() rebuilds it and applyReplace() reports the
// changed lines, and a new way of changing buffer_ has to do one or the other before rows or
// columns are asked for.
EditorModel::EditorModel() : layout_(buffer_) {}

// --- Text ---------------------------------------------------------------------------------

void EditorModel::setText(std::string_view text) {
  // Works in a read-only editor too, since it writes the buffer directly instead of going through
  // applyReplace(). The text is stored as given, so the caller must already have '\n' line ends.
  buffer_.assign(text);
  layout_.rebuild();
  undo_.clear();
  cursor_ = 0;
  anchor_ = kNoSelection;
  top_ = left_ = 0;
  modified_ = false;
  ++changes_;
  // Marks the saved memo bytes as out of date; setMemoText() sets the mark again after this call.
  filledAt_ = static_cast<unsigned long>(-1);
}

void EditorModel::setMemoText(std::string_view memo) {
  setText(text::memoToEditorText(memo));
  filledMemo_.assign(memo);
  // Must come after setText(), which raises changes_ and resets filledAt_. Equal counters mean
  // that filledMemo_ still stands for the buffer.
  filledAt_ = changes_;
}

std::string EditorModel::memoText() const {
  // The counter only grows, so once anything has raised it, setOptions() included, the memo form
  // is built from the buffer, even if undo has brought the old text back.
  if (filledAt_ == changes_) return filledMemo_;
  return text::editorTextToMemo(buffer_, layout_);
}

std::size_t EditorModel::memoTextLength() const {
  if (filledAt_ == changes_) return filledMemo_.size();
  return text::memoLength(buffer_, layout_);
}

// --- Geometry -----------------------------------------------------------------------------

void EditorModel::setViewSize(std::size_t width, std::size_t height) {
  // At least one cell each way, so that the last visible row, top_ + height_ - 1, is never above
  // top_.
  width_ = std::max<std::size_t>(width, 1);
  height_ = std::max<std::size_t>(height, 1);
  layout_.setWidth(width_);
  keepCursorVisible();
}

void EditorModel::setWrap(bool wrap) {
  layout_.setWrap(wrap);
  left_ = 0;
  keepCursorVisible();
}

void EditorModel::scrollTo(std::size_t topRow, std::size_t leftColumn) {
  const std::size_t rows = layout_.rowCount();
  // The last page stays full: 100 rows in a view of 25 allow a top row of at most 75. The cursor
  // is not moved here and may end up outside the view.
  top_ = std::min(topRow, rows > height_ ? rows - height_ : 0);
  left_ = layout_.wraps() ? 0 : leftColumn;
}

void EditorModel::keepCursorVisible() {
  const std::size_t row = layout_.rowOf(cursor_);
  if (row < top_) top_ = row;
  // Scrolls just far enough: with top_ 0 and height_ 25, a cursor on row 30 gives top_ 6, so that
  // row is the last one shown.
  if (row >= top_ + height_) top_ = row - height_ + 1;
  const std::size_t rows = layout_.rowCount();
  // After a deletion the text may end above the bottom of the view; top_ is pulled back so that no
  // more empty rows show than needed. This only lowers top_ as far as the last full page, which
  // still contains the cursor's row.
  if (top_ + height_ > rows) top_ = rows > height_ ? rows - height_ : 0;
  if (layout_.wraps()) {
    left_ = 0;
    return;
  }
  const std::size_t col = layout_.columnOf(cursor_);
  if (col < left_) left_ = col;
  if (col >= left_ + width_) left_ = col - width_ + 1;
}

// --- Cursor -------------------------------------------------------------------------------

std::size_t EditorModel::cursorLineColumn() const {
  // Measured from the start of the buffer line, not of the wrapped row, so in a wrapped line it
  // can exceed the view width, unlike cursorColumn().
  const std::size_t start = buffer_.lineStart(buffer_.lineOf(cursor_));
  std::string scratch;
  return layout_.cellsOf(buffer_.view(start, cursor_ - start, scratch)) + 1;
}

std::size_t EditorModel::selectionStart() const {
  return hasSelection() ? std::min(anchor_, cursor_) : cursor_;
}

std::size_t EditorModel::selectionEnd() const {
  return hasSelection() ? std::max(anchor_, cursor_) : cursor_;
}

std::size_t EditorModel::snap(std::size_t pos) const {
  pos = std::min(pos, buffer_.size());
  // A UTF-8 character has at most three continuation bytes, so three steps back reach its first
  // byte. The end of the text is a valid position and is left alone.
  for (int i = 0; i < 3 && pos > 0 && pos < buffer_.size() &&
                  isContinuation(static_cast<unsigned char>(buffer_.at(pos)));
       ++i)
    --pos;
  return pos;
}

std::size_t EditorModel::prevChar(std::size_t pos) const {
  if (pos == 0) return 0;
  // Walks back over continuation bytes to a possible first byte, then checks with nextChar() that
  // the character there really ends at pos. For "é" (2 bytes) and pos 2, p goes from 1 to 0, and
  // nextChar(0) is 2, so 0 is returned.
  std::size_t p = pos - 1;
  while (p > 0 && pos - p < 4 && isContinuation(static_cast<unsigned char>(buffer_.at(p)))) --p;
  // A stray continuation byte counts as a character of its own.
  if (nextChar(p) != pos) return pos - 1;
  return p;
}

std::size_t EditorModel::nextChar(std::size_t pos) const {
  if (pos >= buffer_.size()) return buffer_.size();
  std::string scratch;
  // Four bytes are enough for any UTF-8 character; near the end of the text only the bytes that
  // exist are passed on.
  const std::size_t n = std::min<std::size_t>(4, buffer_.size() - pos);
  return pos + text::decode(buffer_.view(pos, n, scratch)).length;
}

char32_t EditorModel::charAt(std::size_t pos) const {
  // The end of the text reads as a line break, so callers that stop at '\n', such as the overwrite
  // test in typeChar(), need no separate check for the end.
  if (pos >= buffer_.size()) return U'\n';
  const char c = buffer_.at(pos);
  if (c == '\n' || c == '\t') return static_cast<char32_t>(c);
  std::string scratch;
  const std::size_t n = std::min<std::size_t>(4, buffer_.size() - pos);
  return text::decode(buffer_.view(pos, n, scratch)).shown;
}

bool EditorModel::isWordChar(char32_t c) const {
  return isWord_ ? isWord_(c) : text::isDefaultWordChar(c);
}

// Both loops test the character before pos, so the result is the start of a word or 0. In "foo
// bar" position 7 leads to 4, and 4 leads to 0.
std::size_t EditorModel::wordLeft(std::size_t pos) const {
  // Skip non-word characters backwards, then the word.
  while (pos > 0 && !isWordChar(charAt(prevChar(pos)))) pos = prevChar(pos);
  while (pos > 0 && isWordChar(charAt(prevChar(pos)))) pos = prevChar(pos);
  return pos;
}

std::size_t EditorModel::wordRight(std::size_t pos) const {
  const std::size_t n = buffer_.size();
  while (pos < n && isWordChar(charAt(pos))) pos = nextChar(pos);
  while (pos < n && !isWordChar(charAt(pos)) && charAt(pos) != U'\n') pos = nextChar(pos);
  // The loops stop at a line break. Only when the cursor already stood on it is it crossed, so one
  // call moves to the line end and the next to the following line. The comparison with cursor_
  // relies on callers passing the cursor as pos.
  if (pos < n && charAt(pos) == U'\n' && pos == cursor_) pos = nextChar(pos);
  return pos;
}

void EditorModel::setCursor(std::size_t pos, bool extend) {
  moveTo(snap(pos), extend);
  // A horizontal move gives up the remembered column; the next vertical move takes a new one from
  // the cursor.
  keepWantColumn_ = false;
}

void EditorModel::select(std::size_t from, std::size_t to) {
  // The cursor ends at `to`, so that is the end scrolled into view. Equal positions leave no
  // selection, because hasSelection() needs the anchor and cursor to differ.
  anchor_ = snap(from);
  cursor_ = snap(to);
  keepWantColumn_ = false;
  undo_.seal();
  keepCursorVisible();
}

void EditorModel::moveTo(std::size_t pos, bool extend) {
  if (extend) {
    // An existing anchor is kept, so successive extending moves grow or shrink one selection. It
    // has to be set before cursor_ changes, as it marks where the selection began.
    if (anchor_ == kNoSelection) anchor_ = cursor_;
  } else {
    anchor_ = kNoSelection;
  }
  cursor_ = pos;
  undo_.seal();
  keepCursorVisible();
}

void EditorModel::moveVertical(long rows, bool extend) {
  const std::size_t row = layout_.rowOf(cursor_);
  // The column is taken only at the first of several vertical moves. From column 40 through a row
  // of 10 cells, the cursor still returns to column 40 on the next long row.
  if (!keepWantColumn_) wantColumn_ = layout_.columnOf(cursor_);
  const long last = static_cast<long>(layout_.rowCount()) - 1;
  const long target = std::clamp(static_cast<long>(row) + rows, 0L, last);
  std::size_t pos = layout_.posAt(static_cast<std::size_t>(target), wantColumn_);
  // On the first row there is nothing above, so moving up goes to the row's start; likewise moving
  // down on the last row goes to its end.
  if (target == static_cast<long>(row) && rows < 0) pos = layout_.rowStart(row);
  if (target == static_cast<long>(row) && rows > 0) pos = layout_.rowEnd(row);
  moveTo(pos, extend);
  // Set last, so that the column in wantColumn_ serves the next vertical move as well.
  keepWantColumn_ = true;
}

// --- Changes ------------------------------------------------------------------------------

bool EditorModel::applyReplace(std::size_t pos, std::size_t len, std::string_view text, bool typing,
                               bool record) {
  // Edits, undo and redo all pass through here, so this one test enforces read-only mode. pos and
  // len must lie within the buffer, and text must not point into it, because the buffer is changed
  // before text is used for the last time.
  if (readOnly_) return false;
  // The affected lines and the removed bytes have to be read before the erase, while pos + len
  // still refers to the old text.
  const std::size_t firstLine = buffer_.lineOf(pos);
  const std::size_t oldLines = buffer_.lineOf(pos + len) - firstLine + 1;
  std::string removed = buffer_.substr(pos, len);
  const auto removedBreaks = std::count(removed.begin(), removed.end(), '\n');
  const auto insertedBreaks = std::count(text.begin(), text.end(), '\n');
  const std::size_t cursorBefore = cursor_;
  buffer_.erase(pos, len);
  buffer_.insert(pos, text);
  // The new line count is the old one less the removed breaks plus the inserted ones. Deleting
  // "b\nc" from "ab\ncd" touches 2 lines and removes 1 break, which leaves 1 line.
  layout_.linesChanged(firstLine, oldLines,
                       oldLines - static_cast<std::size_t>(removedBreaks) +
                           static_cast<std::size_t>(insertedBreaks));
  cursor_ = pos + text.size();
  anchor_ = kNoSelection;
  keepWantColumn_ = false;
  modified_ = true;
  ++changes_;
  // Undo and redo pass record as false, or replaying a change would itself enter the history.
  // cursor_ already holds the new position here and is stored as the cursor after the change.
  if (record)
    undo_.record({pos, std::move(removed), std::string(text), cursorBefore, cursor_, 0}, typing);
  keepCursorVisible();
  return true;
}

bool EditorModel::replace(std::size_t pos, std::size_t len, std::string_view text) {
  // pos is limited first; otherwise the subtraction on the next line could wrap around and let
  // through a length beyond the end.
  pos = std::min(pos, buffer_.size());
  len = std::min(len, buffer_.size() - pos);
  return applyReplace(pos, len, text::normalizeLineEnds(text), false, true);
}

void EditorModel::setOptions(const EditorOptions& options) {
  options_ = options;
  // A tab size of 0 becomes 1. Rows and columns can shift with the new size, hence the call that
  // brings the cursor back into view.
  options_.tabSize = std::clamp<std::size_t>(options.tabSize, 1, text::kMaxTabSize);
  layout_.setTabSize(options_.tabSize);
  keepCursorVisible();
  ++changes_;  // redraw: the tabs moved
}

bool EditorModel::typeChar(char32_t c) {
  std::string bytes;
  const bool lineBreak = c == U'\n' || c == U'\r';
  if (lineBreak) {
    bytes = "\n";
    if (options_.autoIndent) {
      const std::size_t start = buffer_.lineStart(buffer_.lineOf(selectionStart()));
      // Copies the blanks that open the line, but only those before the insertion point. Enter
      // after "  ab" inserts "\n  "; Enter one cell into a line that starts with four blanks
      // copies one.
      for (std::size_t p = start; p < selectionStart(); ++p) {
        const char b = buffer_.at(p);
        if (b != ' ' && b != '\t') break;
        bytes += b;
      }
    }
  } else {
    text::appendUtf8(c, bytes);
  }
  const std::size_t from = selectionStart();
  std::size_t to = selectionEnd();
  // Overwriting stops at a line end, where the character is inserted instead, so typing never
  // joins two lines. A selection is replaced as it is, without taking a further character.
  if (options_.overwrite && !lineBreak && !hasSelection() && charAt(cursor_) != U'\n')
    to = nextChar(cursor_);
  return applyReplace(from, to - from, bytes, true, true);
}

bool EditorModel::insertText(std::string_view text) {
  const std::size_t from = selectionStart();
  undo_.seal();
  const bool done =
      applyReplace(from, selectionEnd() - from, text::normalizeLineEnds(text), false, true);
  undo_.seal();
  return done;
}

bool EditorModel::deleteSelection() {
  if (!hasSelection()) return false;
  const std::size_t from = selectionStart();
  undo_.seal();
  return applyReplace(from, selectionEnd() - from, {}, false, true);
}

bool EditorModel::undo() {
  // Checked before takeUndo(), since applyReplace() would refuse each change of a read-only editor
  // after the history had already moved.
  if (readOnly_ || !undo_.canUndo()) return false;
  const std::vector<text::Change> changes = undo_.takeUndo();
  for (const text::Change& c : changes) {
    // Reverses a change by putting the removed text in place of the inserted text. The changes
    // must be applied in the order the log returns them, as each position refers to the text at
    // that stage.
    applyReplace(c.pos, c.inserted.size(), c.removed, false, false);
    // Overrides the position applyReplace() chose, which is the end of the restored text; the view
    // is then adjusted once more below.
    cursor_ = c.cursorBefore;
  }
  keepCursorVisible();
  return true;
}

bool EditorModel::redo() {
  if (readOnly_ || !undo_.canRedo()) return false;
  const std::vector<text::Change> changes = undo_.takeRedo();
  for (const text::Change& c : changes) {
    applyReplace(c.pos, c.removed.size(), c.inserted, false, false);
    cursor_ = c.cursorAfter;
  }
  keepCursorVisible();
  return true;
}

bool EditorModel::perform(EditAction action) {
  using A = EditAction;
  const std::size_t n = buffer_.size();
  const std::size_t row = layout_.rowOf(cursor_);
  // One row of the old page stays visible: a view of 25 rows pages by 24. A view of a single row
  // still moves by 1.
  const long page = std::max<long>(static_cast<long>(height_) - 1, 1);
  switch (action) {
    case A::None:
      return false;
    case A::CharLeft:
    case A::SelectCharLeft:
      // Without extending, an arrow key on a selection only collapses it to the edge on that side.
      if (hasSelection() && action == A::CharLeft)
        setCursor(selectionStart(), false);
      else
        setCursor(prevChar(cursor_), action == A::SelectCharLeft);
      return true;
    case A::CharRight:
    case A::SelectCharRight:
      if (hasSelection() && action == A::CharRight)
        setCursor(selectionEnd(), false);
      else
        setCursor(nextChar(cursor_), action == A::SelectCharRight);
      return true;
    case A::WordLeft:
    case A::SelectWordLeft:
      setCursor(wordLeft(cursor_), action == A::SelectWordLeft);
      return true;
    case A::WordRight:
    case A::SelectWordRight:
      setCursor(wordRight(cursor_), action == A::SelectWordRight);
      return true;
    case A::LineStart:
    case A::SelectLineStart:
      // Acts on the wrapped row, as LineEnd does, while DeleteLine and DeleteToLineEnd below act
      // on whole buffer lines.
      setCursor(layout_.rowStart(row), action == A::SelectLineStart);
      return true;
    case A::LineEnd:
    case A::SelectLineEnd:
      setCursor(layout_.posAt(row, static_cast<std::size_t>(-1)), action == A::SelectLineEnd);
      return true;
    case A::LineUp:
    case A::SelectLineUp:
      moveVertical(-1, action == A::SelectLineUp);
      return true;
    case A::LineDown:
    case A::SelectLineDown:
      moveVertical(1, action == A::SelectLineDown);
      return true;
    case A::ScrollUp:
    case A::ScrollDown: {
      const std::size_t rows = layout_.rowCount();
      const std::size_t maxTop = rows > height_ ? rows - height_ : 0;
      // Only top_ changes here. If the cursor stays visible, it and the selection are untouched;
      // if it has to be dragged along, moveVertical() drops the selection.
      if (action == A::ScrollUp && top_ > 0) --top_;
      if (action == A::ScrollDown && top_ < maxTop) ++top_;
      // The cursor stays on screen, dragged along by the view.
      if (row < top_) moveVertical(static_cast<long>(top_ - row), false);
      // With height_ 25, scrolling up from top_ 6 to 5 leaves a cursor on row 30 just below the
      // last visible row, 29, so it moves up by 1.
      if (row >= top_ + height_)
        moveVertical(-static_cast<long>(row - (top_ + height_ - 1)), false);
      return true;
    }
    case A::PageUp:
    case A::SelectPageUp: {
      const std::size_t shift = std::min<std::size_t>(top_, static_cast<std::size_t>(page));
      // The view moves before the cursor, so the cursor keeps its screen row. With height_ 25,
      // top_ 48 and row 50 become 24 and 26; moving the cursor alone would put it on the top row.
      top_ -= shift;
      moveVertical(-page, action == A::SelectPageUp);
      return true;
    }
    case A::PageDown:
    case A::SelectPageDown: {
      const std::size_t rows = layout_.rowCount();
      const std::size_t maxTop = rows > height_ ? rows - height_ : 0;
      top_ = std::min(top_ + static_cast<std::size_t>(page), maxTop);
      moveVertical(page, action == A::SelectPageDown);
      return true;
    }
    case A::TextStart:
    case A::SelectTextStart:
      setCursor(0, action == A::SelectTextStart);
      return true;
    case A::TextEnd:
    case A::SelectTextEnd:
      setCursor(n, action == A::SelectTextEnd);
      return true;
    case A::WindowTop:
      setCursor(layout_.posAt(top_, layout_.columnOf(cursor_)), false);
      return true;
    case A::WindowBottom: {
      // A text shorter than the view ends before its bottom, so the smaller of the two limits
      // gives the last row.
      const std::size_t last = std::min(top_ + height_, layout_.rowCount()) - 1;
      setCursor(layout_.posAt(last, layout_.columnOf(cursor_)), false);
      return true;
    }
    case A::SelectAll:
      select(0, n);
      return true;
    case A::NewLine:
      return typeChar(U'\n');
    case A::InsertTab:
      return typeChar(U'\t');
    case A::ToggleOverwrite:
      options_.overwrite = !options_.overwrite;
      return true;
    case A::Backspace:
      if (hasSelection()) return deleteSelection();
      if (cursor_ == 0) return false;
      // Passed as typing, unlike the other deletions here, which seal the log first and count as
      // changes of their own.
      return applyReplace(prevChar(cursor_), cursor_ - prevChar(cursor_), {}, true, true);
    case A::DeleteChar:
      if (hasSelection()) return deleteSelection();
      if (cursor_ >= n) return false;
      undo_.seal();
      return applyReplace(cursor_, nextChar(cursor_) - cursor_, {}, false, true);
    case A::DeleteWord: {
      if (cursor_ >= n) return false;
      std::size_t end = cursor_;
      // Removes one of three things: a line break alone, a word with the blanks after it, or a
      // single other character. At the start of "foo  bar" 5 bytes go; at "(a" only the bracket.
      if (charAt(end) == U'\n') {
        end = nextChar(end);
      } else {
        while (end < n && isWordChar(charAt(end))) end = nextChar(end);
        while (end < n && (charAt(end) == U' ' || charAt(end) == U'\t')) end = nextChar(end);
        if (end == cursor_) end = nextChar(end);
      }
      undo_.seal();
      return applyReplace(cursor_, end - cursor_, {}, false, true);
    }
    case A::DeleteLine: {
      const std::size_t line = buffer_.lineOf(cursor_);
      const std::size_t start = buffer_.lineStart(line);
      std::size_t end = buffer_.lineEnd(line);
      // Takes the line break along. The last line has none, so only its text goes, and when it is
      // empty there is nothing to delete.
      if (end < n) ++end;
      if (end == start) return false;
      undo_.seal();
      return applyReplace(start, end - start, {}, false, true);
    }
    case A::DeleteToLineEnd: {
      const std::size_t end = buffer_.lineEnd(buffer_.lineOf(cursor_));
      if (end == cursor_) return false;
      undo_.seal();
      return applyReplace(cursor_, end - cursor_, {}, false, true);
    }
    case A::Clear:
      return deleteSelection();
    case A::Undo:
      return undo();
    case A::Redo:
      return redo();
    default:
      // Cut, copy, paste and the dialog requests need the view (clipboard, dialogs).
      return false;
  }
}

// --- Selection and clipboard ----------------------------------------------------------------

std::string EditorModel::selectedText() const {
  return buffer_.substr(selectionStart(), selectionEnd() - selectionStart());
}

std::optional<std::string> EditorModel::copySelection(std::size_t maxChars) const {
  // The limit applies after the line ends have grown: "a\nb" needs 4 bytes. Without a selection
  // the result is an empty string, not nullopt.
  std::string out = text::withCrLf(selectedText());
  if (out.size() > maxChars) return std::nullopt;
  return out;
}

bool EditorModel::copyTo(EditorModel& clipboard) const {
  if (!hasSelection()) return false;
  const std::string piece = selectedText();
  const std::size_t at = clipboard.buffer_.size();
  const bool wasReadOnly = clipboard.readOnly_;
  // The clipboard may be read-only to its user, so the flag is lifted for this one insertion and
  // then restored.
  clipboard.readOnly_ = false;
  clipboard.applyReplace(at, 0, piece, false, true);
  clipboard.readOnly_ = wasReadOnly;
  // Leaves the piece just added selected, which is what pasteFrom() takes; earlier pieces stay in
  // the text before it.
  clipboard.select(at, at + piece.size());
  return true;
}

bool EditorModel::cutTo(EditorModel& clipboard) {
  // Read-only is tested first, so a refused cut leaves the clipboard unchanged.
  if (readOnly_ || !copyTo(clipboard)) return false;
  return deleteSelection();
}

bool EditorModel::pasteFrom(const EditorModel& clipboard) {
  const std::string piece = clipboard.hasSelection() ? clipboard.selectedText() : clipboard.text();
  if (piece.empty()) return false;
  return insertText(piece);
}

// --- Words, search, lines ---------------------------------------------------------------------

std::size_t EditorModel::wordStartBeforeCursor() const {
  std::size_t pos = cursor_;
  while (pos > 0 && isWordChar(charAt(prevChar(pos)))) pos = prevChar(pos);
  return pos;
}

std::string EditorModel::wordAtCursor(std::size_t maxBytes) const {
  const std::size_t start = wordStartBeforeCursor();
  std::size_t end = cursor_;
  while (end < buffer_.size() && isWordChar(charAt(end))) end = nextChar(end);
  std::string word = buffer_.substr(start, end - start);
  if (word.size() > maxBytes) {
    // Cuts on a character boundary: "abé" with maxBytes 3 would split the last character, so cut
    // goes back to 2 and "ab" remains. word[cut] is valid because the word is longer than
    // maxBytes.
    std::size_t cut = maxBytes;
    while (cut > 0 && isContinuation(static_cast<unsigned char>(word[cut]))) --cut;
    word.resize(cut);
  }
  return word;
}

bool EditorModel::matchesAt(std::size_t pos, std::string_view needle,
                            const text::SearchOptions& options) const {
  text::SearchOptions forward = options;
  forward.backward = false;
  // Searches forward from pos and accepts only a hit at pos itself, so case and word rules are the
  // same as in find().
  const auto hit = text::find(buffer_, needle, pos, forward, isWord_);
  return hit && *hit == pos;
}

bool EditorModel::find(std::string_view needle, const text::SearchOptions& options) {
  // Forward from the end of the selection (a match found before is not found inside
  // again), backward from its start.
  const std::size_t from = options.backward ? selectionStart() : selectionEnd();
  const auto hit = text::find(buffer_, needle, from, options, isWord_);
  if (!hit) return false;
  // A match spans exactly as many bytes as the needle; replaceSelectedMatch() relies on that
  // length. A failed search leaves cursor and selection as they were.
  select(*hit, *hit + needle.size());
  return true;
}

bool EditorModel::replaceSelectedMatch(std::string_view needle, std::string_view replacement,
                                       const text::SearchOptions& options) {
  // The selection may have been made by hand or with other options, so it is compared again before
  // being replaced. On success the cursor stands after the replacement, and a forward find() goes
  // on from there.
  if (!hasSelection() || selectionEnd() - selectionStart() != needle.size() ||
      !matchesAt(selectionStart(), needle, options))
    return false;
  const std::size_t at = selectionStart();
  undo_.seal();
  if (!applyReplace(at, needle.size(), text::normalizeLineEnds(replacement), false, true))
    return false;
  undo_.seal();
  return true;
}

std::size_t EditorModel::replaceAll(std::string_view needle, std::string_view replacement,
                                    const text::SearchOptions& options) {
  // An empty needle has to be refused, as the search advances by the needle's length.
  if (readOnly_ || needle.empty()) return 0;
  const std::string with = text::normalizeLineEnds(replacement);
  text::SearchOptions forward = options;
  forward.backward = false;
  // One pass over one view of the text builds the replaced stretch, which goes in as one
  // change: searching the buffer again after each replacement would copy it every time.
  std::string scratch;
  // The view may point into the buffer or into scratch, so the buffer must not change, and scratch
  // must live, until the loop has ended.
  const std::string_view all = buffer_.view(0, buffer_.size(), scratch);
  const long total = static_cast<long>(all.size());
  const bool report = progress_ && all.size() > (256u << 10);
  if (report) progress_(kProgressStart, command::kEditorReplace, 0, total);
  std::size_t count = 0;
  std::size_t first = 0;
  std::size_t copied = 0;
  std::string stretch;
  std::size_t from = hasSelection() ? selectionStart() : cursor_;
  while (auto hit = text::find(all, needle, from, forward, isWord_)) {
    // first stays at the first match, while copied marks how far the old text has been taken over.
    // For "a-b-c" with "-" replaced by "+", first is 1, stretch becomes "+b+" and copied ends at
    // 4, so 3 bytes are replaced in one change.
    if (count == 0) first = copied = *hit;
    stretch.append(all.substr(copied, *hit - copied));
    stretch += with;
    // The search goes on in the old text behind the match, so a replacement that contains the
    // needle is not searched again.
    copied = from = *hit + needle.size();
    ++count;
    if (report && count % 256 == 0)
      progress_(kProgressStep, command::kEditorReplace, static_cast<long>(from), total);
  }
  if (count > 0) {
    undo_.seal();
    applyReplace(first, copied - first, stretch, false, true);
    undo_.seal();
  }
  if (report) progress_(kProgressFinish, command::kEditorReplace, total, total);
  return count;
}

bool EditorModel::gotoLine(std::string_view typed) {
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  if (typed.empty()) return false;
  const char sign = typed.front();
  // The sign is removed because from_chars does not accept '+', and because it selects a relative
  // move. A second minus, as in "+-3", gives a negative value and is rejected below.
  if (sign == '+' || sign == '-') typed.remove_prefix(1);
  long value = 0;
  const auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
  // The whole text must be used up, so "12x" fails, and so does a sign alone.
  if (ec != std::errc() || end != typed.data() + typed.size() || value < 0) return false;
  const long lines = static_cast<long>(buffer_.lineCount());
  const long current = static_cast<long>(buffer_.lineOf(cursor_)) + 1;
  long target = sign == '+' ? current + value : sign == '-' ? current - value : value;
  target = std::clamp(target, 1L, lines);
  setCursor(buffer_.lineStart(static_cast<std::size_t>(target - 1)), false);
  return true;
}

}  // namespace quill::editor
