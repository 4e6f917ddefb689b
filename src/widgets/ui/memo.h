// TVMMemo: the memo control of dialogs and question windows. Its data record carries the
// text in the memo transfer form (paragraph markers, CR LF), and it can refuse a text
// longer than its owner can store.
#pragma once

#include <cstdint>
#include <string>

#include "widgets/memo_text.h"
#include "widgets/ui/editor_view.h"

namespace quill::editor {

inline constexpr std::uint16_t kMemoBufferSize = 61440;

// The memo's data record: the buffer size the caller offers, the text, and its length.
// Filling passes length = text length + 1 (room for the terminating zero of old callers);
// reading returns length = text length. The text is never cut to the buffer size: a memo
// that would not fit refuses validation instead.
struct MemoData {
  std::uint16_t bufferSize = kMemoBufferSize;
  std::string text;
  std::uint16_t length = 0;

  // A record that fills a memo with text.
  static MemoData forFill(std::string text);
};

class TVMMemo : public TVMEditor {
 public:
  explicit TVMMemo(finalcut::FWidget* parent = nullptr);

  // Length of the memo text in the transfer form.
  std::size_t dataSize() const { return model_.memoTextLength(); }
  // Reads the text (transfer form) into data; length = the text's length.
  void getData(MemoData& data) const;
  // The text as it is stored: the transfer form without soft wraps (paragraph ends only).
  std::string unwrappedText() const { return text::unwrappedMemoText(model_.text()); }
  // Fills the memo, re-wraps the whole text and clears the modified flag.
  void setData(const MemoData& data);

  // The limit that valid() checks (0 = none).
  void setMaxStoredLength(std::size_t n) { model_.setMaxStoredLength(n); }
  // False, after focusing the memo and reporting "Memo text is too long to store", when
  // the text with its line ends is longer than the limit.
  virtual bool valid();

  bool modified() const { return model_.modified(); }
  void clearModified() { model_.clearModified(); }
};

}  // namespace quill::editor
