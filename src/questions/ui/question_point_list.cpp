// The entry list of question windows.
#include "questions/ui/question_point_list.h"

#include <algorithm>
#include <cstdio>

#include "base/command_numbers.h"
#include "widgets/text_width.h"

namespace quill::ui {

// Turns list entries into numbered one-line rows and sends the question-stepping keys to the
// owner. fill() has each entry cut by questionPointRow() to the inner width of the list box, then
// sets the cursor; the box must have its size by then, since rows are not cut again later. A key
// press goes through takeStepKey() first, and what that declines reaches the list box.
std::string questionPointRow(int position, std::string_view text, int width) {
  char number[16];
  std::snprintf(number, sizeof number, "%2d. ", position + 1);
  std::string row(number);
  // Decoding draws controls, 127 and stray bytes as what the screen can show; a line break
  // of a plot point with paragraphs takes one blank.
  int room = std::max(width - 4, 0);
  // The whole run is consumed below, so two CR LF pairs in a row still cost one column.
  const auto isBreak = [](char c) { return c == '\r' || c == '\n' || c == '\xFF'; };
  while (!text.empty()) {
    if (isBreak(text.front())) {
      if (room == 0) break;
      --room;
      row += ' ';
      while (!text.empty() && isBreak(text.front())) text.remove_prefix(1);
      continue;
    }
    const text::Decoded d = text::decode(text);
    // A character two columns wide with one column left ends the row; it is not split or skipped.
    if (d.width > room) break;
    room -= d.width;
    text::appendUtf8(d.shown, row);
    text.remove_prefix(d.length);
  }
  return row;
}

TQuestionPointListBox::TQuestionPointListBox(finalcut::FWidget* parent,
                                             std::function<void(int)> command)
    : finalcut::FListBox(parent), command_(std::move(command)) {}

void TQuestionPointListBox::fill(const std::vector<questions::ListEntry>& entries, int focus) {
  clear();
  const int width = std::max(int(getWidth()) - 2, 8);
  for (std::size_t i = 0; i < entries.size(); ++i)
    insert(finalcut::FString{questionPointRow(int(i), entries[i].text, width)});
  // The list box counts items from 1, focus from 0: with three entries a focus of 5 becomes 2, and
  // item 3 is current. An empty list has no valid range to clamp to.
  if (!entries.empty())
    setCurrentItem(std::size_t(std::clamp(focus, 0, int(entries.size()) - 1)) + 1);
}

int takeStepKey(finalcut::FKeyEvent* ev) {
  const finalcut::FKey key = ev->key();
  if (key != finalcut::FKey::Ctrl_left && key != finalcut::FKey::Ctrl_right) return 0;
  ev->accept();
  return key == finalcut::FKey::Ctrl_left ? -1 : 1;
}

void TQuestionPointListBox::onKeyPress(finalcut::FKeyEvent* ev) {
  if (const int step = takeStepKey(ev)) {
    command_(step < 0 ? command::kPreviousQuestion : command::kNextQuestion);
    return;
  }
  finalcut::FListBox::onKeyPress(ev);
}

}  // namespace quill::ui
