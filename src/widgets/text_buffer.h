// The editor's text: a gap buffer of bytes with an index of line starts, so that typing
// in a 2 MB file costs a move of the gap and a shift of the later line starts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quill::text {

// Lines are separated by '\n'; every other byte (CR included) is text. Positions are byte
// offsets 0..size(). The buffer never interprets UTF-8: callers keep positions on
// character boundaries.
class TextBuffer {
 public:
  TextBuffer();

  // Replaces the whole text.
  void assign(std::string_view text);

  std::size_t size() const { return data_.size() - (gapEnd_ - gapStart_); }
  bool empty() const { return size() == 0; }
  char at(std::size_t pos) const { return pos < gapStart_ ? data_[pos] : data_[pos + gapLen()]; }

  // Inserts text at pos (pos <= size()).
  void insert(std::size_t pos, std::string_view text);
  // Removes len bytes from pos (pos + len <= size()).
  void erase(std::size_t pos, std::size_t len);

  // The bytes [pos, pos + len). The view is into the buffer when the range does not
  // straddle the gap, else into scratch; it lives until the next change or scratch reuse.
  std::string_view view(std::size_t pos, std::size_t len, std::string& scratch) const;
  std::string substr(std::size_t pos, std::size_t len) const;
  std::string str() const { return substr(0, size()); }

  // Number of lines: one more than the number of '\n' bytes.
  std::size_t lineCount() const { return lineStarts_.size(); }
  std::size_t lineStart(std::size_t line) const { return lineStarts_[line]; }
  // End of the line's text, not counting its '\n'.
  std::size_t lineEnd(std::size_t line) const {
    return line + 1 < lineStarts_.size() ? lineStarts_[line + 1] - 1 : size();
  }
  // The line that holds pos.
  std::size_t lineOf(std::size_t pos) const;

 private:
  std::size_t gapLen() const { return gapEnd_ - gapStart_; }
  void moveGap(std::size_t pos);
  void reserveGap(std::size_t len);

  std::vector<char> data_;
  std::size_t gapStart_ = 0;
  std::size_t gapEnd_ = 0;
  std::vector<std::size_t> lineStarts_;  // lineStarts_[0] == 0, ascending
};

}  // namespace quill::text
