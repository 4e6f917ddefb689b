// Tile and cascade (the library has neither).
#include "app/ui/window_arrange.h"

#include <algorithm>
#include <cmath>

namespace quill::ui {

// Computes tile and cascade rectangles in plain cell arithmetic, then applies them to the
// desktop's dialogs, leaving out those marked KeepsPlaceOnArrange. Both commands pair window i
// with rectangle i, so the order of the window list decides who goes where.
std::vector<CellRect> tileRects(CellRect area, std::size_t count) {
  std::vector<CellRect> rects;
  if (count == 0 || area.width <= 0 || area.height <= 0) return rects;
  // Five windows give three columns with base 1 and extra 2, so they hold 1, 2 and 2. The cap
  // below keeps each column at least one cell wide.
  std::size_t columns = std::size_t(std::ceil(std::sqrt(double(count))));
  columns = std::min<std::size_t>(columns, std::size_t(area.width));
  const std::size_t base = count / columns;
  const std::size_t extra = count % columns;  // the last `extra` columns take one more
  int x = area.x;
  for (std::size_t c = 0; c < columns; ++c) {
    // Subtracting rounded-down edges makes the widths add up to the area exactly: 80 cells in
    // three columns give 26, 27 and 27.
    const int width = int((std::size_t(area.width) * (c + 1)) / columns -
                          (std::size_t(area.width) * c) / columns);
    const std::size_t rows = base + (c >= columns - extra ? 1 : 0);
    int y = area.y;
    for (std::size_t r = 0; r < rows; ++r) {
      const int height =
          int((std::size_t(area.height) * (r + 1)) / rows - (std::size_t(area.height) * r) / rows);
      // With more rows than cells some heights come out 0 and are raised to 1; y advances by the
      // unraised height, so each rectangle still starts inside the area.
      rects.push_back({x, y, width, std::max(height, 1)});
      y += height;
    }
    x += width;
  }
  return rects;
}

std::vector<CellRect> cascadeRects(CellRect area, std::size_t count) {
  std::vector<CellRect> rects;
  if (count == 0 || area.width <= 0 || area.height <= 0) return rects;
  // Keep windows at least 20x6 where the area allows.
  const int max_step = std::max(
      0, std::min(area.width - std::min(area.width, 20), area.height - std::min(area.height, 6)));
  for (std::size_t i = 0; i < count; ++i) {
    // An 80x25 area allows 19 steps, so window 19 and those after it share one 61x6 rectangle.
    const int step = std::min(int(i), max_step);
    rects.push_back({area.x + step, area.y + step, area.width - step, area.height - step});
  }
  return rects;
}

CellRect keepInside(CellRect placed, CellRect area) {
  // The near edge is applied last and wins: a window wider than the area starts at its left edge
  // and sticks out on the right.
  placed.x = std::max(std::min(placed.x, area.x + area.width - placed.width), area.x);
  placed.y = std::max(std::min(placed.y, area.y + area.height - placed.height), area.y);
  return placed;
}

std::vector<finalcut::FDialog*> tileableWindows() {
  std::vector<finalcut::FDialog*> windows = desktopWindows();
  std::erase_if(windows, [](finalcut::FDialog* window) {
    return dynamic_cast<const KeepsPlaceOnArrange*>(window) != nullptr;
  });
  return windows;
}

namespace {

std::size_t place(const std::vector<finalcut::FDialog*>& windows,
                  const std::vector<CellRect>& rects, CellRect area) {
  for (std::size_t i = 0; i < windows.size() && i < rects.size(); ++i) {
    finalcut::FDialog* window = windows[i];
    // zoomWindow toggles, so it is called only to bring a zoomed window back before it gets its
    // new geometry.
    if (window->isZoomed()) window->zoomWindow();
    window->setGeometry(finalcut::FPoint{rects[i].x, rects[i].y},
                        finalcut::FSize{std::size_t(rects[i].width), std::size_t(rects[i].height)});
    // The library keeps a window at its minimum size, which may not fit the rectangle.
    const CellRect placed = keepInside(
        {rects[i].x, rects[i].y, int(window->getWidth()), int(window->getHeight())}, area);
    if (placed.x != rects[i].x || placed.y != rects[i].y)
      window->setPos(finalcut::FPoint{placed.x, placed.y});
  }
  // The main widget is redrawn before the dialogs, which then paint over it in list order.
  if (auto* main = finalcut::FWidget::getMainWidget()) main->redraw();
  for (finalcut::FDialog* window : windows) window->redraw();
  return std::min(windows.size(), rects.size());
}

}  // namespace

std::size_t tileWindows(CellRect area) {
  const auto windows = tileableWindows();
  return place(windows, tileRects(area, windows.size()), area);
}

std::size_t cascadeWindows(CellRect area) {
  const auto windows = tileableWindows();
  return place(windows, cascadeRects(area, windows.size()), area);
}

}  // namespace quill::ui
