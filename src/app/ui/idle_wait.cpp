// The idle wait between loop turns.
#include "app/ui/idle_wait.h"

#include <poll.h>
#include <signal.h>

#include <algorithm>

namespace quill::ui {

void IdleWait::dueAt(SteadyTime when) { end_ = std::max(std::min(end_, when), start_ + kTurn); }

std::chrono::microseconds IdleWait::remaining(SteadyTime now) const {
  if (now >= end_) return std::chrono::microseconds{0};
  // Rounded up: a wait that ends a little early would find its work not yet due.
  return std::chrono::ceil<std::chrono::microseconds>(end_ - now);
}

bool waitForInput(int fd, std::chrono::microseconds timeout, bool (*resized)()) {
  sigset_t winch;
  sigset_t before;
  sigemptyset(&winch);
  sigaddset(&winch, SIGWINCH);
  if (sigprocmask(SIG_BLOCK, &winch, &before) != 0) return false;
  bool input = false;
  if (!(resized && resized())) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    const timespec limit{time_t(seconds.count()),
                         long(std::chrono::nanoseconds(timeout - seconds).count())};
    pollfd watch{fd, POLLIN, 0};
    // ppoll lets SIGWINCH in for the wait alone; the library's handler then notes the size
    // change and the wait ends with EINTR.
    input = ppoll(&watch, 1, &limit, &before) > 0 && (watch.revents & (POLLIN | POLLHUP)) != 0;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return input;
}

}  // namespace quill::ui
