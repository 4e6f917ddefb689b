// The bounds each tool window had when it last closed, kept for the session so that it opens
// there again. One object holds them all; its owner hands it to whoever opens the windows.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace quill::widgets {

// A window's bounds in desktop cells: left and top count from 0 at the desktop's top-left
// cell; right and bottom are one past the window, so the width is right - left.
struct WindowBounds {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const WindowBounds&) const = default;
};

class RememberedBounds {
 public:
  // The bounds last remembered under `key`, or `first` while none were.
  WindowBounds get(std::string_view key, const WindowBounds& first) const {
    const auto it = bounds_.find(key);
    return it == bounds_.end() ? first : it->second;
  }
  void remember(std::string_view key, const WindowBounds& bounds) {
    bounds_.insert_or_assign(std::string(key), bounds);
  }

 private:
  std::map<std::string, WindowBounds, std::less<>> bounds_;
};

}  // namespace quill::widgets
