// The test-only sync hook. With QUILL3_TEST_SYNC set (non-empty), once the count of handled
// keys has stayed the same for one loop turn, the frame is flushed and the terminal title
// set to "sync:N" (N keys handled so far), so that a terminal test knows its keys were
// handled and drawn without sleeping.
#pragma once

#include <cstdint>
#include <optional>

namespace quill::ui {

class SyncHook {
 public:
  // Reads QUILL3_TEST_SYNC once.
  SyncHook();
  explicit SyncHook(bool enabled) : enabled_(enabled) {}

  bool enabled() const { return enabled_; }

  // Called once per loop turn with the handled-key count. Returns the count to announce
  // when the count has been still for a turn and was not announced yet.
  std::optional<std::uint64_t> turn(std::uint64_t handled);

  // True while `handled` keys are not yet announced: a coming turn will announce them, so
  // the loop must not sleep until input arrives.
  bool owesAnnouncement(std::uint64_t handled) const {
    return enabled_ && !(announced_ && *announced_ == handled);
  }

  // Writes the title for `count` straight to the terminal. The caller flushes the frame
  // first (forceTerminalUpdate is reachable only from inside a view).
  static void writeTitle(std::uint64_t count);

 private:
  bool enabled_ = false;
  std::optional<std::uint64_t> last_seen_;
  std::optional<std::uint64_t> announced_;
};

}  // namespace quill::ui
