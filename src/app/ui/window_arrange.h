// Tile and cascade of the desktop's windows: the geometry as plain functions, and the
// step that applies it to the library's windows.
#pragma once

#include <final/final.h>

#include <cstddef>
#include <vector>

#include "widgets/ui/desk_geometry.h"

namespace quill::ui {

// `count` rectangles that cover `area` without overlap, in columns of nearly equal width;
// the right-most columns take one window more when the count does not divide evenly.
// Rectangles run column by column, top to bottom. Empty when count is 0.
std::vector<CellRect> tileRects(CellRect area, std::size_t count);

// `count` rectangles stepping one cell right and down from the area's corner, each reaching
// the area's bottom-right corner. The last is the front-most. When the area is too small
// for the steps, the steps stop growing and the windows share the last position.
std::vector<CellRect> cascadeRects(CellRect area, std::size_t count);

// `placed` moved (not resized) so that as much of it as fits lies inside `area`: a window
// that may not shrink to its tile keeps its whole frame on the desktop.
CellRect keepInside(CellRect placed, CellRect area);

// The desktop windows that tile and cascade: those that do not keep their place.
std::vector<finalcut::FDialog*> tileableWindows();

// Tiles or cascades tileableWindows() over `area`. A window larger than its rectangle (its
// minimum size) is moved back inside the area. Returns how many windows moved. The caller
// repaints the screen: windows that shrink leave their old frames behind.
std::size_t tileWindows(CellRect area);
std::size_t cascadeWindows(CellRect area);

}  // namespace quill::ui
