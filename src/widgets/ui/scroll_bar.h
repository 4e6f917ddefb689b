// TVMScrollBar: the scroll bar of an editor or memo, placed in its owner's frame and, when
// asked, shown only while its editor has the focus (as in edit windows and question windows).
#pragma once

#include <final/final.h>

namespace quill::editor {

class TVMScrollBar final : public finalcut::FScrollbar {
 public:
  TVMScrollBar(finalcut::Orientation orientation, finalcut::FWidget* parent);

  // On: hidden now and shown by followFocus(true) only.
  void setHiddenUntilFocused(bool on);
  bool hiddenUntilFocused() const { return hiddenUntilFocused_; }
  // The editor took (true) or lost the focus; the owner is redrawn where the bar was.
  void followFocus(bool focused);

 private:
  bool hiddenUntilFocused_ = false;
};

}  // namespace quill::editor
