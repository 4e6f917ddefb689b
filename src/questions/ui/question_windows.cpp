// The family of question windows: opening, counting, and the selection on the next idle pass.
#include "questions/ui/question_windows.h"

#include <algorithm>

#include "questions/ui/question_window.h"

namespace quill::ui {
namespace {

// Clears the focus flag of every widget that keeps it without holding the focus. A menu item
// chosen by its letter keeps the flag after the menu closes; the library's setFocus then
// takes the item for focused already, and the next time that item is highlighted the keys
// go on to the window below the menu.
void clearStaleFocus(finalcut::FObject* object, const finalcut::FWidget* focus) {
  if (!object) return;
  for (finalcut::FObject* child : object->getChildren()) {
    if (auto* widget = dynamic_cast<finalcut::FWidget*>(child)) {
      if (widget != focus && widget->hasFocus()) widget->unsetFocus();
    }
    if (child->hasChildren()) clearStaleFocus(child, focus);
  }
}

}  // namespace

QuestionWindows::QuestionWindows(const widgets::ToolHost& host, questions::QuestionContext& ctx)
    : host_(host), ctx_(ctx) {
  host.commands.addIdleTask([this] { selectPending(); });
}

TQuestionWindow* QuestionWindows::open(int question, std::optional<Bounds> bounds) {
  if (count_ >= questions::kMaxQuestionWindows) return nullptr;
  const CellRect area = host_.desk.desktopArea();
  const int width = std::min(70, area.width);
  const int height = std::min(20, area.height);
  auto* window = new TQuestionWindow(*this);
  const int left = std::max(0, (area.width - width) / 2);
  const int top = std::max(0, (area.height - height) / 2);
  window->setGeometry(finalcut::FPoint{area.x + left, area.y + top},
                      finalcut::FSize{std::size_t(width), std::size_t(height)});
  window->start(question);
  if (bounds) window->placeAt(*bounds);
  window->show();
  window->select();
  return window;
}

void QuestionWindows::count() {
  ++count_;
  if (count_ >= questions::kMaxQuestionWindows)
    host_.commands.setCommandEnabled(command::kNewQuestionWindow, false);
}

void QuestionWindows::uncount() {
  if (count_ > 0) --count_;
}

void QuestionWindows::forget(const TQuestionWindow& window) {
  if (pending_ == &window) pending_ = nullptr;
}

void QuestionWindows::selectPending() {
  // An open menu or dialog has the keyboard; the selection waits until it closes.
  if (finalcut::FWidget::getOpenMenu() || host_.desk.modalDialogs() > 0) return;
  if (finalcut::FWidget* root = finalcut::FWidget::getMainWidget())
    clearStaleFocus(root->getRootWidget(), finalcut::FWidget::getFocusWidget());
  TQuestionWindow* window = pending_;
  pending_ = nullptr;
  if (window) window->selectIfOpen();
}

}  // namespace quill::ui
