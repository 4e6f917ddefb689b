// Dialogs of the analysis tools laid out in code: a control placed by the corners of its
// rectangle, (ax, ay) inside and (bx, by) just past it, counted from the window's frame as
// the classic dialogs are drawn. This windowing library gives the title a row of its own
// above the frame, so the rows inside move up one (the first stays where it is); and a
// button's last row is its shadow, which the library draws below the button by itself.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "widgets/ui/control_registry.h"

namespace quill::analysis::ui {

inline widgets::ControlSpec controlAt(std::string kind, int ax, int ay, int bx, int by,
                                      std::map<std::string, std::string> properties = {}) {
  widgets::ControlSpec spec;
  const bool window = kind == "Dialog";
  const bool button = kind == "Button";
  spec.kind = std::move(kind);
  spec.x = ax;
  spec.y = window ? ay : std::max(ay - 1, 1);
  spec.width = bx - ax;
  spec.height = (button ? by - 1 : by) - ay;
  spec.properties = std::move(properties);
  return spec;
}

}  // namespace quill::analysis::ui
