// The keyboard dispatcher: replaces the library's batch dispatch, which sends every key of
// one read to the widget focused before the batch, and its global accelerators, which fire
// underneath modal dialogs.
#include "app/ui/key_dispatcher.h"

#include <algorithm>
#include <new>

namespace quill::ui {

using finalcut::FKey;
using finalcut::FWidget;

namespace {

bool stillListed(const finalcut::FWidget* window) {
  const auto* windows = finalcut::FVTerm::getWindowList();
  return window && windows && std::find(windows->begin(), windows->end(), window) != windows->end();
}

// The library's record of the window to go back to when a menu or a modal dialog closes.
struct PreviousWindow final : finalcut::FWindow {
  static void set(finalcut::FWindow* window) { FWindow::setPreviousWindow(window); }
  // A closed window waits for its deletion: the library then goes back to a window of its
  // own choice, and a note made now would point its deletion at the wrong one.
  static bool windowClosing() {
    const auto* closing = getWidgetCloseList();
    return closing && !closing->empty();
  }
};

}  // namespace

void KeyDispatcher::keepKeyboardWindow() {
  // The library goes back to the window it noted last when a menu or a modal dialog closes,
  // and it notes windows only as its own code switches between them: one activated by a click
  // or by our window commands is not noted, and the keyboard would then go to an older one
  // (the Goto Question window, say). So the windows the keyboard belongs to are noted here,
  // before every key and on every idle pass: the desktop window the writer works in, and
  // above it the modal dialog of each level. Whatever closes next hands the keyboard to the
  // window of the level below: a box over a dialog goes back to the dialog, the last box
  // back to the writer's window.
  if (PreviousWindow::windowClosing()) return;
  const std::size_t level = modal_count_ ? modal_count_() : 0;
  if (keyboard_windows_.size() > level + 1) keyboard_windows_.resize(level + 1);
  auto* active = dynamic_cast<finalcut::FDialog*>(FWidget::getActiveWindow());
  const bool menu =
      FWidget::getOpenMenu() || (FWidget::getMenuBar() && FWidget::getMenuBar()->hasSelectedItem());
  if (!menu && active && active->isShown() && active->isVisible() &&
      active->isModal() == (level > 0)) {
    if (keyboard_windows_.size() == level + 1)
      keyboard_windows_[level] = active;
    else if (keyboard_windows_.size() == level)
      keyboard_windows_.push_back(active);
  }
  const std::size_t below = level > 0 ? level - 1 : 0;
  if (below >= keyboard_windows_.size()) return;  // a level opened unseen: the library decides
  finalcut::FDialog* window = keyboard_windows_[below];
  if (stillListed(window) && window->isShown()) PreviousWindow::set(window);
}

void KeyDispatcher::install() {
  auto& keyboard = finalcut::FKeyboard::getInstance();
  keyboard.setPressCommand(finalcut::FKeyboardCommand{
      [this] { dispatch(finalcut::FKeyboard::getInstance().getKey(), false); }});
  keyboard.setEscPressedCommand(
      finalcut::FKeyboardCommand{[this] { dispatch(FKey::Escape, true); }});
}

FWidget* KeyDispatcher::keyboardWidget() {
  if (FWidget* move_size = FWidget::getMoveSizeWidget()) return move_size;
  if (FWidget* focus = FWidget::getFocusWidget()) return focus;
  FWidget* main = FWidget::getMainWidget();
  if (main && main->numOfFocusableChildren() >= 1) main->focusFirstChild();
  return FWidget::getFocusWidget() ? FWidget::getFocusWidget() : main;
}

void KeyDispatcher::dispatch(FKey key, bool escape_only) {
  ++handled_;
  deliverGuarded(key, escape_only);
}

void KeyDispatcher::deliverGuarded(FKey key, bool escape_only) {
  try {
    deliver(key, escape_only);
  } catch (const std::bad_alloc&) {
    // The library's handlers run inside this call; nothing else would catch it.
    if (out_of_memory_) out_of_memory_();
  }
}

void KeyDispatcher::deliver(FKey key, bool escape_only) {
  keepKeyboardWindow();
  if (observer_ && observer_(key)) return;
  if (filter_ && filter_(key)) return;
  if (key == FKey::Ctrl_l) {  // the library's redraw key, when the filter did not take it
    if (FWidget* main = FWidget::getMainWidget()) main->redraw();
    return;
  }

  FWidget* widget = keyboardWidget();
  if (!widget) return;
  finalcut::FApplication::setKeyboardWidget(widget);
  if (escape_only) {
    finalcut::FKeyEvent press{finalcut::Event::KeyPress, FKey::Escape};
    finalcut::FApplication::sendEvent(widget, &press);
    return;
  }
  finalcut::FKeyEvent down{finalcut::Event::KeyDown, key};
  finalcut::FApplication::sendEvent(widget, &down);
  finalcut::FKeyEvent press{finalcut::Event::KeyPress, key};
  finalcut::FApplication::sendEvent(widget, &press);
  if (down.isAccepted() || press.isAccepted()) return;
  sendAccelerators(key);
}

bool KeyDispatcher::sendAccelerators(FKey key) {
  if (FWidget::getOpenMenu()) return false;
  FWidget* active = FWidget::getActiveWindow();
  if (modal_count_ && modal_count_() > 0) {
    // Only the modal window may react: a global accelerator here would open a second
    // message box over the first, which the library does not survive.
    const auto* dialog = dynamic_cast<finalcut::FDialog*>(active);
    return dialog && dialog->isModal() && acceleratorOf(*active, key);
  }
  if (switchToWindow(key)) return true;
  if (active && acceleratorOf(*active, key)) return true;
  FWidget* main = FWidget::getMainWidget();
  FWidget* root = main ? main->getRootWidget() : nullptr;
  return root && acceleratorOf(*root, key);
}

bool KeyDispatcher::acceleratorOf(const FWidget& owner, FKey key) {
  // Copy first: an accelerator's handler may add or remove accelerators of the same list.
  const FWidget::FAcceleratorList list = owner.getAcceleratorList();
  for (const auto& item : list) {
    if (item.key != key || !item.object) continue;
    if (FWidget* move_size = FWidget::getMoveSizeWidget()) {
      FWidget::setMoveSizeWidget(nullptr);
      move_size->redraw();
    }
    finalcut::FAccelEvent event{finalcut::Event::Accelerator, FWidget::getFocusWidget()};
    finalcut::FApplication::sendEvent(item.object, &event);
    return event.isAccepted();
  }
  return false;
}

bool KeyDispatcher::switchToWindow(FKey key) {
  if (key < FKey::Meta_1 || key > FKey::Meta_9 || !dialogs_) return false;
  const FWidget::FWidgetList* list = dialogs_();
  if (!list) return false;
  // Hidden windows (the clipboard) do not take a number.
  std::size_t wanted = std::size_t(key - FKey::Meta_0);
  for (FWidget* window : *list) {
    if (!window->isShown() || !window->isVisible()) continue;
    if (--wanted > 0) continue;
    auto* dialog = dynamic_cast<finalcut::FDialog*>(window);
    if (!dialog) return false;
    dialog->activateDialog();
    dialog->focusFirstChild();
    dialog->redraw();
    if (FWidget::getStatusBar()) FWidget::getStatusBar()->drawMessage();
    return true;
  }
  return false;
}

}  // namespace quill::ui
