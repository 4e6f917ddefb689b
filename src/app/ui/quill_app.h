// TQuillApp: the application object. Desktop between the menu bar and the status line,
// the story indicator, the command table every tool registers with, the notice bus, the
// idle work (automatic save, indicators, tile/cascade state, the menu bar taking the
// keyboard on an empty desktop), help, quit, shell and the editor key map switch.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "app/ui/auto_save.h"
#include "app/ui/command_table.h"
#include "app/ui/desktop.h"
#include "app/ui/hint_status_line.h"
#include "app/ui/idle_wait.h"
#include "app/ui/key_dispatcher.h"
#include "app/ui/menu_bar.h"
#include "app/ui/menu_model.h"
#include "app/ui/message_boxes.h"
#include "app/ui/message_line.h"
#include "app/ui/sync_hook.h"
#include "app/ui/window_arrange.h"
#include "base/command_numbers.h"
#include "base/ports.h"
#include "widgets/ui/notice_bus.h"
#include "widgets/ui/tool_host.h"

namespace quill {
class ResourceFile;
}

namespace quill::ui {

// The menu bar and status line read from the resource file before the application exists.
struct ShellModels {
  MenuModel menuBar;
  StatusModel statusLine;
};

// Reads "MenuBar" and "StatusLine". Nullopt, with the reason, when either is missing or
// does not read.
std::optional<ShellModels> readShellModels(const ResourceFile& resources, std::string* error);

// What the application needs from the rest of the program, all optional.
struct AppHooks {
  // Closes the open story before quitting (story files); called only with a story open.
  std::function<void()> closeStory;
  // Installs (true) or removes (false) the restricted editor key maps.
  std::function<void(bool restricted)> setRestrictedKeyMaps;
  // Keys handled before anything else, with Shift held: Alt+A, Alt+G, Alt+D.
  std::function<void()> asciiChart;
  std::function<void()> puzzle;
  std::function<void()> dumpKeyList;  // called only with a story open
};

class TQuillApp final : public finalcut::FApplication,
                        public widgets::CommandHost,
                        public widgets::DeskHost {
 public:
  // `argv` holds only the options meant for the windowing library. `settings` and `clock`
  // outlive the application.
  TQuillApp(int argc, char* argv[], const ShellModels& models, Settings& settings,
            const Clock& clock);
  ~TQuillApp() override;

  static TQuillApp* instance();
  // Where modal dialogs open: the desktop, or the main widget when no application runs.
  static finalcut::FWidget* dialogParent();

  // --- Commands: any module registers handlers and switches commands and groups.
  CommandTable& commands() { return commands_; }
  void registerCommand(int command, CommandTable::Handler handler) override {
    commands_.registerCommand(command, std::move(handler));
  }
  void setCommandEnabled(int command, bool enabled) override {
    commands_.setEnabled(command, enabled);
  }
  bool commandEnabled(int command) const override { return commands_.isEnabled(command); }
  void enableCommand(int command) { commands_.enable(command); }
  void disableCommand(int command) { commands_.disable(command); }
  // Queues a command as a menu choice does; it runs on the next loop turn.
  void postCommand(int command) override;
  // Runs a command now: its handler when it is enabled and has one, else the active window
  // gets it (a window that handles commands derives from CommandTarget).
  void executeCommand(int command);
  bool runCommand(int command) override;

  // The help contexts every window's widgets carry.
  HelpContextTable& helpContexts() { return help_contexts_; }

  // --- Ports for core code.
  Notices& notices() { return bus_; }
  NoticeBus& bus() { return bus_; }
  Prompter& prompter() { return prompter_; }
  MessageBoxes& messageBoxes() { return prompter_; }
  ProgressLine& progress() { return progress_; }

  // --- Views.
  finalcut::FWidget& desktop() override { return desktop_; }
  // The desktop area between the menu bar and the status line, in the coordinates windows
  // are placed in (x and y count from 1 at the desktop's top-left cell, the terminal's
  // second row).
  CellRect desktopArea() const override;
  KeyDispatcher& keys() { return keys_; }
  void setHooks(AppHooks hooks) { hooks_ = std::move(hooks); }
  // The resource file dialogs of the application come from (the About box); it outlives
  // the application.
  void setResources(const ResourceFile* resources) { resources_ = resources; }

  // --- Message lines and the follow-up item.
  // The name is cut (ending in "…") where the top row leaves the indicator too little room.
  void setStoryIndicator(std::string_view storyName, bool reveals = false);
  const std::string& storyIndicator() const { return indicator_.text(); }
  // 0..3; writes the count into the follow-up item of the Questions menu.
  void setFollowUpCount(int count);
  int followUpCount() const { return settings_.followUpCount; }

  // --- Idle work.
  // True while the idle pass saves the story on its own or runs the idle tasks: work that
  // must not wait for the writer then holds its message boxes back.
  bool doingIdleWork() const { return idle_work_; }
  void setAutoSavePermission(bool allowed) { auto_save_allowed_ = allowed; }
  bool autoSavePermission() const { return auto_save_allowed_; }
  // Restarts the automatic-save interval (a story was opened, options were closed).
  void restartAutoSaveTimer();
  // Slots for the memory indicator and the clock (and any view that updates itself when
  // idle): each task runs once per idle pass.
  void addIdleTask(std::function<void()> task) override { idle_tasks_.push_back(std::move(task)); }
  // Between turns the program sleeps until input arrives or its next timer, automatic save
  // or key timeout is due (IdleWait::kLongest at most). An idle task with work due at a
  // time of its own asks for a turn by then; the request holds for the coming wait only.
  void requestTurnBy(SteadyTime when);
  // Asked, in order, once the writer has confirmed the exit and the story is closed; the
  // first that answers false (a modified text whose save was cancelled) keeps the program.
  void addQuitCheck(std::function<bool()> check) override {
    quit_checks_.push_back(std::move(check));
  }

  // --- Help, messages.
  // The help context of the focused item or window (1000 when none has one).
  int currentHelpContext() const;
  void showHelp();
  void outOfMemory();

  // The library's modal-dialog count (kept protected by the library).
  unsigned modalDialogs() const override { return getModalDialogCounter(); }

 protected:
  void processExternalUserEvent() override;

 private:
  void registerOwnCommands();
  void waitForNextTurn();
  void onTimer(finalcut::FTimerEvent* event) override;
  bool applicationKey(finalcut::FKey key);
  void layoutTopRow();
  void autoSave();
  void updateArrangeCommands();
  void takeKeyboardWhenEmpty();
  void keepAWindowActive();
  // True while a closed window waits for the library to delete it on a later loop turn.
  static bool windowsAwaitingDeletion();
  void closeOpenMenus();
  void openMenuBar();
  finalcut::FDialog* activeDialog() const;
  void activateNeighbour(int step);
  void quit();
  void shell();
  void repaintScreen();
  void switchEditorKeyMap();
  void chooseFollowUps();
  void showCredits();

  Settings& settings_;
  const Clock& clock_;
  HelpContextTable help_contexts_;  // before every widget that carries a context
  CommandTable commands_;
  NoticeBus bus_;
  TDesktop desktop_;
  QuillMenuBar menu_bar_;
  THintStatusLine status_line_;
  TMessageLine indicator_;
  ProgressMessage progress_;
  MessageBoxes prompter_;
  KeyDispatcher keys_;
  SyncHook sync_;
  AppHooks hooks_;
  const ResourceFile* resources_ = nullptr;
  std::deque<int> posted_;
  std::vector<std::function<void()>> idle_tasks_;
  std::vector<std::function<bool()>> quit_checks_;
  // The menu's help context of each command, and those of the commands running now
  // (innermost last): a dialog without a context of its own is helped by its command's.
  std::map<int, int> command_help_;
  std::vector<int> running_help_;
  bool auto_save_allowed_ = true;
  bool idle_work_ = false;
  AutoSaveTimer auto_save_;
  std::optional<SteadyTime> turn_by_;
  int work_turn_timer_ = 0;
  SteadyTime last_work_turn_{};
  bool restricted_keys_ = false;
  bool help_open_ = false;
  bool repaint_pending_ = false;
  bool relayout_pending_ = false;
  std::pair<std::size_t, std::size_t> laid_out_;  // the terminal size the top row fits
  std::string story_name_;  // as given; the indicator shows it fitted to its width
  bool story_reveals_ = false;
};

}  // namespace quill::ui
