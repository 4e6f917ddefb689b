// The terminal's mouse reports read through a hook of our own, so that a keyboard macro can
// record every mouse event the program receives and put recorded ones back in.
#pragma once

#include <functional>

#include "app/macro_file.h"

namespace quill::ui {

class MouseInput {
 public:
  // Sees each mouse event as the library has understood it (a double click is a double
  // click), before the windows get it.
  using Observer = std::function<void(const MacroEvent&)>;
  // True while the writer's mouse is to be ignored (a macro plays).
  using Hold = std::function<bool()>;

  // Takes over the library's reading of mouse reports; call once, after the application
  // object is constructed. Events go on to the windows as before, unless `hold` says no.
  static void install(Hold hold, Observer observer);

  // Delivers a recorded mouse event (kind Mouse) to the windows as if the terminal had
  // reported it: the same presses, releases, double clicks, drags and wheel turns at the
  // same cells.
  static void replay(const MacroEvent& event);
};

}  // namespace quill::ui
