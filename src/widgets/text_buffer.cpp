// Gap buffer and line index of the editor's text.
#include "widgets/text_buffer.h"

#include <algorithm>
#include <cstring>

namespace quill::text {

// Stores text in one array with a movable gap at the last edit, next to a sorted list of line
// starts. Edits first move the gap to their position, then fill or widen it, and finally correct
// the line starts, so both structures must change together. Reads translate text positions across
// the gap. A new buffer has no storage but already one empty line.
TextBuffer::TextBuffer() : lineStarts_{0} {}

void TextBuffer::assign(std::string_view text) {
  constexpr std::size_t kSpare = 4096;
  data_.assign(text.size() + kSpare, '\0');
  if (!text.empty()) std::memcpy(data_.data(), text.data(), text.size());
  gapStart_ = text.size();
  gapEnd_ = data_.size();
  lineStarts_.assign(1, 0);
  const char* p = text.data();
  const char* end = p + text.size();
  // A final '\n' adds a line start equal to size(), which is an empty last line.
  while ((p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr) {
    ++p;
    lineStarts_.push_back(p - text.data());
  }
}

void TextBuffer::moveGap(std::size_t pos) {
  if (pos < gapStart_) {
    const std::size_t n = gapStart_ - pos;
    // The bytes between pos and the gap slide to the gap's far end. Source and target overlap when
    // n exceeds the gap length, hence memmove.
    std::memmove(data_.data() + gapEnd_ - n, data_.data() + pos, n);
    gapStart_ -= n;
    gapEnd_ -= n;
  } else if (pos > gapStart_) {
    const std::size_t n = pos - gapStart_;
    std::memmove(data_.data() + gapStart_, data_.data() + gapEnd_, n);
    gapStart_ += n;
    gapEnd_ += n;
  }
}

void TextBuffer::reserveGap(std::size_t len) {
  if (gapLen() >= len) return;
  const std::size_t tail = data_.size() - gapEnd_;
  // Growing by at least half keeps repeated inserts cheap; the second term guarantees room for len
  // even in a small buffer.
  const std::size_t newSize = std::max(data_.size() * 3 / 2, size() + len + 4096);
  std::vector<char> grown(newSize);
  // A buffer never assigned has no storage yet: copy only what there is.
  if (gapStart_ > 0) std::memcpy(grown.data(), data_.data(), gapStart_);
  if (tail > 0) std::memcpy(grown.data() + newSize - tail, data_.data() + gapEnd_, tail);
  data_.swap(grown);
  gapEnd_ = newSize - tail;
}

// The text must not be a view into this buffer, because moving or growing the gap would change the
// bytes under it.
void TextBuffer::insert(std::size_t pos, std::string_view text) {
  if (text.empty()) return;
  moveGap(pos);
  reserveGap(text.size());
  std::memcpy(data_.data() + gapStart_, text.data(), text.size());
  gapStart_ += text.size();

  // Later line starts move by the inserted length; the inserted '\n's add new ones.
  auto first = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos);
  // A start equal to pos stays, as the new text joins that line. Inserting "x\ny" at 1 in "ab\ncd"
  // turns starts {0, 3} into {0, 6}, then adds 3.
  for (auto it = first; it != lineStarts_.end(); ++it) *it += text.size();
  std::vector<std::size_t> added;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') added.push_back(pos + i + 1);
  if (!added.empty()) lineStarts_.insert(first, added.begin(), added.end());
}

void TextBuffer::erase(std::size_t pos, std::size_t len) {
  if (len == 0) return;
  moveGap(pos);
  // With the gap at pos, the removed bytes lie right behind it, so widening the gap drops them
  // without copying.
  gapEnd_ += len;
  // Line starts inside (pos, pos + len] belonged to removed '\n's.
  auto first = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos);
  auto last = std::upper_bound(first, lineStarts_.end(), pos + len);
  auto it = lineStarts_.erase(first, last);
  for (; it != lineStarts_.end(); ++it) *it -= len;
}

std::string_view TextBuffer::view(std::size_t pos, std::size_t len, std::string& scratch) const {
  if (pos + len <= gapStart_) return {data_.data() + pos, len};
  if (pos >= gapStart_) return {data_.data() + pos + gapLen(), len};
  scratch.assign(data_.data() + pos, gapStart_ - pos);
  scratch.append(data_.data() + gapEnd_, pos + len - gapStart_);
  return scratch;
}

std::string TextBuffer::substr(std::size_t pos, std::size_t len) const {
  std::string scratch;
  return std::string(view(pos, len, scratch));
}

// The first start is 0, so the search never returns begin() and the subtraction cannot underflow.
// A '\n' belongs to the line it ends.
std::size_t TextBuffer::lineOf(std::size_t pos) const {
  auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos);
  return static_cast<std::size_t>(it - lineStarts_.begin()) - 1;
}

}  // namespace quill::text
