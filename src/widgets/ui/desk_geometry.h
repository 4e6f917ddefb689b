// Where windows stand on the desktop: the desktop's area in terminal cells, window bounds as
// the story and the remembered rectangles keep them (relative to that area), and the windows
// the desktop holds.
#pragma once

#include <final/final.h>

#include <vector>

#include "base/desk_record.h"

namespace quill::ui {

// A rectangle in cells; x and y are 1-based terminal positions.
struct CellRect {
  int x = 1;
  int y = 1;
  int width = 0;
  int height = 0;
  bool operator==(const CellRect&) const = default;
};

// Window bounds relative to the desktop area's top-left cell.
Bounds deskBoundsOf(const finalcut::FWidget& window, const CellRect& area);
// Puts `window` at desk-relative `bounds`, at least `minWidth` by `minHeight` and moved or
// shrunk as far as needed to lie on the desktop area (bounds from another screen size or a
// damaged file still give a window the writer can reach).
void placeOnDesk(finalcut::FWidget& window, const Bounds& bounds, int minWidth, int minHeight,
                 const CellRect& area);

// A window with a layout of its own (a list of fixed size, a tool window) derives from this:
// tile and cascade leave it where it is.
class KeepsPlaceOnArrange {
 protected:
  ~KeepsPlaceOnArrange() = default;
};

// The windows on the desktop: shown, non-modal dialogs, back to front.
std::vector<finalcut::FDialog*> desktopWindows();

}  // namespace quill::ui
