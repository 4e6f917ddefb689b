// The ASCII chart's table of all 256 characters, 32 to a row, with the focused cell the
// cursor keys, Home, End, a typed character or the mouse choose, and its report line.
#pragma once

#include <string>

namespace quill {

class AsciiChart {
 public:
  static constexpr int kColumns = 32;
  static constexpr int kRows = 8;

  // The character a cell shows.
  static int characterAt(int column, int row) { return row * kColumns + column; }

  int focused() const { return focused_; }
  int column() const { return focused_ % kColumns; }
  int row() const { return focused_ / kColumns; }

  // Cursor keys: one cell in a direction, staying on the table at its edges.
  void moveBy(int columns, int rows);
  void home() { focused_ = 0; }
  void end() { focused_ = kColumns * kRows - 1; }
  // Any other key focuses the cell of its character code (column code mod 32, row
  // (code div 32) mod 8).
  void focusCharacter(int code);
  // The mouse: the cell under it, when it is on the table.
  void focusCell(int column, int row);

  // "  Char: X Decimal:  65 Hex 41     ": the character as its raw code (column 8; a blank for
  // character 0), its value in three places and in two hexadecimal places. The caller draws
  // the character byte through the code-page-437 glyphs.
  static std::string reportLine(int character);
  static constexpr int kReportCharColumn = 8;

 private:
  int focused_ = 0;
};

}  // namespace quill
