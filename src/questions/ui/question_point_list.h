// TQuestionPointListBox: the entry list of a question window, one "%2d. text" row per
// character or plot point.
#pragma once

#include <final/final.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "questions/question_view.h"

namespace quill::ui {

// The row of entry `position` (from 0): its 1-based number in "%2d. " and the text cut to
// `width` less the four number columns; control characters and 127 shown as blanks.
std::string questionPointRow(int position, std::string_view text, int width);

// Ctrl+Left and Ctrl+Right step through questions and through list points wherever the
// focus is in a question window or a point editor: for those keys, accepts the event and
// returns -1 or 1; for any other key returns 0 and leaves the event alone.
int takeStepKey(finalcut::FKeyEvent* ev);

class TQuestionPointListBox final : public finalcut::FListBox {
 public:
  // `command` receives the question-stepping keys as commands 132 and 133.
  TQuestionPointListBox(finalcut::FWidget* parent, std::function<void(int)> command);

  // Refills the rows and puts the cursor on entry `focus` (from 0; clamped).
  void fill(const std::vector<questions::ListEntry>& entries, int focus);

  void onKeyPress(finalcut::FKeyEvent* ev) override;

 private:
  std::function<void(int)> command_;
};

}  // namespace quill::ui
