// Focus moves and the report line of the ASCII chart.
#include "accessories/ascii_chart.h"

#include <algorithm>
#include <cstdio>

namespace quill {

void AsciiChart::moveBy(int columns, int rows) {
  // Clamping comes first because focusCell ignores a cell off the table instead of stopping at its
  // edge.
  focusCell(std::clamp(column() + columns, 0, kColumns - 1),
            std::clamp(row() + rows, 0, kRows - 1));
}

void AsciiChart::focusCharacter(int code) {
  if (code < 0) return;
  // Code 200 gives column 8, row 6. The final mod wraps codes above 255, so 300 lands on the cell
  // of 44.
  focusCell(code % kColumns, (code / kColumns) % kRows);
}

void AsciiChart::focusCell(int column, int row) {
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return;
  focused_ = characterAt(column, row);
}

std::string AsciiChart::reportLine(int character) {
  // Keeping the low byte holds both figures within their fixed places.
  const int code = character & 0xFF;
  std::string line = "  Char: ";
  line += code == 0 ? ' ' : static_cast<char>(code);
  char figures[40];
  std::snprintf(figures, sizeof figures, " Decimal: %3d Hex %02X     ", code, code);
  return line + figures;
}

}  // namespace quill
