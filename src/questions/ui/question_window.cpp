// The question window: layout, the session's view, commands, keys and notices.
#include "questions/ui/question_window.h"

#include <algorithm>

#include "base/notice_numbers.h"

namespace quill::ui {
namespace {

// Shows one question with its answer, either a memo or a list of points, and leaves loading and
// storing to the session, which draws through the view methods here. Buttons, step keys and double
// clicks in the list meet in onCommand(), while news from other windows arrives in onNotice();
// both let syncAnswerModified() catch an unreported edit before they act. Command states are
// shared by the windows, so they follow the active one. start() has to follow construction,
// because it counts the window and loads its question. Once closing_ is set, the window answers no
// notice.
constexpr int kMinimumWidth = 40;
// With four question rows at this height, layout() puts the answer at row 8 and the list still
// gets 14 - 4 - 8 = 2 rows above its buttons.
constexpr int kMinimumHeight = 14;

// The colour argument of the window's buttons (the first pair of button palette entries).
constexpr int kButtonColor = 177;

// These act on the focused entry, so updateCommands() enables them in list mode alone.
constexpr int kListCommands[] = {command::kAddEntry, command::kDeleteEntry, command::kEditEntry,
                                 command::kEntryDown, command::kEntryUp};

}  // namespace

TQuestionMemo::TQuestionMemo(TQuestionWindow& owner, bool answer)
    : TAnswerMemo(&owner), owner_(owner), answer_(answer) {}

void TQuestionMemo::onKeyPress(finalcut::FKeyEvent* ev) {
  if (const int step = takeStepKey(ev)) {
    owner_.onCommand(step < 0 ? command::kPreviousQuestion : command::kNextQuestion);
    return;
  }
  // Passing on just the step from unmodified to modified means that typing ten characters tells
  // the window once. setModified(false) clears the memo's flag, and the next edit is reported
  // again.
  const bool before = modified();
  TAnswerMemo::onKeyPress(ev);
  if (answer_ && !before && modified()) owner_.answerEdited();
}

bool TQuestionMemo::run(editor::EditAction action) {
  // The Edit menu's paste, cut and undo change the answer without a key reaching it.
  const bool before = modified();
  const bool done = TAnswerMemo::run(action);
  if (answer_ && !before && modified()) owner_.answerEdited();
  return done;
}

TQuestionWindow::TQuestionWindow(QuestionWindows& family)
    : finalcut::FDialog(&family.host().desk.desktop()),
      family_(family),
      host_(family.host()),
      ctx_(family.context()),
      session_(ctx_, *this),
      question_memo_(*this, false),
      answer_memo_(*this, true),
      entry_list_(this, [this](int command) { onCommand(command); }) {
  setResizeable(true);
  setMinimumSize(finalcut::FSize{kMinimumWidth, kMinimumHeight});
  unsetShadow();
  question_memo_.model().setReadOnly(true);
  // layout() finds the buttons by index: the first five form the top row, the five in
  // list_buttons_ the row under the list. The order of these calls has to match its position
  // tables.
  addButton("", command::kPreviousQuestion);
  addButton("S", command::kSaveAnswer);
  addButton("", command::kNextQuestion);
  addButton("Q", command::kSelectQuestion);
  addButton("&Conflict", command::kOpenTopSheet);
  buttons_[0]->setText(widgets::glyphCaption(17));
  buttons_[2]->setText(widgets::glyphCaption(16));
  list_buttons_.push_back(addButton("&Add", command::kAddEntry));
  list_buttons_.push_back(addButton("&Del", command::kDeleteEntry));
  list_buttons_.push_back(addButton("Ed&it", command::kEditEntry));
  list_buttons_.push_back(addButton("", command::kEntryDown));
  list_buttons_.push_back(addButton("", command::kEntryUp));
  list_buttons_[3]->setText(widgets::glyphCaption(31));
  list_buttons_[4]->setText(widgets::glyphCaption(30));
  entry_list_.addCallback("clicked", [this] { onCommand(command::kListDoubleClick); });
  setListMode(false);
}

// Forgetting the window clears a pending selection, which the next idle pass would otherwise
// follow to a destroyed window. counted_ is still true only if no closing path has taken the
// window off the count already.
TQuestionWindow::~TQuestionWindow() {
  family_.forget(*this);
  if (counted_) family_.uncount();
  host_.kit.help.forget(question_memo_);
  host_.kit.help.forget(answer_memo_);
  host_.kit.help.forget(entry_list_);
}

void TQuestionWindow::setCommand(int command, bool on) {
  host_.commands.setCommandEnabled(command, on);
}

// buttons_ owns the button; the returned pointer stays valid when the vector grows, because growth
// moves the owning pointers and not the buttons.
finalcut::FButton* TQuestionWindow::addButton(std::string caption, int command) {
  auto button =
      std::make_unique<widgets::TColorTButton>(this, caption, command, kButtonColor, false, false);
  buttons_.push_back(std::move(button));
  return buttons_.back().get();
}

void TQuestionWindow::onControlCommand(int command, finalcut::FWidget*, bool) {
  if (command != command::kButtonPressed) onCommand(command);
}

// The layout comes before the question so that the entry list has its width when rows are cut to
// fit it. A number that is no question number shows question 1.
void TQuestionWindow::start(int q) {
  counted_ = true;
  family_.count();
  layout();
  session_.showQuestion(questions::isQuestionNumber(q) ? q : 1, true);
  last_bounds_ = deskBounds();
}

// The answer memo and the entry list share one place, and setListMode() decides which is seen.
// With height 20 and two question rows both start at row 6; the memo gets 20 - 2 - 6 = 12 rows,
// the list 10, so that it ends just above its buttons at row 16.
void TQuestionWindow::layout() {
  const int w = int(getWidth());
  const int h = int(getHeight());
  const std::size_t inner = std::size_t(std::max(w - 4, 1));
  const int buttonX[] = {4, 9, 14, 19, 26};
  const int buttonW[] = {5, 5, 5, 5, 12};
  for (int i = 0; i < 5; ++i)
    buttons_[std::size_t(i)]->setGeometry(finalcut::FPoint{buttonX[i], 1},
                                          finalcut::FSize{std::size_t(buttonW[i]), 1});
  question_memo_.setGeometry(finalcut::FPoint{2, 3},
                             finalcut::FSize{inner, std::size_t(question_rows_)});
  const int answerTop = 3 + question_rows_ + 1;
  answer_memo_.setGeometry(finalcut::FPoint{2, answerTop},
                           finalcut::FSize{inner, std::size_t(std::max(h - 2 - answerTop, 2))});
  entry_list_.setGeometry(finalcut::FPoint{2, answerTop},
                          finalcut::FSize{inner, std::size_t(std::max(h - 4 - answerTop, 2))});
  const int listX[] = {1, 9, 17, 27, 32};
  const int listW[] = {8, 8, 8, 5, 5};
  for (int i = 0; i < 5; ++i)
    list_buttons_[std::size_t(i)]->setGeometry(finalcut::FPoint{listX[i], h - 4},
                                               finalcut::FSize{std::size_t(listW[i]), 1});
}

void TQuestionWindow::adjustSize() {
  finalcut::FDialog::adjustSize();
  layout();
}

Bounds TQuestionWindow::deskBounds() const { return deskBoundsOf(*this, host_.desk.desktopArea()); }

void TQuestionWindow::placeAt(const Bounds& b) {
  placeOnDesk(*this, b, kMinimumWidth, kMinimumHeight, host_.desk.desktopArea());
  layout();
  // Recording the bounds keeps the next activation from taking this placement for a change and
  // laying out again.
  last_bounds_ = deskBounds();
}

void TQuestionWindow::answerEdited() {
  if (closing_) return;
  session_.markModified();
}

// In list mode the hidden answer memo is no part of the answer, so its flag is ignored. With
// modified_ already set there is nothing left to report.
void TQuestionWindow::syncAnswerModified() {
  if (!closing_ && !list_mode_ && !modified_ && answer_memo_.modified()) session_.markModified();
}

// The window is activated before its commands are switched on and the focus moves to the answer or
// the list.
void TQuestionWindow::select() {
  raiseWindow();
  activateDialog();
  updateCommands(true);
  focusWork();
}

void TQuestionWindow::selectSoon() { family_.selectSoon(*this); }

void TQuestionWindow::selectIfOpen() {
  if (!closing_ && isShown()) select();
}

bool TQuestionWindow::focusFirstChild() & {
  // Whoever activates the window (Window > Next, Alt+number) lands in the answer or the list,
  // not on the read-only question text.
  if (closing_) return finalcut::FDialog::focusFirstChild();
  focusWork();
  return true;
}

void TQuestionWindow::focusWork() {
  if (closing_) return;
  if (list_mode_)
    entry_list_.setFocus();
  else
    answer_memo_.setFocus();
  redraw();
}

// Save needs a change as well as the selection, and the list commands need list mode, so this has
// to run again whenever the active window changes its mode.
void TQuestionWindow::updateCommands(bool selected) {
  setCommand(command::kPreviousQuestion, selected);
  setCommand(command::kNextQuestion, selected);
  setCommand(command::kSaveAnswer, selected && modified_);
  for (int c : kListCommands) setCommand(c, selected && list_mode_);
}

// --- The session's view.

void TQuestionWindow::setTitle(std::string_view title) {
  setText(finalcut::FString{std::string(title)});
  redraw();
}

void TQuestionWindow::setQuestionText(std::string_view text) {
  int lines = 1;
  for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
       at = text.find("\r\n", at + 2))
    ++lines;
  // The question memo gets one row fewer than the lines counted, within 2 to 4: three CR LF pairs
  // count as four lines and give 3 rows, a text without breaks gives 2. The answer area starts
  // below these rows, hence the new layout.
  question_rows_ = std::clamp(lines - 1, 2, 4);
  question_memo_.setData(editor::MemoData::forFill(std::string(text)));
  layout();
}

std::string TQuestionWindow::answerText() const { return answer_memo_.unwrappedText(); }

void TQuestionWindow::setAnswerText(std::string_view text) {
  answer_memo_.setData(editor::MemoData::forFill(std::string(text)));
}

void TQuestionWindow::showEntries(const std::vector<questions::ListEntry>& entries, int focus) {
  entry_list_.fill(entries, focus);
  entry_list_.redraw();
}

void TQuestionWindow::setListMode(bool on) {
  list_mode_ = on;
  if (on) {
    answer_memo_.hide();
    entry_list_.show();
  } else {
    entry_list_.hide();
    answer_memo_.show();
  }
  for (finalcut::FButton* b : list_buttons_) {
    if (on)
      b->show();
    else
      b->hide();
  }
  // A reload can switch the mode of a background window, which must neither take the focus nor
  // change command states that belong to the active window.
  if (isWindowActive()) {
    updateCommands(true);
    focusWork();
  } else {
    // Hiding a view blanks its area even when it was hidden already: the answer memo of a
    // window in the background would stay blank after a reload.
    redraw();
  }
}

void TQuestionWindow::setHelpContext(int context) {
  host_.kit.help.set(question_memo_, context);
  host_.kit.help.set(answer_memo_, context);
  host_.kit.help.set(entry_list_, context);
}

// Clearing the memo's own flag together with modified_ matters: a flag left set would make
// syncAnswerModified() mark the window modified again at the next command or notice.
void TQuestionWindow::setModified(bool modified) {
  modified_ = modified;
  if (!modified) answer_memo_.clearModified();
  if (isWindowActive()) setCommand(command::kSaveAnswer, modified);
}

void TQuestionWindow::commitEntryEditors() {
  // listInfo() carries the address of the PointListOwner base, which can differ from that of the
  // window itself, so receivers have to cast it back to that type.
  host_.bus.notify(notice::SaveEntryEditors, listInfo());
}

// Asks for one editor of this list at a time and closes it, until nobody answers. An editor must
// therefore stop answering WhichEditors once closeWithoutSaving() has run, or the loop would find
// it again.
void TQuestionWindow::closeEntryEditors() {
  while (finalcut::FWidget* w = host_.bus.deliver(notice::WhichEditors, listInfo())) {
    auto* editor = dynamic_cast<TPointEditorWindow*>(w);
    if (!editor) break;
    editor->closeWithoutSaving();
  }
}

// --- Entries.

void TQuestionWindow::focusEntry(int index) {
  if (closing_ || index < 0 || index >= int(entry_list_.getCount())) return;
  entry_list_.setCurrentItem(std::size_t(index) + 1);
  entry_list_.redraw();
}

// Turns the list box's count from 1 into an entry index from 0; -1 stands for an empty list, and
// callers must check for it before indexing the entries.
int TQuestionWindow::focusedEntry() const {
  if (entry_list_.getCount() == 0) return -1;
  return int(entry_list_.currentItem()) - 1;
}

// The session must hold the change already: the rows are built from its state, and receivers of
// ListChanged that call entries() read the same state.
void TQuestionWindow::refreshEntries(int focus) {
  showEntries(session_.state().entries, focus);
  host_.bus.notify(notice::ListChanged, listInfo());
  entry_list_.setFocus();
  redraw();
}

// A negative index means that the session added nothing. Otherwise the refresh has to come before
// the editor, because openEntryEditor() works on the focused entry and the refresh puts the cursor
// on the new one.
void TQuestionWindow::addEntry() {
  const int at = session_.addEntry(focusedEntry());
  if (at < 0) return;
  refreshEntries(at);
  openEntryEditor(true);
}

void TQuestionWindow::deleteEntry() {
  const int index = focusedEntry();
  if (index < 0) return;
  // The id is taken before the deletion, since afterwards the same index names the next entry or
  // none.
  const std::uint32_t id = session_.state().entries[std::size_t(index)].pointId;
  if (!session_.deleteEntry(index)) return;
  // The cursor stays at the same index, or moves to the new last entry: deleting index 2 of three
  // gives 1. Deleting the sole entry gives -1, which fill() ignores for an empty list.
  refreshEntries(std::min(index, int(session_.state().entries.size()) - 1));
  const EditorTarget target{this, id};
  host_.bus.notify(notice::CloseEntryEditor, intptr_t(&target));
}

// The session returns the entry's new index, and the cursor goes there, so repeated presses carry
// the same entry on. A negative result leaves the list as it is.
void TQuestionWindow::moveEntry(bool down) {
  const int index = focusedEntry();
  if (index < 0) return;
  const int to = session_.moveEntry(index, down);
  if (to < 0) return;
  refreshEntries(to);
}

void TQuestionWindow::openEntryEditor(bool isNew) {
  const int index = focusedEntry();
  if (index < 0) return;
  const std::uint32_t id = session_.state().entries[std::size_t(index)].pointId;
  // The target lives on this stack frame, so a receiver may use the pointer during the call but
  // must not keep it. An editor already open for the point is selected, which avoids two editors
  // on one text.
  const EditorTarget target{this, id};
  if (finalcut::FWidget* w = host_.bus.deliver(notice::FindEntryEditor, intptr_t(&target))) {
    if (auto* editor = dynamic_cast<TPointEditorWindow*>(w)) editor->select();
    return;
  }
  openPointEditor(host_, *this, ctx_.databases, index, isNew);
}

// --- Commands, keys and notices.

bool TQuestionWindow::onCommand(int command) {
  // Saving below depends on the session's modified flag, so an edit the memo made unreported has
  // to be marked first or the save would be skipped.
  syncAnswerModified();
  switch (command) {
    case command::kPreviousQuestion:
      session_.previousQuestion();
      focusWork();
      return true;
    case command::kNextQuestion:
      session_.nextQuestion();
      focusWork();
      return true;
    case command::kSaveAnswer:
      // A failed save has told the writer and keeps the change in the window.
      if (session_.isModified()) (void)session_.saveAnswer();
      focusWork();
      return true;
    // List commands count as handled outside list mode too; they just do nothing there.
    case command::kAddEntry:
      if (list_mode_) addEntry();
      return true;
    case command::kDeleteEntry:
      if (list_mode_) deleteEntry();
      return true;
    case command::kEditEntry:
    case command::kListDoubleClick:
      if (list_mode_) openEntryEditor(false);
      return true;
    case command::kEntryDown:
    case command::kEntryUp:
      if (list_mode_) moveEntry(command == command::kEntryDown);
      return true;
    case notice::CloseQuestionWindow:
      closeForStory();
      return true;
    case command::kCloseWindow:
    case command::kCancel:
      close();
      return true;
    case command::kSelectQuestion:
    case command::kOpenTopSheet:
      // The Goto Question window and the top sheet are the shell's commands.
      host_.commands.runCommand(command == command::kSelectQuestion ? command::kSelectQuestion
                                                                    : command::kTopSheet);
      return true;
    default:
      return false;
  }
}

void TQuestionWindow::onKeyPress(finalcut::FKeyEvent* ev) {
  if (const int step = takeStepKey(ev)) {
    onCommand(step < 0 ? command::kPreviousQuestion : command::kNextQuestion);
    return;
  }
  finalcut::FDialog::onKeyPress(ev);
}

// True stops a notice at this window, false lets it travel on. Notices that concern every window,
// such as SaveAll or Rewrap, must therefore return false.
bool TQuestionWindow::onNotice(int number, std::intptr_t info) {
  if (closing_) return false;
  syncAnswerModified();
  switch (number) {
    case notice::IsQuestionWindowHere:
    case notice::FrontQuestionWindow:
      return true;
    case notice::StoryClosing:
      family_.storyClosing();
      // The family's count has just been set to zero, so a later close or the destructor must not
      // take this window off it again.
      counted_ = false;
      return false;
    case notice::GotoQuestion:
      // The front question window answers; the others keep their questions.
      session_.gotoQuestion(int(info));
      selectSoon();
      return true;
    case notice::GotoQuestionQuietly:
      session_.gotoQuestion(int(info));
      return false;
    case notice::AnswerChanged:
      // The session that saved hears its own notice too and must not reload from itself. For the
      // others, info is the address of the saving session.
      if (info == session_.noticeInfo()) return false;
      if (auto* sender = reinterpret_cast<const questions::QuestionSession*>(info))
        session_.reloadAfterSave(*sender);
      return false;
    case notice::AnswerChangedToo:
    case notice::AnswerSaved:
    case notice::ActListSaved:
      session_.reloadIfConcerned(int(info));
      return false;
    case notice::ReloadEverything:
      // The first question window to hear it shows its question again; the notice stops.
      session_.reloadEverything();
      return true;
    case notice::AppendSaveBlock:
      // At most four question windows are open, so none is refused.
      if (auto* desk = reinterpret_cast<DeskRecord*>(info))
        desk->addQuestionWindow(session_.question(), deskBounds());
      return false;
    case notice::SaveAll:
      // As the Save button: a failure is told, and the window keeps its change.
      if (session_.isModified()) (void)session_.saveAnswer();
      return false;
    case notice::SelectQuestionWindow:
      select();
      return true;
    case notice::FollowUpItemChosen:
      // The count every session reads, set as the menu item changes it.
      ctx_.followUps.set(int(info));
      return false;
    case notice::Rewrap:
      question_memo_.rewrap();
      answer_memo_.rewrap();
      return false;
    default:
      return false;
  }
}

// Nothing is saved on this path: with closing_ set, onClose() accepts at once and skips both the
// save and the last-window check.
void TQuestionWindow::closeForStory() {
  if (closing_) return;
  closeEntryEditors();
  closing_ = true;
  if (counted_) {
    counted_ = false;
    family_.uncount();
  }
  close();
}

void TQuestionWindow::onClose(finalcut::FCloseEvent* ev) {
  if (closing_) {
    ev->accept();
    return;
  }
  syncAnswerModified();
  // A text the story could not take keeps its window open.
  if (session_.isModified() && !session_.saveAnswer()) {
    ev->ignore();
    return;
  }
  // The editors are closed without saving, so this waits until the answer is stored; a failed save
  // above leaves them open.
  closeEntryEditors();
  // The count still includes this window, which is taken off further down, so 1 means that no
  // other is open.
  if (family_.openCount() <= 1) {
    // The last window stays: closing it means closing the story, which asks first.
    ev->ignore();
    host_.commands.postCommand(command::kCloseStory);
    return;
  }
  // Must be set before FrontQuestionWindow is delivered below: a closing window does not answer,
  // so the notice finds another one.
  closing_ = true;
  if (counted_) {
    counted_ = false;
    family_.uncount();
  }
  // uncount() leaves this command as it was, so it is enabled here, now that there is room for
  // another window.
  setCommand(command::kNewQuestionWindow, true);
  updateCommands(false);
  // The writer goes on in the front-most question window left.
  if (auto* next = dynamic_cast<TQuestionWindow*>(host_.bus.deliver(notice::FrontQuestionWindow)))
    next->selectSoon();
  ev->accept();
}

void TQuestionWindow::onWindowActive(finalcut::FEvent* ev) {
  finalcut::FDialog::onWindowActive(ev);
  if (closing_) return;
  updateCommands(true);
  // Bounds that changed since they were last recorded call for a new layout before the focus
  // moves.
  const Bounds now = deskBounds();
  if (!(now == last_bounds_)) {
    last_bounds_ = now;
    layout();
  }
  focusWork();
}

void TQuestionWindow::onWindowInactive(finalcut::FEvent* ev) {
  finalcut::FDialog::onWindowInactive(ev);
  // onClose() has switched the commands off already, and by now the next window may have switched
  // them on for itself.
  if (closing_) return;
  updateCommands(false);
}

}  // namespace quill::ui
