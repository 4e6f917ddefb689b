// Window bounds on the desktop area and the desktop's windows.
#include "widgets/ui/desk_geometry.h"

#include <algorithm>

namespace quill::ui {

// Converts between the terminal cells a window reports and rectangles relative to the desktop
// area, and lists the windows standing there. Reading subtracts the area's origin; placing fits
// the size first, then the position, and adds the origin back. With the area at (1, 2), a window
// at (5, 4) reads as left 4, top 2.
Bounds deskBoundsOf(const finalcut::FWidget& window, const CellRect& area) {
  const int left = window.getX() - area.x;
  const int top = window.getY() - area.y;
  return Bounds{std::int16_t(left), std::int16_t(top), std::int16_t(left + int(window.getWidth())),
                std::int16_t(top + int(window.getHeight()))};
}

void placeOnDesk(finalcut::FWidget& window, const Bounds& bounds, int minWidth, int minHeight,
                 const CellRect& area) {
  // The inner max keeps clamp's upper bound from falling below its lower one, which is undefined:
  // a minimum of 30 on an area 20 wide gives 30.
  const int width =
      std::clamp(bounds.right - bounds.left, minWidth, std::max(area.width, minWidth));
  const int height =
      std::clamp(bounds.bottom - bounds.top, minHeight, std::max(area.height, minHeight));
  const int left = std::clamp(int(bounds.left), 0, std::max(area.width - width, 0));
  const int top = std::clamp(int(bounds.top), 0, std::max(area.height - height, 0));
  window.setGeometry(finalcut::FPoint{area.x + left, area.y + top},
                     finalcut::FSize{std::size_t(width), std::size_t(height)});
}

std::vector<finalcut::FDialog*> desktopWindows() {
  std::vector<finalcut::FDialog*> windows;
  const auto* list = finalcut::FVTerm::getWindowList();
  if (!list) return windows;
  for (finalcut::FVTerm* term : *list) {
    auto* dialog = dynamic_cast<finalcut::FDialog*>(term);
    if (!dialog || dialog->isModal() || !dialog->isShown() || !dialog->isVisible() ||
        dialog->isWindowHidden() || dialog->isMinimized())
      continue;
    windows.push_back(dialog);
  }
  return windows;
}

}  // namespace quill::ui
