// Showing and hiding the editor's scroll bars with the focus.
#include "widgets/ui/scroll_bar.h"

namespace quill::editor {

TVMScrollBar::TVMScrollBar(finalcut::Orientation orientation, finalcut::FWidget* parent)
    : finalcut::FScrollbar(orientation, parent) {
  ignorePadding();  // it lives in the owner's frame
}

void TVMScrollBar::setHiddenUntilFocused(bool on) {
  hiddenUntilFocused_ = on;
  if (on) hide();
}

void TVMScrollBar::followFocus(bool focused) {
  if (!hiddenUntilFocused_) return;
  if (focused && !isShown()) {
    show();
    redraw();
  }
  if (!focused && isShown()) {
    hide();
    if (getParentWidget()) getParentWidget()->redraw();
  }
}

}  // namespace quill::editor
