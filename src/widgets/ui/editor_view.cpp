// Drawing, keys, mouse and dialog requests of the editing view.
#include "widgets/ui/editor_view.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "widgets/progress_text.h"
#include "widgets/system_clipboard.h"
#include "widgets/text_file.h"
#include "widgets/text_width.h"
#include "widgets/ui/indicator.h"
#include "widgets/ui/key_maps.h"
#include "widgets/ui/scroll_bar.h"

namespace quill::editor {

using finalcut::FKey;
using finalcut::FPoint;

// Puts an editing model on the screen: keys, mouse events and scroll bars change the model, then
// refresh() brings the bars, the indicator and the drawing in line with it. Text, cursor and
// selection belong to the model, while the view keeps input state such as a pending prefix key or
// a drag. Commands go through run(), which turns to the program's hooks for dialogs and for the
// shared clipboard editor. A new editor copies the default options as they are at that moment, so
// later changes to the defaults do not reach it.
TVMEditor::TVMEditor(finalcut::FWidget* parent) : finalcut::FWidget(parent) {
  setFocusable(true);
  setVisibleCursor();
  // Long replaces show the program's progress window.
  model_.setProgressHook(reportProgress);
  model_.setOptions(defaultOptions());
}

TVMEditor::~TVMEditor() {
  // The hook holds a bare pointer, so it must be cleared before this editor is gone, or the next
  // cut in another editor would write to freed memory.
  if (clipboard() == this) setClipboard(nullptr);
  // Sent even by an editor that never had the focus, so that whoever follows the focus can drop a
  // pointer to it.
  reportFocus(this, FocusChange::Destroyed);
}

void TVMEditor::setScrollBars(TVMScrollBar* horizontal, TVMScrollBar* vertical) {
  hbar_ = horizontal;
  vbar_ = vertical;
  // Either bar may be null. The bar itself goes along as the callback's argument, which lets one
  // handler serve both.
  for (TVMScrollBar* bar : {hbar_, vbar_})
    if (bar) bar->addCallback("change-value", this, &TVMEditor::onBarChange, bar);
  updateScrollBars();
}

// The bar's value becomes the top row or the left column, and the other coordinate is passed back
// unchanged. The refresh then sets the bars from the model, which has the last word on the
// position.
void TVMEditor::onBarChange(const TVMScrollBar* bar) {
  if (bar == vbar_)
    model_.scrollTo(static_cast<std::size_t>(std::max(0, bar->getValue())), model_.leftColumn());
  else
    model_.scrollTo(model_.topRow(), static_cast<std::size_t>(std::max(0, bar->getValue())));
  refresh();
}

void TVMEditor::updateScrollBars() {
  const int rows = static_cast<int>(model_.layout().rowCount());
  const int height = static_cast<int>(model_.viewHeight());
  // A bar without its geometry yet (the window is still being built) has no slider to
  // place: the library would divide by its length.
  if (vbar_ && vbar_->getHeight() >= 3) {
    vbar_->setMinimum(0);
    // The highest useful top row: 100 rows in a view of 20 give 80, and 5 rows give 0 rather than
    // -15.
    vbar_->setMaximum(std::max(0, rows - height));
    vbar_->setPageSize(rows, height);
    vbar_->setValue(static_cast<int>(model_.topRow()));
    vbar_->setSteps(1);
    if (vbar_->isShown()) vbar_->drawBar();
  }
  if (hbar_ && hbar_->getWidth() >= 3) {
    // Wrapped text has nothing beyond the right edge, so its width counts as 0 and the bar has no
    // range to move in.
    const int widest = static_cast<int>(model_.layout().wraps() ? 0 : model_.layout().widestLine());
    const int width = static_cast<int>(model_.viewWidth());
    hbar_->setMinimum(0);
    // One column more than the text needs, because the cursor can stand after the last character.
    // A widest line of 100 in a view of 80 gives 21, and the view then covers columns 21 to 100.
    hbar_->setMaximum(std::max(0, widest - width + 1));
    hbar_->setPageSize(widest + 1, width);
    hbar_->setValue(static_cast<int>(model_.leftColumn()));
    if (hbar_->isShown()) hbar_->drawBar();
  }
}

void TVMEditor::unlock() {
  // Locks nest, and refreshes asked for meanwhile are made up by a single one when the last lock
  // goes. An unlock too many is ignored, since the count stops at 0.
  if (lockCount_ > 0 && --lockCount_ == 0 && dirty_) refresh();
}

void TVMEditor::rewrap() {
  model_.setViewSize(getWidth(), getHeight());
  refresh();
}

void TVMEditor::adjustSize() {
  // The base class settles the geometry first; asked earlier, getWidth() and getHeight() could
  // still give the model the old size.
  finalcut::FWidget::adjustSize();
  model_.setViewSize(getWidth(), getHeight());
  updateScrollBars();
}

void TVMEditor::refresh() {
  if (lockCount_ > 0) {
    dirty_ = true;
    return;
  }
  dirty_ = false;
  updateScrollBars();
  if (indicator_)
    indicator_->setValue(model_.cursorLineNumber(), model_.cursorLineColumn(), model_.modified());
  if (isShown()) redraw();
}

void TVMEditor::cursorToScreen() {
  // Signed, because the view can be scrolled away from the cursor: cursor row 3 under top row 10
  // gives -7, where an unsigned difference would wrap.
  const long row = static_cast<long>(model_.cursorRow()) - static_cast<long>(model_.topRow());
  const long col =
      static_cast<long>(model_.cursorColumn()) - static_cast<long>(model_.leftColumn());
  // A column outside the view is held at its edge. Cursor column 105 with left column 21 is 84
  // cells in; a view 80 wide holds it at 79, which is screen column 80.
  const long width = static_cast<long>(getWidth());
  setCursorPos(
      FPoint{static_cast<int>(std::clamp(col, 0L, width - 1)) + 1, static_cast<int>(row) + 1});
}

void TVMEditor::draw() {
  const auto& theme = getColorTheme();
  const finalcut::FColor fg = theme->list_fg;
  const finalcut::FColor bg = theme->list_bg;
  const finalcut::FColor selFg = theme->selected_current_element_focus_fg;
  const finalcut::FColor selBg = theme->current_element_focus_bg;
  const std::size_t width = getWidth();
  const std::size_t height = getHeight();
  const text::TextLayout& layout = model_.layout();
  const text::TextBuffer& buf = model_.buffer();
  const std::size_t rows = layout.rowCount();
  const std::size_t selStart = model_.selectionStart();
  const std::size_t selEnd = model_.selectionEnd();
  const std::size_t left = model_.leftColumn();

  // Covers each row of the view, also those past the end of the text, which come out blank;
  // otherwise remains of a longer text would stay on the screen.
  for (std::size_t y = 0; y < height; ++y) {
    const std::size_t row = model_.topRow() + y;
    finalcut::FString run;
    bool runSelected = false;
    std::size_t screenCol = 0;
    // Cells gather in `run` and are printed only when the selected state changes or the row ends:
    // "abc" with b selected goes out as three pieces, each with its own colours.
    auto flush = [&] {
      if (run.isEmpty()) return;
      setColor(runSelected ? selFg : fg, runSelected ? selBg : bg);
      print() << run;
      run.clear();
    };
    auto put = [&](wchar_t ch, bool selected) {
      if (selected != runSelected) {
        flush();
        runSelected = selected;
      }
      run += ch;
    };
    print() << FPoint{1, static_cast<int>(y) + 1};
    if (row < rows) {
      const text::DrawnRow drawn = layout.drawnRow(row, left, width);
      // The selection is half-open, from selStart up to but not including selEnd, so equal ends
      // mark nothing.
      for (const text::RowCell& cell : drawn.cells)
        put(static_cast<wchar_t>(cell.shown), cell.pos >= selStart && cell.pos < selEnd);
      screenCol = drawn.cellsUsed;
      // A selected line end shows as one selected cell.
      const std::size_t end = layout.rowEnd(row);
      // The row's end must itself lie within the selection. The end of the whole text has no line
      // break to mark, and a row that ends to the left of the view gets no cell.
      if (screenCol < width && end >= selStart && end < selEnd && end < buf.size() &&
          drawn.endColumn >= left) {
        put(L' ', true);
        ++screenCol;
      }
    }
    if (screenCol < width) {
      // Needed before the assignment below, which would overwrite text still waiting in `run`.
      flush();
      runSelected = false;
      run = finalcut::FString(width - screenCol, L' ');
    }
    flush();
  }
  cursorToScreen();
  drawnChange_ = model_.changeCount();
}

std::size_t TVMEditor::positionAtMouse(const FPoint& p) const {
  const long row = static_cast<long>(model_.topRow()) + p.getY() - 1;
  const long col = static_cast<long>(model_.leftColumn()) + p.getX() - 1;
  return model_.positionAt(static_cast<std::size_t>(std::max(0L, row)),
                           static_cast<std::size_t>(std::max(0L, col)));
}

bool TVMEditor::insertString(std::string_view text) {
  const bool done = model_.insertText(text);
  refresh();
  return done;
}

namespace {

// Also hands a cut or copied text to the terminal's clipboard where the terminal takes it.
void offerToSystemClipboard(const std::string& text) {
  // Decided once, at the first cut or copy; a later change of the environment has no effect.
  static const bool wanted =
      text::systemClipboardWanted(std::getenv("QUILL3_OSC52"), std::getenv("TERM"));
  if (!wanted) return;
  const std::string sequence = text::osc52Sequence(text);
  if (sequence.empty()) return;
  // Between two of the library's frames, so the sequence is never cut into one of them.
  finalcut::FVTerm::getFOutput()->flush();
  std::size_t put = 0;
  while (put < sequence.size()) {
    // The terminal may take only part: after 1000 bytes of 3000, the next call starts at byte
    // 1000. A call interrupted by a signal is repeated.
    const ssize_t n = ::write(STDOUT_FILENO, sequence.data() + put, sequence.size() - put);
    if (n <= 0 && errno != EINTR) return;  // the copy in our own clipboard stands
    if (n > 0) put += static_cast<std::size_t>(n);
  }
}

}  // namespace

bool TVMEditor::run(EditAction action) {
  bool done = false;
  TVMEditor* clip = clipboard();
  switch (action) {
    case EditAction::Cut:
    case EditAction::Copy: {
      // Read before the cut, while the selection is still there to be read.
      const std::string piece = model_.selectedText();
      // Fails without a clipboard editor, and in the clipboard editor itself, which cannot be
      // source and target at once.
      done =
          clip && clip != this &&
          (action == EditAction::Cut ? model_.cutTo(clip->model()) : model_.copyTo(clip->model()));
      if (done) {
        clip->refresh();
        offerToSystemClipboard(piece);
      }
      break;
    }
    case EditAction::Paste:
      done = clip && clip != this && model_.pasteFrom(clip->model());
      break;
    case EditAction::Find:
      done = doFind(false);
      break;
    case EditAction::Replace:
      done = doFind(true);
      break;
    case EditAction::SearchAgain:
      done = searchAgain();
      break;
    case EditAction::GotoLine:
      done = doGotoLine();
      break;
    case EditAction::EditorOptions:
      done = doOptions();
      break;
    case EditAction::ReadBlock:
      done = readBlock();
      break;
    case EditAction::SaveBlock:
      done = saveBlock();
      break;
    default:
      done = model_.perform(action);
  }
  // Also after a failure, since a search or a prompted replace may have moved the cursor before it
  // gave up.
  refresh();
  return done;
}

void TVMEditor::onKeyPress(finalcut::FKeyEvent* ev) {
  const FKey key = ev->key();
  // The second key of a two-key command. It is accepted whatever the prefix map says of it, so it
  // is neither typed as text nor passed on to the owner.
  if (prefixPending_) {
    prefixPending_ = false;
    run(lookupKey(kPrefixKeyMap, key));
    ev->accept();
    return;
  }
  if (isPrefixKey(key)) {
    prefixPending_ = true;
    ev->accept();
    return;
  }
  const EditAction action = lookupKey(kMainKeyMap, key);
  if (action != EditAction::None) {
    run(action);
    ev->accept();
    return;
  }
  const auto code = static_cast<uint32_t>(key);
  // Text starts at the space and ends with Unicode's last code point, 0x10FFFF. Control codes, DEL
  // and key codes above that range are not typed.
  if (code >= 0x20 && code != 0x7F && code < 0x110000) {
    model_.typeChar(static_cast<char32_t>(code));
    refresh();
    ev->accept();
    return;
  }
  ev->ignore();  // Tab, Esc, function keys and accelerators go on to the owner
}

void TVMEditor::onMouseDown(finalcut::FMouseEvent* ev) {
  if (ev->getButton() != finalcut::MouseButton::Left) return;
  if (!hasFocus()) {
    setFocus();
    if (getParentWidget()) getParentWidget()->redraw();
  }
  const bool extend = (static_cast<uint32_t>(ev->getButton()) &
                       static_cast<uint32_t>(finalcut::MouseButton::Shift)) != 0;
  model_.setCursor(positionAtMouse(ev->getPos()), extend);
  // From here on mouse moves extend the selection, until the button is released or the focus is
  // lost.
  dragging_ = true;
  refresh();
}

void TVMEditor::onMouseMove(finalcut::FMouseEvent* ev) {
  if (!dragging_) return;
  FPoint p = ev->getPos();
  // Dragging past the top or bottom edge scrolls.
  if (p.getY() < 1) model_.perform(EditAction::ScrollUp);
  if (p.getY() > static_cast<int>(getHeight())) model_.perform(EditAction::ScrollDown);
  // The scrolling comes first; the pointer is then held to the edge row, so the selection grows by
  // the row that has just come into view.
  p.setY(std::clamp(p.getY(), 1, static_cast<int>(getHeight())));
  model_.setCursor(positionAtMouse(p), true);
  refresh();
}

void TVMEditor::onMouseUp(finalcut::FMouseEvent*) { dragging_ = false; }

void TVMEditor::onMouseDoubleClick(finalcut::FMouseEvent* ev) {
  // The word is looked up from the cursor, so the cursor has to be moved before the two calls
  // below.
  model_.setCursor(positionAtMouse(ev->getPos()), false);
  const std::size_t start = model_.wordStartBeforeCursor();
  const std::string word = model_.wordAtCursor(static_cast<std::size_t>(-1));
  if (!word.empty()) model_.select(start, start + word.size());
  refresh();
}

void TVMEditor::onWheel(finalcut::FWheelEvent* ev) {
  const long step = ev->getWheel() == finalcut::MouseWheel::Up ? -3 : 3;
  // Worked out with signs, so that wheeling up from row 1 gives -2, held at 0, and not a huge
  // unsigned row.
  const long top = std::max(0L, static_cast<long>(model_.topRow()) + step);
  model_.scrollTo(static_cast<std::size_t>(top), model_.leftColumn());
  refresh();
}

void TVMEditor::focusChanged(bool focused) {
  // setFocus() and the focus events both lead here, so the same change can arrive twice; the
  // comparison lets it through once, and the hook is not told again.
  if (focused == focused_) return;
  focused_ = focused;
  if (!focused) {
    // A half-typed command and a drag end with the focus; otherwise the first key after coming
    // back would be taken for the second key of the old command.
    prefixPending_ = false;
    dragging_ = false;
  }
  for (TVMScrollBar* bar : {hbar_, vbar_})
    if (bar) bar->followFocus(focused);
  reportFocus(this, focused ? FocusChange::Gained : FocusChange::Lost);
}

bool TVMEditor::setFocus(bool enable) {
  const bool result = finalcut::FWidget::setFocus(enable);
  // Goes by the outcome and not by the request: a focus that was asked for but not obtained counts
  // as not focused.
  focusChanged(enable && hasFocus());
  return result;
}

void TVMEditor::onFocusIn(finalcut::FFocusEvent* ev) {
  finalcut::FWidget::onFocusIn(ev);
  focusChanged(true);
  refresh();
}

void TVMEditor::onFocusOut(finalcut::FFocusEvent* ev) {
  finalcut::FWidget::onFocusOut(ev);
  focusChanged(false);
}

// --- Dialog requests ------------------------------------------------------------------------

namespace {
// Prompting and replacing all are left out, because they steer the loop in searchAgain() and not
// the search itself.
text::SearchOptions optionsOf(const FindData& f) {
  return {.caseSensitive = f.caseSensitive, .wholeWords = f.wholeWords, .backward = f.backward};
}
}  // namespace

bool TVMEditor::doFind(bool replace) {
  FindData& data = lastFind();
  // The dialog works on a copy, so that cancelling, or leaving the search text empty, keeps the
  // previous search for the next repeat.
  FindData edited = data;
  // A selection within one line is offered as the text to find; one that spans lines leaves the
  // last search text in place.
  if (model_.hasSelection() && model_.selectedText().find('\n') == std::string::npos)
    edited.find = model_.selectedText();
  DialogRequest request;
  request.number = replace ? kReplace : kFind;
  request.find = &edited;
  if (requestDialog(request) == command::kCancel || edited.find.empty()) return false;
  // The replace text and options stay for the next Replace, after a Find too; a Find
  // searches whatever they say.
  data = edited;
  // Remembered for the repeat: after a Replace, searching again replaces again.
  lastReplace_ = replace;
  return searchAgain();
}

bool TVMEditor::searchAgain() {
  const FindData& data = lastFind();
  if (data.find.empty()) return false;
  const text::SearchOptions options = optionsOf(data);
  if (!lastReplace_) {
    if (model_.find(data.find, options)) return true;
    DialogRequest failed;
    failed.number = kSearchFailed;
    requestDialog(failed);
    return false;
  }
  // Replacing everything unasked is one call to the model; the loop below serves the single
  // replace and the prompted one.
  if (data.replaceAll && !data.promptOnReplace) {
    const std::size_t n = model_.replaceAll(data.find, data.replace, options);
    if (n == 0) {
      DialogRequest failed;
      failed.number = kSearchFailed;
      requestDialog(failed);
    }
    return n > 0;
  }
  // Tells that a match was found, not that one was replaced: after No or Cancel the result is
  // still true, and the failure message is kept for a text that does not occur.
  bool any = false;
  while (model_.find(data.find, options)) {
    any = true;
    int answer = command::kYes;
    if (data.promptOnReplace) {
      // Brings the match into the drawing before the question about it appears.
      refresh();
      DialogRequest prompt;
      prompt.number = kReplacePrompt;
      // The row within the view plus the view's own terminal row: cursor row 25 under top row 20,
      // in a view that starts at terminal row 4, gives 9.
      prompt.cursorRow = static_cast<int>(model_.cursorRow() - model_.topRow()) + getTermY();
      answer = requestDialog(prompt);
    }
    if (answer == command::kCancel) break;
    if (answer == command::kYes) model_.replaceSelectedMatch(data.find, data.replace, options);
    // Without replace-all the first match ends the command, whatever the answer was.
    if (!data.replaceAll) break;
  }
  if (!any) {
    DialogRequest failed;
    failed.number = kSearchFailed;
    requestDialog(failed);
  }
  return any;
}

bool TVMEditor::doGotoLine() {
  DialogRequest request;
  request.number = kGotoLine;
  if (requestDialog(request) == command::kCancel) return false;
  return model_.gotoLine(request.answer);
}

bool TVMEditor::doOptions() {
  EditorOptions options = model_.options();
  DialogRequest request;
  request.number = kEditorOptions;
  request.options = &options;
  if (requestDialog(request) == command::kCancel) return false;
  model_.setOptions(options);
  // Read back from the model and not from the dialog's copy, so new editors start with the options
  // as the model holds them.
  defaultOptions() = model_.options();
  return true;
}

namespace {
// Files larger than this show the progress window while they are read or written.
constexpr long kProgressBytes = 1L << 20;
}  // namespace

bool TVMEditor::readFileBytes(const std::string& path, std::string& out) {
  struct stat st {};
  // A file whose size cannot be found counts as 0: it shows no progress, and the read below is
  // left to report the error.
  const long size = ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : 0;
  const bool big = size > kProgressBytes;
  if (big) reportProgress(kProgressStart, command::kEditorRead, 0, size);
  const text::FileResult result = text::readWholeFile(path, out);
  // Comes before the result is looked at, so a failed read also ends the progress that was
  // started.
  if (big)
    reportProgress(kProgressFinish, command::kEditorRead, static_cast<long>(out.size()), size);
  if (result == text::FileResult::Ok) return true;
  DialogRequest request;
  request.number = kReadError;
  request.text = path;
  requestDialog(request);
  return false;
}

bool TVMEditor::writeFileBytes(const std::string& path, std::string_view bytes) {
  const long size = static_cast<long>(bytes.size());
  const bool big = size > kProgressBytes;
  if (big) reportProgress(kProgressStart, command::kEditorWrite, 0, size);
  const text::FileResult result = text::writeWholeFile(path, bytes);
  if (big) reportProgress(kProgressFinish, command::kEditorWrite, size, size);
  if (result == text::FileResult::Ok) return true;
  DialogRequest request;
  request.number = result == text::FileResult::CreateFailed ? kCreateError : kWriteError;
  request.text = path;
  requestDialog(request);
  return false;
}

bool TVMEditor::readBlock() {
  // Refused before the dialog, so that nobody picks a file that could not be inserted.
  if (model_.readOnly()) return false;
  DialogRequest request;
  request.number = kReadBlock;
  if (requestDialog(request) == command::kCancel || request.answer.empty()) return false;
  std::string bytes;
  if (!readFileBytes(request.answer, bytes)) return false;
  // Noted before the insertion moves the cursor: five characters read in at 10 leave the cursor at
  // 15, and 10 to 15 is then selected.
  const std::size_t at = model_.selectionStart();
  if (!model_.insertText(bytes)) return false;
  model_.select(at, model_.cursor());
  return true;
}

bool TVMEditor::saveBlock() {
  // Without a selection nothing is asked or written, so an existing file cannot be replaced by an
  // empty one.
  if (!model_.hasSelection()) return false;
  DialogRequest request;
  request.number = kSaveBlock;
  if (requestDialog(request) == command::kCancel || request.answer.empty()) return false;
  return writeFileBytes(request.answer, model_.selectedText());
}

}  // namespace quill::editor
