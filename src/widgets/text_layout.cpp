// Line-by-line word wrap with a lazily rebuilt table of each line's first row.
#include "widgets/text_layout.h"

#include <algorithm>

#include "widgets/text_width.h"

namespace quill::text {
namespace {

// Cells taken by the character at bytes[0] when it starts at column col.
struct Cell {
  // Bytes to step over, at least one for ASCII.
  std::size_t length;
  std::size_t width;
  // True for space and tab, after which a row may break.
  bool blank;
};

// Needs at least one byte. A tab reaches to the next stop, so its width depends on col: with tab
// size 8 at column 10 it takes 6 cells.
Cell cellAt(std::string_view bytes, std::size_t col, std::size_t tab) {
  const char c = bytes[0];
  if (c == '\t') return {1, tab - col % tab, true};
  if (static_cast<unsigned char>(c) < 0x80) return {1, 1, c == ' '};
  const Decoded d = decode(bytes);
  return {d.length, d.width, false};
}

}  // namespace

void TextLayout::setWidth(std::size_t width) {
  width = std::max<std::size_t>(width, 1);
  if (width == width_) return;
  width_ = width;
  // Without wrapping no break depends on the width; the new value is kept for when setWrap turns
  // wrapping on.
  if (wrap_) rebuild();
}

void TextLayout::setTabSize(std::size_t size) {
  size = std::clamp<std::size_t>(size, 1, kMaxTabSize);
  if (size == tabSize_) return;
  tabSize_ = size;
  // Needed even without wrapping, since the cached widest line depends on the tab size.
  rebuild();
}

void TextLayout::setWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  rebuild();
}

void TextLayout::rebuild() {
  widestValid_ = false;
  breaks_.assign(buffer_.lineCount(), {});
  if (wrap_)
    for (std::size_t i = 0; i < breaks_.size(); ++i) wrapLine(i, breaks_[i]);
  // One entry more than there are lines: the last holds the total row count. Zero valid entries
  // makes ensurePrefix refill the table on demand.
  firstRow_.assign(breaks_.size() + 1, 0);
  prefixValid_ = 0;
}

// Collects the offsets at which the second and later rows begin. They count from the line's start,
// so edits in other lines leave them valid.
void TextLayout::wrapLine(std::size_t line, std::vector<uint32_t>& breaks) const {
  breaks.clear();
  const std::size_t start = buffer_.lineStart(line);
  const std::size_t len = buffer_.lineEnd(line) - start;
  const std::string_view bytes = buffer_.view(start, len, scratch_);
  if (len <= width_ && std::none_of(bytes.begin(), bytes.end(), [](char c) {
        return c == '\t' || static_cast<unsigned char>(c) >= 0xE0;
      }))
    return;  // no tab and no wide character: cells <= bytes <= width
  std::size_t col = 0;
  std::size_t rowStart = 0;
  std::size_t lastBreak = 0;  // offset just after the last blank of this row, 0 = none
  std::size_t colAtBreak = 0;
  for (std::size_t i = 0; i < len;) {
    const Cell cell = cellAt(bytes.substr(i), col, tabSize_);
    // Blanks never force a break but hang past the edge, and zero-width characters stay with the
    // one before them.
    if (!cell.blank && cell.width > 0 && col + cell.width > width_) {
      // Breaks after the last blank, or in mid-word if the row has none. At width 5, "ab cdef"
      // overflows at 'e' and breaks at offset 3, giving "ab " and "cdef".
      std::size_t next = (lastBreak > rowStart) ? lastBreak : i;
      if (next == rowStart) next = i;  // a row takes at least one character
      // False when the row's first character alone is too wide. It is then placed anyway, which
      // keeps the loop moving.
      if (next > rowStart) {
        breaks.push_back(static_cast<uint32_t>(next));
        // The cells already measured after the blank move to the new row. They contain no tab, as
        // a tab is itself a blank, so their widths do not change with the column.
        col = (next == lastBreak) ? col - colAtBreak : 0;
        rowStart = next;
        lastBreak = 0;
        continue;  // re-measure this character on the new row
      }
    }
    col += cell.width;
    i += cell.length;
    if (cell.blank) {
      lastBreak = i;
      colAtBreak = col;
    }
  }
}

// Call after the buffer has changed: wrapLine reads the new text, while breaks_ still describes
// the old lines.
void TextLayout::linesChanged(std::size_t first, std::size_t oldCount, std::size_t newCount) {
  widestValid_ = false;
  bool sameRows = oldCount == newCount;
  std::vector<std::vector<uint32_t>> fresh(newCount);
  for (std::size_t i = 0; i < newCount; ++i) {
    if (wrap_) wrapLine(first + i, fresh[i]);
    if (sameRows && fresh[i].size() != breaks_[first + i].size()) sameRows = false;
  }
  if (oldCount == newCount) {
    for (std::size_t i = 0; i < newCount; ++i) breaks_[first + i].swap(fresh[i]);
  } else {
    breaks_.erase(breaks_.begin() + first, breaks_.begin() + first + oldCount);
    breaks_.insert(breaks_.begin() + first, std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
    firstRow_.resize(breaks_.size() + 1);
  }
  // If every line kept its number of rows, the table stays right even though break offsets moved.
  // Otherwise entries from first on are recounted.
  if (!sameRows) prefixValid_ = std::min(prefixValid_, first);
}

// Entries below prefixValid_ are correct. Counting resumes from the last of them, so a lookup near
// the top never walks the whole text.
void TextLayout::ensurePrefix(std::size_t line) const {
  if (line < prefixValid_) return;
  std::size_t i = prefixValid_;
  std::size_t row = i == 0 ? 0 : firstRow_[i - 1] + breaks_[i - 1].size() + 1;
  for (; i <= line && i < breaks_.size(); ++i) {
    firstRow_[i] = row;
    row += breaks_[i].size() + 1;
  }
  if (i == breaks_.size()) firstRow_[i] = row;
  // The total is not counted as valid, so asking for it always gets here, but costs one addition
  // once all lines are done.
  prefixValid_ = std::max(prefixValid_, i);
}

std::size_t TextLayout::rowCount() const {
  ensurePrefix(breaks_.size());
  return firstRow_[breaks_.size()];
}

std::size_t TextLayout::firstRowOfLine(std::size_t line) const {
  ensurePrefix(line);
  return firstRow_[line];
}

std::size_t TextLayout::lineOfRow(std::size_t row) const {
  ensurePrefix(breaks_.size());
  auto it = std::upper_bound(firstRow_.begin(), firstRow_.begin() + breaks_.size(), row);
  return static_cast<std::size_t>(it - firstRow_.begin()) - 1;
}

std::size_t TextLayout::rowStart(std::size_t row) const {
  const std::size_t line = lineOfRow(row);
  // Reading firstRow_ directly is fine here, because lineOfRow has just brought it up to date.
  const std::size_t k = row - firstRow_[line];
  return buffer_.lineStart(line) + (k == 0 ? 0 : breaks_[line][k - 1]);
}

std::size_t TextLayout::rowEnd(std::size_t row) const {
  const std::size_t line = lineOfRow(row);
  const std::size_t k = row - firstRow_[line];
  // A wrapped row ends where the next begins, so it includes its trailing blanks.
  if (k < breaks_[line].size()) return buffer_.lineStart(line) + breaks_[line][k];
  return buffer_.lineEnd(line);
}

bool TextLayout::rowIsSoftWrapped(std::size_t row) const {
  const std::size_t line = lineOfRow(row);
  return row - firstRow_[line] < breaks_[line].size();
}

std::size_t TextLayout::rowOf(std::size_t pos) const {
  const std::size_t line = buffer_.lineOf(pos);
  const auto& br = breaks_[line];
  const auto offset = static_cast<uint32_t>(pos - buffer_.lineStart(line));
  // A position exactly on a break counts to the row that starts there: with a break at 3, offset 2
  // gives 0 and offset 3 gives 1.
  const auto k =
      static_cast<std::size_t>(std::upper_bound(br.begin(), br.end(), offset) - br.begin());
  return firstRowOfLine(line) + k;
}

std::size_t TextLayout::columnOf(std::size_t pos) const {
  const std::size_t row = rowOf(pos);
  const std::size_t start = rowStart(row);
  return cellsOf(buffer_.view(start, pos - start, scratch_));
}

std::size_t TextLayout::posAt(std::size_t row, std::size_t column) const {
  const std::size_t start = rowStart(row);
  std::size_t end = rowEnd(row);
  const std::string_view bytes = buffer_.view(start, end - start, scratch_);
  std::size_t col = 0;
  std::size_t i = 0;
  std::size_t lastStart = 0;
  while (i < bytes.size()) {
    const Cell cell = cellAt(bytes.substr(i), col, tabSize_);
    // A column inside a wide character or tab yields that character's start. Zero-width characters
    // are stepped over, so the result lies behind marks that follow a letter.
    if (col + cell.width > column && cell.width > 0) break;
    lastStart = i;
    col += cell.width;
    i += cell.length;
  }
  // The start of the next row belongs to that row: stay on the last character here.
  if (i == bytes.size() && rowIsSoftWrapped(row) && !bytes.empty()) i = lastStart;
  return start + i;
}

DrawnRow TextLayout::drawnRow(std::size_t row, std::size_t left, std::size_t width) const {
  DrawnRow drawn;
  if (row >= rowCount()) return drawn;
  const std::size_t start = rowStart(row);
  const std::string_view bytes = buffer_.view(start, rowEnd(row) - start, scratch_);
  // An alias of the result, so endColumn is the column where drawing stopped, which may be before
  // the row's end.
  std::size_t& col = drawn.endColumn;
  std::size_t& used = drawn.cellsUsed;
  const auto blank = [&](std::size_t pos) {
    drawn.cells.push_back({U' ', pos, 1});
    ++used;
  };
  for (std::size_t i = 0; i < bytes.size() && used < width;) {
    const std::size_t pos = start + i;
    if (bytes[i] == '\t') {
      const std::size_t next = (col / tabSize_ + 1) * tabSize_;
      // Cells left of the view are counted but not drawn, so a tab may show only in part. Each
      // drawn cell carries the tab's own position.
      for (; col < next; ++col)
        if (col >= left && used < width) blank(pos);
      ++i;
      continue;
    }
    const Decoded d = decode(bytes.substr(i));
    i += d.length;
    if (d.width == 0) continue;  // combining marks are not drawn on their own
    if (col >= left) {
      if (used + d.width > width) {
        blank(pos);  // a wide character cut by the right edge
      } else {
        drawn.cells.push_back({d.shown, pos, d.width});
        used += d.width;
      }
    } else if (col + d.width > left) {
      blank(pos);  // the right half of a wide character scrolled off the left
    }
    col += d.width;
  }
  return drawn;
}

// The bytes must begin at a row or line start, since tab widths are measured from column 0.
std::size_t TextLayout::cellsOf(std::string_view bytes) const {
  std::size_t col = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const Cell cell = cellAt(bytes.substr(i), col, tabSize_);
    col += cell.width;
    i += cell.length;
  }
  return col;
}

// Measures whole lines regardless of wrapping, so setWidth alone need not drop the cached value;
// rebuild and linesChanged do.
std::size_t TextLayout::widestLine() const {
  if (widestValid_) return widest_;
  std::size_t widest = 0;
  for (std::size_t line = 0; line < buffer_.lineCount(); ++line) {
    const std::size_t start = buffer_.lineStart(line);
    const std::size_t len = buffer_.lineEnd(line) - start;
    if (len * tabSize_ <= widest) continue;  // even all tabs could not make it wider
    widest = std::max(widest, cellsOf(buffer_.view(start, len, scratch_)));
  }
  widest_ = widest;
  widestValid_ = true;
  return widest;
}

}  // namespace quill::text
