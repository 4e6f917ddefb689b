// Layout and closing of the edit window.
#include "widgets/ui/vm_edit_window.h"

namespace quill::editor {

TVMEditWindow::TVMEditWindow(finalcut::FWidget* parent, const std::string& fileName, bool wrap)
    : finalcut::FDialog(parent),
      editor_(new TVMFileEditor(this)),
      indicator_(new TVMIndicator(this)),
      vbar_(new TVMScrollBar(finalcut::Orientation::Vertical, this)) {
  setResizeable(true);
  setMinimizable(true);
  unsetShadow();
  vbar_->setHiddenUntilFocused(true);
  if (!wrap) {
    hbar_ = new TVMScrollBar(finalcut::Orientation::Horizontal, this);
    hbar_->setHiddenUntilFocused(true);
  }
  editor_->model().setWrap(wrap);
  // The bars are handed over only after the wrap test, since the horizontal one is created there
  // and only for unwrapped text.
  editor_->setScrollBars(hbar_, vbar_);
  editor_->setIndicator(indicator_);
  if (!fileName.empty()) loaded_ = editor_->load(fileName);
  // The title reads the editor's file name, so it is set after the load.
  updateTitle();
}

void TVMEditWindow::updateTitle() {
  const std::string& name = editor_->fileName();
  if (editor_->isClipboard())
    setText("Clipboard");
  else
    setText(finalcut::FString{name.empty() ? std::string("Untitled") : name});
}

void TVMEditWindow::initLayout() {
  finalcut::FDialog::initLayout();
  layoutChildren();
}

void TVMEditWindow::adjustSize() {
  finalcut::FDialog::adjustSize();
  layoutChildren();
}

void TVMEditWindow::layoutChildren() {
  const int w = static_cast<int>(getWidth());
  const int h = static_cast<int>(getHeight());
  // Below this size the children keep their old places; a height under 3 would turn h - 3 negative
  // and the cast into a huge size.
  if (w < 4 || h < 3) return;
  editor_->setGeometry(finalcut::FPoint{1, 1},
                       finalcut::FSize{getClientWidth(), getClientHeight()});
  // Inside the right frame, between its corners (row 1 is the title bar, row 2 the top edge).
  vbar_->setGeometry(finalcut::FPoint{w, 3}, finalcut::FSize{1, static_cast<std::size_t>(h - 3)});
  // The indicator takes columns 3 to 14 of the bottom edge and the horizontal bar starts at 15. At
  // width 80 that bar is 64 cells long and ends at column 78, short of the corner.
  indicator_->setGeometry(finalcut::FPoint{3, h}, finalcut::FSize{12, 1});
  if (hbar_ && w > 17)
    hbar_->setGeometry(finalcut::FPoint{15, h},
                       finalcut::FSize{static_cast<std::size_t>(w - 16), 1});
  // Wrapping comes after the new geometry because it depends on the editor's width.
  editor_->rewrap();
  updateTitle();
}

void TVMEditWindow::onKeyPress(finalcut::FKeyEvent* ev) {
  if (ev->key() == finalcut::FKey::Escape || ev->key() == finalcut::FKey::Escape_mintty) {
    // Esc is swallowed here and does not reach the base dialog's key handling.
    ev->accept();
    return;
  }
  finalcut::FDialog::onKeyPress(ev);
}

void TVMEditWindow::onClose(finalcut::FCloseEvent* ev) {
  // Hiding is decided first, so a window that only hides skips the editor's valid() check and
  // keeps its text.
  if (hideOnClose_) {
    ev->ignore();
    hide();
    if (getParentWidget()) getParentWidget()->redraw();
    return;
  }
  if (!editor_->valid()) {
    ev->ignore();
    return;
  }
  finalcut::FDialog::onClose(ev);
}

}  // namespace quill::editor
