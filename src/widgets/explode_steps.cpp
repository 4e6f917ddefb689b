// Frame geometry of the exploding views and the self-closing dialog's clock.
#include "widgets/explode_steps.h"

#include <algorithm>

namespace quill {

std::vector<ExplodeRect> explodeFrames(const ExplodeRect& final, ExplodeDirection direction) {
  std::vector<ExplodeRect> frames;
  if (direction == ExplodeDirection::Idle) return frames;
  const int right = final.x + final.width;  // exclusive edges
  const int bottom = final.y + final.height;
  int x1 = final.x + std::max(0, final.width / 2 - 1);
  int y1 = final.y + std::max(0, final.height / 2 - 1);
  int x2 = std::min(right, x1 + 2);
  int y2 = std::min(bottom, y1 + 2);
  while (true) {
    frames.push_back({x1, y1, x2 - x1, y2 - y1});
    if (x1 == final.x && y1 == final.y && x2 == right && y2 == bottom) break;
    x1 = std::max(final.x, x1 - 1);
    y1 = std::max(final.y, y1 - 1);
    x2 = std::min(right, x2 + 1);
    y2 = std::min(bottom, y2 + 1);
  }
  if (direction == ExplodeDirection::Shrink) std::reverse(frames.begin(), frames.end());
  return frames;
}

bool SelfCloseTimer::onEvent(std::time_t now) {
  if (first_) {
    first_ = false;
    start_ = now;
    // A time-out of 0 closes on the second event: the first only starts the clock.
    return false;
  }
  current_ = now;
  if (fired_ || current_ - start_ < timeout_) return false;
  fired_ = true;
  return true;
}

}  // namespace quill
