// The automatic-save interval.
#include "app/ui/auto_save.h"

namespace quill::ui {

namespace {
constexpr int kStoryOpen = 1;  // settings.openFileState: a story (2 is a Reveals file)

bool saving(const Settings& settings) {
  return settings.autoSaveFiles && settings.openFileState == kStoryOpen &&
         settings.autoSaveTime > 0;
}

}  // namespace

bool AutoSaveTimer::due(std::time_t now, const Settings& settings, bool allowed) {
  if (!saving(settings)) return false;
  if (now - last_ <= std::time_t(settings.autoSaveTime) * 60) return false;
  last_ = now;
  return allowed;
}

std::optional<std::time_t> AutoSaveTimer::secondsUntilDue(std::time_t now,
                                                          const Settings& settings) const {
  if (!saving(settings)) return std::nullopt;
  // due() wants more than the interval to have passed: one second past it.
  const std::time_t at = last_ + std::time_t(settings.autoSaveTime) * 60 + 1;
  return at > now ? at - now : 0;
}

}  // namespace quill::ui
