// The list box whose lines fit its width.
#include "widgets/ui/cut_list_box.h"

#include <algorithm>

#include "widgets/text_width.h"

namespace quill::widgets {

// Holds the items whole and fills the library's list with copies cut by display width. New items,
// a new line shaper and a change of width all lead to relist(), which rebuilds the lines from
// items_ and restores the focus. Indexes here count from 0, the library's from 1.
std::string cutToWidth(std::string_view text, std::size_t width) {
  std::string shown;
  std::size_t room = width;
  while (!text.empty()) {
    const text::Decoded d = text::decode(text);
    if (d.width > room) break;
    room -= d.width;
    text::appendUtf8(d.shown, shown);
    text.remove_prefix(d.length);
  }
  return shown;
}

TCutListBox::TCutListBox(finalcut::FWidget* parent) : TDBClickListBox(parent) {}

void TCutListBox::setItems(std::vector<std::string> items) {
  items_ = std::move(items);
  relist();
}

void TCutListBox::setLineText(LineText lineText) {
  lineText_ = std::move(lineText);
  relist();
}

std::size_t TCutListBox::focused() const { return getCount() == 0 ? 0 : currentItem() - 1; }

// Clamped: index 9 of 4 items focuses item 3.
void TCutListBox::setFocused(std::size_t index) {
  if (items_.empty()) return;
  setCurrentItem(std::min(index, items_.size() - 1) + 1);
  if (isShown()) redraw();
}

std::size_t TCutListBox::lineWidth() const {
  // The library draws a line from the frame's second column and scrolls sideways once a
  // line reaches the scroll bar's column.
  return getWidth() > 4 ? getWidth() - 4 : 1;
}

std::string TCutListBox::line(std::size_t index) const {
  if (index >= getCount()) return {};
  return getItem(index + 1).getText().toString();
}

void TCutListBox::adjustSize() {
  TDBClickListBox::adjustSize();
  // Relisting only on a changed width spares a rebuild at each layout pass.
  if (lineWidth() != listedWidth_) relist();
}

void TCutListBox::relist() {
  // Read before clear(), which empties the list that focused() asks.
  const std::size_t keep = focused();
  const std::size_t width = lineWidth();
  listedWidth_ = width;
  clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const std::string text = lineText_ ? lineText_(i, width) : items_[i];
    // Cut again because a shaper may return more than the width it was given.
    insert(finalcut::FString{cutToWidth(text, width)});
  }
  setFocused(keep);
  if (isShown()) redraw();
}

}  // namespace quill::widgets
