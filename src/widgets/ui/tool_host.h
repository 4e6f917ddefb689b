// What the shell lends the windows of a subsystem: the composition root hands a ToolHost to
// each subsystem's install function, which registers its commands and opens its windows over
// it. Nothing here reaches the application object itself.
#pragma once

#include <functional>

#include "base/ports.h"
#include "widgets/ui/desk_geometry.h"
#include "widgets/ui/dialog_kit.h"
#include "widgets/ui/notice_bus.h"
#include "widgets/ui/remembered_bounds.h"

namespace quill::widgets {

// The shell's command table as a subsystem sees it.
class CommandHost {
 public:
  using Handler = std::function<void()>;
  virtual ~CommandHost() = default;
  // Makes `handler` the one handler of `command` (a menu item, status key or button command),
  // replacing an earlier one.
  virtual void registerCommand(int command, Handler handler) = 0;
  // Menu items and status keys of the command follow its state.
  virtual void setCommandEnabled(int command, bool enabled) = 0;
  virtual bool commandEnabled(int command) const = 0;
  // Queues a command as a menu choice does; it runs on the next loop turn.
  virtual void postCommand(int command) = 0;
  // Runs the command's own handler now, as a menu choice would once enabled; false, with
  // nothing done, when the command has no handler.
  virtual bool runCommand(int command) = 0;
  // Runs `task` on each idle pass of the event loop; it must return quickly.
  virtual void addIdleTask(std::function<void()> task) = 0;
  // Asked, in order, once the writer has confirmed the exit; the first that answers false
  // keeps the program running.
  virtual void addQuitCheck(std::function<bool()> check) = 0;
};

// The desktop the windows of a subsystem open on.
class DeskHost {
 public:
  virtual ~DeskHost() = default;
  // The parent of every window.
  virtual finalcut::FWidget& desktop() = 0;
  // The desktop's cells between the menu bar and the status line, as windows are placed.
  virtual quill::ui::CellRect desktopArea() const = 0;
  // How many dialogs run modally now (work that must not interrupt them waits).
  virtual unsigned modalDialogs() const = 0;
};

// Everything a subsystem's windows get from the shell. The composition root builds it after
// the application object, so a subsystem's install function returns an object that closes
// the subsystem's windows when it is destroyed (before the ToolHost goes).
struct ToolHost {
  CommandHost& commands;
  DeskHost& desk;
  const DialogKit& kit;
  RememberedBounds& places;  // where each tool window was when it last closed
  quill::ui::NoticeBus& bus;
  Prompter& prompter;
  ProgressLine& progress;
  const Clock& clock;
};

}  // namespace quill::widgets

namespace quill::ui {

// A window that handles the commands the shell passes on to the active window.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  // True when the window handled the command.
  virtual bool onCommand(int command) = 0;
};

}  // namespace quill::ui
