// TVMEditWindow: a window on a text file with its editor, the position indicator in the
// bottom frame (columns 3-14), a vertical scroll bar in the right frame and, when the text
// does not wrap, a horizontal one in the bottom frame; both show while the editor has the
// focus.
#pragma once

#include <final/final.h>

#include <string>

#include "widgets/ui/file_editor.h"
#include "widgets/ui/indicator.h"
#include "widgets/ui/scroll_bar.h"

namespace quill::editor {

class TVMEditWindow : public finalcut::FDialog {
 public:
  // An empty file name opens an untitled editor. wrap = false adds the horizontal bar.
  TVMEditWindow(finalcut::FWidget* parent, const std::string& fileName, bool wrap);

  TVMFileEditor& editor() { return *editor_; }
  // The file could be read (false after a read error: do not show the window).
  bool loaded() const { return loaded_; }
  // Closing only hides the window (the clipboard's).
  void setHideOnClose(bool hide) { hideOnClose_ = hide; }
  bool hidesOnClose() const { return hideOnClose_; }

  void onClose(finalcut::FCloseEvent* ev) override;
  // Esc does not close a window on a file (the library's dialogs close on it): one stray
  // Esc would raise the save question, and the next letter typed could answer it.
  void onKeyPress(finalcut::FKeyEvent* ev) override;

 protected:
  void adjustSize() override;
  void initLayout() override;
  void layoutChildren();
  void updateTitle();

 private:
  // Children on the heap, owned and deleted by the library after the dialog's own
  // teardown: the dialog's destructor switches windows and may still reach the focus.
  TVMFileEditor* editor_;
  TVMIndicator* indicator_;
  TVMScrollBar* vbar_;
  TVMScrollBar* hbar_ = nullptr;
  bool loaded_ = true;
  bool hideOnClose_ = false;
};

}  // namespace quill::editor
