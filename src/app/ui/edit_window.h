// TCLEditWindow, the program's window on text files and generated reports; opening one
// (command 122 and the report commands); the clipboard window (command 128); and the
// program's answers to the editor kit: its dialog requests and its progress window.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <string>
#include <string_view>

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
  // number: kPlainTextWindow for an ordinary text file, else the report shown.
  TCLEditWindow(finalcut::FWidget* parent, const std::string& fileName, int number, bool wrap);
  ~TCLEditWindow() override;

  int windowNumber() const { return number_; }

  // 181 closes, 380 closes when info is this window's number, 501 is answered by every
  // edit window but the clipboard's, 504 re-wraps. A zoom or resize re-wraps by itself
  // (the edit window lays its editor out again).
  bool onNotice(int number, std::intptr_t info) override;

 private:
  int number_;
};

// Opens an edit window on a file. A directory or a name ending in '/' gets "*" appended;
// a name holding '*' or '?' runs the "Open file" dialog on it (nothing on Cancel). The
// window covers the desktop, its top edge one row lower per edit window already open
// (wrapping to the top after eleven). Reports that do not wrap get a horizontal scroll
// bar. Returns the inserted window, or null when nothing was opened.
TCLEditWindow* openEditWindow(std::string_view name, bool visible, bool readOnly, int number,
                              bool wrap = true);

// Installs the dialog-request handler and the progress window, creates the hidden
// clipboard window, and registers commands 122, 128 and the editing group (20-24, 32,
// 129-131, enabled while an editor has the focus). resources must outlive the app.
void installEditWindows(TQuillApp& app, const ResourceFile& resources);

// The dialog-request table, usable on its own (tests, other windows).
int answerEditorRequest(editor::DialogRequest& request);

}  // namespace quill::ui
