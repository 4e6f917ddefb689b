// How the program waits between loop turns: for input on the terminal, or until the next
// piece of its own work is due. The library's loop on its own wakes every few milliseconds
// to look for input; waiting here instead keeps an idle program asleep and answers a key as
// soon as it arrives.
//
// The library does its work (timers, input, drawing) only on turns that begin at least
// kTurn after the last such turn began; a turn before that does nothing but call the idle
// hook again. A wait therefore never ends before that gate opens: input that arrives sooner
// waits for it asleep rather than spinning through empty turns.
#pragma once

#include <chrono>

namespace quill::ui {

using SteadyTime = std::chrono::steady_clock::time_point;

// The end of one wait, narrowed by everything that is due. Starts at the longest wait.
class IdleWait {
 public:
  // The longest wait with nothing due: work that polls when idle still runs this often.
  static constexpr std::chrono::milliseconds kLongest{1000};
  // The least time between two turns on which the library does its work.
  static constexpr std::chrono::milliseconds kTurn{5};

  // `lastWorkTurn`: when the library's last working turn began; `now`: the clock reading.
  IdleWait(SteadyTime lastWorkTurn, SteadyTime now)
      : gate_(lastWorkTurn + kTurn + kMargin), end_(std::max(now + kLongest, gate_)) {}

  // Something is due at `when` (at the library's next working turn when that is sooner).
  void dueAt(SteadyTime when) { end_ = std::max(std::min(end_, when), gate_); }
  // Work waits for the library's next working turn.
  void soon() { dueAt(gate_); }

  // When the library's next turn will do its work.
  SteadyTime gate() const { return gate_; }
  SteadyTime end() const { return end_; }

 private:
  // The library compares times to the microsecond; a wait that ends exactly at the gate
  // may find it still shut.
  static constexpr std::chrono::microseconds kMargin{100};

  SteadyTime gate_;
  SteadyTime end_;
};

// Waits until `fd` has input or `end` has come, and then, if input came early, on until
// `gate` (the library's next working turn). A size change of the terminal ends the wait at
// once: SIGWINCH is blocked while `resized()` is asked and let through only inside the
// wait, so a size change just before the wait cannot be slept through.
void waitForInput(int fd, SteadyTime end, SteadyTime gate, bool (*resized)());

}  // namespace quill::ui
