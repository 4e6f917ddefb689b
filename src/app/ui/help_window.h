// The modal help window: shows the topic of a help context, scrolls, and follows the
// topic's cross-references (Tab / Shift+Tab choose one, Enter or a click opens it,
// Backspace returns to the topic before). Esc closes the window.
#pragma once

#include <final/final.h>

#include <vector>

#include "app/help_file.h"

namespace quill::ui {

// The text area of the help window.
class HelpView final : public finalcut::FWidget {
 public:
  HelpView(const HelpFile& file, finalcut::FWidget* parent);

  // Shows the topic of `context` (or the contents), scrolled to the top, its first
  // cross-reference chosen. `remember` keeps the current topic for Backspace.
  void showTopic(int context, bool remember);
  const HelpTopic& topic() const { return *topic_; }

  void onKeyPress(finalcut::FKeyEvent* event) override;
  void onMouseDown(finalcut::FMouseEvent* event) override;
  void onWheel(finalcut::FWheelEvent* event) override;

 protected:
  void draw() override;

 private:
  std::size_t rows() const { return getHeight(); }
  void scrollTo(std::size_t top);
  void chooseLink(int step);
  void keepChosenVisible();
  void followChosen();
  void back();

  const HelpFile& file_;
  const HelpTopic* topic_;
  std::size_t top_ = 0;
  int chosen_ = -1;  // index into topic_->links, -1 for none
  std::vector<const HelpTopic*> history_;
};

class HelpWindow final : public finalcut::FDialog {
 public:
  // A modal window over `parent` (the application), sized to the terminal.
  HelpWindow(const HelpFile& file, int context, finalcut::FWidget* parent);

  // Called by the view when the topic changes.
  void topicChanged();

 protected:
  void adjustSize() override;

 private:
  void layout();
  HelpView view_;
};

}  // namespace quill::ui
