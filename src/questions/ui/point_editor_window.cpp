// The point editor of a point list: loading, saving with its dialog-file line, stepping to
// the neighbouring point, and closing with the "Data changed" question.
#include "questions/ui/point_editor_window.h"

#include <algorithm>
#include <cstdio>

#include "base/notice_numbers.h"
#include "db/story_operations.h"
#include "questions/catalogue.h"
#include "questions/placeholders.h"
#include "questions/stored_text.h"
#include "questions/ui/question_point_list.h"

namespace quill::ui {
namespace {

constexpr int kHelpPointEditor = 3111;
constexpr int kMinimumWidth = 30;
constexpr int kMinimumHeight = 8;

// Where host.places keeps the bounds of the last editor opened, relative to the desktop
// area, and where the first one opens.
constexpr std::string_view kLastEditor = "PointEditor";
constexpr widgets::WindowBounds kFirstEditor{1, 1, 43, 11};

}  // namespace

class TPointEditorWindow::Memo final : public TAnswerMemo {
 public:
  Memo(TPointEditorWindow& owner) : TAnswerMemo(&owner), owner_(owner) {}
  void onKeyPress(finalcut::FKeyEvent* ev) override {
    if (const int step = takeStepKey(ev)) {
      owner_.step(step);
      return;
    }
    TAnswerMemo::onKeyPress(ev);
  }

 private:
  TPointEditorWindow& owner_;
};

TPointEditorWindow::TPointEditorWindow(const widgets::ToolHost& host, PointListOwner& owner,
                                       db::DatabaseSet& dbs, int index, bool isNew)
    : finalcut::FDialog(&host.desk.desktop()),
      host_(host),
      owner_(owner),
      dbs_(dbs),
      point_id_(owner.entries().at(std::size_t(index)).pointId),
      memo_(std::make_unique<Memo>(*this)),
      scroll_bar_(finalcut::Orientation::Vertical, this),
      indicator_(this),
      number_(this) {
  setText(finalcut::FString{std::string(questions::questionTitle(owner.listQuestion()))});
  setResizeable(true);
  setMinimumSize(finalcut::FSize{kMinimumWidth, kMinimumHeight});
  unsetShadow();
  const struct {
    const char* caption;
    int glyph;  // a code page 437 character shown instead of the caption, or 0
    int command;
    int color;
  } buttons[] = {{"", 17, command::kPreviousPoint, 186},
                 {"S", 0, command::kSavePoint, 188},
                 {"", 16, command::kNextPoint, 190},
                 {"O&K", 0, command::kOk, 196},
                 {"&Cancel", 0, command::kCancel, 196}};
  for (const auto& b : buttons) {
    auto button =
        std::make_unique<widgets::TColorTButton>(this, b.caption, b.command, b.color, false, false);
    if (b.glyph) button->setText(widgets::glyphCaption(b.glyph));
    buttons_.push_back(std::move(button));
  }
  memo_->setScrollBars(nullptr, &scroll_bar_);
  memo_->setIndicator(&indicator_);
  host_.kit.help.set(*memo_, kHelpPointEditor);
  load();
  if (isNew) (void)memo_->run(editor::EditAction::SelectAll);  // false only for no text
}

TPointEditorWindow::~TPointEditorWindow() {
  // The memo goes before its bars: it must not reach them on its way out.
  memo_->setScrollBars(nullptr, nullptr);
  memo_->setIndicator(nullptr);
  host_.kit.help.forget(*memo_);
}

void TPointEditorWindow::layout() {
  const int w = int(getWidth());
  const int h = int(getHeight());
  const int x[] = {2, 7, 12, w - 23, w - 13};
  const int width[] = {5, 5, 5, 10, 10};
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setGeometry(finalcut::FPoint{x[i], i < 3 ? 1 : h - 4},
                             finalcut::FSize{std::size_t(width[i]), 1});
  number_.setGeometry(finalcut::FPoint{w - 8, 1}, finalcut::FSize{6, 1});
  // The text area (2, 3)-(w-2, h-4) with its scroll bar on the right and the indicator
  // below its left end.
  const std::size_t rows = std::size_t(std::max(h - 7, 1));
  memo_->setGeometry(finalcut::FPoint{2, 3},
                     finalcut::FSize{std::size_t(std::max(w - 4, 4)), rows});
  // The bar and the indicator are placed in window cells, the frame included.
  const int dx = getLeftPadding();
  const int dy = getTopPadding();
  scroll_bar_.setGeometry(finalcut::FPoint{w - 2 + dx, 3 + dy}, finalcut::FSize{1, rows});
  indicator_.setGeometry(finalcut::FPoint{4 + dx, h - 4 + dy}, finalcut::FSize{1, 1});
}

void TPointEditorWindow::adjustSize() {
  finalcut::FDialog::adjustSize();
  layout();
}

int TPointEditorWindow::index() const {
  const auto& entries = owner_.entries();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].pointId == point_id_) return int(i);
  return -1;
}

void TPointEditorWindow::load() {
  const int at = index();
  if (at < 0) return;
  memo_->setData(editor::MemoData::forFill(owner_.entries()[std::size_t(at)].text));
  showNumber();
}

void TPointEditorWindow::showNumber() {
  const int at = index();
  if (at < 0) return;
  char number[16];
  std::snprintf(number, sizeof number, "# %d", at + 1);
  number_.setText(finalcut::FString{number});
  redraw();
}

TPointEditorWindow::Saved TPointEditorWindow::save() {
  const int at = index();
  if (at < 0) return Saved::kFailed;
  Prompter& prompter = host_.prompter;
  const int q = owner_.listQuestion();
  const std::string text = textToStore();
  const std::string typed = memo_->unwrappedText();
  const bool joined =
      questions::isCharacterListQuestion(q) && questions::singleLine(typed) != typed;
  if (text.empty()) {
    prompter.error("No text in point.");
    load();
    return Saved::kEmpty;
  }
  db::PointRecord probe(dbs_);
  const std::size_t limit = questions::kMaxRecordBytes - probe.dataSize();
  if (text.size() > limit) {
    prompter.error(questions::tooLongToStoreMessage(limit));
    return Saved::kFailed;
  }
  const int code = db::writePointText(dbs_, point_id_, text);
  if (code != db::kDone) {
    prompter.error("Error (" + std::to_string(code) + ") saving '" + questions::messageName(text) +
                   "'.");
    return Saved::kFailed;
  }
  questions::logToDialog(
      dbs_, {(questions::isCharacterListQuestion(q) ? "Character: " : "Plot point: ") + text});
  memo_->clearModified();
  owner_.entryStored(at, text);
  if (joined) load();  // the name shows on the one line it was stored on
  host_.bus.notify(notice::PointSaved, intptr_t(this));
  return Saved::kStored;
}

void TPointEditorWindow::step(int direction) {
  // A text the story could not take (told by save) stays here: moving on would drop it.
  if (memo_->modified() && save() == Saved::kFailed) return;
  const int at = index();
  const int count = int(owner_.entries().size());
  const int to = at + direction;
  if (at < 0 || to < 0 || to >= count) return;
  point_id_ = owner_.entries()[std::size_t(to)].pointId;
  load();
}

void TPointEditorWindow::onControlCommand(int command, finalcut::FWidget*, bool) {
  if (command != command::kButtonPressed) onButton(command);
}

void TPointEditorWindow::onButton(int command) {
  switch (command) {
    case command::kPreviousPoint:
      step(-1);
      break;
    case command::kNextPoint:
      step(1);
      break;
    case command::kSavePoint:
      if (memo_->modified()) (void)save();  // told, and kept, when it fails
      break;
    case command::kOk:
      // A text the story could not take stays here; an empty one gave back the old text.
      if (memo_->modified() && save() == Saved::kFailed) break;
      closeWithoutSaving();
      return;
    default:
      close();
      return;
  }
  if (!closing_) memo_->setFocus();
}

void TPointEditorWindow::select() {
  raiseWindow();
  activateDialog();
  memo_->setFocus();
  redraw();
}

bool TPointEditorWindow::hasUnsavedText() const { return !closing_ && memo_->modified(); }

int TPointEditorWindow::listQuestion() const { return owner_.listQuestion(); }

std::string TPointEditorWindow::textToStore() const {
  // Stored as the writer wrote it, not as this window happens to wrap it; a name is one line.
  std::string text = memo_->unwrappedText();
  if (questions::isCharacterListQuestion(owner_.listQuestion())) text = questions::singleLine(text);
  questions::trimTrailingSpace(text);
  return text;
}

void TPointEditorWindow::closeWithoutSaving() {
  if (closing_) return;
  closing_ = true;
  close();
}

void TPointEditorWindow::onClose(finalcut::FCloseEvent* ev) {
  if (!closing_ && memo_->modified()) {
    const Answer a = host_.prompter.confirm("Data changed. Do you wish to save?");
    if (a == Answer::Cancel) {
      ev->ignore();
      return;
    }
    if (a == Answer::Yes && save() == Saved::kFailed) {
      ev->ignore();
      return;
    }
  }
  closing_ = true;
  ev->accept();
}

void TPointEditorWindow::onKeyPress(finalcut::FKeyEvent* ev) {
  if (const int direction = takeStepKey(ev)) {
    step(direction);
    return;
  }
  finalcut::FDialog::onKeyPress(ev);
}

void TPointEditorWindow::onWindowActive(finalcut::FEvent* ev) {
  finalcut::FDialog::onWindowActive(ev);
  if (!closing_) memo_->setFocus();
}

void TPointEditorWindow::onWindowInactive(finalcut::FEvent* ev) {
  finalcut::FDialog::onWindowInactive(ev);
  // The list's cursor follows the point edited last (command 197). Unsaved text here
  // counts as a change of the list: the question window offers its Save, and saving it
  // hands this text over first.
  if (index() >= 0) owner_.focusEntry(index());
  if (!closing_ && memo_->modified()) owner_.entryEdited();
}

bool TPointEditorWindow::onNotice(int number, std::intptr_t info) {
  if (closing_) return false;
  const auto* target = reinterpret_cast<const EditorTarget*>(info);
  switch (number) {
    case notice::ListChanged:
      // Entries added, deleted or moved around this one: its place may change, the text
      // the writer is typing stays.
      if (info == ownerInfo()) showNumber();
      return false;
    case notice::PointSaved:
      if (info != intptr_t(this)) {
        const auto* other = reinterpret_cast<const TPointEditorWindow*>(info);
        if (&other->owner_ == &owner_ && other->point_id_ == point_id_) load();
      }
      return false;
    case notice::CloseEntryEditor:
      if (target && target->list == &owner_ && target->pointId == point_id_) closeWithoutSaving();
      return false;
    case notice::FindEntryEditor:
      return target && target->list == &owner_ && target->pointId == point_id_;
    case notice::WhichEditors:
      return info == ownerInfo();
    case notice::SaveEntryEditors:
      if (info == ownerInfo() && memo_->modified()) (void)save();  // told, and kept, on failure
      return false;
    default:
      return false;
  }
}

void openPointEditor(const widgets::ToolHost& host, PointListOwner& owner, db::DatabaseSet& dbs,
                     int index, bool isNew) {
  const CellRect area = host.desk.desktopArea();
  const widgets::WindowBounds last = host.places.get(kLastEditor, kFirstEditor);
  widgets::WindowBounds next{last.left + 1, last.top + 1, last.right + 1, last.bottom + 1};
  if (!(next.left < area.width - 3 && next.top < area.height - 2))
    next = widgets::WindowBounds{2, 2, 2 + last.width(), 2 + last.height()};
  host.places.remember(kLastEditor, next);
  auto* editor = new TPointEditorWindow(host, owner, dbs, index, isNew);
  placeOnDesk(*editor,
              Bounds{std::int16_t(next.left), std::int16_t(next.top), std::int16_t(next.right),
                     std::int16_t(next.bottom)},
              kMinimumWidth, kMinimumHeight, area);
  editor->show();
  editor->select();
}

}  // namespace quill::ui
