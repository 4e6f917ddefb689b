// TVMEditor: the editing view on FINAL CUT over an EditorModel. Draws the visible rows,
// maps keys through the key maps, selects with Shift and the mouse, scrolls with linked
// scroll bars, and asks the program for dialogs through the kit's hooks.
#pragma once

#include <final/final.h>

#include <string>
#include <string_view>

#include "widgets/editor_model.h"
#include "widgets/ui/editor_hooks.h"

namespace quill::editor {

class TVMIndicator;
class TVMScrollBar;

class TVMEditor : public finalcut::FWidget {
 public:
  explicit TVMEditor(finalcut::FWidget* parent = nullptr);
  ~TVMEditor() override;

  EditorModel& model() { return model_; }
  const EditorModel& model() const { return model_; }

  // Scroll bars and indicator living in the owning window; any may be null. Bars marked
  // hidden-until-focused show only while this editor has the focus.
  void setScrollBars(TVMScrollBar* horizontal, TVMScrollBar* vertical);
  void setIndicator(TVMIndicator* indicator) { indicator_ = indicator; }

  // Carries out an action as its key would; false when it did not apply.
  virtual bool run(EditAction action);
  // Inserts text at the cursor (CR, LF, CR LF, LF CR are each one break).
  bool insertString(std::string_view text);

  // Edit lock: while the count is above zero changes do not redraw; the last unlock
  // redraws once.
  void lock() { ++lockCount_; }
  void unlock();

  // Re-wraps to the current width (after a zoom or resize of the owner).
  void rewrap();
  // Shows the model's state: scroll bars, indicator, cursor, text.
  void refresh();

  bool isClipboard() const { return clipboard() == this; }

  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onMouseDown(finalcut::FMouseEvent* ev) override;
  void onMouseUp(finalcut::FMouseEvent* ev) override;
  void onMouseMove(finalcut::FMouseEvent* ev) override;
  void onMouseDoubleClick(finalcut::FMouseEvent* ev) override;
  void onWheel(finalcut::FWheelEvent* ev) override;
  void onFocusIn(finalcut::FFocusEvent* ev) override;
  void onFocusOut(finalcut::FFocusEvent* ev) override;
  // The library sends no focus event when focus is set directly; both paths end here.
  bool setFocus(bool enable = true) override;

 protected:
  void draw() override;
  void adjustSize() override;
  // Text position under a mouse event (widget-relative, 1-based).
  std::size_t positionAtMouse(const finalcut::FPoint& p) const;
  // Find, replace, search again, go to line, read and save block through the dialogs.
  bool doFind(bool replace);
  bool searchAgain();
  bool doGotoLine();
  // Asks for the editing options (request 11); they also become the default.
  bool doOptions();
  bool readBlock();
  bool saveBlock();
  // Reads a whole file; false (after the read-error request) when it cannot. Both show the
  // progress window for files over 1 MB, closed before any error is reported.
  bool readFileBytes(const std::string& path, std::string& out);
  // Writes bytes to path through a temporary file renamed over it; reports failures.
  bool writeFileBytes(const std::string& path, std::string_view bytes);

  EditorModel model_;

 private:
  void updateScrollBars();
  void cursorToScreen();
  void onBarChange(const TVMScrollBar* bar);
  void focusChanged(bool focused);

  TVMScrollBar* hbar_ = nullptr;
  TVMScrollBar* vbar_ = nullptr;
  TVMIndicator* indicator_ = nullptr;
  int lockCount_ = 0;
  bool dirty_ = false;
  bool prefixPending_ = false;
  bool dragging_ = false;
  bool focused_ = false;
  bool lastReplace_ = false;  // search again repeats a replace
  unsigned long drawnChange_ = static_cast<unsigned long>(-1);
};

}  // namespace quill::editor
