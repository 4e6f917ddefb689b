// Drawing of the position indicator.
#include "widgets/ui/indicator.h"

#include <cstdio>

namespace quill::editor {

// Shows a line and column pair with a modified mark, pushed in through setValue(), and stays out
// of the focus order and the parent's padding.
TVMIndicator::TVMIndicator(finalcut::FWidget* parent) : finalcut::FWidget(parent) {
  setFocusable(false);
  ignorePadding();
}

void TVMIndicator::setValue(std::size_t line, std::size_t column, bool modified) {
  if (line == line_ && column == column_ && modified == modified_) return;
  line_ = line;
  column_ = column;
  modified_ = modified;
  // The values are stored even while hidden, so a later draw() is current.
  if (isShown()) redraw();
}

void TVMIndicator::draw() {
  const auto& theme = getColorTheme();
  setColor(theme->dialog_fg, theme->dialog_bg);
  char text[48];
  std::snprintf(text, sizeof text, "%c %zu:%zu ", modified_ ? '*' : ' ', line_, column_);
  finalcut::FString shown{text};
  const std::size_t width = getWidth();
  // Blanks wipe a longer earlier value: "  9:5 " is 6 characters, so width 12 adds 6.
  if (shown.getLength() < width) shown += finalcut::FString(width - shown.getLength(), L' ');
  print() << finalcut::FPoint{1, 1} << shown.left(width);
}

}  // namespace quill::editor
