// The frames of the grow and shrink animation of exploding dialogs and windows, and the
// time-out rule of a dialog that closes itself.
#pragma once

#include <ctime>
#include <vector>

namespace quill {

struct ExplodeRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ExplodeRect&) const = default;
};

enum class ExplodeDirection { Shrink = -1, Idle = 0, Grow = 1 };

// Growing: from a rectangle two columns wide and two rows high at the centre of `final`,
// one column wider on each side and one row taller at top and bottom per frame, each side
// stopping at the final bounds; the last frame is `final`. Shrinking runs the same frames
// backwards, ending at the small centre rectangle.
std::vector<ExplodeRect> explodeFrames(const ExplodeRect& final, ExplodeDirection direction);

// TimedExplodingDialog's clock: the first event records the time; a later event more than
// `timeout` seconds after it says to close, once.
class SelfCloseTimer {
 public:
  explicit SelfCloseTimer(int timeoutSeconds) : timeout_(timeoutSeconds) {}
  // Called for every event the dialog receives; true exactly once, when it should send
  // itself command 11 (cancel).
  bool onEvent(std::time_t now);
  int timeout() const { return timeout_; }

 private:
  int timeout_;
  bool first_ = true;
  bool fired_ = false;
  std::time_t start_ = 0;
  std::time_t current_ = 0;
};

}  // namespace quill
