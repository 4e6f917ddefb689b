// Word wrap of a TextBuffer into visual rows of a given width, kept up to date line by
// line as the text changes, with the mapping between byte positions and (row, column).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/text_buffer.h"

namespace quill::text {

// One character of a drawn row: what is shown, the byte it comes from, the cells it covers.
struct RowCell {
  char32_t shown;      // the character, or a blank for a tab's cells and cut wide characters
  std::size_t pos;     // byte position in the buffer
  std::uint8_t width;  // 2 for a wide character, else 1
};

// A visual row as a view of a given width draws it from a given column.
struct DrawnRow {
  std::vector<RowCell> cells;
  std::size_t cellsUsed = 0;  // screen cells the cells cover, at most the view's width
  std::size_t endColumn = 0;  // the column the row reached: its width when it fits the view
};

inline constexpr std::size_t kTabSize = 8;  // the default tab stop distance
inline constexpr std::size_t kMaxTabSize = 16;

// Wrapping rule: a row breaks after the last blank that fits; blanks may hang past the
// right edge; a word longer than the width is split at the edge; a wide character that
// does not fit moves to the next row whole. With wrapping off every line is one row.
class TextLayout {
 public:
  explicit TextLayout(const TextBuffer& buffer) : buffer_(buffer) { rebuild(); }

  // Width in cells (at least 1) and the wrap switch; both re-wrap the whole text.
  void setWidth(std::size_t width);
  void setWrap(bool wrap);
  std::size_t width() const { return width_; }
  // Columns between tab stops (1..kMaxTabSize); re-wraps the whole text.
  void setTabSize(std::size_t size);
  std::size_t tabSize() const { return tabSize_; }
  bool wraps() const { return wrap_; }

  // Re-wraps every line (after TextBuffer::assign).
  void rebuild();
  // Lines [first, first + oldCount) of the previous text became [first, first + newCount).
  void linesChanged(std::size_t first, std::size_t oldCount, std::size_t newCount);

  std::size_t rowCount() const;
  std::size_t firstRowOfLine(std::size_t line) const;
  // The line a visual row belongs to.
  std::size_t lineOfRow(std::size_t row) const;
  // Byte range of a visual row, without the line's '\n'.
  std::size_t rowStart(std::size_t row) const;
  std::size_t rowEnd(std::size_t row) const;
  // True when the row ends in a soft break (the line goes on in the next row).
  bool rowIsSoftWrapped(std::size_t row) const;

  // Visual row and column (in cells) of a byte position.
  std::size_t rowOf(std::size_t pos) const;
  std::size_t columnOf(std::size_t pos) const;
  // The character boundary of a row closest to a column, never past the row's end (for a
  // soft-wrapped row, never onto the start of the next row).
  std::size_t posAt(std::size_t row, std::size_t column) const;

  // The cells of visual row `row` that a view `width` cells wide, scrolled `left` columns,
  // shows: a tab expands to blanks up to the next tab stop, a wide character cut by the right
  // edge or half scrolled off the left shows as one blank, combining marks take no cell.
  DrawnRow drawnRow(std::size_t row, std::size_t left, std::size_t width) const;

  // Cells that bytes of one line take from its start, tabs expanded.
  std::size_t cellsOf(std::string_view bytes) const;
  // The widest line in cells (for a horizontal scroll bar when wrapping is off).
  std::size_t widestLine() const;

 private:
  void wrapLine(std::size_t line, std::vector<uint32_t>& breaks) const;
  void ensurePrefix(std::size_t line) const;

  const TextBuffer& buffer_;
  std::size_t width_ = 80;
  std::size_t tabSize_ = kTabSize;
  bool wrap_ = true;
  // Offsets (from the line start) where the line's second, third, ... rows begin.
  std::vector<std::vector<uint32_t>> breaks_;
  // firstRow_[i] is the first visual row of line i; valid for i < prefixValid_.
  mutable std::vector<std::size_t> firstRow_;
  mutable std::size_t prefixValid_ = 0;
  mutable std::string scratch_;
  mutable std::size_t widest_ = 0;
  mutable bool widestValid_ = false;  // widestLine is cached until the next change
};

}  // namespace quill::text
