// When the open story is saved on its own: every AutoSaveTime minutes while automatic
// saving is on and a story (not a Reveals file) is open.
#pragma once

#include <ctime>
#include <optional>

#include "app/settings.h"

namespace quill::ui {

class AutoSaveTimer {
 public:
  explicit AutoSaveTimer(std::time_t now) : last_(now) {}

  // Starts the interval again (a story was opened, the options dialog closed).
  void restart(std::time_t now) { last_ = now; }

  // One idle pass. True when the save command is to be sent now: more than AutoSaveTime
  // minutes have passed and saving is allowed. Once the interval has passed it starts
  // again, whether or not the save was allowed. An interval of 0 or less means no
  // automatic save (rather than one on every pass).
  bool due(std::time_t now, const Settings& settings, bool allowed);

  // Seconds from `now` until the first pass at which due() answers (0 when it would now);
  // nullopt while no automatic save can come.
  std::optional<std::time_t> secondsUntilDue(std::time_t now, const Settings& settings) const;

 private:
  std::time_t last_;
};

}  // namespace quill::ui
