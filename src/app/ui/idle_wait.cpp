// The idle wait between loop turns.
#include "app/ui/idle_wait.h"

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <thread>

namespace quill::ui {

namespace {

timespec timespecOf(std::chrono::nanoseconds span) {
  span = std::max(span, std::chrono::nanoseconds{0});
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span);
  return {time_t(seconds.count()), long((span - seconds).count())};
}

}  // namespace

void waitForInput(int fd, SteadyTime end, SteadyTime gate, bool (*resized)()) {
  sigset_t winch;
  sigset_t before;
  sigemptyset(&winch);
  sigaddset(&winch, SIGWINCH);
  if (sigprocmask(SIG_BLOCK, &winch, &before) != 0) return;
  bool input = false;
  if (!(resized && resized())) {
    const timespec limit = timespecOf(end - std::chrono::steady_clock::now());
    pollfd watch{fd, POLLIN, 0};
    // ppoll lets SIGWINCH in for the wait alone; the library's handler then notes the size
    // change and the wait ends with EINTR.
    input = ppoll(&watch, 1, &limit, &before) > 0 && (watch.revents & (POLLIN | POLLHUP)) != 0;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (input) std::this_thread::sleep_until(gate);
}

}  // namespace quill::ui
