// The application object and the commands it handles itself.
#include "app/ui/quill_app.h"

#include <chrono>
#include <new>
#include <thread>

#include "app/help_file.h"
#include "app/message_text.h"
#include "app/resource_file.h"
#include "app/resource_names.h"
#include "app/ui/change_directory.h"
#include "app/ui/credits_dialog.h"
#include "app/ui/help_window.h"
#include "app/ui/shell_command.h"
#include "base/notice_numbers.h"

namespace quill::ui {

using finalcut::FKey;

namespace {

TQuillApp* g_app = nullptr;

constexpr int kAppHelpContext = 1000;
// The story indicator: 23 columns, starting 31 columns from the right edge.
constexpr int kIndicatorWidth = 23;
constexpr int kIndicatorFromRight = 31;

void collectCommandHelp(const std::vector<MenuEntry>& entries, std::map<int, int>& help) {
  for (const MenuEntry& entry : entries) {
    if (entry.command != 0 && entry.helpContext != 0)
      help.emplace(entry.command, entry.helpContext);
    collectCommandHelp(entry.children, help);
  }
}

}  // namespace

std::optional<ShellModels> readShellModels(const ResourceFile& resources, std::string* error) {
  const ResourceNode* bar = resources.find(resource::kMenuBar);
  const ResourceNode* status = resources.find(resource::kStatusLine);
  if (!bar || !status) {
    if (error)
      *error = std::string("Can't get resource '") +
               std::string(bar ? resource::kStatusLine : resource::kMenuBar) + "'";
    return std::nullopt;
  }
  auto menu = readMenuBar(*bar, error);
  if (!menu) return std::nullopt;
  auto keys = readStatusLine(*status, error);
  if (!keys) return std::nullopt;
  return ShellModels{std::move(*menu), std::move(*keys)};
}

TQuillApp::TQuillApp(int argc, char* argv[], const ShellModels& models, Settings& settings,
                     const Clock& clock)
    : finalcut::FApplication(argc, argv),
      settings_(settings),
      clock_(clock),
      desktop_(this),
      menu_bar_(&desktop_, models.menuBar, commands_, help_contexts_,
                [this](int c) { postCommand(c); }),
      status_line_(&desktop_, models.statusLine, commands_, help_contexts_,
                   [this](int c) { postCommand(c); }),
      indicator_(&menu_bar_.bar(), TMessageLine::Style::MenuBar),
      progress_(&status_line_),
      prompter_(&desktop_),
      keys_([] { return getModalDialogCounter(); }, [] { return getDialogList(); }),
      auto_save_(clock.now()) {
  g_app = this;
  // With a read blocking time the library's look for input sleeps that long without watching
  // stdin (two selects on one fd_set); with none it only looks. The idle wait (idle_wait.h)
  // does the waiting.
  finalcut::FKeyboard::setReadBlockingTime(0);
  work_turn_timer_ = addTimer(1);
  setMainWidget(&desktop_);
  keys_.install();
  keys_.setFilter([this](FKey key) { return applicationKey(key); });
  keys_.setOutOfMemoryHandler([this] { outOfMemory(); });
  // The bars place their items during the same resize; lay out after them, next turn.
  // Until then the indicator stays hidden: at its old place it may lie past the new edge.
  // The library also adjusts every size once while the first frame is drawn: only a size
  // that changed is laid out again (and the screen repainted).
  laid_out_ = {getDesktopWidth(), getDesktopHeight()};
  desktop_.setResizeHandler([this] {
    const std::pair size{getDesktopWidth(), getDesktopHeight()};
    if (size == laid_out_) return;
    laid_out_ = size;
    indicator_.hide();
    relayout_pending_ = true;
  });

  collectCommandHelp(models.menuBar.menus, command_help_);
  commands_.defineStandardGroups();
  registerOwnCommands();
  help_contexts_.set(desktop_, kAppHelpContext);
  setStoryIndicator("");
  setFollowUpCount(1);
  // Placed before the first frame, which the desktop's show draws.
  layoutTopRow();
  desktop_.show();
}

TQuillApp::~TQuillApp() {
  // Windows go first, while the application they may still call is whole; left to the
  // desktop's own destructor they would outlive the bars and the command table.
  std::vector<finalcut::FDialog*> windows;
  for (finalcut::FObject* child : desktop_.getChildren())
    if (auto* window = dynamic_cast<finalcut::FDialog*>(child)) windows.push_back(window);
  for (finalcut::FDialog* window : windows) delete window;
  commands_.unbindAll();
  help_contexts_.forget(desktop_);
  if (g_app == this) g_app = nullptr;
}

TQuillApp* TQuillApp::instance() { return g_app; }

finalcut::FWidget* TQuillApp::dialogParent() {
  return g_app ? &g_app->desktop() : finalcut::FWidget::getMainWidget();
}

CellRect TQuillApp::desktopArea() const {
  const int width = int(getDesktopWidth());
  const int height = int(getDesktopHeight());
  // Windows are placed below the menu bar's row: their (1, 1) is the terminal's row 2.
  return {1, 1, width, std::max(height - 2, 1)};
}

void TQuillApp::layoutTopRow() {
  const int width = int(getDesktopWidth());
  menu_bar_.reserveRight(kIndicatorFromRight);
  // The titles close up to leave the indicator its place; where they still reach into it
  // (a row under 100 columns) the indicator follows them after a blank and narrows rather
  // than cover a title.
  int column = width - kIndicatorFromRight + 1;
  const int titles_end = menu_bar_.titlesEnd();
  if (column < titles_end) column = titles_end + 1;
  const int span = std::min(kIndicatorWidth, width - column + 1);
  // Too narrow to show a bar, a letter of the name and a bar.
  constexpr int kLeastSpan = 6;
  if (span < kLeastSpan) {
    indicator_.hide();
    return;
  }
  indicator_.place(column, std::size_t(span));
  indicator_.setText(storyIndicatorText(story_name_, story_reveals_, std::size_t(span)));
  if (!indicator_.isShown() || !indicator_.isVisible()) indicator_.show();
}

void TQuillApp::setStoryIndicator(std::string_view storyName, bool reveals) {
  story_name_ = storyName;
  story_reveals_ = reveals;
  indicator_.setText(storyIndicatorText(story_name_, reveals, indicator_.getWidth()));
  indicator_.redraw();
}

void TQuillApp::setFollowUpCount(int count) {
  settings_.followUpCount = std::int16_t(std::clamp(count, 0, 3));
  const std::string* current = menu_bar_.paramOf(command::kFollowUps);
  std::string param = current ? *current : std::string();
  setFollowUpParam(param, settings_.followUpCount);
  menu_bar_.setParam(command::kFollowUps, param);
}

void TQuillApp::chooseFollowUps() {
  // The item's own text tells the count it shows; the next one follows it.
  const std::string* param = menu_bar_.paramOf(command::kFollowUps);
  int shown = param ? followUpCountOf(*param) : -1;
  if (shown < 0) shown = settings_.followUpCount;
  setFollowUpCount(nextFollowUpCount(shown));
  bus_.notify(notice::FollowUpItemChosen, settings_.followUpCount);
}

void TQuillApp::restartAutoSaveTimer() { auto_save_.restart(clock_.now()); }

void TQuillApp::postCommand(int command) { posted_.push_back(command); }

void TQuillApp::executeCommand(int command) {
  const auto help = command_help_.find(command);
  running_help_.push_back(help == command_help_.end() ? 0 : help->second);
  struct Done {
    std::vector<int>& stack;
    ~Done() { stack.pop_back(); }
  } done{running_help_};
  if (commands_.execute(command)) return;
  if (!commands_.isEnabled(command)) return;
  if (auto* target = dynamic_cast<CommandTarget*>(getActiveWindow())) target->onCommand(command);
}

bool TQuillApp::runCommand(int command) {
  if (!commands_.hasHandler(command)) return false;
  executeCommand(command);
  return true;
}

void TQuillApp::registerOwnCommands() {
  commands_.registerCommand(command::kHelp, [this] { showHelp(); });
  for (int c = command::kHelpIndex; c <= 65535; ++c)
    commands_.registerCommand(c, [this] { showHelp(); });
  commands_.registerCommand(command::kTile, [this] {
    tileWindows(desktopArea());
    bus_.notify(notice::Rewrap);
    repaintScreen();
  });
  commands_.registerCommand(command::kCascade, [this] {
    cascadeWindows(desktopArea());
    bus_.notify(notice::Rewrap);
    repaintScreen();
  });
  commands_.registerCommand(command::kOpenMenu, [this] { openMenuBar(); });
  commands_.registerCommand(command::kCredits, [this] { showCredits(); });
  commands_.registerCommand(command::kChangeDirectory,
                            [this] { changeDirectory(&desktop_, prompter_, help_contexts_); });
  commands_.registerCommand(command::kCloseWindow, [this] {
    if (finalcut::FDialog* window = activeDialog()) window->close();
  });
  commands_.registerCommand(command::kZoomWindow, [this] {
    if (finalcut::FDialog* window = activeDialog(); window && window->isResizeable()) {
      window->zoomWindow();
      bus_.notify(notice::Rewrap);
    }
  });
  commands_.registerCommand(command::kMoveWindow, [this] {
    // The arrows then move the window, Shift+arrows size it, Enter ends.
    if (finalcut::FDialog* window = activeDialog()) {
      setMoveSizeWidget(window);
      window->redraw();
    }
  });
  commands_.registerCommand(command::kNextWindow, [this] { activateNeighbour(1); });
  commands_.registerCommand(command::kPrevWindow, [this] { activateNeighbour(-1); });
  commands_.registerCommand(command::kEditorKeyMap, [this] { switchEditorKeyMap(); });
  commands_.registerCommand(command::kShell, [this] { shell(); });
  commands_.registerCommand(command::kQuit, [this] { quit(); });
  commands_.registerCommand(command::kFollowUps, [this] { chooseFollowUps(); });
  // Enabled by the idle pass once a window can be arranged.
  commands_.disable(command::kTile);
  commands_.disable(command::kCascade);
}

bool TQuillApp::applicationKey(FKey key) {
  if (key == FKey::Ctrl_l) {  // repaint a screen that other output has spoilt
    repaintScreen();
    return true;
  }
  if (key == FKey::F1) {
    showHelp();
    return true;
  }
  // With Shift held only, and never under a modal dialog.
  if (getModalDialogCounter() > 0) return false;
  if (!getOpenMenu() && menu_bar_.openByKey(key)) return true;
  // Reserved for the accessories even before they are installed: never another view's key.
  if (key == FKey::Meta_A) {
    if (hooks_.asciiChart) hooks_.asciiChart();
    return true;
  }
  if (key == FKey::Meta_G) {
    if (hooks_.puzzle) hooks_.puzzle();
    return true;
  }
  if (key == FKey::Meta_D) {
    if (settings_.openFileState != 0 && hooks_.dumpKeyList) hooks_.dumpKeyList();
    return true;
  }
  return false;
}

int TQuillApp::currentHelpContext() const {
  int context = help_contexts_.of(getFocusWidget());
  if (context == 0) context = help_contexts_.of(getActiveWindow());
  // A dialog of the library's own (the file chooser) has no context and finds the desktop's:
  // the command that opened it names its topic.
  if (context == 0 || context == kAppHelpContext)
    for (auto it = running_help_.rbegin(); it != running_help_.rend(); ++it)
      if (*it != 0) return *it;
  return context == 0 ? kAppHelpContext : context;
}

void TQuillApp::closeOpenMenus() {
  if (auto* open = dynamic_cast<finalcut::FMenu*>(getOpenMenu())) {
    open->unselectItem();
    open->hide();
    setOpenMenu(nullptr);
  }
  finalcut::FMenuBar& bar = menu_bar_.bar();
  bar.resetMenu();
  bar.redraw();
}

void TQuillApp::showCredits() {
  const ResourceNode* node = resources_ ? resources_->find(resource::kCreditsDialog) : nullptr;
  if (!node) {
    prompter_.error("Can't get resource '" + std::string(resource::kCreditsDialog) + "'");
    return;
  }
  std::string error;
  auto dialog = CreditsDialog::create(*node, &desktop_, help_contexts_, &error);
  if (!dialog) {
    prompter_.error("Can't get resource '" + std::string(resource::kCreditsDialog) + "'");
    return;
  }
  dialog->exec();
}

void TQuillApp::openMenuBar() {
  if (getOpenMenu()) return;
  // As F10 does: the bar highlights its first title and takes the keys. The reset first
  // clears the bar's memory of a menu that was dropped down (closed by a click outside),
  // which would otherwise drop it down again.
  menu_bar_.bar().resetMenu();
  finalcut::FAccelEvent event{finalcut::Event::Accelerator, getFocusWidget()};
  sendEvent(&menu_bar_.bar(), &event);
}

finalcut::FDialog* TQuillApp::activeDialog() const {
  auto* dialog = dynamic_cast<finalcut::FDialog*>(getActiveWindow());
  if (dialog && dialog->isShown() && dialog->isVisible() && !dialog->isModal()) return dialog;
  // After a window closes the library leaves no window active; the front one counts.
  const std::vector<finalcut::FDialog*> windows = desktopWindows();
  return windows.empty() ? nullptr : windows.back();
}

void TQuillApp::activateNeighbour(int step) {
  const std::vector<finalcut::FDialog*> windows = desktopWindows();  // back to front
  if (windows.size() < 2) return;
  finalcut::FDialog* next = nullptr;
  if (step > 0) {
    // The back-most window comes to the front.
    next = windows.front();
  } else {
    // The front window goes to the back; the one behind it becomes active.
    finalcut::FWindow::lowerWindow(windows.back());
    desktop_.backdrop().sendToBack();
    next = windows[windows.size() - 2];
  }
  next->activateDialog();
  next->raiseWindow();
  next->focusFirstChild();
  desktop_.redraw();
  if (getStatusBar()) getStatusBar()->drawMessage();
}

void TQuillApp::showHelp() {
  if (help_open_) return;
  const int context = currentHelpContext();
  closeOpenMenus();
  HelpOpenResult opened = HelpFile::open(settings_.helpFile);
  if (opened.status == HelpOpenStatus::kOutOfMemory) {
    outOfMemory();
    return;
  }
  if (opened.status != HelpOpenStatus::kDone) {
    prompter_.error("Unable to open/access the help file.");
    return;
  }
  help_open_ = true;
  {
    // exec shows the window and runs its loop; an extra show() would run it twice.
    HelpWindow window(*opened.file, context, &desktop_);
    window.exec();
  }
  help_open_ = false;
  desktop_.redraw();
  if (getStatusBar()) getStatusBar()->drawMessage();
}

void TQuillApp::outOfMemory() {
  prompter_.error("Not enough memory for this operation.  Try closing unused windows.");
}

void TQuillApp::quit() {
  if (prompter_.confirm("Please confirm exit.") != Answer::Yes) return;
  // The checks come first: a Cancel there leaves the story and every window as they were.
  for (const auto& check : quit_checks_)
    if (!check()) return;
  if (settings_.openFileState != 0 && hooks_.closeStory) hooks_.closeStory();
  finalcut::FApplication::quit();
}

void TQuillApp::shell() {
  const std::string program = shellProgram(systemEnvironment());
  const bool ran = runShell(program);
  repaintScreen();
  if (!ran) prompter_.error("Unable to run the command interpreter " + program + ".");
}

void TQuillApp::repaintScreen() {
  for (finalcut::FDialog* window : desktopWindows()) window->redraw();
  // The library only sends cells it believes changed; after a shell or a size change the
  // terminal may hold anything. Clear it now and repaint everything on the next loop turn,
  // once the library has taken the cleared screen into account.
  getFOutput()->clearTerm();
  restoreVTerm(finalcut::FRect{1, 1, getDesktopWidth(), getDesktopHeight()});
  forceTerminalUpdate();
  repaint_pending_ = true;
}

void TQuillApp::switchEditorKeyMap() {
  restricted_keys_ = !restricted_keys_;
  if (hooks_.setRestrictedKeyMaps) hooks_.setRestrictedKeyMaps(restricted_keys_);
  prompter_.info(restricted_keys_
                     ? "Only movement keys and text insertion will be recognized now.  Select "
                       "option again to restore defaults."
                     : "Now using the default editor key assignments.");
}

void TQuillApp::autoSave() {
  if (auto_save_.due(clock_.now(), settings_, auto_save_allowed_))
    executeCommand(command::kSaveStory);
}

void TQuillApp::updateArrangeCommands() {
  const bool any = !tileableWindows().empty();
  commands_.setEnabled(command::kTile, any);
  commands_.setEnabled(command::kCascade, any);
}

bool TQuillApp::windowsAwaitingDeletion() {
  const auto* closing = getWidgetCloseList();
  return closing && !closing->empty();
}

void TQuillApp::keepAWindowActive() {
  // When the active window closes the library makes no other window active, and keys then
  // reach no window at all: the front window takes over.
  if (getOpenMenu() || getModalDialogCounter() > 0 || menu_bar_.bar().hasSelectedItem()) return;
  // Not while a closed window waits for deletion: activating another one now makes the
  // closed one the library's "previous window", which its own deletion then calls into.
  if (windowsAwaitingDeletion()) return;
  auto* active = dynamic_cast<finalcut::FDialog*>(getActiveWindow());
  if (active && active->isShown() && active->isVisible()) return;
  const std::vector<finalcut::FDialog*> windows = desktopWindows();
  if (windows.empty()) return;
  finalcut::FDialog* front = windows.back();
  front->activateDialog();
  if (!getFocusWidget() || finalcut::FWindow::getWindowWidget(getFocusWidget()) != front)
    front->focusFirstChild();
  front->redraw();
  if (getStatusBar()) getStatusBar()->drawMessage();
}

void TQuillApp::takeKeyboardWhenEmpty() {
  if (getOpenMenu() || getModalDialogCounter() > 0) return;
  finalcut::FMenuBar& bar = menu_bar_.bar();
  if (bar.hasSelectedItem()) return;
  const auto* windows = getDialogList();
  if (windows)
    for (const finalcut::FWidget* window : *windows)
      if (window->isShown() && window->isVisible()) return;
  openMenuBar();
}

void TQuillApp::processExternalUserEvent() {
  try {
    if (relayout_pending_) {
      relayout_pending_ = false;
      layoutTopRow();
      progress_.relayout();
      repaintScreen();
    }
    if (repaint_pending_) {
      repaint_pending_ = false;
      desktop_.redraw();
      for (finalcut::FDialog* window : desktopWindows()) window->redraw();
    }
    // A dialog opened by idle work runs a loop of its own, whose posted commands are the
    // writer's again.
    struct IdleWork {
      bool& flag;
      const bool outer;
      ~IdleWork() { flag = outer; }
    } idle{idle_work_, idle_work_};
    idle_work_ = false;
    while (!posted_.empty() && !isQuit()) {
      const int command = posted_.front();
      posted_.pop_front();
      executeCommand(command);
    }
    idle_work_ = true;
    autoSave();
    for (const auto& task : idle_tasks_) task();
    idle_work_ = idle.outer;
    updateArrangeCommands();
    if (!isQuit()) {
      keepAWindowActive();
      takeKeyboardWhenEmpty();
    }
    status_line_.fitKeysToHint();
    progress_.keepOnTop();
  } catch (const std::bad_alloc&) {
    outOfMemory();
  }
  // A closed window is deleted on a later turn, and its deletion moves the focus: a test
  // that went on before that would type into the wrong window.
  if (!windowsAwaitingDeletion())
    if (auto count = sync_.turn(keys_.handledCount())) {
      forceTerminalUpdate();
      // Announced once the library takes input at once again: a test that types on at the
      // announcement measures what a writer's next key meets.
      std::this_thread::sleep_until(IdleWait(last_work_turn_, SteadyTime{}).gate());
      SyncHook::writeTitle(*count);
    }
  waitForNextTurn();
}

void TQuillApp::requestTurnBy(SteadyTime when) {
  if (!turn_by_ || when < *turn_by_) turn_by_ = when;
}

void TQuillApp::onTimer(finalcut::FTimerEvent* event) {
  // The library fires timers at the start of the turns on which it works: this one, due on
  // every turn, tells when such a turn began.
  if (event->getTimerId() == work_turn_timer_) last_work_turn_ = std::chrono::steady_clock::now();
}

void TQuillApp::waitForNextTurn() {
  if (isQuit()) return;
  const SteadyTime now = std::chrono::steady_clock::now();
  IdleWait wait(last_work_turn_, now);
  if (turn_by_) wait.dueAt(*turn_by_);
  turn_by_.reset();
  // Work that the next turn does: posted commands, a repaint, a window to delete, events
  // queued for the library, a sync report owed to a terminal test.
  if (!posted_.empty() || repaint_pending_ || relayout_pending_ || windowsAwaitingDeletion() ||
      eventInQueue() || sync_.owesAnnouncement(keys_.handledCount()))
    wait.soon();
  auto& keyboard = finalcut::FKeyboard::getInstance();
  if (keyboard.hasPendingInput() || keyboard.hasDataInQueue()) wait.soon();
  // An Esc, or a key sequence that may still grow, is settled once the key timeout has run
  // out after the last key.
  const auto sinceKey = std::chrono::system_clock::now() - keyboard.getKeyPressedTime();
  const std::chrono::microseconds keyTimeout{finalcut::FKeyboard::getKeypressTimeout()};
  if (sinceKey >= std::chrono::microseconds{0} && sinceKey < keyTimeout)
    wait.dueAt(now + (keyTimeout - sinceKey) + std::chrono::milliseconds{1});
  // The library's timers (dialogs count their time by them) fire on its next working turn.
  if (const auto* timers = getTimerList()) {
    const auto wall = std::chrono::system_clock::now();
    for (const auto& timer : *timers)
      if (timer.id != work_turn_timer_) wait.dueAt(now + (timer.timeout - wall));
  }
  if (const auto seconds = auto_save_.secondsUntilDue(clock_.now(), settings_))
    wait.dueAt(now + std::chrono::seconds{*seconds});
  // Whatever the idle work drew goes out before the program sleeps.
  forceTerminalUpdate();
  waitForInput(finalcut::FTermios::getStdIn(), wait.end(), wait.gate(),
               [] { return finalcut::FVTerm::getFOutput()->hasTerminalResized(); });
}

}  // namespace quill::ui
