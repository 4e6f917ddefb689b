// Drawing of the desktop background.
#include "app/ui/desktop.h"

namespace quill::ui {

TDesktop::TDesktop(finalcut::FWidget* parent) : finalcut::FWidget(parent) {
  ignorePadding();
  setGeometry(finalcut::FPoint{1, 1}, finalcut::FSize{getDesktopWidth(), getDesktopHeight()},
              false);
}

void TDesktop::draw() {
  const auto& theme = getColorTheme();
  setColor(theme->term_fg, theme->term_bg);
  // Glyph 176 of the PC character set, the light shade of the classic desktop.
  const finalcut::FString row(getWidth(), wchar_t(0x2591));
  // Row 1 belongs to the menu bar and the last row to the status line.
  for (int y = 2; y < int(getHeight()); ++y) print() << finalcut::FPoint{1, y} << row;
}

void TDesktop::adjustSize() {
  finalcut::FWidget::adjustSize();
  setGeometry(finalcut::FPoint{1, 1}, finalcut::FSize{getDesktopWidth(), getDesktopHeight()},
              false);
  if (on_resize_) on_resize_();
}

}  // namespace quill::ui
