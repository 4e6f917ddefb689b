// Keyboard macros from the Options menu: record (command 382) watches every key the dispatcher
// hands out and every mouse event the program reads, play (command 381) feeds them back, one
// every 100 ms.
#pragma once

#include <final/final.h>

#include <memory>
#include <optional>

#include "app/macro_file.h"

namespace quill::ui {

class TQuillApp;

// The macro event of a key as the dispatcher sees it; nullopt for a key a macro cannot keep.
std::optional<MacroEvent> macroEventOfKey(finalcut::FKey key);
// The key a recorded key event stands for; nullopt for an event that is no key.
std::optional<finalcut::FKey> keyOfMacroEvent(const MacroEvent& event);

class MacroCommands {
 public:
  virtual ~MacroCommands() = default;
};

// Registers commands 381 and 382, the recording observer and the replay idle task. `app`
// outlives the returned object, which must live as long as the application runs.
std::unique_ptr<MacroCommands> installMacroCommands(TQuillApp& app);

}  // namespace quill::ui
