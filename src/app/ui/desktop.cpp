// The desktop and its shaded background.
#include "app/ui/desktop.h"

namespace quill::ui {

TBackdrop::TBackdrop(finalcut::FWidget* parent) : finalcut::FWindow(parent) {
  ignorePadding();
  unsetFocusable();
  fit(getDesktopWidth(), getDesktopHeight());
}

void TBackdrop::fit(std::size_t width, std::size_t height) {
  // Row 1 belongs to the menu bar and the last row to the status line.
  const std::size_t rows = height > 2 ? height - 2 : 1;
  setGeometry(finalcut::FPoint{1, 2}, finalcut::FSize{width, rows}, false);
}

void TBackdrop::draw() {
  const auto& theme = getColorTheme();
  setColor(theme->term_fg, theme->term_bg);
  // Glyph 176 of the PC character set, the light shade of the classic desktop.
  const finalcut::FString row(getWidth(), wchar_t(0x2591));
  for (int y = 1; y <= int(getHeight()); ++y) print() << finalcut::FPoint{1, y} << row;
}

TDesktop::TDesktop(finalcut::FWidget* parent) : finalcut::FWidget(parent), backdrop_(this) {
  ignorePadding();
  setGeometry(finalcut::FPoint{1, 1}, finalcut::FSize{getDesktopWidth(), getDesktopHeight()},
              false);
}

void TDesktop::adjustSize() {
  finalcut::FWidget::adjustSize();
  setGeometry(finalcut::FPoint{1, 1}, finalcut::FSize{getDesktopWidth(), getDesktopHeight()},
              false);
  backdrop_.fit(getDesktopWidth(), getDesktopHeight());
  if (on_resize_) on_resize_();
}

}  // namespace quill::ui
