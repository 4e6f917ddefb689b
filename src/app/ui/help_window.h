// The modal help window: shows the topic of a help context, scrolls, and follows the
// topic's cross-references (Tab / Shift+Tab choose one, Enter or a click opens it,
// Backspace returns to the topic before). Esc closes the window.
#pragma once

#include <final/final.h>

#include <string>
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
  void adjustSize() override;

 private:
  // One screen row: a piece of a topic line, broken at spaces to the view's width.
  struct Row {
    std::size_t line;
    std::size_t start;
    std::size_t length;
    std::size_t indent;  // blanks before the piece
  };

  std::size_t rows() const { return getHeight(); }
  void rewrap();
  // The row that shows character `column` of topic line `line`.
  std::size_t rowOf(std::size_t line, std::size_t column) const;
  // The link under a character of a topic line, -1 for none.
  int linkAt(std::size_t line, std::size_t column) const;
  void scrollTo(std::size_t top);
  void chooseLink(int step);
  void keepChosenVisible();
  void followChosen();
  void back();

  const HelpFile& file_;
  const HelpTopic* topic_;
  std::vector<std::wstring> text_;  // the topic's lines as characters
  std::vector<Row> rows_;
  std::size_t top_ = 0;  // first row shown
  int chosen_ = -1;      // index into topic_->links, -1 for none
  std::vector<const HelpTopic*> history_;
};

class HelpWindow final : public finalcut::FDialog {
 public:
  // A modal window over `parent` (the application), sized to the terminal.
  HelpWindow(const HelpFile& file, int context, finalcut::FWidget* parent);

  // Called by the view when the topic changes.
  void topicChanged();
  // Closes the window (Esc).
  void dismiss() { done(ResultCode::Reject); }

 protected:
  void adjustSize() override;

 private:
  void layout();
  HelpView view_;
};

}  // namespace quill::ui
