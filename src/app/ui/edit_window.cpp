// The program's edit windows on text files and reports, the clipboard window, and the
// editing commands of the Edit menu routed to the focused editor.
#include "app/ui/edit_window.h"

#include <sys/stat.h>

#include <vector>

#include "app/resource_file.h"
#include "app/ui/edit_window_dialogs.h"
#include "app/ui/hint_status_line.h"
#include "app/ui/quill_app.h"
#include "base/notice_numbers.h"
#include "widgets/ui/control_registry.h"
#include "widgets/ui/editor_hooks.h"
#include "widgets/ui/quill_memo.h"

namespace quill::ui {
namespace {

using editor::EditAction;

constexpr int kHelpTextFile = 3108;
constexpr int kHelpReport = 3127;

constexpr int kCascadeSteps = 11;

// Places a window on a rectangle of terminal cells, whatever offset its parent's client
// area adds to child positions.
void placeInTerminalCells(finalcut::FWindow& window, const CellRect& area) {
  const finalcut::FWidget* parent = window.getParentWidget();
  const int dx = parent ? parent->getTermX() - 1 + parent->getLeftPadding() : 0;
  const int dy = parent ? parent->getTermY() - 1 + parent->getTopPadding() : 0;
  window.setGeometry(finalcut::FPoint{area.x - dx, area.y - dy},
                     finalcut::FSize{std::size_t(area.width), std::size_t(area.height)});
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TCLEditWindow::TCLEditWindow(finalcut::FWidget* parent, widgets::HelpContexts& help,
                             const std::string& fileName, int number, bool wrap)
    : editor::TVMEditWindow(parent, fileName, wrap), help_(help), number_(number) {
  setMinimumSize(finalcut::FSize{25, 6});
  help_.set(*this, number != kPlainTextWindow ? kHelpReport : kHelpTextFile);
}

TCLEditWindow::~TCLEditWindow() { help_.forget(*this); }

bool TCLEditWindow::onNotice(int number, std::intptr_t info) {
  switch (number) {
    case notice::StoryClosing:
      if (!hidesOnClose()) close();
      return false;  // every edit window closes
    case notice::ReportRewriting:
      if (number_ != kPlainTextWindow && info == number_) close();
      return false;
    case notice::IsEditWindowOpen:
      return !hidesOnClose();
    case notice::Rewrap:
      editor().rewrap();
      return false;
    default:
      return false;
  }
}

TCLEditWindow* EditWindows::open(std::string_view nameIn, bool visible, bool readOnly, int number,
                                 bool wrap) {
  std::string name(nameIn);
  if (!name.empty() && (isDirectory(name) || name.back() == '/')) {
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    name += "/*";
  }
  if (name.find_first_of("*?") != std::string::npos) {
    const auto chosen = runFileDialog("Open file", name, FileDialogKind::Open);
    if (!chosen) return nullptr;
    name = *chosen;
  }

  CellRect area = app_.desktopArea();
  if (app_.bus().notify(notice::IsEditWindowOpen)) {
    const int step = std::min(cascade_step_, std::max(area.height - 6, 0));
    area.y += step;
    area.height -= step;
    cascade_step_ = (cascade_step_ + 1) % kCascadeSteps;
  } else {
    cascade_step_ = 1;
  }

  auto* window = new TCLEditWindow(&app_.desktop(), app_.helpContexts(), name, number, wrap);
  if (!window->loaded()) {
    delete window;
    return nullptr;
  }
  window->editor().model().setReadOnly(readOnly);
  placeInTerminalCells(*window, area);
  if (visible) {
    window->show();
    window->activateDialog();
    window->editor().setFocus();
    window->redraw();
  } else {
    window->hide();
  }
  return window;
}

editor::TVMEditor* EditWindows::targetEditor() const {
  if (auto* focused = dynamic_cast<editor::TVMEditor*>(finalcut::FWidget::getFocusWidget()))
    return focused;
  return command_editor_;
}

namespace {

// Before the program ends: every modified text asks whether to save it; Cancel (or a
// failed save) keeps the program running. Once every window agreed, a text the writer chose
// not to save is not asked about again when closing the story closes its window.
bool editWindowsMayClose() {
  const auto* list = finalcut::FVTerm::getWindowList();
  if (!list) return true;
  const std::vector<finalcut::FVTerm*> windows(list->rbegin(), list->rend());  // front first
  std::vector<TCLEditWindow*> unsaved;
  for (finalcut::FVTerm* w : windows) {
    auto* window = dynamic_cast<TCLEditWindow*>(w);
    if (!window || window->hidesOnClose()) continue;
    if (!window->editor().valid()) return false;
    if (window->editor().model().modified()) unsaved.push_back(window);
  }
  for (TCLEditWindow* window : unsaved) window->editor().model().clearModified();
  return true;
}

}  // namespace

void EditWindows::showClipboard() {
  if (!clipboard_) return;
  clipboard_->show();
  // In front of the windows opened since it was last shown.
  clipboard_->raiseWindow();
  clipboard_->activateDialog();
  clipboard_->editor().setFocus();
  clipboard_->redraw();
}

// The editing group follows the focus: on while an editor has it; a menu or dialog of the
// editor's own (find, go to line) keeps it on.
void EditWindows::followFocus() {
  finalcut::FWidget* focus = finalcut::FWidget::getFocusWidget();
  auto* focusedEditor = dynamic_cast<editor::TVMEditor*>(focus);
  if (focusedEditor) command_editor_ = focusedEditor;
  bool on = focusedEditor != nullptr;
  if (!on && command_editor_ && (focus == nullptr || finalcut::FWidget::getOpenMenu())) on = true;
  if (editing_enabled_ == int(on)) return;
  editing_enabled_ = int(on);
  app_.commands().setGroupEnabled(kEditingGroup, on);
}

EditWindows::EditWindows(TQuillApp& app, const ResourceFile& resources)
    : app_(app), dialogs_(app, resources) {
  widgets::registerStandardControls();
  widgets::registerControl(
      "TQuillTVMMemo", [](finalcut::FWidget* parent, const widgets::ControlSpec& s) {
        auto* memo = new TQuillTVMMemo(parent);
        memo->setGeometry(
            finalcut::FPoint{s.x, s.y},
            finalcut::FSize{std::size_t(std::max(s.width, 1)), std::size_t(std::max(s.height, 1))});
        return static_cast<finalcut::FWidget*>(memo);
      });
  editor::setDialogHandler(
      [this](editor::DialogRequest& request) { return dialogs_.answer(request); });
  editor::setProgressCallback([this](int action, int command, long done, long total) {
    dialogs_.showProgress(action, command, done, total);
  });
  editor::setFocusHook([this](editor::TVMEditor* editor, editor::FocusChange change) {
    if (change == editor::FocusChange::Gained) command_editor_ = editor;
    if (change == editor::FocusChange::Destroyed && command_editor_ == editor)
      command_editor_ = nullptr;
  });

  // The clipboard: a hidden window over the whole desktop that closing only hides.
  clipboard_ = new TCLEditWindow(&app.desktop(), app.helpContexts(), "", kPlainTextWindow, true);
  clipboard_->setHideOnClose(true);
  editor::setClipboard(&clipboard_->editor());
  placeInTerminalCells(*clipboard_, app.desktopArea());
  clipboard_->hide();

  app.addQuitCheck(editWindowsMayClose);
  app.registerCommand(command::kOpenTextFile, [this] { open("*", true, false, kPlainTextWindow); });
  app.registerCommand(command::kShowClipboard, [this] { showClipboard(); });
  const struct {
    int command;
    EditAction action;
  } editing[] = {{command::kCut, EditAction::Cut},
                 {command::kCopy, EditAction::Copy},
                 {command::kPaste, EditAction::Paste},
                 {command::kUndo, EditAction::Undo},
                 {command::kClear, EditAction::Clear},
                 {command::kRedo, EditAction::Redo},
                 {command::kFind, EditAction::Find},
                 {command::kReplace, EditAction::Replace},
                 {command::kSearchAgain, EditAction::SearchAgain}};
  for (const auto& e : editing) {
    const EditAction action = e.action;
    app.registerCommand(e.command, [this, action] {
      if (editor::TVMEditor* target = targetEditor()) target->run(action);
    });
  }
  app.addIdleTask([this] { followFocus(); });
}

EditWindows::~EditWindows() {
  // The windows left on the desktop outlive this object: nothing of the kit may call back.
  editor::setDialogHandler({});
  editor::setProgressCallback({});
  editor::setFocusHook({});
  editor::setClipboard(nullptr);
  delete clipboard_;
}

}  // namespace quill::ui
