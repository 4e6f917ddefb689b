// The desktop: the application's one main widget. It owns the menu bar, the status line
// and every window; the shaded background between the top and bottom rows is a window of
// its own at the bottom of the stack.
#pragma once

#include <final/final.h>

#include <functional>

namespace quill::ui {

// The shaded area between the bars. It is a window so that a click on the bare desktop
// reaches the library's mouse handling (which closes an open menu): the library drops a
// click that lands on no window at all. It takes neither focus nor keys.
class TBackdrop final : public finalcut::FWindow {
 public:
  explicit TBackdrop(finalcut::FWidget* parent);

  // Puts the backdrop back under every other window (after a window was lowered).
  void sendToBack() { finalcut::FWindow::lowerWindow(this); }
  // Covers the rows between the menu bar and the status line of a terminal of this size.
  void fit(std::size_t width, std::size_t height);

 protected:
  void draw() override;
};

class TDesktop final : public finalcut::FWidget {
 public:
  // Covers the whole terminal, so that its children are placed in terminal cells.
  explicit TDesktop(finalcut::FWidget* parent);

  // Called after every change of the terminal size, once the library's views are placed.
  void setResizeHandler(std::function<void()> handler) { on_resize_ = std::move(handler); }

  TBackdrop& backdrop() { return backdrop_; }

 protected:
  void adjustSize() override;

 private:
  std::function<void()> on_resize_;
  TBackdrop backdrop_;
};

}  // namespace quill::ui
