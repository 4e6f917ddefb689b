// The window side of a question session: what the session shows and asks of a question window.
// The question window implements it; tests use a fake that records what was shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quill::questions {

// Question windows open at once, at most.
inline constexpr int kMaxQuestionWindows = 4;

// One entry of a list question's answer: a character or plot point and its text.
struct ListEntry {
  std::uint32_t pointId = 0;
  std::string text;
  bool operator==(const ListEntry&) const = default;
};

class QuestionView {
 public:
  virtual ~QuestionView() = default;
  // The window title: the question's title.
  virtual void setTitle(std::string_view title) = 0;
  // The question memo's text (the expanded question or a follow-up question, CR LF between
  // lines). The window sizes the memo to its line count less one, 2 to 4 rows, and moves the
  // answer controls below it.
  virtual void setQuestionText(std::string_view text) = 0;
  // The answer memo's text as it is stored: the writer's paragraphs ending in 255 CR LF, the
  // memo's soft wraps left out.
  virtual std::string answerText() const = 0;
  virtual void setAnswerText(std::string_view text) = 0;
  // Redraws the entry list from the session's entries and focuses entry `focus` (0-based).
  virtual void showEntries(const std::vector<ListEntry>& entries, int focus) = 0;
  // List mode on: the entry list shows and takes the focus, the list commands are enabled.
  // Off: the answer memo shows and takes the focus, the list commands are disabled.
  virtual void setListMode(bool on) = 0;
  // Help context of the question memo, the answer memo and the entry list.
  virtual void setHelpContext(int context) = 0;
  // Mirrors the session's modified flag (the window enables its Save command while set).
  virtual void setModified(bool modified) = 0;
  // Entry editors of this window store their text in the session (broadcast 218).
  virtual void commitEntryEditors() = 0;
  // Entry editors of this window close without saving (broadcasts 216 and 212).
  virtual void closeEntryEditors() = 0;
};

}  // namespace quill::questions
