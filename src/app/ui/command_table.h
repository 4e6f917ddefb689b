// Command numbers of the menus and the status line: who handles each, whether it is
// enabled, and the menu items and status keys that follow its state. Also the named
// command groups that open and close with a story.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quill::ui {

// The command groups switched as stories and Reveals files open and close.
inline constexpr std::string_view kEditingGroup = "editing";
inline constexpr std::string_view kStoryToolsGroup = "story tools";
inline constexpr std::string_view kReportsGroup = "reports";
inline constexpr std::string_view kStoryViewsGroup = "story views";
inline constexpr std::string_view kStoryFilesGroup = "story files";
inline constexpr std::string_view kRevealsGroup = "Reveals";

class CommandTable {
 public:
  using Handler = std::function<void()>;
  // Called with the new state whenever the command is enabled or disabled.
  using Switch = std::function<void(bool enabled)>;

  // Makes `handler` the one handler of `command` (replacing an earlier one).
  void registerCommand(int command, Handler handler);
  bool hasHandler(int command) const { return handlers_.count(command) != 0; }

  // Runs the handler of an enabled command. False when the command is disabled or has no
  // handler (the caller then passes it on to the focused window).
  bool execute(int command);

  // Commands are enabled until disabled. Each change reaches every bound switch.
  void enable(int command) { setEnabled(command, true); }
  void disable(int command) { setEnabled(command, false); }
  void setEnabled(int command, bool enabled);
  bool isEnabled(int command) const;

  // Binds a view (menu item, status key) to the command's state; called at once with the
  // current state.
  void bind(int command, Switch view_switch);
  // Drops every switch (the views they reach are about to be destroyed).
  void unbindAll() { switches_.clear(); }

  // Defines (or redefines) a named group of commands.
  void defineGroup(std::string_view name, std::vector<int> commands);
  // The commands of a group; empty for an unknown name.
  const std::vector<int>& group(std::string_view name) const;
  void enableGroup(std::string_view name) { setGroupEnabled(name, true); }
  void disableGroup(std::string_view name) { setGroupEnabled(name, false); }
  void setGroupEnabled(std::string_view name, bool enabled);

  // Defines the six groups with their fixed commands and disables all of them.
  void defineStandardGroups();

 private:
  std::map<int, Handler> handlers_;
  std::map<int, bool> disabled_;
  std::multimap<int, Switch> switches_;
  std::map<std::string, std::vector<int>, std::less<>> groups_;
};

}  // namespace quill::ui
