// How the program waits between loop turns: for input on the terminal, or until the next
// piece of its own work is due. The library's loop on its own wakes every few milliseconds
// to look for input; waiting here instead keeps an idle program asleep and answers a key as
// soon as it arrives.
#pragma once

#include <chrono>
#include <optional>

namespace quill::ui {

using SteadyTime = std::chrono::steady_clock::time_point;

// The end of one wait, narrowed by everything that is due. Starts at the longest wait.
class IdleWait {
 public:
  // The longest wait with nothing due: work that polls when idle still runs this often.
  static constexpr std::chrono::milliseconds kLongest{1000};
  // The library runs its timers, input and drawing only on turns at least this far apart
  // (an earlier turn sleeps that time without looking at input): no wait ends sooner.
  static constexpr std::chrono::milliseconds kTurn{5};

  // `turnStart`: when the loop turn that now waits began (at or before the library's work).
  explicit IdleWait(SteadyTime turnStart) : start_(turnStart), end_(turnStart + kLongest) {}

  // Something is due at `when` (at the library's next turn when that is sooner).
  void dueAt(SteadyTime when);
  // Something is due `in` from now (`now` is the caller's clock reading).
  void dueIn(SteadyTime now, std::chrono::microseconds in) { dueAt(now + in); }
  // Work waits for the next turn.
  void soon() { dueAt(start_); }

  SteadyTime end() const { return end_; }
  // What is left of the wait at `now`; zero once it has ended.
  std::chrono::microseconds remaining(SteadyTime now) const;

 private:
  SteadyTime start_;
  SteadyTime end_;
};

// Waits until `fd` has input, `timeout` has passed, or a size change of the terminal
// arrives: SIGWINCH is blocked while `resized()` is asked and let through only inside the
// wait, so a size change just before the wait cannot be slept through. True when the wait
// ended for input.
bool waitForInput(int fd, std::chrono::microseconds timeout, bool (*resized)());

}  // namespace quill::ui
