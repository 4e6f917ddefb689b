// The help window.
#include "app/ui/help_window.h"

#include <algorithm>

namespace quill::ui {

using finalcut::FKey;

// Shows one help topic at a time in a scrolling view inside a modal window. A topic's lines are
// wrapped to the view's width into screen rows, and drawing, scrolling and mouse hits work on
// those rows, while links are stored by topic line and character, so positions are converted
// between the two. Opening a link puts the current topic on a history stack that Backspace pops.
// Topics are held as pointers got from the help file, which must outlive the view. Any change of
// topic or width needs a rewrap before the rows are used again.
HelpView::HelpView(const HelpFile& file, finalcut::FWidget* parent)
    : finalcut::FWidget(parent), file_(file), topic_(&file.topicFor(kHelpContentsContext)) {
  setFocusable(true);
}

void HelpView::rewrap() {
  text_.clear();
  rows_.clear();
  // Each row keeps the index of its line, not a pointer, so growth of the text vector cannot leave
  // it dangling.
  for (std::size_t i = 0; i < topic_->lines.size(); ++i) {
    text_.push_back(finalcut::FString{topic_->lines[i]}.toWString());
    for (const HelpRow& row : wrapHelpLine(text_.back(), getWidth()))
      rows_.push_back({i, row.start, row.length, row.indent});
  }
}

// A blank dropped at a wrap belongs to the following row: with pieces 0-9 and 11-18, column 10
// fails the first test and lands in the second. An empty row counts as one column wide so that its
// start can still be found.
std::size_t HelpView::rowOf(std::size_t line, std::size_t column) const {
  for (std::size_t r = 0; r < rows_.size(); ++r)
    if (rows_[r].line == line &&
        column < rows_[r].start + std::max<std::size_t>(rows_[r].length, 1))
      return r;
  return 0;
}

int HelpView::linkAt(std::size_t line, std::size_t column) const {
  for (std::size_t i = 0; i < topic_->links.size(); ++i) {
    const HelpLink& link = topic_->links[i];
    if (link.line == line && column >= link.column && column < link.column + link.length)
      return int(i);
  }
  return -1;
}

void HelpView::adjustSize() {
  finalcut::FWidget::adjustSize();
  // Wrapping comes first because scrollTo limits the top row by the new row count.
  rewrap();
  scrollTo(top_);
}

void HelpView::showTopic(int context, bool remember) {
  // The topic must be saved before the pointer is replaced below.
  if (remember) history_.push_back(topic_);
  topic_ = &file_.topicFor(context);
  rewrap();
  top_ = 0;
  chosen_ = topic_->links.empty() ? -1 : 0;
  if (auto* window = dynamic_cast<HelpWindow*>(getParentWidget())) window->topicChanged();
  redraw();
}

void HelpView::scrollTo(std::size_t top) {
  const std::size_t lines = rows_.size();
  // With 30 rows in a view of 18 the last top is 12. A topic that fits gives 0 instead of letting
  // the unsigned subtraction wrap.
  const std::size_t last_top = lines > rows() ? lines - rows() : 0;
  top_ = std::min(top, last_top);
  redraw();
}

// Moves the top no further than needed: with 5 rows shown from row 4, a link on row 12 makes the
// top 8. It doesn't redraw; the caller does.
void HelpView::keepChosenVisible() {
  if (chosen_ < 0) return;
  const HelpLink& link = topic_->links[std::size_t(chosen_)];
  const std::size_t line = rowOf(link.line, link.column);
  if (line < top_)
    top_ = line;
  else if (rows() > 0 && line >= top_ + rows())
    top_ = line - rows() + 1;
}

void HelpView::chooseLink(int step) {
  const int count = int(topic_->links.size());
  if (count == 0) return;
  // Adding the count keeps the remainder from going negative: stepping back from link 0 of 3 gives
  // 2.
  chosen_ = chosen_ < 0 ? (step > 0 ? 0 : count - 1) : (chosen_ + step + count) % count;
  keepChosenVisible();
  redraw();
}

void HelpView::followChosen() {
  if (chosen_ < 0) return;
  showTopic(topic_->links[std::size_t(chosen_)].target, true);
}

// The topic left here is not saved, so there is no way forward again, and the earlier scroll
// position and link choice are not restored.
void HelpView::back() {
  if (history_.empty()) return;
  topic_ = history_.back();
  history_.pop_back();
  rewrap();
  top_ = 0;
  chosen_ = topic_->links.empty() ? -1 : 0;
  if (auto* window = dynamic_cast<HelpWindow*>(getParentWidget())) window->topicChanged();
  redraw();
}

void HelpView::onKeyPress(finalcut::FKeyEvent* event) {
  // A page keeps one row of overlap, 17 rows in a view of 18, and is never less than 1 even in a
  // tiny view.
  const std::size_t page = std::max<std::size_t>(rows(), 2) - 1;
  switch (event->key()) {
    case FKey::Up:
      scrollTo(top_ > 0 ? top_ - 1 : 0);
      break;
    case FKey::Down:
      scrollTo(top_ + 1);
      break;
    case FKey::Page_up:
      scrollTo(top_ > page ? top_ - page : 0);
      break;
    case FKey::Page_down:
      scrollTo(top_ + page);
      break;
    case FKey::Home:
      scrollTo(0);
      break;
    case FKey::End:
      scrollTo(rows_.size());
      break;
    case FKey::Tab:
    case FKey::Right:
      chooseLink(1);
      break;
    case FKey::Back_tab:
    case FKey::Left:
      chooseLink(-1);
      break;
    case FKey::Enter:
    case FKey::Return:
      followChosen();
      break;
    case FKey::Backspace:
    case FKey::Erase:
      back();
      break;
    case FKey::Escape:
    case FKey::Escape_mintty:
      if (auto* window = dynamic_cast<HelpWindow*>(getParentWidget())) window->dismiss();
      break;
    default:
      // Leaving the event unaccepted lets the key dispatcher try its accelerators.
      return;
  }
  event->accept();
}

void HelpView::onMouseDown(finalcut::FMouseEvent* event) {
  if (event->getButton() != finalcut::MouseButton::Left) return;
  const std::size_t r = top_ + std::size_t(event->getY() - 1);
  if (r >= rows_.size()) return;
  const auto column = std::size_t(std::max(event->getX() - 1, 0));
  if (column < rows_[r].indent) return;
  // In a row starting at character 40 with indent 2, a click on column 5 (from 0) means character
  // 43.
  const int link = linkAt(rows_[r].line, rows_[r].start + column - rows_[r].indent);
  if (link < 0) return;
  chosen_ = link;
  followChosen();
}

void HelpView::onWheel(finalcut::FWheelEvent* event) {
  if (event->getWheel() == finalcut::MouseWheel::Up)
    scrollTo(top_ > 3 ? top_ - 3 : 0);
  else if (event->getWheel() == finalcut::MouseWheel::Down)
    scrollTo(top_ + 3);
}

void HelpView::draw() {
  const auto& theme = getColorTheme();
  const std::size_t width = getWidth();
  for (std::size_t screen_row = 0; screen_row < rows(); ++screen_row) {
    const std::size_t r = top_ + screen_row;
    print() << finalcut::FPoint{1, int(screen_row) + 1};
    setColor(theme->dialog_fg, theme->dialog_bg);
    std::size_t column = 0;
    if (r < rows_.size()) {
      const Row& row = rows_[r];
      const std::wstring& text = text_[row.line];
      column = std::min(row.indent, width);
      if (column > 0) print() << finalcut::FString(column, L' ');
      for (; column < row.indent + row.length && column < width; ++column) {
        const std::size_t at = row.start + column - row.indent;
        const int link = linkAt(row.line, at);
        if (link < 0)
          setColor(theme->dialog_fg, theme->dialog_bg);
        else if (link == chosen_)
          setColor(theme->selected_current_element_focus_fg,
                   theme->selected_current_element_focus_bg);
        else
          setColor(theme->dialog_emphasis_fg, theme->dialog_bg);
        const wchar_t ch = text[at];
        print() << (ch < L' ' ? L' ' : ch);
      }
      setColor(theme->dialog_fg, theme->dialog_bg);
    }
    // Blanks to the right edge, and across rows past the topic's end, paint over what was shown
    // before.
    if (column < width) print() << finalcut::FString(width - column, L' ');
  }
}

namespace {

int clampSize(std::size_t available, std::size_t wanted) {
  return int(std::min(available, wanted));
}

}  // namespace

HelpWindow::HelpWindow(const HelpFile& file, int context, finalcut::FWidget* parent)
    : finalcut::FDialog(parent), view_(file, this) {
  setModal();
  setResizeable(false);
  setShadow();
  // The view needs its width before showTopic wraps the text.
  layout();
  view_.showTopic(context, false);
  view_.setFocus();
}

void HelpWindow::topicChanged() {
  setText(finalcut::FString{"Help: " + view_.topic().title});
  redraw();
}

void HelpWindow::layout() {
  // The minimums keep the subtractions below from wrapping and leave the view at least 12 by 1. An
  // 80 by 24 terminal gives a window of 76 by 20 at 3,3 with a view of 72 by 17.
  const std::size_t term_width = std::max<std::size_t>(getDesktopWidth(), 20);
  const std::size_t term_height = std::max<std::size_t>(getDesktopHeight(), 8);
  const int width = clampSize(term_width - 4, 76);
  const int height = clampSize(term_height - 4, 22);
  // The false argument stops setGeometry from calling adjustSize, which would lead back here.
  setGeometry(
      finalcut::FPoint{1 + (int(term_width) - width) / 2, 1 + (int(term_height) - height) / 2},
      finalcut::FSize{std::size_t(width), std::size_t(height)}, false);
  view_.setGeometry(finalcut::FPoint{2, 2},
                    finalcut::FSize{std::size_t(width - 4), std::size_t(height - 3)}, false);
}

void HelpWindow::adjustSize() {
  finalcut::FDialog::adjustSize();
  layout();
}

}  // namespace quill::ui
