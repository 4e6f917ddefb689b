// The sync hook for terminal tests.
#include "app/ui/sync_hook.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace quill::ui {

// Detects when the handled-key count rests between two loop turns and announces it through the
// terminal title. An unset or empty variable leaves the hook off.
SyncHook::SyncHook() {
  const char* value = std::getenv("QUILL3_TEST_SYNC");
  enabled_ = value && *value;
}

std::optional<std::uint64_t> SyncHook::turn(std::uint64_t handled) {
  if (!enabled_) return std::nullopt;
  const bool still = last_seen_ && *last_seen_ == handled;
  last_seen_ = handled;
  // Counts 4, 5, 5, 5 on successive turns return nothing, nothing, 5, nothing.
  if (!still || (announced_ && *announced_ == handled)) return std::nullopt;
  announced_ = handled;
  return handled;
}

void SyncHook::writeTitle(std::uint64_t count) {
  const std::string title = "\033]2;sync:" + std::to_string(count) + "\007";
  std::size_t done = 0;
  while (done < title.size()) {
    // A write may take only part of the title; the next one resumes after it.
    const ssize_t n = ::write(STDOUT_FILENO, title.data() + done, title.size() - done);
    if (n <= 0) return;  // a test terminal that went away: nothing to tell
    done += std::size_t(n);
  }
}

}  // namespace quill::ui
