// TCLEditWindow, the program's window on text files and generated reports, and EditWindows,
// which opens them (command 122 and the report commands), keeps the clipboard window
// (command 128) and answers the editor kit.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/ui/edit_window_dialogs.h"
#include "widgets/ui/notice_bus.h"
#include "widgets/ui/vm_edit_window.h"

namespace quill {
class ResourceFile;
}

namespace quill::ui {

class TQuillApp;

// The number of a window on an ordinary text file; a report's window carries the number
// notice 380 announces its rewrite with (0 and up: the protagonist notes are 0).
inline constexpr int kPlainTextWindow = -1;

class TCLEditWindow : public editor::TVMEditWindow, public NoticeReceiver {
 public:
  // number: kPlainTextWindow for an ordinary text file, else the report shown. `help`
  // outlives the window.
  TCLEditWindow(finalcut::FWidget* parent, widgets::HelpContexts& help, const std::string& fileName,
                int number, bool wrap);
  ~TCLEditWindow() override;

  int windowNumber() const { return number_; }

  // 181 closes, 380 closes when info is this window's number, 501 is answered by every
  // edit window but the clipboard's, 504 re-wraps. A zoom or resize re-wraps by itself
  // (the edit window lays its editor out again).
  bool onNotice(int number, std::intptr_t info) override;

 private:
  widgets::HelpContexts& help_;
  int number_;
};

// The program's text windows: opening one on a file, the hidden clipboard window, the
// editing commands routed to the focused editor, and the editor kit's requests answered.
class EditWindows {
 public:
  // Installs the editor kit's dialog, progress and focus handlers, creates the hidden
  // clipboard window, and registers commands 122, 128 and the editing group (20-24, 32,
  // 129-131, enabled while an editor has the focus). `app` and `resources` outlive this
  // object, which takes its handlers and the clipboard window away again when it goes.
  EditWindows(TQuillApp& app, const ResourceFile& resources);
  ~EditWindows();
  EditWindows(const EditWindows&) = delete;
  EditWindows& operator=(const EditWindows&) = delete;

  // Opens an edit window on a file. A directory or a name ending in '/' gets "*" appended;
  // a name holding '*' or '?' runs the "Open file" dialog on it (nothing on Cancel). The
  // window covers the desktop, its top edge one row lower per edit window already open
  // (wrapping to the top after eleven). Reports that do not wrap get a horizontal scroll
  // bar. Returns the inserted window, or null when nothing was opened.
  TCLEditWindow* open(std::string_view name, bool visible, bool readOnly, int number,
                      bool wrap = true);

 private:
  editor::TVMEditor* targetEditor() const;
  void showClipboard();
  void followFocus();

  TQuillApp& app_;
  EditorDialogs dialogs_;
  // The step by which the next edit window's top edge moves down: 1 to 10, then 0 again,
  // so the twelfth window in a row starts at the top edge once more.
  int cascade_step_ = 1;
  TCLEditWindow* clipboard_ = nullptr;
  // The editor the editing commands act on: the focused one, or the last one focused while
  // a menu has the keyboard.
  editor::TVMEditor* command_editor_ = nullptr;
  int editing_enabled_ = -1;  // the editing group's state as last set (-1: not yet)
};

}  // namespace quill::ui
