// Our own keyboard dispatcher: every key goes to the widget that has the focus at the
// moment it is handled, and only a modal window's accelerators fire while one is open.
// It also counts keys (for the test sync hook) and lets a recorder watch and replay them.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace quill::ui {

class KeyDispatcher {
 public:
  // Sees every key before it is dispatched (macro recording); returns true to hold the key
  // back (typed keys wait while a macro plays).
  using Observer = std::function<bool(finalcut::FKey)>;
  // Application-level keys handled before anything else; returns true when consumed.
  using Filter = std::function<bool(finalcut::FKey)>;
  // Tells how many modal dialogs are open (the count is protected inside the library).
  using ModalCount = std::function<unsigned()>;
  // The library's dialogs in creation order (also protected inside the library).
  using DialogList = std::function<const finalcut::FWidget::FWidgetList*()>;

  KeyDispatcher(ModalCount modal_count, DialogList dialogs)
      : modal_count_(std::move(modal_count)), dialogs_(std::move(dialogs)) {}

  // Replaces the library's key handling with this dispatcher. Call once, after the
  // application object is constructed.
  void install();

  void setObserver(Observer observer) { observer_ = std::move(observer); }
  void setFilter(Filter filter) { filter_ = std::move(filter); }
  // Called when handling a key runs out of memory; the key is then dropped.
  void setOutOfMemoryHandler(std::function<void()> handler) { out_of_memory_ = std::move(handler); }

  // Dispatches a key as if it had been typed (macro replay). Not counted: the count is of
  // the keys the terminal sent, which a test harness compares with what it typed.
  void inject(finalcut::FKey key) { deliverGuarded(key, false); }

  // Keeps, as the window the keyboard goes back to when a menu or a modal dialog closes, the
  // window it was in before: the desktop window the writer works in, or under a box the
  // dialog that opened it. Called before every key and on every idle pass.
  void keepKeyboardWindow();

  // Keys read from the terminal so far, including keys consumed by menus and dialogs.
  std::uint64_t handledCount() const { return handled_; }

 private:
  void dispatch(finalcut::FKey key, bool escape_only);
  void deliverGuarded(finalcut::FKey key, bool escape_only);
  void deliver(finalcut::FKey key, bool escape_only);
  static finalcut::FWidget* keyboardWidget();
  bool sendAccelerators(finalcut::FKey key);
  static bool acceleratorOf(const finalcut::FWidget& owner, finalcut::FKey key);
  bool switchToWindow(finalcut::FKey key);

  ModalCount modal_count_;
  DialogList dialogs_;
  Observer observer_;
  Filter filter_;
  std::function<void()> out_of_memory_;
  std::uint64_t handled_ = 0;
  // The window the keyboard belongs to at each modal level (0: the desktop window), checked
  // against the library's window list before use.
  std::vector<finalcut::FDialog*> keyboard_windows_;
};

}  // namespace quill::ui
