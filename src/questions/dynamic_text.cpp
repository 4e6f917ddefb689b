// The shown row of a dynamic text view.
#include "questions/dynamic_text.h"

#include <algorithm>

namespace quill::questions {

// Cuts a text to one column less than the view, blanks bytes outside printable ASCII, then dots
// the tail.
std::string dynamicTextRow(std::string_view text, int width) {
  if (width < 2) return "";
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(width - 1));
  std::string row(text.substr(0, n));
  for (char& c : row) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u > 126) c = ' ';
  }
  // Width 10 keeps 9 characters and dots columns 6 to 8; shorter texts get fewer dots.
  for (int col = std::max(0, width - 4); col <= width - 2; ++col) {
    if (static_cast<std::size_t>(col) < row.size()) row[col] = '.';
  }
  return row;
}

}  // namespace quill::questions
