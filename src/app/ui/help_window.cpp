// The help window.
#include "app/ui/help_window.h"

#include <algorithm>

namespace quill::ui {

using finalcut::FKey;

HelpView::HelpView(const HelpFile& file, finalcut::FWidget* parent)
    : finalcut::FWidget(parent), file_(file), topic_(&file.topicFor(kHelpContentsContext)) {
  setFocusable(true);
}

void HelpView::showTopic(int context, bool remember) {
  if (remember) history_.push_back(topic_);
  topic_ = &file_.topicFor(context);
  top_ = 0;
  chosen_ = topic_->links.empty() ? -1 : 0;
  if (auto* window = dynamic_cast<HelpWindow*>(getParentWidget())) window->topicChanged();
  redraw();
}

void HelpView::scrollTo(std::size_t top) {
  const std::size_t lines = topic_->lines.size();
  const std::size_t last_top = lines > rows() ? lines - rows() : 0;
  top_ = std::min(top, last_top);
  redraw();
}

void HelpView::keepChosenVisible() {
  if (chosen_ < 0) return;
  const std::size_t line = topic_->links[std::size_t(chosen_)].line;
  if (line < top_)
    top_ = line;
  else if (rows() > 0 && line >= top_ + rows())
    top_ = line - rows() + 1;
}

void HelpView::chooseLink(int step) {
  const int count = int(topic_->links.size());
  if (count == 0) return;
  chosen_ = chosen_ < 0 ? (step > 0 ? 0 : count - 1) : (chosen_ + step + count) % count;
  keepChosenVisible();
  redraw();
}

void HelpView::followChosen() {
  if (chosen_ < 0) return;
  showTopic(topic_->links[std::size_t(chosen_)].target, true);
}

void HelpView::back() {
  if (history_.empty()) return;
  topic_ = history_.back();
  history_.pop_back();
  top_ = 0;
  chosen_ = topic_->links.empty() ? -1 : 0;
  if (auto* window = dynamic_cast<HelpWindow*>(getParentWidget())) window->topicChanged();
  redraw();
}

void HelpView::onKeyPress(finalcut::FKeyEvent* event) {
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
      scrollTo(topic_->lines.size());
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
    default:
      return;  // Esc and the rest go on to the window
  }
  event->accept();
}

void HelpView::onMouseDown(finalcut::FMouseEvent* event) {
  if (event->getButton() != finalcut::MouseButton::Left) return;
  const std::size_t line = top_ + std::size_t(event->getY() - 1);
  const std::size_t column = std::size_t(event->getX() - 1);
  for (std::size_t i = 0; i < topic_->links.size(); ++i) {
    const HelpLink& link = topic_->links[i];
    if (link.line == line && column >= link.column && column < link.column + link.length) {
      chosen_ = int(i);
      followChosen();
      return;
    }
  }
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
  for (std::size_t row = 0; row < rows(); ++row) {
    const std::size_t line = top_ + row;
    print() << finalcut::FPoint{1, int(row) + 1};
    setColor(theme->dialog_fg, theme->dialog_bg);
    if (line >= topic_->lines.size()) {
      print() << finalcut::FString(width, L' ');
      continue;
    }
    const finalcut::FString text{topic_->lines[line]};
    std::size_t column = 0;
    for (; column < text.getLength() && column < width; ++column) {
      int link_index = -1;
      for (std::size_t i = 0; i < topic_->links.size(); ++i) {
        const HelpLink& link = topic_->links[i];
        if (link.line == line && column >= link.column && column < link.column + link.length)
          link_index = int(i);
      }
      if (link_index < 0)
        setColor(theme->dialog_fg, theme->dialog_bg);
      else if (link_index == chosen_)
        setColor(theme->selected_current_element_focus_fg,
                 theme->selected_current_element_focus_bg);
      else
        setColor(theme->dialog_emphasis_fg, theme->dialog_bg);
      const wchar_t ch = text[column];
      print() << (ch < L' ' ? L' ' : ch);
    }
    setColor(theme->dialog_fg, theme->dialog_bg);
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
  layout();
  view_.showTopic(context, false);
  view_.setFocus();
}

void HelpWindow::topicChanged() {
  setText(finalcut::FString{"Help: " + view_.topic().title});
  redraw();
}

void HelpWindow::layout() {
  const std::size_t term_width = std::max<std::size_t>(getDesktopWidth(), 20);
  const std::size_t term_height = std::max<std::size_t>(getDesktopHeight(), 8);
  const int width = clampSize(term_width - 4, 76);
  const int height = clampSize(term_height - 4, 22);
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
