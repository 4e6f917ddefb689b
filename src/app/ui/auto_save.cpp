// The automatic-save interval.
#include "app/ui/auto_save.h"

namespace quill::ui {

namespace {
constexpr int kStoryOpen = 1;  // settings.openFileState: a story (2 is a Reveals file)
}

bool AutoSaveTimer::due(std::time_t now, const Settings& settings, bool allowed) {
  if (!settings.autoSaveFiles || settings.openFileState != kStoryOpen || settings.autoSaveTime <= 0)
    return false;
  if (now - last_ <= std::time_t(settings.autoSaveTime) * 60) return false;
  last_ = now;
  return allowed;
}

}  // namespace quill::ui
