// The desktop: the application's one main widget. It owns the menu bar, the status line
// and every window, and paints the shaded background between the top and bottom rows.
#pragma once

#include <final/final.h>

#include <functional>

namespace quill::ui {

class TDesktop final : public finalcut::FWidget {
 public:
  // Covers the whole terminal, so that its children are placed in terminal cells.
  explicit TDesktop(finalcut::FWidget* parent);

  // Called after every change of the terminal size, once the library's views are placed.
  void setResizeHandler(std::function<void()> handler) { on_resize_ = std::move(handler); }

 protected:
  void draw() override;
  void adjustSize() override;

 private:
  std::function<void()> on_resize_;
};

}  // namespace quill::ui
